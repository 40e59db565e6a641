#include "HtmlStyle.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tarvik::css
{

namespace
{

constexpr int kMaxAncestors = 512;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = lower(c);
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isIdentChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Skips a string starting at s[i] (a quote); returns the index after it.
size_t skipString(std::string_view s, size_t i)
{
    const char q = s[i++];
    while (i < s.size() && s[i] != q) {
        if (s[i] == '\\')
            ++i;
        else if (s[i] == '\n')
            return i;
        ++i;
    }
    return std::min(i + 1, s.size());
}

// The index of the first of the given characters at nesting depth 0 at or
// after from, or npos.
char closerOf(char c)
{
    return c == '(' ? ')' : c == '[' ? ']' : c == '{' ? '}' : '\0';
}

// The index of the first of the given characters outside any bracketed
// block at or after from, or npos. A block ends only at its own kind of
// closing bracket, as CSS reads them.
size_t findTopLevel(std::string_view s, size_t from, std::string_view stops)
{
    std::string open;
    for (size_t i = from; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            i = skipString(s, i) - 1;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (open.empty() && stops.find(c) != std::string_view::npos)
            return i;
        if (const char closer = closerOf(c))
            open.push_back(closer);
        else if (!open.empty() && c == open.back())
            open.pop_back();
    }
    return std::string_view::npos;
}

// The end (index after the closing brace) of a block whose opening brace is
// at open; the whole rest when it is never closed.
size_t blockEnd(std::string_view s, size_t open)
{
    std::string expected;
    for (size_t i = open; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            i = skipString(s, i) - 1;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (const char closer = closerOf(c)) {
            expected.push_back(closer);
        } else if (!expected.empty() && c == expected.back()) {
            expected.pop_back();
            if (expected.empty())
                return i + 1;
        }
    }
    return s.size();
}

std::string withoutComments(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            const size_t end = skipString(s, i);
            out.append(s.substr(i, end - i));
            i = end;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? s.size() : end + 2;
            out.push_back(' ');
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

std::vector<std::string_view> words(std::string_view s)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i]))
            ++i;
        const size_t start = i;
        while (i < s.size() && !isSpace(s[i]))
            ++i;
        if (i > start)
            out.push_back(s.substr(start, i - start));
    }
    return out;
}

bool parseDisplay(std::string_view value, Display &out)
{
    const std::string v = lowered(value);
    const auto w = words(v);
    struct Name {
        const char *text;
        Display display;
    };
    static constexpr Name kSingle[] = {
        {"none", Display::None},
        {"inline", Display::Inline},
        {"block", Display::Block},
        {"inline-block", Display::InlineBlock},
        {"list-item", Display::ListItem},
        {"table", Display::Table},
        {"inline-table", Display::InlineTable},
        {"table-row-group", Display::RowGroup},
        {"table-header-group", Display::RowGroup},
        {"table-footer-group", Display::RowGroup},
        {"table-row", Display::Row},
        {"table-cell", Display::Cell},
        {"table-caption", Display::Caption},
        {"table-column", Display::Column},
        {"table-column-group", Display::Column},
        {"flex", Display::Flex},
        {"grid", Display::Flex},
        {"-webkit-box", Display::Flex},
        {"-webkit-flex", Display::Flex},
        {"inline-flex", Display::InlineFlex},
        {"inline-grid", Display::InlineFlex},
        {"-webkit-inline-box", Display::InlineFlex},
        {"-webkit-inline-flex", Display::InlineFlex},
        {"flow-root", Display::Block},
        {"contents", Display::Contents},
        {"ruby", Display::Inline},
        {"ruby-text", Display::Inline},
        {"math", Display::Inline},
        {"initial", Display::Inline},
        {"unset", Display::Inline},
    };
    if (w.size() == 1) {
        for (const Name &n : kSingle) {
            if (w[0] == n.text) {
                out = n.display;
                return true;
            }
        }
        return false;
    }
    if (w.size() == 2) {
        const bool inlineOuter = w[0] == "inline" || w[1] == "inline";
        const bool blockOuter = w[0] == "block" || w[1] == "block";
        const std::string_view inner = (w[0] == "inline" || w[0] == "block") ? w[1] : w[0];
        if (!inlineOuter && !blockOuter)
            return false;
        if (inner == "flow")
            out = inlineOuter ? Display::Inline : Display::Block;
        else if (inner == "flow-root")
            out = inlineOuter ? Display::InlineBlock : Display::Block;
        else if (inner == "flex" || inner == "grid")
            out = inlineOuter ? Display::InlineFlex : Display::Flex;
        else if (inner == "table")
            out = inlineOuter ? Display::InlineTable : Display::Table;
        else
            return false;
        return true;
    }
    return false;
}

// "!important" at the end of a value: removed, true returned.
bool takeImportant(std::string_view &value)
{
    const size_t bang = value.rfind('!');
    if (bang == std::string_view::npos)
        return false;
    if (!equalsNoCase(trimmed(value.substr(bang + 1)), "important"))
        return false;
    value = trimmed(value.substr(0, bang));
    return true;
}

void parseDeclaration(std::string_view decl, Declarations &normal, Declarations &important)
{
    const size_t colon = decl.find(':');
    if (colon == std::string_view::npos)
        return;
    const std::string_view name = trimmed(decl.substr(0, colon));
    std::string_view value = trimmed(decl.substr(colon + 1));
    const bool isImportant = takeImportant(value);
    Declarations &d = isImportant ? important : normal;
    const std::string v = lowered(value);
    if (equalsNoCase(name, "display")) {
        if (parseDisplay(v, d.display))
            d.has |= Declarations::kHasDisplay;
    } else if (equalsNoCase(name, "visibility")) {
        if (v == "visible" || v == "hidden" || v == "collapse") {
            d.hidden = v != "visible";
            d.has |= Declarations::kHasVisibility;
        }
    } else if (equalsNoCase(name, "white-space")) {
        if (v == "normal" || v == "nowrap")
            d.whiteSpace = WhiteSpace::Normal;
        else if (v == "pre" || v == "pre-wrap" || v == "break-spaces")
            d.whiteSpace = WhiteSpace::Pre;
        else if (v == "pre-line")
            d.whiteSpace = WhiteSpace::PreLine;
        else
            return;
        d.has |= Declarations::kHasWhiteSpace;
    } else if (equalsNoCase(name, "float")) {
        if (v == "none")
            d.floating = false;
        else if (v == "left" || v == "right" || v == "inline-start" || v == "inline-end")
            d.floating = true;
        else
            return;
        d.has |= Declarations::kHasFloat;
    } else if (equalsNoCase(name, "content-visibility")) {
        if (v == "hidden")
            d.skipsContents = true;
        else if (v == "visible" || v == "auto")
            d.skipsContents = false;
        else
            return;
        d.has |= Declarations::kHasContentVisibility;
    } else if (equalsNoCase(name, "text-transform")) {
        if (v == "none")
            d.transform = TextTransform::None;
        else if (v == "uppercase")
            d.transform = TextTransform::Upper;
        else if (v == "lowercase")
            d.transform = TextTransform::Lower;
        else if (v == "capitalize")
            d.transform = TextTransform::Capitalize;
        else
            return;
        d.has |= Declarations::kHasTransform;
    } else if (equalsNoCase(name, "position")) {
        if (v == "absolute" || v == "fixed")
            d.outOfFlow = true;
        else if (v == "static" || v == "relative" || v == "sticky")
            d.outOfFlow = false;
        else
            return;
        d.has |= Declarations::kHasPosition;
    }
}

