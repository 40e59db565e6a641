#pragma once

// The part of CSS that changes a page's text: the display, visibility,
// content-visibility, white-space, text-transform, float and position of
// elements, from the page's own <style>
// elements and style attributes. Pages hide whole menus and link lists this
// way, and a browser's text leaves them out. Style sheets the page links to
// are never fetched.
//
// This header is the style's one entry. Beside it: CssText (strings, comments,
// blocks), CssDeclarations (one declaration), CssConditions (@media and
// @supports), CssSelector and CssSelectorMatch (selectors and the budget);
// HtmlStyle.cpp is the cascade that gathers the rules and applies them.

#include <cstdint>
#include <gumbo.h>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvik::css
{

enum class Display : std::uint8_t {
    Inline,
    Block,
    InlineBlock,
    ListItem,
    Table,
    InlineTable,
    RowGroup,
    Row,
    Cell,
    Caption,
    Column, // table-column and table-column-group: no text
    Flex,   // flex and grid: their children are blocks
    InlineFlex,
    Contents,
    None,
};

enum class WhiteSpace : std::uint8_t { Normal, Pre, PreLine };

// The browser's text carries the case the page shows.
enum class TextTransform : std::uint8_t { None, Upper, Lower, Capitalize };

// Declared values of one declaration block (or the cascade's result); a
// property that is not declared keeps has* false.
struct Declarations {
    Display display = Display::Inline;
    WhiteSpace whiteSpace = WhiteSpace::Normal;
    bool hidden = false;        // visibility: hidden or collapse
    bool floating = false;      // float other than none
    bool outOfFlow = false;     // position: absolute or fixed
    bool skipsContents = false; // content-visibility: hidden
    TextTransform transform = TextTransform::None;
    std::uint8_t has = 0; // kHas* bits

    static constexpr std::uint8_t kHasDisplay = 1;
    static constexpr std::uint8_t kHasWhiteSpace = 2;
    static constexpr std::uint8_t kHasVisibility = 4;
    static constexpr std::uint8_t kHasFloat = 8;
    static constexpr std::uint8_t kHasPosition = 16;
    static constexpr std::uint8_t kHasContentVisibility = 32;
    static constexpr std::uint8_t kHasTransform = 64;

    // Takes over every property that other declares.
    void overrideWith(const Declarations &other);
};

// Parses a declaration block ("display: none; color: red"), keeping the
// properties above; normal and !important declarations apart.
void parseDeclarations(std::string_view block, Declarations &normal, Declarations &important);

// The rules of a page's <style> elements that set one of the properties
// above, indexed for matching. The media queries are evaluated for a desktop
// screen kViewportWidth pixels wide.
class StyleSheet
{
public:
    static constexpr int kViewportWidth = 1280;
    static constexpr int kViewportHeight = 1024;

    StyleSheet();
    ~StyleSheet();
    StyleSheet(const StyleSheet &) = delete;
    StyleSheet &operator=(const StyleSheet &) = delete;

    // Collects the sheets of every <style> element in the document parsed
    // from source.
    void addDocument(const GumboOutput *output, std::string_view source);
    // Adds one sheet's text (tests call this directly).
    void addSheet(std::string_view css);
    void setQuirksMode(bool quirks) { m_quirks = quirks; }

    bool isEmpty() const { return m_rules.empty(); }

    // The cascaded declarations of the sheet for an element (normal and
    // !important apart, so that a style attribute can slot in between).
    void match(const GumboNode *element, Declarations &normal, Declarations &important) const;

    struct Selector;
    struct Rule;

    // Compounds tested against elements, for the whole page. A sheet of
    // thousands of rules that all name one tag, on thousands of such
    // elements, or selectors whose combinators try ancestors in every
    // combination, would take seconds or more; past this many the
    // remaining tests fail and the remaining elements get no declarations.
    // Real pages use a few thousand.
    static constexpr std::size_t kMaxSelectorTests = 1'000'000;

private:
    void parseRules(std::string_view css, int depth);
    void addRule(std::string_view prelude, std::string_view block, int depth);
    void addNestedRules(std::string_view prelude, std::string_view block, int depth);

    std::vector<std::unique_ptr<Rule>> m_rules;
    std::vector<std::unique_ptr<Selector>> m_selectors;
    std::unordered_map<std::string, std::vector<const Selector *>> m_byId;
    std::unordered_map<std::string, std::vector<const Selector *>> m_byClass;
    std::unordered_map<std::string, std::vector<const Selector *>> m_byTag;
    std::vector<const Selector *> m_universal;
    mutable std::vector<const Selector *> m_candidates; // scratch of match()
    mutable std::size_t m_selectorTests = 0;            // see kMaxSelectorTests
    bool m_quirks = false;
};

} // namespace tarvik::css
