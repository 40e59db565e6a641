/*
 * Turns the text of a page's style elements into an index of selectors, and finds the declarations
 * that apply to an element. addDocument sets the quirks mode, then hands the applicable style
 * elements to addSheet; parseRules walks the blocks, and addRule files each selector under an id,
 * class or tag, reaching rules nested inside through addNestedRules. match then tests only the
 * selectors that the element's own id, classes and tag lead to, plus those without such a key.
 * Selectors point at rules kept by the sheet, and the order in which they were added decides ties.
 */
#include "HtmlStyle.h"

#include "Ascii.h"
#include "CssConditions.h"
#include "CssSelector.h"
#include "CssSelectorMatch.h"
#include "CssText.h"

#include <algorithm>

namespace tarvik::css
{

// Shared by all selectors of one rule's list, each of which holds a plain pointer to it. The two
// sets stay apart so that match can report them separately.
struct StyleSheet::Rule {
    Declarations normal;
    Declarations important;
};

namespace
{

// The selectors of a rule nested in another: "&" stands for the outer
// selector, and a nested selector without it is a descendant of it.
// Each "&" repeats the whole outer selector, so a few levels of selectors
// full of "&" would grow past any memory; no real page's nested selector
// comes near this length. Longer ones give nothing (the rule is dropped).
constexpr size_t kMaxNestedSelector = 4 * 1024;

// Combines each outer selector with each inner one: "a, b" and "&:hover, i" give "a:hover, a i,
// b:hover, b i". An empty result means the length limit was passed.
std::string nestedSelectors(std::string_view outer, std::string_view inner)
{
    std::vector<std::string_view> outers;
    std::vector<std::string_view> inners;
    for (auto [text, list] : {std::pair{outer, &outers}, std::pair{inner, &inners}}) {
        size_t start = 0;
        for (;;) {
            // Only commas outside brackets and strings separate, so ":is(a, b)" stays one
            // selector.
            const size_t comma = findTopLevel(text, start, ",");
            list->push_back(ascii::trimmed(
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
                // Checked after each character, so the text can pass the limit by no more than one
                // copy of the outer selector before the work stops.
                if (out.size() > kMaxNestedSelector)
                    return {};
            }
        }
        if (out.size() > kMaxNestedSelector)
            return {};
    }
    return out;
}

} // namespace

// Rule is complete only in this file, so the constructor and destructor are defined here, where
// the owned rules can be destroyed.
StyleSheet::StyleSheet() = default;
StyleSheet::~StyleSheet() = default;

void StyleSheet::addSheet(std::string_view css)
{
    // Comments go first because the parser below does not know them: a brace inside one would be
    // counted as a real brace. The parser's views point into this copy, so they are valid only
    // during this call.
    const std::string text = withoutComments(css);
    parseRules(text, 0);
}

// depth counts the at-rules around s, such as a media block within a supports block; contents more
// than 16 levels down are ignored.
void StyleSheet::parseRules(std::string_view s, int depth)
{
    if (depth > 16)
        return;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && ascii::isSpace(s[i]))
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
        // Stepped over one at a time, since a stray "}" or ";" would otherwise become the start of
        // the next rule's selector.
        if (s[i] == '}' || s[i] == ';') {
            ++i;
            continue;
        }
        if (s[i] == '@') {
            size_t j = i + 1;
            while (j < s.size() && isIdentChar(s[j]))
                ++j;
            const std::string name = ascii::lowered(s.substr(i + 1, j - i - 1));
            const size_t stop = findTopLevel(s, j, "{;");
            // Neither a block nor a semicolon follows, so the at-rule takes up the rest of the
            // text.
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
            // Names without a branch here, such as font-face or keyframes, add nothing, but i
            // still moves past their whole block. Otherwise the "from" inside keyframes would be
            // read as a tag selector.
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
        // blockEnd gives the text's end for an unclosed block, so the last character is checked
        // before it is cut off. Both "p{a:b}" (end 6, bodyEnd 5) and "p{a:b" (end 5, bodyEnd 5)
        // give the body "a:b".
        const size_t bodyEnd = (end > open + 1 && s[end - 1] == '}') ? end - 1 : end;
        addRule(s.substr(i, open - i), s.substr(open + 1, bodyEnd - open - 1), 0);
        i = end;
    }
}

// Adds the rule's own selectors, then the rules nested in its block. prelude and block must stay
// valid until the return, because the nested pass reads them last of all.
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
        // Running this in a destructor covers every return below, so nested rules are read even
        // when the outer rule has no declarations. The outer selectors are registered by then,
        // which gives the nested ones higher order numbers and lets them win ties. Nesting stops
        // at depth 8.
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
        const std::string_view one = ascii::trimmed(
            prelude.substr(start, comma == std::string_view::npos ? prelude.npos : comma - start));
        auto sel = std::make_unique<Selector>();
        bool matchesElements = true;
        // Selectors are gathered in a local list first, so returning here leaves the sheet's
        // tables untouched by this rule.
        if (one.empty() || !parseSelector(one, *sel, matchesElements))
            return;
        // A valid selector that cannot match an element is left out without spoiling the rest of
        // the list.
        if (matchesElements)
            selectors.push_back(std::move(sel));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    for (auto &sel : selectors) {
        std::uint32_t total = 0;
        for (const Compound &c : sel->parts)
            total += specificityOf(c);
        sel->specificity = total;
        // The position in m_selectors serves as a number that is unique across all sheets and
        // grows in source order.
        sel->order = std::uint32_t(m_selectors.size());
        sel->rule = rule.get();
        // One key per selector is enough, as an element must have all parts of the subject to
        // match. The id is preferred, then the first class, then the tag: "p.note#x" is filed
        // under "x" alone.
        const Compound &subject = sel->parts.front();
        if (!subject.id.empty())
            m_byId[m_quirks ? ascii::lowered(subject.id) : subject.id].push_back(sel.get());
        else if (!subject.classes.empty())
            m_byClass[m_quirks ? ascii::lowered(subject.classes.front()) : subject.classes.front()]
                .push_back(sel.get());
        else if (!subject.tag.empty())
            m_byTag[subject.tag].push_back(sel.get());
        else
            m_universal.push_back(sel.get());
        // Moving the owner does not move the Selector, so the pointers already filed in the tables
        // stay valid; the same holds for the rule below.
        m_selectors.push_back(std::move(sel));
    }
    // The moved-from entries still count, so the list is empty only if no selector could match an
    // element. The rule is then discarded, as nothing points at it.
    if (!selectors.empty())
        m_rules.push_back(std::move(rule));
}