// --- media queries, for a desktop screen ---

bool lengthInPixels(std::string_view v, double &px)
{
    const std::string s(trimmed(v));
    char *end = nullptr;
    const double n = std::strtod(s.c_str(), &end);
    if (end == s.c_str())
        return false;
    const std::string unit = lowered(trimmed(std::string_view(end)));
    if (unit == "px" || (unit.empty() && n == 0))
        px = n;
    else if (unit == "em" || unit == "rem")
        px = n * 16;
    else if (unit == "pt")
        px = n * 96 / 72;
    else if (unit == "in")
        px = n * 96;
    else if (unit == "cm")
        px = n * 96 / 2.54;
    else
        return false;
    return true;
}

// The range form of a size feature: "width >= 600px", "400px < width <= 700px".
int rangeFeature(std::string_view feature)
{
    // 1 true, 0 false, -1 not a range
    std::vector<std::string> parts;
    std::vector<std::string> ops;
    std::string cur;
    for (size_t i = 0; i < feature.size(); ++i) {
        const char c = feature[i];
        if (c == '<' || c == '>' || c == '=') {
            std::string op(1, c);
            if (c != '=' && i + 1 < feature.size() && feature[i + 1] == '=') {
                op += '=';
                ++i;
            }
            parts.push_back(lowered(trimmed(cur)));
            ops.push_back(op);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(lowered(trimmed(cur)));
    if (ops.empty() || ops.size() > 2)
        return -1;
    auto sizeOf = [](const std::string &name, double &v) {
        if (name == "width" || name == "device-width")
            v = StyleSheet::kViewportWidth;
        else if (name == "height" || name == "device-height")
            v = StyleSheet::kViewportHeight;
        else
            return false;
        return true;
    };
    auto holds = [](double a, const std::string &op, double b) {
        if (op == "<")
            return a < b;
        if (op == "<=")
            return a <= b;
        if (op == ">")
            return a > b;
        if (op == ">=")
            return a >= b;
        return a == b;
    };
    bool result = true;
    for (size_t k = 0; k < ops.size(); ++k) {
        double a = 0;
        double b = 0;
        const bool aIsFeature = sizeOf(parts[k], a);
        const bool bIsFeature = sizeOf(parts[k + 1], b);
        if (aIsFeature == bIsFeature)
            return 0;
        if ((!aIsFeature && !lengthInPixels(parts[k], a)) ||
            (!bIsFeature && !lengthInPixels(parts[k + 1], b)))
            return 0;
        result = result && holds(a, ops[k], b);
    }
    return result ? 1 : 0;
}

bool mediaFeature(std::string_view feature)
{
    if (feature.find(':') == std::string_view::npos) {
        const int range = rangeFeature(feature);
        if (range >= 0)
            return range == 1;
    }
    const size_t colon = feature.find(':');
    const std::string name = lowered(trimmed(feature.substr(0, colon)));
    const std::string_view value =
        colon == std::string_view::npos ? std::string_view() : trimmed(feature.substr(colon + 1));
    const std::string v = lowered(value);
    auto compare = [&](const char *base, double actual) -> int {
        // 1 true, 0 false, -1 not this feature
        const std::string b = base;
        double px = 0;
        if (name == "min-" + b || name == "-webkit-min-" + b)
            return lengthInPixels(v, px) && actual >= px;
        if (name == "max-" + b || name == "-webkit-max-" + b)
            return lengthInPixels(v, px) && actual <= px;
        if (name == b)
            return colon == std::string_view::npos ? 1 : (lengthInPixels(v, px) && actual == px);
        return -1;
    };
    for (const auto &[base, actual] :
         {std::pair{"width", double(StyleSheet::kViewportWidth)},
          std::pair{"height", double(StyleSheet::kViewportHeight)},
          std::pair{"device-width", double(StyleSheet::kViewportWidth)},
          std::pair{"device-height", double(StyleSheet::kViewportHeight)}}) {
        const int r = compare(base, actual);
        if (r >= 0)
            return r == 1;
    }
    if (name == "orientation")
        return v == "landscape";
    if (name == "color")
        return true;
    if (name == "min-device-pixel-ratio" || name == "-webkit-min-device-pixel-ratio" ||
        name == "min--moz-device-pixel-ratio")
        return std::atof(v.c_str()) <= 1;
    if (name == "max-device-pixel-ratio" || name == "-webkit-max-device-pixel-ratio")
        return std::atof(v.c_str()) >= 1;
    if (name == "min-resolution")
        return v == "1dppx" || v == "96dpi" ||
               std::atof(v.c_str()) <= (v.find("dpi") != std::string::npos ? 96 : 1);
    if (name == "prefers-color-scheme")
        return v == "light";
    if (name == "prefers-reduced-motion")
        return v == "no-preference";
    if (name == "scripting")
        return v == "none";
    return false;
}

bool mediaQuery(std::string_view query)
{
    const std::string q = lowered(trimmed(query));
    if (q.empty())
        return true;
    bool negate = false;
    bool result = true;
    size_t i = 0;
    bool first = true;
    while (i < q.size()) {
        while (i < q.size() && isSpace(q[i]))
            ++i;
        if (i >= q.size())
            break;
        if (q[i] == '(') {
            const size_t close = findTopLevel(q, i + 1, ")");
            const std::string_view inner = std::string_view(q).substr(
                i + 1, (close == std::string::npos ? q.size() : close) - i - 1);
            result = result && mediaFeature(inner);
            i = close == std::string::npos ? q.size() : close + 1;
            first = false;
            continue;
        }
        size_t j = i;
        while (j < q.size() && !isSpace(q[j]) && q[j] != '(')
            ++j;
        const std::string_view word = std::string_view(q).substr(i, j - i);
        i = j;
        if (word == "and")
            continue;
        if (first && word == "not") {
            negate = true;
            continue;
        }
        if (first && word == "only")
            continue;
        if (word == "or")
            return false; // not a form old pages use; read as false
        first = false;
        if (word != "all" && word != "screen")
            result = false;
    }
    return negate ? !result : result;
}

bool supportsCondition(std::string_view cond, int depth = 0);
bool selectorIsValid(std::string_view text);

// Whether this browser knows a declaration: the properties read here must
// have a value read here; other vendors' prefixes are unknown; the rest is
// taken as known.
bool supportsDeclaration(std::string_view decl)
{
    const size_t colon = decl.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string name = lowered(trimmed(decl.substr(0, colon)));
    if (name.rfind("--", 0) == 0)
        return true;
    if (name.rfind("-moz-", 0) == 0 || name.rfind("-ms-", 0) == 0 || name.rfind("-o-", 0) == 0)
        return false;
    Declarations normal;
    Declarations important;
    parseDeclaration(decl, normal, important);
    const bool readHere = name == "display" || name == "visibility" || name == "white-space" ||
                          name == "float" || name == "position" || name == "text-transform" ||
                          name == "content-visibility";
    return !readHere || (normal.has | important.has) != 0;
}

// One "( ... )" or "selector( ... )" term of a @supports condition at i.
bool supportsTerm(std::string_view s, size_t &i, int depth)
{
    while (i < s.size() && isSpace(s[i]))
        ++i;
    const bool isSelector = s.substr(i, 9) == "selector(";
    if (isSelector)
        i += 8;
    if (i >= s.size() || s[i] != '(')
        return false;
    const size_t close = findTopLevel(s, i + 1, ")");
    if (close == std::string_view::npos) {
        i = s.size();
        return false;
    }
    const std::string_view inner = trimmed(s.substr(i + 1, close - i - 1));
    i = close + 1;
    if (isSelector)
        return selectorIsValid(inner);
    if (!inner.empty() && (inner.front() == '(' || inner.substr(0, 4) == "not "))
        return supportsCondition(inner, depth + 1);
    return supportsDeclaration(inner);
}

bool supportsCondition(std::string_view cond, int depth)
{
    if (depth > 8)
        return false;
    const std::string lower = lowered(trimmed(cond));
    const std::string_view s(lower);
    size_t i = 0;
    if (s.substr(0, 4) == "not ") {
        i = 4;
        return !supportsTerm(s, i, depth);
    }
    bool result = supportsTerm(s, i, depth);
    for (;;) {
        while (i < s.size() && isSpace(s[i]))
            ++i;
        if (s.substr(i, 4) == "and ") {
            i += 4;
            result = supportsTerm(s, i, depth) && result;
        } else if (s.substr(i, 3) == "or ") {
            i += 3;
            result = supportsTerm(s, i, depth) || result;
        } else {
            return i >= s.size() && result;
        }
    }
}

bool mediaList(std::string_view list)
{
    if (trimmed(list).empty())
        return true;
    size_t start = 0;
    for (;;) {
        const size_t comma = findTopLevel(list, start, ",");
        const std::string_view one =
            list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
        if (mediaQuery(one))
            return true;
        if (comma == std::string_view::npos)
            return false;
        start = comma + 1;
    }
}

// --- selectors ---

struct AttrTest {
    std::string name;
    char op = 0; // 0 present, '=', '~', '|', '^', '$', '*'
    std::string value;
    bool noCase = false;
};

enum class Pseudo : std::uint8_t {
    Never,
    FirstChild,
    LastChild,
    OnlyChild,
    FirstOfType,
    LastOfType,
    OnlyOfType,
    Root,
    Empty,
    Link,
    Disabled,
    Enabled,
    Checked,
    NthChild,
    NthLastChild,
    NthOfType,
    NthLastOfType,
    Not,
    Is,
};

// Compound holds its pseudo-classes and a pseudo-class holds compounds; a
// compound is whole before the vector in PseudoTest needs it (clang asks).
struct PseudoTest;

struct Compound {
    std::string tag; // lower case; empty for any
    std::string id;
    std::vector<std::string> classes;
    std::vector<AttrTest> attrs;
    std::vector<PseudoTest> pseudos;
};

struct PseudoTest {
    explicit PseudoTest(Pseudo k) : kind(k) {}
    Pseudo kind;
    int a = 0;
    int b = 0;
    std::vector<Compound> args; // :not(), :is(), :where()
};

} // namespace

struct StyleSheet::Rule {
    Declarations normal;
    Declarations important;
};

struct StyleSheet::Selector {
    // parts[0] is the subject; combinators[i] joins parts[i] to parts[i + 1]
    // (the part to its left in the text).
    std::vector<Compound> parts;
    std::vector<char> combinators;
    std::uint32_t specificity = 0;
    std::uint32_t order = 0;
    const Rule *rule = nullptr;
};

namespace
{

class SelectorParser
{
public:
    explicit SelectorParser(std::string_view s) : m_s(s) {}

    // False for a selector the browser rejects (which drops the whole rule);
    // matchesElements false for a pseudo-element selector.
    bool parse(StyleSheet::Selector &sel, bool &matchesElements)
    {
        matchesElements = true;
        std::vector<Compound> parts;
        std::vector<char> combinators;
        skipSpaces();
        for (;;) {
            Compound c;
            bool pseudoElement = false;
            if (!compound(c, pseudoElement))
                return false;
            if (pseudoElement)
                matchesElements = false;
            parts.push_back(std::move(c));
            const bool hadSpace = skipSpaces();
            if (atEnd())
                break;
            char comb = ' ';
            if (cur() == '>' || cur() == '+' || cur() == '~') {
                comb = cur();
                ++m_i;
                skipSpaces();
            } else if (!hadSpace) {
                return false;
            }
            if (atEnd())
                return false;
            combinators.push_back(comb);
        }
        std::reverse(parts.begin(), parts.end());
        std::reverse(combinators.begin(), combinators.end());
        sel.parts = std::move(parts);
        sel.combinators = std::move(combinators);
        return true;
    }

    static std::uint32_t specificityOf(const Compound &c)
    {
        std::uint32_t a = c.id.empty() ? 0 : 1;
        std::uint32_t b = std::uint32_t(c.classes.size() + c.attrs.size());
        std::uint32_t t = c.tag.empty() ? 0 : 1;
        std::uint32_t s = (a << 20) + (b << 10) + t;
        for (const PseudoTest &p : c.pseudos) {
            if (p.kind == Pseudo::Not || p.kind == Pseudo::Is) {
                std::uint32_t best = 0;
                for (const Compound &arg : p.args)
                    best = std::max(best, specificityOf(arg));
                s += best;
            } else {
                s += 1 << 10;
            }
        }
        return s;
    }

private:
    bool atEnd() const { return m_i >= m_s.size(); }
    char cur() const { return m_s[m_i]; }

    bool skipSpaces()
    {
        const size_t start = m_i;
        while (!atEnd() && isSpace(cur()))
            ++m_i;
        return m_i > start;
    }

    std::string ident()
    {
        std::string out;
        while (!atEnd()) {
            const char c = cur();
            if (isIdentChar(c)) {
                out.push_back(c);
                ++m_i;
            } else if (c == '\\' && m_i + 1 < m_s.size()) {
                ++m_i;
                unsigned code = 0;
                int digits = 0;
                while (!atEnd() && digits < 6 && hexValue(cur()) >= 0) {
                    code = code * 16 + unsigned(hexValue(cur()));
                    ++m_i;
                    ++digits;
                }
                if (digits == 0) {
                    out.push_back(cur());
                    ++m_i;
                    continue;
                }
                if (!atEnd() && isSpace(cur()))
                    ++m_i;
                appendUtf8(out, code);
            } else {
                break;
            }
        }
        return out;
    }

    static void appendUtf8(std::string &out, unsigned code)
    {
        if (code == 0 || code > 0x10FFFF)
            code = 0xFFFD;
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (code >> 18)));
            out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
    }

    bool compound(Compound &c, bool &pseudoElement)
    {
        bool any = false;
        if (!atEnd() && cur() == '*') {
            ++m_i;
            any = true;
        } else if (!atEnd() && isIdentChar(cur())) {
            c.tag = lowered(ident());
            any = true;
        }
        while (!atEnd()) {
            const char ch = cur();
            if (ch == '#') {
                ++m_i;
                std::string id = ident();
                if (id.empty())
                    return false;
                // Two different ids can never both match.
                if (!c.id.empty() && c.id != id)
                    c.pseudos.push_back(PseudoTest(Pseudo::Never));
                c.id = std::move(id);
            } else if (ch == '.') {
                ++m_i;
                std::string cls = ident();
                if (cls.empty())
                    return false;
                c.classes.push_back(std::move(cls));
            } else if (ch == '[') {
                if (!attribute(c))
                    return false;
            } else if (ch == ':') {
                if (!pseudo(c, pseudoElement))
                    return false;
            } else {
                break;
            }
            any = true;
        }
        return any;
    }

    bool attribute(Compound &c)
    {
        ++m_i;
        skipSpaces();
        AttrTest t;
        t.name = lowered(ident());
        if (t.name.empty())
            return false;
        skipSpaces();
        if (atEnd())
            return false;
        if (cur() == ']') {
            ++m_i;
            c.attrs.push_back(std::move(t));
            return true;
        }
        if (cur() == '=') {
            t.op = '=';
            ++m_i;
        } else if (std::strchr("~|^$*", cur()) && m_i + 1 < m_s.size() && m_s[m_i + 1] == '=') {
            t.op = cur();
            m_i += 2;
        } else {
            return false;
        }
        skipSpaces();
        if (atEnd())
            return false;
        if (cur() == '"' || cur() == '\'') {
            const size_t end = skipString(m_s, m_i);
            t.value = std::string(m_s.substr(m_i + 1, end - m_i - 2));
            m_i = end;
        } else {
            t.value = ident();
            if (t.value.empty())
                return false;
        }
        skipSpaces();
        if (!atEnd() && (cur() == 'i' || cur() == 'I' || cur() == 's' || cur() == 'S')) {
            t.noCase = lower(cur()) == 'i';
            ++m_i;
            skipSpaces();
        }
        if (atEnd() || cur() != ']')
            return false;
        ++m_i;
        // Attributes whose values HTML compares without case.
        if (t.name == "type" || t.name == "method" || t.name == "align" || t.name == "dir" ||
            t.name == "lang" || t.name == "rel" || t.name == "target" || t.name == "valign")
            t.noCase = true;
        c.attrs.push_back(std::move(t));
        return true;
    }

    // The argument text of a functional pseudo-class; m_i after ")".
    bool argument(std::string_view &arg)
    {
        const size_t close = findTopLevel(m_s, m_i, ")");
        if (close == std::string_view::npos)
            return false;
        arg = m_s.substr(m_i, close - m_i);
        m_i = close + 1;
        return true;
    }

    static bool parseNth(std::string_view arg, int &a, int &b)
    {
        std::string s;
        for (char ch : arg) {
            if (!isSpace(ch))
                s.push_back(lower(ch));
        }
        if (s == "odd") {
            a = 2;
            b = 1;
            return true;
        }
        if (s == "even") {
            a = 2;
            b = 0;
            return true;
        }
        const size_t n = s.find('n');
        char *end = nullptr;
        if (n == std::string::npos) {
            a = 0;
            b = int(std::strtol(s.c_str(), &end, 10));
            return !s.empty() && *end == '\0';
        }
        const std::string as = s.substr(0, n);
        if (as.empty() || as == "+")
            a = 1;
        else if (as == "-")
            a = -1;
        else {
            a = int(std::strtol(as.c_str(), &end, 10));
            if (*end != '\0')
                return false;
        }
        const std::string bs = s.substr(n + 1);
        if (bs.empty()) {
            b = 0;
            return true;
        }
        b = int(std::strtol(bs.c_str(), &end, 10));
        return *end == '\0' && (bs[0] == '+' || bs[0] == '-');
    }

    bool compoundList(std::string_view arg, std::vector<Compound> &out)
    {
        size_t start = 0;
        for (;;) {
            const size_t comma = findTopLevel(arg, start, ",");
            const std::string_view one = trimmed(
                arg.substr(start, comma == std::string_view::npos ? arg.npos : comma - start));
            SelectorParser p(one);
            Compound c;
            bool pe = false;
            if (!p.compound(c, pe) || pe || !p.atEnd())
                return false;
            out.push_back(std::move(c));
            if (comma == std::string_view::npos)
                return true;
            start = comma + 1;
        }
    }

    bool pseudo(Compound &c, bool &pseudoElement)
    {
        ++m_i;
        bool doubleColon = false;
        if (!atEnd() && cur() == ':') {
            doubleColon = true;
            ++m_i;
        }
        const std::string name = lowered(ident());
        if (name.empty())
            return false;
        const bool functional = !atEnd() && cur() == '(';
        if (functional)
            ++m_i;
        if (doubleColon || name == "before" || name == "after" || name == "first-line" ||
            name == "first-letter") {
            // A pseudo-element: its box is not the element's. Browsers know
            // only their own prefixed ones.
            if (name.rfind("-moz-", 0) == 0 || name.rfind("-ms-", 0) == 0 ||
                name.rfind("-o-", 0) == 0)
                return false;
            std::string_view arg;
            if (functional && !argument(arg))
                return false;
            pseudoElement = true;
            return true;
        }
        if (functional) {
            std::string_view arg;
            if (!argument(arg))
                return false;
            PseudoTest t(Pseudo::Never);
            if (name == "not" || name == "is" || name == "where" || name == "matches" ||
                name == "-webkit-any") {
                t.kind = name == "not" ? Pseudo::Not : Pseudo::Is;
                if (!compoundList(arg, t.args)) {
                    if (name == "is" || name == "where")
                        t = PseudoTest(Pseudo::Never); // forgiving lists
                    else
                        return false;
                }
                if (name == "where")
                    t.kind = Pseudo::Is;
            } else if (name == "nth-child" || name == "nth-last-child" || name == "nth-of-type" ||
                       name == "nth-last-of-type") {
                if (!parseNth(arg, t.a, t.b))
                    return false;
                t.kind = name == "nth-child"        ? Pseudo::NthChild
                         : name == "nth-last-child" ? Pseudo::NthLastChild
                         : name == "nth-of-type"    ? Pseudo::NthOfType
                                                    : Pseudo::NthLastOfType;
            } else if (name == "lang" || name == "dir" || name == "has" || name == "host" ||
                       name == "host-context" || name == "state") {
                t.kind = Pseudo::Never;
            } else {
                return false;
            }
            c.pseudos.push_back(std::move(t));
            return true;
        }
        struct Name {
            const char *text;
            Pseudo kind;
        };
        static constexpr Name kNames[] = {
            {"first-child", Pseudo::FirstChild},
            {"last-child", Pseudo::LastChild},
            {"only-child", Pseudo::OnlyChild},
            {"first-of-type", Pseudo::FirstOfType},
            {"last-of-type", Pseudo::LastOfType},
            {"only-of-type", Pseudo::OnlyOfType},
            {"root", Pseudo::Root},
            {"empty", Pseudo::Empty},
            {"link", Pseudo::Link},
            {"any-link", Pseudo::Link},
            {"-webkit-any-link", Pseudo::Link},
            {"disabled", Pseudo::Disabled},
            {"enabled", Pseudo::Enabled},
            {"checked", Pseudo::Checked},
            // States a page that nobody touches is never in.
            {"hover", Pseudo::Never},
            {"active", Pseudo::Never},
            {"focus", Pseudo::Never},
            {"focus-within", Pseudo::Never},
            {"focus-visible", Pseudo::Never},
            {"visited", Pseudo::Never},
            {"target", Pseudo::Never},
            {"target-within", Pseudo::Never},
            {"indeterminate", Pseudo::Never},
            {"invalid", Pseudo::Never},
            {"valid", Pseudo::Never},
            {"required", Pseudo::Never},
            {"optional", Pseudo::Never},
            {"read-only", Pseudo::Never},
            {"read-write", Pseudo::Never},
            {"placeholder-shown", Pseudo::Never},
            {"default", Pseudo::Never},
            {"in-range", Pseudo::Never},
            {"out-of-range", Pseudo::Never},
            {"fullscreen", Pseudo::Never},
            {"-webkit-full-screen", Pseudo::Never},
            {"modal", Pseudo::Never},
            {"popover-open", Pseudo::Never},
            {"autofill", Pseudo::Never},
            {"-webkit-autofill", Pseudo::Never},
            {"playing", Pseudo::Never},
            {"paused", Pseudo::Never},
            {"open", Pseudo::Never},
            {"closed", Pseudo::Never},
            {"defined", Pseudo::Is},
            {"scope", Pseudo::Root},
        };
        for (const Name &n : kNames) {
            if (name == n.text) {
                c.pseudos.push_back(PseudoTest(n.kind));
                return true;
            }
        }
        return false;
    }

    std::string_view m_s;
    size_t m_i = 0;
};

