/*
 * Decides which box an HTML, SVG or MathML element makes in the text, and translates between boxes
 * and CSS display values. Elements outside the HTML namespace are judged by namespace and name;
 * HTML ones go through a table of tags, where a few tags are decided further by an attribute or by
 * the name as written in the source. A default box can be turned into a display value for the
 * cascade, and the display value that wins there back into a box. No state is kept between calls.
 */
#include "ElementBox.h"

#include "Ascii.h"

#include <QByteArray>

#include <string_view>

namespace tarvik
{

namespace
{

// An object shows its contents when nothing here can show what it points at
// (a plug-in); a picture or page it shows itself.
bool objectShowsContents(const GumboElement &e)
{
    // A missing attribute and a blank one both come out empty, so a blank type falls through to
    // the test on data. Lower-casing here lets the lists below be compared byte for byte.
    auto value = [&](const char *name) {
        const GumboAttribute *a = gumbo_get_attribute(&e.attributes, name);
        return a ? QByteArray(a->value).trimmed().toLower() : QByteArray();
    };
    const QByteArray type = value("type");
    // A type that is given settles the matter alone: with "application/pdf" the contents are shown
    // even if data ends in ".png".
    if (!type.isEmpty()) {
        for (const char *shown :
             {"image/png", "image/jpeg", "image/jpg", "image/gif", "image/webp", "image/svg+xml",
              "image/bmp", "image/x-icon", "image/vnd.microsoft.icon", "image/avif", "image/apng",
              "text/html", "text/plain", "application/xhtml+xml"}) {
            if (type == shown)
                return false;
        }
        return true;
    }
    // The query is cut off before the ending is tested: "Pic.PNG?v=2" becomes "pic.png", which
    // counts as shown. With no data, or an ending not listed, the contents are shown.
    QByteArray data = value("data");
    data.truncate(data.indexOf('?') < 0 ? data.size() : data.indexOf('?'));
    for (const char *ext : {".png", ".jpg", ".jpeg", ".gif", ".svg", ".webp", ".bmp", ".ico",
                            ".htm", ".html", ".txt"}) {
        if (data.endsWith(ext))
            return false;
    }
    return true;
}

// Elements this parser does not know by tag: the name tells.
Box unknownBox(const GumboElement &e)
{
    // Works on a copy, since gumbo_tag_from_original_text narrows the piece in place from the
    // whole tag as written to its bare name.
    GumboStringPiece name = e.original_tag;
    gumbo_tag_from_original_text(&name);
    if (ascii::equalsIgnoringCase(std::string_view(name.data, name.length), "dialog"))
        return gumbo_get_attribute(&e.attributes, "open") ? Box::Block : Box::Hidden;
    if (ascii::equalsIgnoringCase(std::string_view(name.data, name.length), "search"))
        return Box::Block;
    return Box::Inline;
}

// Drawings and formulas: a picture or formula is a box in the line; the
// text of drawings is only that of their text elements, each a block, and
// every part of a formula is a block.
Box foreignBox(const GumboElement &e)
{
    GumboStringPiece name = e.original_tag;
    gumbo_tag_from_original_text(&name);
    // Ignores case, so both "textPath" and "textpath" in the source match.
    auto is = [&](const char *n) {
        return ascii::equalsIgnoringCase(std::string_view(name.data, name.length), n);
    };
    if (e.tag_namespace == GUMBO_NAMESPACE_SVG) {
        if (e.tag == GUMBO_TAG_SVG)
            return Box::Atomic;
        if (is("text"))
            return Box::Block;
        // The elements that can hold text that is drawn; others (and any
        // element the drawing language does not know) show nothing inside.
        if (is("g") || is("a") || is("switch") || is("tspan") || is("textpath") ||
            e.tag == GUMBO_TAG_FOREIGNOBJECT)
            return Box::Inline;
        return Box::Hidden;
    }
    // Whatever is not SVG is treated as MathML from here on; defaultBox has already kept the HTML
    // elements out.
    if (e.tag == GUMBO_TAG_MATH) {
        const GumboAttribute *display = gumbo_get_attribute(&e.attributes, "display");
        return display && ascii::equalsIgnoringCase(display->value, "block") ? Box::Block
                                                                             : Box::Atomic;
    }
    // An annotation carries another form of the same formula, so showing it would repeat the
    // formula in the text.
    if (e.tag == GUMBO_TAG_ANNOTATION_XML || is("annotation"))
        return Box::Hidden;
    return Box::Block;
}

} // namespace

// Reads v.element without looking at the node's type, so the caller must pass an element, not a
// text or document node.
Box defaultBox(const GumboNode *node)
{
    const GumboElement &e = node->v.element;
    // Has to come before the table of tags: an SVG "text" element would otherwise end up Inline
    // there instead of Block.
    if (e.tag_namespace != GUMBO_NAMESPACE_HTML)
        return foreignBox(e);
    switch (e.tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_META:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BASEFONT:
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_DATALIST:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_RP:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_COLGROUP:
    case GUMBO_TAG_FRAMESET:
    case GUMBO_TAG_FRAME:
        return Box::Hidden;
    case GUMBO_TAG_AUDIO:
        // Without controls the browser draws no player, so there is no box in the line either.
        return gumbo_get_attribute(&e.attributes, "controls") ? Box::Replaced : Box::Hidden;
    case GUMBO_TAG_INPUT: {
        const GumboAttribute *type = gumbo_get_attribute(&e.attributes, "type");
        // A missing type, or any other value, leaves a visible field.
        if (type && ascii::equalsIgnoringCase(type->value, "hidden"))
            return Box::Hidden;
        return Box::Replaced;
    }
    case GUMBO_TAG_P:
        return Box::Paragraph;
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_HTML:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_OPTGROUP:
    case GUMBO_TAG_OPTION:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_XMP:
        return Box::Block;
    case GUMBO_TAG_TABLE:
        return Box::Table;
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TFOOT:
        return Box::RowGroup;
    case GUMBO_TAG_TR:
        return Box::Row;
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
        return Box::Cell;
    case GUMBO_TAG_BR:
        return Box::Break;
    case GUMBO_TAG_SELECT:
        return Box::Select;
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_MARQUEE:
        return Box::Atomic;
    case GUMBO_TAG_OBJECT:
        // Inline lets the contents flow into the surrounding line as a fallback, while Replaced
        // stands for the object itself and has no text.
        return objectShowsContents(e) ? Box::Inline : Box::Replaced;
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_METER:
    case GUMBO_TAG_PROGRESS:
        return Box::Replaced;
    case GUMBO_TAG_UNKNOWN:
        return unknownBox(e);
    // Tags not listed above, such as span, a or b, simply flow in the line.
    default:
        return Box::Inline;
    }
}

bool hasDefaultPre(GumboTag tag)
{
    // Independent of the box: textarea is listed here although defaultBox makes it Replaced.
    switch (tag) {
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_TEXTAREA:
        return true;
    default:
        return false;
    }
}

// Several boxes share one display value, so going back through boxOfDisplay loses detail:
// Paragraph returns as Block, Select as Atomic, and Replaced and Break as Inline. A caller that
// needs the difference must keep the default box.
css::Display defaultDisplay(Box box)
{
    switch (box) {
    case Box::Block:
    case Box::Paragraph:
        return css::Display::Block;
    case Box::Table:
        return css::Display::Table;
    case Box::RowGroup:
        return css::Display::RowGroup;
    case Box::Row:
        return css::Display::Row;
    case Box::Cell:
        return css::Display::Cell;
    case Box::Atomic:
    case Box::Select:
        return css::Display::InlineBlock;
    case Box::Hidden:
        return css::Display::None;
    default:
        return css::Display::Inline;
    }
}

// flex is only ever raised, never cleared, so the caller must set it to false beforehand.
Box boxOfDisplay(css::Display d, bool &flex)
{
    using css::Display;
    switch (d) {
    case Display::None:
    // Agrees with defaultBox, which hides col and colgroup as well.
    case Display::Column:
        return Box::Hidden;
    case Display::Inline:
        return Box::Inline;
    case Display::Block:
    case Display::ListItem:
    case Display::Caption:
        return Box::Block;
    case Display::Flex:
        flex = true;
        return Box::Block;
    // The container sits in the line as one box; flex carries the news that its children are laid
    // out as blocks.
    case Display::InlineFlex:
        flex = true;
        return Box::Atomic;
    case Display::InlineBlock:
    case Display::InlineTable:
        return Box::Atomic;
    case Display::Table:
        return Box::Table;
    case Display::RowGroup:
        return Box::RowGroup;
    case Display::Row:
        return Box::Row;
    case Display::Cell:
        return Box::Cell;
    case Display::Contents:
        return Box::Contents;
    }
    return Box::Inline;
}

} // namespace tarvik