// Goes over the same block that parseDeclarations has read, this time looking for inner blocks. In
// "color:red; &:hover{color:blue}" the ";" at 9 ends a declaration, which is skipped, and the "{"
// then opens a rule for "&:hover". Text after the last stop has no block and is ignored.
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
        const std::string_view inner = ascii::trimmed(block.substr(start, end - start));
        const std::string_view body =
            block.substr(end + 1, (close > end + 1 ? close - 1 : end + 1) - end - 1);
        if (!inner.empty() && inner.front() == '@') {
            // Conditions inside a rule apply its own selectors to the body.
            const std::string_view rest = inner.substr(1);
            if ((rest.substr(0, 5) == "media" && mediaList(rest.substr(5))) ||
                (rest.substr(0, 8) == "supports" && supportsCondition(rest.substr(8))))
                addRule(prelude, body, depth + 1);
        } else if (!inner.empty()) {
            // Must outlive the addRule call, which keeps a view of it for its own nested rules.
            const std::string selectors = nestedSelectors(prelude, inner);
            if (!selectors.empty())
                addRule(selectors, body, depth + 1);
        }
        start = close;
    }
}

void StyleSheet::addDocument(const GumboOutput *output, std::string_view source)
{
    // Has to precede any addSheet: in quirks mode ids and classes are filed in lower case, and
    // match looks them up by the same flag.
    setQuirksMode(output->document->v.document.doc_type_quirks_mode == GUMBO_DOCTYPE_QUIRKS);
    // Every style element was written "<style" in the source, so their
    // count there bounds the search: it usually ends in the head.
    size_t left = 0;
    for (size_t at = source.find('<'); at != std::string_view::npos;
         at = source.find('<', at + 1)) {
        // The character after the name is checked too, so "<styles>" is not counted. An occurrence
        // inside a comment or script is counted, which only makes the walk run longer.
        if (at + 6 < source.size() &&
            ascii::equalsIgnoringCase(source.substr(at + 1, 5), "style") &&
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
                // A missing or empty type means CSS. The media attribute is evaluated once, here,
                // and a sheet it rules out is never parsed.
                if ((!type || !*type ||
                     ascii::equalsIgnoringCase(ascii::trimmed(type), "text/css")) &&
                    (!media || mediaList(media))) {
                    // The text pieces are joined before parsing, so a rule split between two nodes
                    // is still read whole.
                    std::string css;
                    for (unsigned k = 0; k < e.children.length; ++k) {
                        const auto *t = static_cast<const GumboNode *>(e.children.data[k]);
                        if (t->type == GUMBO_NODE_TEXT || t->type == GUMBO_NODE_WHITESPACE ||
                            t->type == GUMBO_NODE_CDATA)
                            css += t->v.text.text;
                    }
                    addSheet(css);
                }
                // Counts skipped sheets as well, because left is the number of tags in the source,
                // not of sheets used.
                if (--left == 0)
                    return;
                continue;
            }
            children = &e.children;
        }
        if (!children)
            continue;
        // Pushed last to first, so that the first child is popped first. The explicit stack keeps
        // deeply nested pages from using up the call stack.
        for (unsigned k = children->length; k-- > 0;)
            stack.push_back(static_cast<const GumboNode *>(children->data[k]));
    }
}