bool selectorIsValid(std::string_view text)
{
    StyleSheet::Selector sel;
    bool elements = true;
    return SelectorParser(text).parse(sel, elements);
}

// --- matching ---

const GumboNode *parentElement(const GumboNode *node)
{
    const GumboNode *p = node->parent;
    return (p && p->type == GUMBO_NODE_ELEMENT) ? p : nullptr;
}

std::string_view tagName(const GumboNode *node)
{
    const GumboElement &e = node->v.element;
    if (e.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(e.tag);
    GumboStringPiece name = e.original_tag;
    gumbo_tag_from_original_text(&name);
    return std::string_view(name.data, name.length);
}

const char *attributeValue(const GumboNode *node, const char *name)
{
    const GumboAttribute *a = gumbo_get_attribute(&node->v.element.attributes, name);
    return a ? a->value : nullptr;
}

bool containsWord(std::string_view list, std::string_view word, bool noCase)
{
    size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && isSpace(list[i]))
            ++i;
        const size_t start = i;
        while (i < list.size() && !isSpace(list[i]))
            ++i;
        const std::string_view w = list.substr(start, i - start);
        if (!w.empty() && (noCase ? equalsNoCase(w, word) : w == word))
            return true;
    }
    return false;
}

bool sameTag(const GumboNode *a, const GumboNode *b)
{
    if (a->v.element.tag != GUMBO_TAG_UNKNOWN)
        return a->v.element.tag == b->v.element.tag;
    return b->v.element.tag == GUMBO_TAG_UNKNOWN && equalsNoCase(tagName(a), tagName(b));
}

