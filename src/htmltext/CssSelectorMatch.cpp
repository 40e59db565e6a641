/*
 * Decides whether an element of a gumbo tree matches a parsed selector. matchesFrom starts with
 * the subject compound and follows the combinators outwards to parents, ancestors or earlier
 * siblings, calling itself for a candidate and trying the next when that one fails further on. At
 * each step matchesCompound checks tag, id, classes, attributes and pseudo-classes, and :not() and
 * :is() lead from there back into matchesCompound. The tree is only read; what changes is the
 * caller's test counter, which can cut the search short.
 */
#include "CssSelectorMatch.h"

#include "Ascii.h"
#include "CssSelector.h"

namespace tarvik::css
{

// The node must be an element, as v.element is read unchecked. For an unknown tag, source text
// such as "<my-box id=x>" is cut down to "my-box". That view points into the page source, which
// must still be alive, and may hold capitals, so compare it without case.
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
    // gumbo ignores the case of the name. An attribute written without a value has an empty
    // string, so test the pointer, not the text, for presence.
    const GumboAttribute *a = gumbo_get_attribute(&node->v.element.attributes, name);
    return a ? a->value : nullptr;
}

namespace
{

constexpr int kMaxAncestors = 512;

// The html element hangs from the document node, which is no element, so a climb through the
// ancestors ends there with nullptr.
const GumboNode *parentElement(const GumboNode *node)
{
    const GumboNode *p = node->parent;
    return (p && p->type == GUMBO_NODE_ELEMENT) ? p : nullptr;
}

// Compares whole words split at white space: "nav main" holds "nav" but not "na". An empty word is
// never found, nor is one with a space in it.
bool containsWord(std::string_view list, std::string_view word, bool noCase)
{
    size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && ascii::isSpace(list[i]))
            ++i;
        const size_t start = i;
        while (i < list.size() && !ascii::isSpace(list[i]))
            ++i;
        const std::string_view w = list.substr(start, i - start);
        if (!w.empty() && (noCase ? ascii::equalsIgnoringCase(w, word) : w == word))
            return true;
    }
    return false;
}

// Unknown tags all share one enum value, so they have to be told apart by name.
bool sameTag(const GumboNode *a, const GumboNode *b)
{
    if (a->v.element.tag != GUMBO_TAG_UNKNOWN)
        return a->v.element.tag == b->v.element.tag;
    return b->v.element.tag == GUMBO_TAG_UNKNOWN &&
           ascii::equalsIgnoringCase(tagName(a), tagName(b));
}

