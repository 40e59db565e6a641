/*
 * Turns the text of one CSS selector into the compounds and combinators that the matcher walks,
 * and weighs a compound for the cascade. A recursive-descent parser moves one index through the
 * text: parse reads compound after compound, compound hands each [ and : to its own reader, and a
 * list inside :not() or :is() goes to nested parsers, one for each item. A reader that meets text
 * it can't take returns false, which normally fails the whole selector. The parts are stored right
 * to left, so matching can start at the element in question.
 */
#include "CssSelector.h"

#include "Ascii.h"
#include "CssText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tarvik::css
{

namespace
{

// Holds a view of the text, not a copy, so the text must outlive the parser; what ends up in a
// Compound is copied into strings. m_i only moves forward and is never reset, so a parser serves a
// single call of parse or compound.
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
            // A compound without a single test fails here, so empty text, a leading combinator (">
            // p") and a doubled one ("a > > b") are all rejected.
            if (!compound(c, pseudoElement))
                return false;
            if (pseudoElement)
                matchesElements = false;
            parts.push_back(std::move(c));
            // Remembered because the space may be the descendant combinator itself, or mere
            // padding before > + ~ or at the end of the text.
            const bool hadSpace = skipSpaces();
            if (atEnd())
                break;
            char comb = ' ';
            if (cur() == '>' || cur() == '+' || cur() == '~') {
                comb = cur();
                ++m_i;
                skipSpaces();
            } else if (!hadSpace) {
                // Two compounds with nothing between them, as in "[x]p", where compound stopped at
                // a character it doesn't take.
                return false;
            }
            // A combinator needs a compound to its right. Trailing spaces alone have already left
            // the loop above.
            if (atEnd())
                return false;
            combinators.push_back(comb);
        }
        // "div > p a" is read as div, p, a with '>' and ' '; reversed, that is a, p, div with ' '
        // and '>', so combinators[0] still joins parts[0] to parts[1]. There is always one
        // combinator fewer than parts. sel is written only from here on, so a failed parse leaves
        // it as it was; its specificity, order and rule are not set here.
        std::reverse(parts.begin(), parts.end());
        std::reverse(combinators.begin(), combinators.end());
        sel.parts = std::move(parts);
        sel.combinators = std::move(combinators);
        return true;
    }