// The 1-based position of the element among its element siblings (of the
// same type when ofType), counted from the start or from the end.
int positionAmongSiblings(const GumboNode *node, bool ofType, bool fromEnd)
{
    const GumboNode *parent = node->parent;
    if (!parent)
        return 1;
    const GumboVector &children = parent->type == GUMBO_NODE_DOCUMENT ? parent->v.document.children
                                                                      : parent->v.element.children;
    int pos = 0;
    const unsigned n = children.length;
    for (unsigned k = 0; k < n; ++k) {
        const unsigned idx = fromEnd ? n - 1 - k : k;
        const auto *sib = static_cast<const GumboNode *>(children.data[idx]);
        if (sib->type != GUMBO_NODE_ELEMENT)
            continue;
        if (ofType && !sameTag(sib, node))
            continue;
        ++pos;
        if (sib == node)
            return pos;
    }
    return pos;
}

bool nthMatches(int a, int b, int pos)
{
    if (a == 0)
        return pos == b;
    const int diff = pos - b;
    return diff % a == 0 && diff / a >= 0;
}

bool matchesCompound(const GumboNode *node, const Compound &c, bool quirks);

bool matchesPseudo(const GumboNode *node, const PseudoTest &p, bool quirks)
{
    switch (p.kind) {
    case Pseudo::Never:
        return false;
    case Pseudo::FirstChild:
        return positionAmongSiblings(node, false, false) == 1;
    case Pseudo::LastChild:
        return positionAmongSiblings(node, false, true) == 1;
    case Pseudo::OnlyChild:
        return positionAmongSiblings(node, false, false) == 1 &&
               positionAmongSiblings(node, false, true) == 1;
    case Pseudo::FirstOfType:
        return positionAmongSiblings(node, true, false) == 1;
    case Pseudo::LastOfType:
        return positionAmongSiblings(node, true, true) == 1;
    case Pseudo::OnlyOfType:
        return positionAmongSiblings(node, true, false) == 1 &&
               positionAmongSiblings(node, true, true) == 1;
    case Pseudo::NthChild:
        return nthMatches(p.a, p.b, positionAmongSiblings(node, false, false));
    case Pseudo::NthLastChild:
        return nthMatches(p.a, p.b, positionAmongSiblings(node, false, true));
    case Pseudo::NthOfType:
        return nthMatches(p.a, p.b, positionAmongSiblings(node, true, false));
    case Pseudo::NthLastOfType:
        return nthMatches(p.a, p.b, positionAmongSiblings(node, true, true));
    case Pseudo::Root:
        return !parentElement(node);
    case Pseudo::Empty: {
        const GumboVector &children = node->v.element.children;
        for (unsigned k = 0; k < children.length; ++k) {
            const auto *child = static_cast<const GumboNode *>(children.data[k]);
            if (child->type != GUMBO_NODE_COMMENT)
                return false;
        }
        return true;
    }
    case Pseudo::Link: {
        const GumboTag t = node->v.element.tag;
        return (t == GUMBO_TAG_A || t == GUMBO_TAG_AREA) && attributeValue(node, "href");
    }
    case Pseudo::Disabled:
    case Pseudo::Enabled: {
        const GumboTag t = node->v.element.tag;
        const bool control = t == GUMBO_TAG_INPUT || t == GUMBO_TAG_BUTTON ||
                             t == GUMBO_TAG_SELECT || t == GUMBO_TAG_TEXTAREA ||
                             t == GUMBO_TAG_OPTION || t == GUMBO_TAG_FIELDSET;
        if (!control)
            return false;
        const bool disabled = attributeValue(node, "disabled") != nullptr;
        return p.kind == Pseudo::Disabled ? disabled : !disabled;
    }
    case Pseudo::Checked: {
        const GumboTag t = node->v.element.tag;
        if (t == GUMBO_TAG_OPTION)
            return attributeValue(node, "selected") != nullptr;
        return t == GUMBO_TAG_INPUT && attributeValue(node, "checked") != nullptr;
    }
    case Pseudo::Not:
        for (const Compound &arg : p.args) {
            if (matchesCompound(node, arg, quirks))
                return false;
        }
        return true;
    case Pseudo::Is:
        if (p.args.empty())
            return true;
        for (const Compound &arg : p.args) {
            if (matchesCompound(node, arg, quirks))
                return true;
        }
        return false;
    }
    return false;
}