// The 1-based position of the element among its element siblings (of the
// same type when ofType), counted from the start or from the end.
int positionAmongSiblings(const GumboNode *node, bool ofType, bool fromEnd)
{
    const GumboNode *parent = node->parent;
    if (!parent)
        return 1;
    // The node's type decides which member of its union holds the children; reading the other
    // would be invalid.
    const GumboVector &children = parent->type == GUMBO_NODE_DOCUMENT ? parent->v.document.children
                                                                      : parent->v.element.children;
    int pos = 0;
    const unsigned n = children.length;
    for (unsigned k = 0; k < n; ++k) {
        const unsigned idx = fromEnd ? n - 1 - k : k;
        const auto *sib = static_cast<const GumboNode *>(children.data[idx]);
        // Text and comments take no position: in "<p>x<b></b></p>" the b is the first child.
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

// Asks whether some n of 0 or more gives a * n + b == pos. For 2n+1 and position 3, diff is 2,
// which divides evenly to n = 1. For -n+3, position 2 gives diff -1 and n = 1, while position 4
// gives n = -1 and fails.
bool nthMatches(int a, int b, int pos)
{
    // Has to leave before the % below, which would divide by zero.
    if (a == 0)
        return pos == b;
    const int diff = pos - b;
    return diff % a == 0 && diff / a >= 0;
}

// Declared ahead because matchesPseudo and matchesCompound call each other.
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
            // Text counts as content even when it is only white space; a comment does not.
            if (child->type != GUMBO_NODE_COMMENT)
                return false;
        }
        return true;
    }
    case Pseudo::Link: {
        const GumboTag t = node->v.element.tag;
        // href only has to be present; an empty one will do.
        return (t == GUMBO_TAG_A || t == GUMBO_TAG_AREA) && attributeValue(node, "href");
    }
    case Pseudo::Disabled:
    case Pseudo::Enabled: {
        const GumboTag t = node->v.element.tag;
        const bool control = t == GUMBO_TAG_INPUT || t == GUMBO_TAG_BUTTON ||
                             t == GUMBO_TAG_SELECT || t == GUMBO_TAG_TEXTAREA ||
                             t == GUMBO_TAG_OPTION || t == GUMBO_TAG_FIELDSET;
        // Other elements are neither enabled nor disabled, so both tests fail on a div.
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
        // One matching argument is enough to fail: ":not(.a, .b)" wants an element with neither
        // class.
        for (const Compound &arg : p.args) {
            if (matchesCompound(node, arg, quirks))
                return false;
        }
        return true;
    case Pseudo::Is:
        // The parser turns :defined into Is without arguments, which holds for each element.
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
        return t.noCase ? ascii::equalsIgnoringCase(a, b) : a == b;
    };
    switch (t.op) {
    case 0:
        return true;
    case '=':
        return eq(v, want);
    case '~':
        return !want.empty() && containsWord(v, want, t.noCase);
    case '|':
        // The length test keeps v[want.size()] in range. "en" matches "en" and "en-US" but not
        // "english", where no hyphen follows.
        return eq(v, want) || (v.size() > want.size() && v[want.size()] == '-' &&
                               eq(v.substr(0, want.size()), want));
    case '^':
        // An empty text is a prefix, a suffix and a substring of any value, so it is refused here
        // and in the two cases below.
        return !want.empty() && v.size() >= want.size() && eq(v.substr(0, want.size()), want);
    case '$':
        return !want.empty() && v.size() >= want.size() &&
               eq(v.substr(v.size() - want.size()), want);
    case '*': {
        if (want.empty())
            return false;
        if (!t.noCase)
            return v.find(want) != std::string_view::npos;
        // Written as a sum because v.size() - want.size() would wrap round when want is the longer
        // one.
        for (size_t i = 0; i + want.size() <= v.size(); ++i) {
            if (ascii::equalsIgnoringCase(v.substr(i, want.size()), want))
                return true;
        }
        return false;
    }
    }
    return false;
}

// All tests must pass, and the first that fails ends the work. quirks drops case for ids and
// classes only; an attribute test goes by its own noCase, so "[id=x]" is not affected by it.
bool matchesCompound(const GumboNode *node, const Compound &c, bool quirks)
{
    if (node->type != GUMBO_NODE_ELEMENT)
        return false;
    if (!c.tag.empty() && !ascii::equalsIgnoringCase(tagName(node), c.tag))
        return false;
    if (!c.id.empty()) {
        const char *id = attributeValue(node, "id");
        if (!id || !(quirks ? ascii::equalsIgnoringCase(id, c.id) : c.id == id))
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
    // The count rises before the test and is never taken back, so once it is over the limit the
    // calls still pending fail in turn and the search unwinds.
    if (++tests > StyleSheet::kMaxSelectorTests || !matchesCompound(node, s.parts[i], quirks))
        return false;
    // The leftmost compound has matched. This relies on parts not being empty and on combinators
    // being one shorter, which keeps the index below in range.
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
        // Going on after a failure matters: for "div > p a" in div > p > section > p > a, the
        // nearer p has a section as its parent, and only the farther p leads to a match.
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
        // k is tested before it is lowered, so the body sees the earlier siblings, nearest first,
        // down to index 0; a first child has none to try.
        for (size_t k = node->index_within_parent; k-- > 0;) {
            const auto *sib = static_cast<const GumboNode *>(children.data[k]);
            if (sib->type != GUMBO_NODE_ELEMENT)
                continue;
            if (matchesFrom(sib, s, i + 1, quirks, tests))
                return true;
            // + accepts just the nearest element sibling, while ~ goes on to the earlier ones.
            if (s.combinators[i] == '+')
                return false;
        }
        return false;
    }
    }
    return false;
}

} // namespace

bool matchesSelector(const GumboNode *element, const StyleSheet::Selector &s, bool quirks,
                     std::size_t &tests)
{
    // Starts at parts[0], the subject. tests is not reset here, so calls that share a counter
    // share one budget.
    return matchesFrom(element, s, 0, quirks, tests);
}

} // namespace tarvik::css
