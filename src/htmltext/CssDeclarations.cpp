/*
 * Turns the text of a declaration block into two Declarations sets, one for normal and one for
 * "!important" values. parseDeclarations cuts the block into single declarations, and
 * parseDeclaration strips the "!important" mark, picks the set and stores the value. The has bits
 * of a set tell which fields were really given, and overrideWith relies on them to lay one set
 * over another. A value that is not recognised changes neither field nor bit, so an earlier valid
 * declaration stays in force.
 */
#include "CssDeclarations.h"

#include "Ascii.h"
#include "CssText.h"

namespace tarvik::css
{

namespace
{

// Reads the one-word and the two-word form of a display value. out is written only when true is
// returned, so callers can pass the live field.
bool parseDisplay(std::string_view value, Display &out)
{
    const std::string v = ascii::lowered(value);
    const auto w = words(v);
    struct Name {
        const char *text;
        Display display;
    };
    // Several keywords share one Display value: grids are treated as flex boxes, and header and
    // footer groups as ordinary row groups. A keyword not listed, such as "inherit", is rejected.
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
    // The outer and inner keywords may come in either order: "inline flex" and "flex inline" both
    // give InlineFlex.
    if (w.size() == 2) {
        const bool inlineOuter = w[0] == "inline" || w[1] == "inline";
        const bool blockOuter = w[0] == "block" || w[1] == "block";
        // The word that is not the outer one. For "block inline" this is "inline", which matches
        // no inner kind below, so the pair is rejected.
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
    // Searched from the end, since the mark can only be the last thing in a value. If other text
    // follows the "!", the value is left whole and false is returned.
    const size_t bang = value.rfind('!');
    if (bang == std::string_view::npos)
        return false;
    // Trimming lets "! important", with a space after the mark, count as well.
    if (!ascii::equalsIgnoringCase(ascii::trimmed(value.substr(bang + 1)), "important"))
        return false;
    value = ascii::trimmed(value.substr(0, bang));
    return true;
}

} // namespace

// Adds one declaration to normal or important without clearing either, so later calls overwrite
// earlier ones property by property. Text without a colon and properties not named here are
// ignored.
void parseDeclaration(std::string_view decl, Declarations &normal, Declarations &important)
{
    const size_t colon = decl.find(':');
    if (colon == std::string_view::npos)
        return;
    const std::string_view name = ascii::trimmed(decl.substr(0, colon));
    std::string_view value = ascii::trimmed(decl.substr(colon + 1));
    // Must come before the value is compared: "none !important" would otherwise match no keyword.
    const bool isImportant = takeImportant(value);
    Declarations &d = isImportant ? important : normal;
    const std::string v = ascii::lowered(value);
    if (ascii::equalsIgnoringCase(name, "display")) {
        // The bit is set only on success: after "display: block; display: foo" the field still
        // holds Block.
        if (parseDisplay(v, d.display))
            d.has |= Declarations::kHasDisplay;
    } else if (ascii::equalsIgnoringCase(name, "visibility")) {
        // "collapse" counts as hidden. Field and bit change together, and only for these three
        // words.
        if (v == "visible" || v == "hidden" || v == "collapse") {
            d.hidden = v != "visible";
            d.has |= Declarations::kHasVisibility;
        }
    } else if (ascii::equalsIgnoringCase(name, "white-space")) {
        // Only the treatment of white space is kept, not line wrapping: "nowrap" becomes Normal
        // and "pre-wrap" becomes Pre. An unknown word returns before the bit is set, as in the
        // branches below.
        if (v == "normal" || v == "nowrap")
            d.whiteSpace = WhiteSpace::Normal;
        else if (v == "pre" || v == "pre-wrap" || v == "break-spaces")
            d.whiteSpace = WhiteSpace::Pre;
        else if (v == "pre-line")
            d.whiteSpace = WhiteSpace::PreLine;
        else
            return;
        d.has |= Declarations::kHasWhiteSpace;
    } else if (ascii::equalsIgnoringCase(name, "float")) {
        // The side is not kept, only whether the element floats.
        if (v == "none")
            d.floating = false;
        else if (v == "left" || v == "right" || v == "inline-start" || v == "inline-end")
            d.floating = true;
        else
            return;
        d.has |= Declarations::kHasFloat;
    } else if (ascii::equalsIgnoringCase(name, "content-visibility")) {
        if (v == "hidden")
            d.skipsContents = true;
        else if (v == "visible" || v == "auto")
            d.skipsContents = false;
        else
            return;
        d.has |= Declarations::kHasContentVisibility;
    } else if (ascii::equalsIgnoringCase(name, "text-transform")) {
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
    } else if (ascii::equalsIgnoringCase(name, "position")) {
        // Only these two values take an element out of the flow; "relative" and "sticky" count
        // like "static".
        if (v == "absolute" || v == "fixed")
            d.outOfFlow = true;
        else if (v == "static" || v == "relative" || v == "sticky")
            d.outOfFlow = false;
        else
            return;
        d.has |= Declarations::kHasPosition;
    }
}

// Lays o over this set, with o winning wherever both have a value. Fields without their bit in o
// are skipped, as their content was never given. The order of calls therefore matters: the set
// that should win comes last.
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
    // The union keeps the bits of values that only this set had.
    has |= o.has;
}

// Both sets are added to, not reset, so a later declaration in the block replaces an earlier one
// of the same property and importance.
void parseDeclarations(std::string_view block, Declarations &normal, Declarations &important)
{
    size_t start = 0;
    while (start < block.size()) {
        // Whichever comes first decides: ";" ends a declaration, "{" shows that the text so far
        // was the selector of a nested rule. In "float:left; b{float:none} display:block" the
        // first and last parts are read and the middle one is skipped.
        size_t end = findTopLevel(block, start, ";{");
        if (end != std::string_view::npos && block[end] == '{') {
            // A nested rule: not a declaration; skip it whole.
            start = blockEnd(block, end);
            // The loop advances here only through blockEnd, which must return a position beyond
            // start.
            continue;
        }
        // The last declaration needs no semicolon.
        if (end == std::string_view::npos)
            end = block.size();
        // Empty pieces, as between two semicolons, hold no colon and are dropped by
        // parseDeclaration.
        parseDeclaration(block.substr(start, end - start), normal, important);
        // May be one past the size after the last declaration; the loop test then ends the loop
        // before start is used again.
        start = end + 1;
    }
}

} // namespace tarvik::css