bool matchesAttr(const GumboNode *node, const AttrTest &t)
{
    const char *raw = attributeValue(node, t.name.c_str());
    if (!raw)
        return false;
    const std::string_view v(raw);
    const std::string_view want(t.value);
    auto eq = [&](std::string_view a, std::string_view b) {
        return t.noCase ? equalsNoCase(a, b) : a == b;
    };
    switch (t.op) {
    case 0:
        return true;
    case '=':
        return eq(v, want);
    case '~':
        return !want.empty() && containsWord(v, want, t.noCase);
    case '|':
        return eq(v, want) || (v.size() > want.size() && v[want.size()] == '-' &&
                               eq(v.substr(0, want.size()), want));
    case '^':
        return !want.empty() && v.size() >= want.size() && eq(v.substr(0, want.size()), want);
    case '$':
        return !want.empty() && v.size() >= want.size() &&
               eq(v.substr(v.size() - want.size()), want);
    case '*': {
        if (want.empty())
            return false;
        if (!t.noCase)
            return v.find(want) != std::string_view::npos;
        for (size_t i = 0; i + want.size() <= v.size(); ++i) {
            if (equalsNoCase(v.substr(i, want.size()), want))
                return true;
        }
        return false;
    }
    }
    return false;
}

bool matchesCompound(const GumboNode *node, const Compound &c, bool quirks)
{
    if (node->type != GUMBO_NODE_ELEMENT)
        return false;
    if (!c.tag.empty() && !equalsNoCase(tagName(node), c.tag))
        return false;
    if (!c.id.empty()) {
        const char *id = attributeValue(node, "id");
        if (!id || !(quirks ? equalsNoCase(id, c.id) : c.id == id))
            return false;
    }
    if (!c.classes.empty()) {
        const char *cls = attributeValue(node, "class");
        if (!cls)
            return false;
        for (const std::string &want : c.classes) {
            if (!containsWord(cls, want, quirks))
                return false;
        }
    }
    for (const AttrTest &t : c.attrs) {
        if (!matchesAttr(node, t))
            return false;
    }
    for (const PseudoTest &p : c.pseudos) {
        if (!matchesPseudo(node, p, quirks))
            return false;
    }
    return true;
}

