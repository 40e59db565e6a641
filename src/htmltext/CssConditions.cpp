/*
 * Answers media and @supports conditions by walking their text directly, with no syntax tree in
 * between. A media list is cut at its commas into queries, each query into words and parenthesised
 * features, and a feature is compared with fixed screen values. A @supports condition is read term
 * by term; a term is a selector, a declaration or a nested condition, which calls back into
 * supportsCondition. Declarations are tested with the same parseDeclaration that reads sheets, so
 * both agree on which values are known. No state is kept between calls.
 */
#include "CssConditions.h"

#include "Ascii.h"
#include "CssDeclarations.h"
#include "CssSelector.h"
#include "CssText.h"
#include "HtmlStyle.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace tarvik::css
{

namespace
{

// Converts a CSS length to pixels at 96 per inch and 16 per em: "12pt" gives 12 * 96 / 72 = 16.
// Returns false and leaves px alone when there is no leading number or the unit is not listed, as
// with "50%".
bool lengthInPixels(std::string_view v, double &px)
{
    // strtod needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string s(ascii::trimmed(v));
    char *end = nullptr;
    const double n = std::strtod(s.c_str(), &end);
    if (end == s.c_str())
        return false;
    const std::string unit = ascii::lowered(ascii::trimmed(std::string_view(end)));
    // A number without a unit is a length only when it is zero: "0" passes, "600" does not.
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
    // Always one shorter than parts: "400px < width <= 700px" gives the parts 400px, width, 700px
    // and the operators <, <=.
    std::vector<std::string> ops;
    std::string cur;
    for (size_t i = 0; i < feature.size(); ++i) {
        const char c = feature[i];
        if (c == '<' || c == '>' || c == '=') {
            std::string op(1, c);
            // Joins "<=" and ">=" into one operator; a leading "=" never takes the next character
            // with it.
            if (c != '=' && i + 1 < feature.size() && feature[i + 1] == '=') {
                op += '=';
                ++i;
            }
            parts.push_back(ascii::lowered(ascii::trimmed(cur)));
            ops.push_back(op);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    parts.push_back(ascii::lowered(ascii::trimmed(cur)));
    // Without an operator this may still be a plain feature such as "color", so -1 sends the
    // caller on to its name tests.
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
    // With two operators both comparisons must hold; the middle part serves as right side of the
    // first and left side of the second.
    bool result = true;
    for (size_t k = 0; k < ops.size(); ++k) {
        double a = 0;
        double b = 0;
        const bool aIsFeature = sizeOf(parts[k], a);
        const bool bIsFeature = sizeOf(parts[k + 1], b);
        // Exactly one side of each comparison must be a size name; two lengths or two names make
        // the range false.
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
    // Text with a colon is in the "name: value" form and never tried as a range.
    if (feature.find(':') == std::string_view::npos) {
        const int range = rangeFeature(feature);
        if (range >= 0)
            return range == 1;
    }
    const size_t colon = feature.find(':');
    const std::string name = ascii::lowered(ascii::trimmed(feature.substr(0, colon)));
    const std::string_view value = colon == std::string_view::npos
                                       ? std::string_view()
                                       : ascii::trimmed(feature.substr(colon + 1));
    const std::string v = ascii::lowered(value);
    // A matching name settles the answer even when its length is unreadable: that gives 0, not -1,
    // so no later test is tried. "min-width: 600px" matches "min-" + "width" and holds when the
    // actual width is at least 600; a bare "width" holds without a value.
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
    // The screen counts as one device pixel per CSS pixel: a minimum of 1.5 fails, a maximum of 2
    // holds.
    if (name == "min-device-pixel-ratio" || name == "-webkit-min-device-pixel-ratio" ||
        name == "min--moz-device-pixel-ratio")
        return std::atof(v.c_str()) <= 1;
    if (name == "max-device-pixel-ratio" || name == "-webkit-max-device-pixel-ratio")
        return std::atof(v.c_str()) >= 1;
    // The same density in the units of this feature: 96 when the value is in dpi, otherwise 1. So
    // "144dpi" and "2dppx" both fail.
    if (name == "min-resolution")
        return v == "1dppx" || v == "96dpi" ||
               std::atof(v.c_str()) <= (v.find("dpi") != std::string::npos ? 96 : 1);
    if (name == "prefers-color-scheme")
        return v == "light";
    if (name == "prefers-reduced-motion")
        return v == "no-preference";
    // Only "none" holds, so sheets get their rules for pages without scripts.
    if (name == "scripting")
        return v == "none";
    return false;
}

// Reads one query from left to right, and-ing its media type and features into result. The words
// are views into q, the lower-case copy, so q must outlive them.
bool mediaQuery(std::string_view query)
{
    const std::string q = ascii::lowered(ascii::trimmed(query));
    if (q.empty())
        return true;
    bool negate = false;
    bool result = true;
    size_t i = 0;
    // Stays true until a media type or a feature has been read; "not" and "only" have their
    // special meaning just up to there.
    bool first = true;
    while (i < q.size()) {
        while (i < q.size() && ascii::isSpace(q[i]))
            ++i;
        if (i >= q.size())
            break;
        if (q[i] == '(') {
            // An unclosed parenthesis takes the rest of the query as its feature and ends the
            // loop.
            const size_t close = findTopLevel(q, i + 1, ")");
            const std::string_view inner = std::string_view(q).substr(
                i + 1, (close == std::string::npos ? q.size() : close) - i - 1);
            result = result && mediaFeature(inner);
            i = close == std::string::npos ? q.size() : close + 1;
            first = false;
            continue;
        }
        size_t j = i;
        // A word also ends at "(", so "and(" is still read as "and" followed by a feature.
        while (j < q.size() && !ascii::isSpace(q[j]) && q[j] != '(')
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
    // The negation covers the whole query, not just its first part: "not screen and (color)" is
    // false because "screen and (color)" is true.
    return negate ? !result : result;
}

// Whether this browser knows a declaration: the properties read here must
// have a value read here; other vendors' prefixes are unknown; the rest is
// taken as known.
bool supportsDeclaration(std::string_view decl)
{
    const size_t colon = decl.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string name = ascii::lowered(ascii::trimmed(decl.substr(0, colon)));
    // Custom properties accept any value, so only the name counts.
    if (name.rfind("--", 0) == 0)
        return true;
    if (name.rfind("-moz-", 0) == 0 || name.rfind("-ms-", 0) == 0 || name.rfind("-o-", 0) == 0)
        return false;
    // Scratch sets, used only for their has bits. A value with "!important" lands in the second
    // one, so both are checked below.
    Declarations normal;
    Declarations important;
    parseDeclaration(decl, normal, important);
    // For these names an unread value means no support: "display: foo" sets no bit and gives
    // false, while "color: foo" is taken as known.
    const bool readHere = name == "display" || name == "visibility" || name == "white-space" ||
                          name == "float" || name == "position" || name == "text-transform" ||
                          name == "content-visibility";
    return !readHere || (normal.has | important.has) != 0;
}

// One "( ... )" or "selector( ... )" term of a @supports condition at i.
bool supportsTerm(std::string_view s, size_t &i, int depth)
{
    while (i < s.size() && ascii::isSpace(s[i]))
        ++i;
    const bool isSelector = s.substr(i, 9) == "selector(";
    // Leaves i on the "(" of "selector(", so both kinds of term go on alike.
    if (isSelector)
        i += 8;
    if (i >= s.size() || s[i] != '(')
        return false;
    const size_t close = findTopLevel(s, i + 1, ")");
    if (close == std::string_view::npos) {
        i = s.size();
        return false;
    }
    const std::string_view inner = ascii::trimmed(s.substr(i + 1, close - i - 1));
    // Moved past the term before it is judged, so the caller resumes behind it whatever the
    // answer.
    i = close + 1;
    if (isSelector)
        return selectorIsValid(inner);
    // A term that itself starts with "(" or "not " is a nested condition; it gets its own pass,
    // one level deeper.
    if (!inner.empty() && (inner.front() == '(' || inner.substr(0, 4) == "not "))
        return supportsCondition(inner, depth + 1);
    return supportsDeclaration(inner);
}

} // namespace

bool supportsCondition(std::string_view cond, int depth)
{
    // Bounds the recursion through supportsTerm, so deeply nested text in a sheet cannot exhaust
    // the stack.
    if (depth > 8)
        return false;
    // The keyword tests here and in supportsTerm expect lower case; s views this copy.
    const std::string lower = ascii::lowered(ascii::trimmed(cond));
    const std::string_view s(lower);
    size_t i = 0;
    if (s.substr(0, 4) == "not ") {
        i = 4;
        return !supportsTerm(s, i, depth);
    }
    bool result = supportsTerm(s, i, depth);
    for (;;) {
        while (i < s.size() && ascii::isSpace(s[i]))
            ++i;
        if (s.substr(i, 4) == "and ") {
            i += 4;
            // supportsTerm stands on the left because it must run even when result is already
            // false: it moves i past the term. Behind a short-circuiting && the term would stay
            // unread and stop the loop. The "or" branch needs the same order.
            result = supportsTerm(s, i, depth) && result;
        } else if (s.substr(i, 3) == "or ") {
            i += 3;
            result = supportsTerm(s, i, depth) || result;
        } else {
            // Text left over after the last term makes the condition false, even if the terms
            // held.
            return i >= s.size() && result;
        }
    }
}

// The commas act as "or": the first query that matches settles the list, and the later ones are
// not read.
bool mediaList(std::string_view list)
{
    if (ascii::trimmed(list).empty())
        return true;
    size_t start = 0;
    for (;;) {
        // Searched with findTopLevel rather than a plain find, as a comma inside a feature's
        // parentheses does not separate queries.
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

} // namespace tarvik::css