private:
    bool atEnd() const { return m_i >= m_s.size(); }
    // Has no bounds check of its own; callers make sure that a character is left.
    char cur() const { return m_s[m_i]; }

    bool skipSpaces()
    {
        const size_t start = m_i;
        while (!atEnd() && ascii::isSpace(cur()))
            ++m_i;
        return m_i > start;
    }

    // Reads as far as identifier characters and escapes go. The result may be empty, which callers
    // that need a name reject.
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
                // At most six hex digits make a code point. In "\31 23" the digits 31 give '1',
                // the space ends the escape and is swallowed, and 23 follows as plain text, for
                // "123". Without the space the digits would run on as 3123.
                while (!atEnd() && digits < 6 && ascii::hexValue(cur()) >= 0) {
                    code = code * 16 + unsigned(ascii::hexValue(cur()));
                    ++m_i;
                    ++digits;
                }
                if (digits == 0) {
                    // No hex digit follows, so the character stands for itself: "a\:b" is the name
                    // "a:b". The condition on the backslash guarantees that there is one to read.
                    out.push_back(cur());
                    ++m_i;
                    continue;
                }
                if (!atEnd() && ascii::isSpace(cur()))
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
        // Six hex digits can reach 0xFFFFFF, past the last code point; such values, and zero,
        // become U+FFFD.
        if (code == 0 || code > 0x10FFFF)
            code = 0xFFFD;
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            // Two bytes carry 5 + 6 bits: 0xE9 becomes 0xC3 0xA9. The longer forms below work the
            // same way with more groups of six.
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

    // Reads an optional tag or * and then the tests that follow directly. It stops without failing
    // at the first character that starts none of them, and the caller decides whether that
    // character may stand there. On failure c may be partly filled.
    bool compound(Compound &c, bool &pseudoElement)
    {
        bool any = false;
        if (!atEnd() && cur() == '*') {
            // The star leaves c.tag empty, which stands for any tag; any still records that
            // something was read, so "*" alone is a valid compound.
            ++m_i;
            any = true;
        } else if (!atEnd() && isIdentChar(cur())) {
            c.tag = ascii::lowered(ident());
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
                // Just the last id is kept. For "#a#b" the Never test already settles the outcome,
                // while "#a#a" stays one plain id test.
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

    // Enters with m_i on [ and leaves it after ]. The test is added to c only once the closing
    // bracket has been found.
    bool attribute(Compound &c)
    {
        ++m_i;
        skipSpaces();
        AttrTest t;
        t.name = ascii::lowered(ident());
        if (t.name.empty())
            return false;
        skipSpaces();
        if (atEnd())
            return false;
        // A bare [name]: op stays 0, the test for mere presence.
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
            // An unquoted value has to be an identifier, so "[x=]" is rejected.
            t.value = ident();
            if (t.value.empty())
                return false;
        }
        skipSpaces();
        // The value has ended by now, so a letter here is a flag: in "[title=abc i]" ident stops
        // at the space and the i sets noCase.
        if (!atEnd() && (cur() == 'i' || cur() == 'I' || cur() == 's' || cur() == 'S')) {
            t.noCase = ascii::lower(cur()) == 'i';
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
        // The search has to pass over nested brackets: in ":not(:nth-child(2n))" the first )
        // belongs to the inner argument.
        const size_t close = findTopLevel(m_s, m_i, ")");
        if (close == std::string_view::npos)
            return false;
        arg = m_s.substr(m_i, close - m_i);
        m_i = close + 1;
        return true;
    }

    // Reads the formula an+b, where n runs from 0 up. Spaces are dropped first, so "2n + 1" and
    // "2n+1" read alike; false means that the text is no such formula.
    static bool parseNth(std::string_view arg, int &a, int &b)
    {
        std::string s;
        for (char ch : arg) {
            if (!ascii::isSpace(ch))
                s.push_back(ascii::lower(ch));
        }
        if (s == "odd") {
            a = 2;
            b = 1;
            return true;
        }
        // Has to come before the search for n, which would split "even" at its last letter.
        if (s == "even") {
            a = 2;
            b = 0;
            return true;
        }
        const size_t n = s.find('n');
        char *end = nullptr;
        if (n == std::string::npos) {
            // A plain number names one fixed position: "3" gives a = 0 and b = 3. Anything left
            // over after the number is an error.
            a = 0;
            b = int(std::strtol(s.c_str(), &end, 10));
            return !s.empty() && *end == '\0';
        }
        // "-n+3" splits into "-" and "+3", so a = -1 and b = 3, the first three positions. An
        // empty or bare sign in front of n means 1 or -1, which strtol could not read.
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
        // The sign is required, so "2n1" is refused. A lone sign fails as well, since strtol then
        // stops in front of it.
        return *end == '\0' && (bs[0] == '+' || bs[0] == '-');
    }

    // Splits at top-level commas, so a comma inside a nested argument doesn't part an item. An
    // item must be one compound that fills its whole slice: a combinator, a pseudo-element or an
    // empty item fails the list. After a failure out may still hold the items read before it.
    bool compoundList(std::string_view arg, std::vector<Compound> &out)
    {
        size_t start = 0;
        for (;;) {
            const size_t comma = findTopLevel(arg, start, ",");
            const std::string_view one = ascii::trimmed(
                arg.substr(start, comma == std::string_view::npos ? arg.npos : comma - start));
            // The item's own parser makes atEnd mean the end of the item. Nested :not() and :is()
            // recurse through here.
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

    // Enters on the first colon and either adds one PseudoTest to c, or sets pseudoElement and
    // adds nothing. An unknown pseudo-class returns false, which costs the whole rule; a known one
    // that can't be evaluated becomes a Never test, so the selector stays valid.
    bool pseudo(Compound &c, bool &pseudoElement)
    {
        ++m_i;
        bool doubleColon = false;
        if (!atEnd() && cur() == ':') {
            doubleColon = true;
            ++m_i;
        }
        const std::string name = ascii::lowered(ident());
        if (name.empty())
            return false;
        const bool functional = !atEnd() && cur() == '(';
        if (functional)
            ++m_i;
        // These four names are pseudo-elements after one colon too. After two colons any other
        // name counts as one, unless its prefix is turned away below.
        if (doubleColon || name == "before" || name == "after" || name == "first-line" ||
            name == "first-letter") {
            // A pseudo-element: its box is not the element's. Browsers know
            // only their own prefixed ones.
            if (name.rfind("-moz-", 0) == 0 || name.rfind("-ms-", 0) == 0 ||
                name.rfind("-o-", 0) == 0)
                return false;
            // The argument is not kept, but m_i must get past its ), or compound would go on
            // reading inside it.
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
                // Known names that are not evaluated here. Their argument is not looked at beyond
                // finding its closing bracket.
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
        // Never is a valid test, not an error: "p:hover" matches nothing, while "p:not(:hover)"
        // matches each p. The row for defined uses Is without arguments, which the matcher takes
        // as true.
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
        // A functional name written without brackets, such as ":not", ends here too.
        return false;
    }

    std::string_view m_s;
    size_t m_i = 0;
};

} // namespace

bool parseSelector(std::string_view text, StyleSheet::Selector &sel, bool &matchesElements)
{
    return SelectorParser(text).parse(sel, matchesElements);
}

// The elements result is dropped, so a pseudo-element selector counts as valid although it matches
// no element.
bool selectorIsValid(std::string_view text)
{
    StyleSheet::Selector sel;
    bool elements = true;
    return SelectorParser(text).parse(sel, elements);
}

// "li.on:first-child" gives 1 + 1024 + 1024 = 2049. Each rank has ten bits below the next, so in a
// sum over many compounds 1024 tags would weigh as much as one class.
std::uint32_t specificityOf(const Compound &c)
{
    std::uint32_t a = c.id.empty() ? 0 : 1;
    std::uint32_t b = std::uint32_t(c.classes.size() + c.attrs.size());
    std::uint32_t t = c.tag.empty() ? 0 : 1;
    std::uint32_t s = (a << 20) + (b << 10) + t;
    // Not and Is add nothing for themselves, just the weight of their heaviest argument: ":not(#a,
    // .b)" adds 1 << 20. Other pseudo-classes weigh as much as a class.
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

} // namespace tarvik::css