// tests counts the compounds tested, for the sheet's budget: a selector of
// many descendant or sibling combinators on a deep page tries ancestors in
// every combination, so a test stops (not matching) once the budget is
// spent.
bool matchesFrom(const GumboNode *node, const StyleSheet::Selector &s, size_t i, bool quirks,
                 std::size_t &tests)
{
    if (++tests > StyleSheet::kMaxSelectorTests || !matchesCompound(node, s.parts[i], quirks))
        return false;
    if (i + 1 == s.parts.size())
        return true;
    switch (s.combinators[i]) {
    case '>': {
        const GumboNode *p = parentElement(node);
        return p && matchesFrom(p, s, i + 1, quirks, tests);
    }
    case ' ': {
        // A browser's parser nests elements no deeper than this; the bound
        // also keeps a hostile, deeply nested page from costing depth
        // squared.
        int hops = kMaxAncestors;
        for (const GumboNode *p = parentElement(node); p && hops-- > 0; p = parentElement(p)) {
            if (matchesFrom(p, s, i + 1, quirks, tests))
                return true;
        }
        return false;
    }
    case '+':
    case '~': {
        const GumboNode *parent = node->parent;
        if (!parent || parent->type != GUMBO_NODE_ELEMENT)
            return false;
        const GumboVector &children = parent->v.element.children;
        for (size_t k = node->index_within_parent; k-- > 0;) {
            const auto *sib = static_cast<const GumboNode *>(children.data[k]);
            if (sib->type != GUMBO_NODE_ELEMENT)
                continue;
            if (matchesFrom(sib, s, i + 1, quirks, tests))
                return true;
            if (s.combinators[i] == '+')
                return false;
        }
        return false;
    }
    }
    return false;
}

} // namespace