void StyleSheet::match(const GumboNode *element, Declarations &normal,
                       Declarations &important) const
{
    // The count is not reset between calls, so the limit covers the sheet's whole use. Once it is
    // passed, elements get nothing from the sheet and both outputs stay as they were.
    if (m_selectorTests > kMaxSelectorTests)
        return;
    // A buffer reused from call to call to save allocations. It makes match change shared state
    // despite being const, so two threads must not call it on the same sheet.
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
            addFrom(m_byId, m_quirks ? ascii::lowered(id) : std::string(id));
    }
    if (!m_byClass.empty()) {
        if (const char *cls = attributeValue(element, "class")) {
            const std::string_view list(cls);
            size_t i = 0;
            while (i < list.size()) {
                while (i < list.size() && ascii::isSpace(list[i]))
                    ++i;
                const size_t start = i;
                while (i < list.size() && !ascii::isSpace(list[i]))
                    ++i;
                if (i > start) {
                    const std::string_view w = list.substr(start, i - start);
                    addFrom(m_byClass, m_quirks ? ascii::lowered(w) : std::string(w));
                }
            }
        }
    }
    // The key is in lower case, so the tags of parsed selectors must be as well.
    if (!m_byTag.empty())
        addFrom(m_byTag, ascii::lowered(tagName(element)));
    candidates.insert(candidates.end(), m_universal.begin(), m_universal.end());
    if (candidates.empty())
        return;
    // Weakest first, since later declarations override earlier ones. With equal specificity, a
    // selector of order 3 is applied before one of order 7, and the latter wins.
    std::sort(candidates.begin(), candidates.end(), [](const Selector *a, const Selector *b) {
        return a->specificity != b->specificity ? a->specificity < b->specificity
                                                : a->order < b->order;
    });
    // A class named twice, as in "a a", adds its list twice. As order numbers are unique, sorting
    // has put such repeats next to each other, which std::unique needs.
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const Selector *s : candidates) {
        if (!matchesSelector(element, *s, m_quirks, m_selectorTests))
            continue;
        // Each set is merged only with its own kind; ranking important above normal is left to the
        // caller.
        normal.overrideWith(s->rule->normal);
        important.overrideWith(s->rule->important);
    }
}

} // namespace tarvik::css