void Declarations::overrideWith(const Declarations &o)
{
    if (o.has & kHasDisplay)
        display = o.display;
    if (o.has & kHasWhiteSpace)
        whiteSpace = o.whiteSpace;
    if (o.has & kHasVisibility)
        hidden = o.hidden;
    if (o.has & kHasFloat)
        floating = o.floating;
    if (o.has & kHasPosition)
        outOfFlow = o.outOfFlow;
    if (o.has & kHasContentVisibility)
        skipsContents = o.skipsContents;
    if (o.has & kHasTransform)
        transform = o.transform;
    has |= o.has;
}

void parseDeclarations(std::string_view block, Declarations &normal, Declarations &important)
{
    size_t start = 0;
    while (start < block.size()) {
        size_t end = findTopLevel(block, start, ";{");
        if (end != std::string_view::npos && block[end] == '{') {
            // A nested rule: not a declaration; skip it whole.
            start = blockEnd(block, end);
            continue;
        }
        if (end == std::string_view::npos)
            end = block.size();
        parseDeclaration(block.substr(start, end - start), normal, important);
        start = end + 1;
    }
}

StyleSheet::StyleSheet() = default;
StyleSheet::~StyleSheet() = default;

void StyleSheet::addSheet(std::string_view css)
{
    const std::string text = withoutComments(css);
    parseRules(text, 0);
}

void StyleSheet::parseRules(std::string_view s, int depth)
{
    if (depth > 16)
        return;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i]))
            ++i;
        if (i >= s.size())
            break;
        if (s.substr(i, 4) == "<!--") {
            i += 4;
            continue;
        }
        if (s.substr(i, 3) == "-->") {
            i += 3;
            continue;
        }
        if (s[i] == '}' || s[i] == ';') {
            ++i;
            continue;
        }
        if (s[i] == '@') {
            size_t j = i + 1;
            while (j < s.size() && isIdentChar(s[j]))
                ++j;
            const std::string name = lowered(s.substr(i + 1, j - i - 1));
            const size_t stop = findTopLevel(s, j, "{;");
            if (stop == std::string_view::npos)
                return;
            if (s[stop] == ';') {
                i = stop + 1;
                continue;
            }
            const size_t end = blockEnd(s, stop);
            const std::string_view prelude = s.substr(j, stop - j);
            const std::string_view body =
                s.substr(stop + 1, (end > stop + 1 ? end - 1 : stop + 1) - stop - 1);
            if (name == "media") {
                if (mediaList(prelude))
                    parseRules(body, depth + 1);
            } else if (name == "supports") {
                if (supportsCondition(prelude))
                    parseRules(body, depth + 1);
            } else if (name == "layer" || name == "document" || name == "-moz-document") {
                parseRules(body, depth + 1);
            }
            i = end;
            continue;
        }
        const size_t open = findTopLevel(s, i, "{");
        if (open == std::string_view::npos)
            return;
        const size_t end = blockEnd(s, open);
        const size_t bodyEnd = (end > open + 1 && s[end - 1] == '}') ? end - 1 : end;
        addRule(s.substr(i, open - i), s.substr(open + 1, bodyEnd - open - 1), 0);
        i = end;
    }
}

// The selectors of a rule nested in another: "&" stands for the outer
// selector, and a nested selector without it is a descendant of it.
// Each "&" repeats the whole outer selector, so a few levels of selectors
// full of "&" would grow past any memory; no real page's nested selector
// comes near this length. Longer ones give nothing (the rule is dropped).
constexpr size_t kMaxNestedSelector = 4 * 1024;

std::string nestedSelectors(std::string_view outer, std::string_view inner)
{
    std::vector<std::string_view> outers;
    std::vector<std::string_view> inners;
    for (auto [text, list] : {std::pair{outer, &outers}, std::pair{inner, &inners}}) {
        size_t start = 0;
        for (;;) {
            const size_t comma = findTopLevel(text, start, ",");
            list->push_back(trimmed(
                text.substr(start, comma == std::string_view::npos ? text.npos : comma - start)));
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
    }
    std::string out;
    for (std::string_view o : outers) {
        for (std::string_view in : inners) {
            if (!out.empty())
                out += ", ";
            if (in.find('&') == std::string_view::npos) {
                out.append(o).append(" ").append(in);
                continue;
            }
            for (char c : in) {
                if (c == '&')
                    out.append(o);
                else
                    out.push_back(c);
                if (out.size() > kMaxNestedSelector)
                    return {};
            }
        }
        if (out.size() > kMaxNestedSelector)
            return {};
    }
    return out;
}

void StyleSheet::addRule(std::string_view prelude, std::string_view block, int depth)
{
    auto rule = std::make_unique<Rule>();
    parseDeclarations(block, rule->normal, rule->important);
    // Nested rules come after the outer one's own declarations.
    struct Nested {
        StyleSheet *sheet;
        std::string_view prelude;
        std::string_view block;
        int depth;
        ~Nested()
        {
            if (depth < 8)
                sheet->addNestedRules(prelude, block, depth);
        }
    } nested{this, prelude, block, depth};
    if (rule->normal.has == 0 && rule->important.has == 0)
        return;
    // An invalid selector anywhere in the list drops the whole rule.
    std::vector<std::unique_ptr<Selector>> selectors;
    size_t start = 0;
    for (;;) {
        const size_t comma = findTopLevel(prelude, start, ",");
        const std::string_view one = trimmed(
            prelude.substr(start, comma == std::string_view::npos ? prelude.npos : comma - start));
        auto sel = std::make_unique<Selector>();
        bool matchesElements = true;
        SelectorParser parser(one);
        if (one.empty() || !parser.parse(*sel, matchesElements))
            return;
        if (matchesElements)
            selectors.push_back(std::move(sel));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    for (auto &sel : selectors) {
        std::uint32_t spec = 0;
        for (const Compound &c : sel->parts)
            spec += SelectorParser::specificityOf(c);
        sel->specificity = spec;
        sel->order = std::uint32_t(m_selectors.size());
        sel->rule = rule.get();
        const Compound &subject = sel->parts.front();
        if (!subject.id.empty())
            m_byId[m_quirks ? lowered(subject.id) : subject.id].push_back(sel.get());
        else if (!subject.classes.empty())
            m_byClass[m_quirks ? lowered(subject.classes.front()) : subject.classes.front()]
                .push_back(sel.get());
        else if (!subject.tag.empty())
            m_byTag[subject.tag].push_back(sel.get());
        else
            m_universal.push_back(sel.get());
        m_selectors.push_back(std::move(sel));
    }
    if (!selectors.empty())
        m_rules.push_back(std::move(rule));
}

void StyleSheet::addNestedRules(std::string_view prelude, std::string_view block, int depth)
{
    size_t start = 0;
    while (start < block.size()) {
        const size_t end = findTopLevel(block, start, ";{");
        if (end == std::string_view::npos)
            return;
        if (block[end] == ';') {
            start = end + 1;
            continue;
        }
        const size_t close = blockEnd(block, end);
        const std::string_view inner = trimmed(block.substr(start, end - start));
        const std::string_view body =
            block.substr(end + 1, (close > end + 1 ? close - 1 : end + 1) - end - 1);
        if (!inner.empty() && inner.front() == '@') {
            // Conditions inside a rule apply its own selectors to the body.
            const std::string_view rest = inner.substr(1);
            if ((rest.substr(0, 5) == "media" && mediaList(rest.substr(5))) ||
                (rest.substr(0, 8) == "supports" && supportsCondition(rest.substr(8))))
                addRule(prelude, body, depth + 1);
        } else if (!inner.empty()) {
            const std::string selectors = nestedSelectors(prelude, inner);
            if (!selectors.empty())
                addRule(selectors, body, depth + 1);
        }
        start = close;
    }
}

void StyleSheet::addDocument(const GumboOutput *output, std::string_view source)
{
    setQuirksMode(output->document->v.document.doc_type_quirks_mode == GUMBO_DOCTYPE_QUIRKS);
    // Every style element was written "<style" in the source, so their
    // count there bounds the search: it usually ends in the head.
    size_t left = 0;
    for (size_t at = source.find('<'); at != std::string_view::npos;
         at = source.find('<', at + 1)) {
        if (at + 6 < source.size() && equalsNoCase(source.substr(at + 1, 5), "style") &&
            !isIdentChar(source[at + 6]))
            ++left;
    }
    std::vector<const GumboNode *> stack;
    if (left > 0)
        stack.push_back(output->document);
    // Depth-first in document order: later sheets win ties.
    while (!stack.empty()) {
        const GumboNode *node = stack.back();
        stack.pop_back();
        const GumboVector *children = nullptr;
        if (node->type == GUMBO_NODE_DOCUMENT) {
            children = &node->v.document.children;
        } else if (node->type == GUMBO_NODE_ELEMENT) {
            const GumboElement &e = node->v.element;
            if (e.tag == GUMBO_TAG_STYLE) {
                const char *type = attributeValue(node, "type");
                const char *media = attributeValue(node, "media");
                if ((!type || !*type || equalsNoCase(trimmed(type), "text/css")) &&
                    (!media || mediaList(media))) {
                    std::string css;
                    for (unsigned k = 0; k < e.children.length; ++k) {
                        const auto *t = static_cast<const GumboNode *>(e.children.data[k]);
                        if (t->type == GUMBO_NODE_TEXT || t->type == GUMBO_NODE_WHITESPACE ||
                            t->type == GUMBO_NODE_CDATA)
                            css += t->v.text.text;
                    }
                    addSheet(css);
                }
                if (--left == 0)
                    return;
                continue;
            }
            children = &e.children;
        }
        if (!children)
            continue;
        for (unsigned k = children->length; k-- > 0;)
            stack.push_back(static_cast<const GumboNode *>(children->data[k]));
    }
}

void StyleSheet::match(const GumboNode *element, Declarations &normal,
                       Declarations &important) const
{
    if (m_selectorTests > kMaxSelectorTests)
        return;
    std::vector<const Selector *> &candidates = m_candidates;
    candidates.clear();
    auto addFrom = [&](const std::unordered_map<std::string, std::vector<const Selector *>> &map,
                       const std::string &key) {
        const auto it = map.find(key);
        if (it != map.end())
            candidates.insert(candidates.end(), it->second.begin(), it->second.end());
    };
    if (!m_byId.empty()) {
        if (const char *id = attributeValue(element, "id"))
            addFrom(m_byId, m_quirks ? lowered(id) : std::string(id));
    }
    if (!m_byClass.empty()) {
        if (const char *cls = attributeValue(element, "class")) {
            const std::string_view list(cls);
            size_t i = 0;
            while (i < list.size()) {
                while (i < list.size() && isSpace(list[i]))
                    ++i;
                const size_t start = i;
                while (i < list.size() && !isSpace(list[i]))
                    ++i;
                if (i > start) {
                    const std::string_view w = list.substr(start, i - start);
                    addFrom(m_byClass, m_quirks ? lowered(w) : std::string(w));
                }
            }
        }
    }
    if (!m_byTag.empty())
        addFrom(m_byTag, lowered(tagName(element)));
    candidates.insert(candidates.end(), m_universal.begin(), m_universal.end());
    if (candidates.empty())
        return;
    std::sort(candidates.begin(), candidates.end(), [](const Selector *a, const Selector *b) {
        return a->specificity != b->specificity ? a->specificity < b->specificity
                                                : a->order < b->order;
    });
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const Selector *s : candidates) {
        if (!matchesFrom(element, *s, 0, m_quirks, m_selectorTests))
            continue;
        normal.overrideWith(s->rule->normal);
        important.overrideWith(s->rule->important);
    }
}

} // namespace tarvik::css
