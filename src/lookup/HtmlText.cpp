/*
 * Turns an HTML page into plain text laid out much as a browser shows it, with CRLF line ends,
 * tabs between table cells and blank lines between paragraphs. The page is brought to UTF-8,
 * parsed by Gumbo into a tree and walked from its body by a Renderer. For an element, styleOf
 * joins the default of its tag with its hidden and style attributes; enter acts on the resulting
 * box, the children follow, and leave closes it. Required breaks and collapsed spaces are held in
 * the Renderer and written only when later content needs them, so the order of these calls
 * matters.
 */
#include "HtmlText.h"

#include "PageEncoding.h"

#include <QByteArray>

#include <cstring>
#include <gumbo.h>
#include <vector>

namespace tarvik
{

namespace
{

// How an element takes part in the text, as the browsers' default style
// sheet lays it out.
enum class Box : unsigned char {
    Hidden,    // not rendered: nothing from it or its contents
    Inline,    // contents flow in the surrounding line
    Block,     // a required line break before and after
    Paragraph, // two required line breaks before and after
    Atomic,    // an inline box of its own (inline-block): its contents start a fresh line context
    Replaced,  // an inline box without text (img, input)
    Break,     // br
    // Table parts are told apart because rows are divided by line ends and cells by tabs, and only
    // where another row or cell follows.
    Table,
    RowGroup,
    Row,
    Cell,
    Select,
    Contents, // display: contents, no box of its own
};

// How white space in a text is treated. The CSS values pre-wrap and break-spaces count as Pre and
// nowrap as Normal, because lines are never wrapped here.
enum class Space : unsigned char {
    Normal,  // runs of white space collapse to one space
    Pre,     // kept as written
    PreLine, // spaces collapse, line feeds are kept
};

// What an element's own tag and attributes say. With invisible and visible both false the
// inherited visibility stays in force, and whiteSpace counts only when hasWhiteSpace is set.
struct Style {
    Box box = Box::Inline;
    bool hasWhiteSpace = false;
    Space whiteSpace = Space::Normal;
    bool invisible = false;
    bool visible = false;
};

// A no-break space is not among these: in UTF-8 it is two bytes above 0x7F, so it stays in the
// text.
bool isCollapsible(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// ASCII only and independent of the locale, so the bytes of longer UTF-8 sequences pass unchanged.
char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Only a is lowered, so b must be given in lower case. a needs no terminating NUL, since n bounds
// it.
bool equalsNoCase(const char *a, size_t n, const char *b)
{
    const size_t m = std::strlen(b);
    if (n != m)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (lower(a[i]) != b[i])
            return false;
    }
    return true;
}

// Elements this parser does not know by tag: the name tells.
Box unknownBox(const GumboElement &e)
{
    // original_tag is the whole tag as the page wrote it, attributes included; the next call
    // narrows the piece to the name.
    GumboStringPiece name = e.original_tag;
    gumbo_tag_from_original_text(&name);
    if (equalsNoCase(name.data, name.length, "dialog"))
        return gumbo_get_attribute(&e.attributes, "open") ? Box::Block : Box::Hidden;
    if (equalsNoCase(name.data, name.length, "search"))
        return Box::Block;
    return Box::Inline;
}

Box defaultBox(const GumboNode *node)
{
    const GumboElement &e = node->v.element;
    // A drawing counts as one inline box. Its inner elements are hidden, so labels inside it do
    // not reach the text.
    if (e.tag_namespace == GUMBO_NAMESPACE_SVG)
        return e.tag == GUMBO_TAG_SVG ? Box::Replaced : Box::Hidden;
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
        return gumbo_get_attribute(&e.attributes, "controls") ? Box::Replaced : Box::Hidden;
    case GUMBO_TAG_INPUT: {
        const GumboAttribute *type = gumbo_get_attribute(&e.attributes, "type");
        if (type && equalsNoCase(type->value, std::strlen(type->value), "hidden"))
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
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_METER:
    case GUMBO_TAG_PROGRESS:
    case GUMBO_TAG_APPLET:
        return Box::Replaced;
    case GUMBO_TAG_UNKNOWN:
        return unknownBox(e);
    default:
        return Box::Inline;
    }
}

Space defaultSpace(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_TEXTAREA:
        return Space::Pre;
    default:
        return Space::Normal;
    }
}

// The few declarations of an inline style attribute that change the text:
// display, visibility, white-space, and float/position, which make a box
// block-level.
void applyInlineStyle(const char *css, Style &style)
{
    const char *p = css;
    bool blockify = false;
    while (*p) {
        // Semicolons are skipped along with the white space, which passes over empty declarations.
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == ';')
            ++p;
        const char *name = p;
        while (*p && *p != ':' && *p != ';')
            ++p;
        const char *nameEnd = p;
        while (nameEnd > name && isCollapsible(nameEnd[-1]))
            --nameEnd;
        // A piece without a colon is no declaration. p stands on its semicolon or at the end of
        // the string, and the next round goes on from there.
        if (*p != ':')
            continue;
        ++p;
        while (isCollapsible(*p))
            ++p;
        const char *value = p;
        while (*p && *p != ';')
            ++p;
        const char *valueEnd = p;
        while (valueEnd > value && (isCollapsible(valueEnd[-1]) || valueEnd[-1] == '\f'))
            --valueEnd;
        // "!important" changes nothing without style sheets to compete with.
        const char *bang = static_cast<const char *>(std::memchr(value, '!', valueEnd - value));
        // Cuts "none !important" down to "none", so that the comparisons below match.
        if (bang) {
            valueEnd = bang;
            while (valueEnd > value && isCollapsible(valueEnd[-1]))
                --valueEnd;
        }
        const size_t nlen = size_t(nameEnd - name);
        const size_t vlen = size_t(valueEnd - value);
        // A value not listed here, such as table-cell, leaves the box as it was. A paragraph shown
        // as block stays a Paragraph, since its blank lines come from its margins and not from
        // display.
        if (equalsNoCase(name, nlen, "display")) {
            if (equalsNoCase(value, vlen, "none"))
                style.box = Box::Hidden;
            else if (style.box == Box::Hidden)
                continue;
            else if (equalsNoCase(value, vlen, "inline"))
                style.box = Box::Inline;
            else if (equalsNoCase(value, vlen, "contents"))
                style.box = Box::Contents;
            else if (equalsNoCase(value, vlen, "inline-block") ||
                     equalsNoCase(value, vlen, "inline-flex") ||
                     equalsNoCase(value, vlen, "inline-grid") ||
                     equalsNoCase(value, vlen, "inline-table"))
                style.box = Box::Atomic;
            else if (equalsNoCase(value, vlen, "block") || equalsNoCase(value, vlen, "flex") ||
                     equalsNoCase(value, vlen, "grid") || equalsNoCase(value, vlen, "flow-root") ||
                     equalsNoCase(value, vlen, "list-item") || equalsNoCase(value, vlen, "table"))
                style.box = style.box == Box::Paragraph ? Box::Paragraph : Box::Block;
        } else if (equalsNoCase(name, nlen, "visibility")) {
            // Both flags are set anew each time, so the last visibility declaration decides, and a
            // value such as inherit clears both.
            const bool hidden =
                equalsNoCase(value, vlen, "hidden") || equalsNoCase(value, vlen, "collapse");
            style.invisible = hidden;
            style.visible = equalsNoCase(value, vlen, "visible");
        } else if (equalsNoCase(name, nlen, "white-space")) {
            style.hasWhiteSpace = true;
            if (equalsNoCase(value, vlen, "pre") || equalsNoCase(value, vlen, "pre-wrap") ||
                equalsNoCase(value, vlen, "break-spaces"))
                style.whiteSpace = Space::Pre;
            else if (equalsNoCase(value, vlen, "pre-line"))
                style.whiteSpace = Space::PreLine;
            else
                style.whiteSpace = Space::Normal;
        } else if (equalsNoCase(name, nlen, "float")) {
            blockify = blockify || !equalsNoCase(value, vlen, "none");
        } else if (equalsNoCase(name, nlen, "position")) {
            blockify = blockify || equalsNoCase(value, vlen, "absolute") ||
                       equalsNoCase(value, vlen, "fixed");
        }
    }
    // Done after the loop so that the order of declarations does not matter: "float:left;
    // display:inline" still ends as Block. Table parts keep their box, and with it their tabs and
    // line ends.
    if (blockify && (style.box == Box::Inline || style.box == Box::Atomic))
        style.box = Box::Block;
}

Style styleOf(const GumboNode *node)
{
    Style style;
    style.box = defaultBox(node);
    if (style.box == Box::Hidden)
        return style;
    const GumboVector &attrs = node->v.element.attributes;
    if (const GumboAttribute *hidden = gumbo_get_attribute(&attrs, "hidden")) {
        // The attribute hides with any value, an empty one included, except until-found.
        if (!equalsNoCase(hidden->value, std::strlen(hidden->value), "until-found")) {
            style.box = Box::Hidden;
            return style;
        }
    }
    if (const GumboAttribute *css = gumbo_get_attribute(&attrs, "style"))
        applyInlineStyle(css->value, style);
    return style;
}

// Gumbo keeps the children of elements and of the document in different members of a union, so the
// type must be checked before reading. Text and comment nodes have no children and give null.
const GumboVector *childrenOf(const GumboNode *node)
{
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
        return &node->v.element.children;
    if (node->type == GUMBO_NODE_DOCUMENT)
        return &node->v.document.children;
    return nullptr;
}

const GumboNode *childAt(const GumboVector *v, unsigned i)
{
    return static_cast<const GumboNode *>(v->data[i]);
}

// Looks at the node's own style and not at its ancestors, so callers must know that the parent is
// rendered. An element with visibility:hidden still counts, because it keeps its box.
bool isRendered(const GumboNode *node)
{
    return node->type == GUMBO_NODE_ELEMENT && styleOf(node).box != Box::Hidden;
}

// The namespace is compared too, so an SVG or MathML element that shares a name with an HTML tag
// does not match.
bool isElement(const GumboNode *node, GumboTag tag)
{
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag &&
           node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

// A later cell in the same row (a cell that is not rendered has no box).
bool hasLaterCell(const GumboNode *cell)
{
    // The cell must have a parent element, which holds for any cell below body. The search starts
    // at the sibling just behind it.
    const GumboVector *siblings = childrenOf(cell->parent);
    for (unsigned i = unsigned(cell->index_within_parent) + 1; i < siblings->length; ++i) {
        const GumboNode *n = childAt(siblings, i);
        if ((isElement(n, GUMBO_TAG_TD) || isElement(n, GUMBO_TAG_TH)) && isRendered(n))
            return true;
    }
    return false;
}

// Lets hasLaterRow pass over a group without a rendered row, which would otherwise leave an empty
// line at the end of the table.
bool sectionHasRow(const GumboNode *section)
{
    const GumboVector *rows = childrenOf(section);
    for (unsigned i = 0; i < rows->length; ++i) {
        const GumboNode *n = childAt(rows, i);
        if (isElement(n, GUMBO_TAG_TR) && isRendered(n))
            return true;
    }
    return false;
}

// A later row in the same table, in this row group or a later one.
bool hasLaterRow(const GumboNode *row)
{
    const GumboNode *section = row->parent;
    const GumboVector *siblings = childrenOf(section);
    for (unsigned i = unsigned(row->index_within_parent) + 1; i < siblings->length; ++i) {
        const GumboNode *n = childAt(siblings, i);
        if (isElement(n, GUMBO_TAG_TR) && isRendered(n))
            return true;
    }
    // Only a row inside a group looks further: section->parent is then the table, and its later
    // children hold the groups that follow.
    if (!isElement(section, GUMBO_TAG_TBODY) && !isElement(section, GUMBO_TAG_THEAD) &&
        !isElement(section, GUMBO_TAG_TFOOT))
        return false;
    const GumboVector *sections = childrenOf(section->parent);
    for (unsigned i = unsigned(section->index_within_parent) + 1; i < sections->length; ++i) {
        const GumboNode *n = childAt(sections, i);
        if (n->type == GUMBO_NODE_ELEMENT && styleOf(n).box == Box::RowGroup && sectionHasRow(n))
            return true;
    }
    return false;
}

// Builds the text in one UTF-8 buffer. Collapsible white space is held back
// as a pending space and written only when more text follows on the same
// line, which drops it at line starts and ends as a browser's layout does.
class Renderer
{
public:
    // Reserves a third of the page's size plus 64 bytes: 30000 bytes of HTML reserve 10064. This
    // only spares copying; the array still grows for a longer text.
    explicit Renderer(qsizetype sizeHint) { m_out.reserve(sizeHint / 3 + 64); }

    void render(const GumboNode *body);
    // Moves the buffer out, so this is the last call to make on a Renderer.
    QByteArray take() { return std::move(m_out); }

private:
    // What leave has to do once the children are finished. enter chooses it, except for Option,
    // which render sets itself.
    enum class Exit : unsigned char { None, Block, Atomic, Cell, Row, Space, Option };

    // One open element on render's stack. next is the index of the child to visit next, breaks
    // serves Block and Option, and the saved fields hold the state from before the element, for
    // leave to put back.
    struct Frame {
        const GumboNode *node;
        unsigned next = 0;
        Exit exit = Exit::None;
        int breaks = 0;
        Space savedSpace = Space::Normal;
        bool savedInvisible = false;
        bool optionsOnly = false;
        bool hasSavedSpace = false;
    };

    // Called before any output, so breaks still owed after the last content are never written and
    // the text does not end in them.
    void flushBreaks()
    {
        for (; m_breaks > 0; --m_breaks)
            m_out.append("\r\n", 2);
    }
    // Takes the larger count and not the sum, as CSS margins collapse: the end of a paragraph (2)
    // followed by a div (1) gives 2, one blank line. Nothing is owed while the output is empty, so
    // no required break opens the text.
    void requireBreaks(int n)
    {
        if (!m_out.isEmpty() && n > m_breaks)
            m_breaks = n;
    }
    // Writes nothing itself. Forgetting the space drops it at the end of a line, and clearing the
    // flag makes text skip white space at the start of the next.
    void lineBoundary()
    {
        m_pendingSpace = false;
        m_lineHasContent = false;
    }
    // For a line end that stands in the page. It is written at once and never merged, so two br
    // elements in a row give two line ends.
    void emitNewline()
    {
        flushBreaks();
        m_out.append("\r\n", 2);
        lineBoundary();
    }
    void emitTab()
    {
        flushBreaks();
        m_out.append('\t');
    }
    // Goes before each piece that takes room in the line, even one without text. With spaces
    // around it, a picture between "a" and "b" therefore leaves two spaces: one written here
    // before the picture, one before "b".
    void inlineContent()
    {
        flushBreaks();
        if (m_pendingSpace)
            m_out.append(' ');
        m_pendingSpace = false;
        m_lineHasContent = true;
    }
    void text(const char *s, size_t n);

    bool enter(const GumboNode *node, Frame &frame);
    void leave(const Frame &frame);

    QByteArray m_out;
    // Line ends owed before the next output, at most 2.
    int m_breaks = 0;
    bool m_pendingSpace = false;
    // Set once the current line holds text or an inline box; collapsible white space counts only
    // after that.
    bool m_lineHasContent = false;
    // While set, text is dropped, but boxes still make their breaks and tabs, because an invisible
    // box keeps its place.
    bool m_invisible = false;
    Space m_space = Space::Normal;
};

void Renderer::text(const char *s, size_t n)
{
    if (m_invisible || n == 0)
        return;
    if (m_space == Space::Pre) {
        // The text is copied in pieces between line feeds, and each line feed becomes CRLF. A
        // space held back from the text before it has to go out first, or the two would run
        // together.
        flushBreaks();
        if (m_pendingSpace)
            m_out.append(' ');
        m_pendingSpace = false;
        size_t start = 0;
        for (size_t i = 0; i < n; ++i) {
            if (s[i] == '\n') {
                m_out.append(s + start, qsizetype(i - start));
                m_out.append("\r\n", 2);
                start = i + 1;
            }
        }
        m_out.append(s + start, qsizetype(n - start));
        m_lineHasContent = true;
        return;
    }
    size_t i = 0;
    while (i < n) {
        const char c = s[i];
        // A run of white space only sets the flag, so it becomes one space at most and none at the
        // start of a line. In PreLine a line feed ends the line at once and drops a space held
        // back before it.
        if (isCollapsible(c)) {
            if (c == '\n' && m_space == Space::PreLine) {
                emitNewline();
            } else if (m_lineHasContent) {
                m_pendingSpace = true;
            }
            ++i;
            continue;
        }
        // Takes a whole word in one piece. All bytes of a multi-byte UTF-8 character are above
        // 0x7F and so never collapsible, which keeps characters from being cut.
        size_t j = i + 1;
        while (j < n && !isCollapsible(s[j]))
            ++j;
        inlineContent();
        m_out.append(s + i, qsizetype(j - i));
        i = j;
    }
}

// Returns true when the node's children are to be visited.
bool Renderer::enter(const GumboNode *node, Frame &frame)
{
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA: {
        // White space between table parts makes no box.
        const GumboNode *parent = node->parent;
        // An HTML parser moves other text out to the front of the table, so what is left directly
        // inside these parts is white space.
        if (parent && parent->type == GUMBO_NODE_ELEMENT) {
            const GumboTag t = parent->v.element.tag;
            if (t == GUMBO_TAG_TABLE || t == GUMBO_TAG_TBODY || t == GUMBO_TAG_THEAD ||
                t == GUMBO_TAG_TFOOT || t == GUMBO_TAG_TR)
                return false;
        }
        text(node->v.text.text, std::strlen(node->v.text.text));
        return false;
    }
    case GUMBO_NODE_ELEMENT:
        break;
    default:
        return false;
    }

    const Style style = styleOf(node);
    if (style.box == Box::Hidden)
        return false;
    frame.savedInvisible = m_invisible;
    // With neither flag set the inherited state stays. A child with visibility:visible shows even
    // inside an invisible parent, as in CSS.
    if (style.invisible)
        m_invisible = true;
    else if (style.visible)
        m_invisible = false;
    const Space space = style.hasWhiteSpace ? style.whiteSpace : defaultSpace(node->v.element.tag);
    // Normal as a mere default counts as not set: a span inside a pre must keep the Pre it
    // inherits. An explicit white-space:normal does switch it off.
    const bool setsSpace = style.hasWhiteSpace || space != Space::Normal;
    if (setsSpace) {
        frame.hasSavedSpace = true;
        frame.savedSpace = m_space;
        m_space = space;
    }
    frame.exit = Exit::Space;

    switch (style.box) {
    case Box::Hidden:
    case Box::Inline:
    case Box::Contents:
    // A row group makes no break of its own; hasLaterRow looks across groups to divide the rows.
    case Box::RowGroup:
        return true;
    case Box::Break:
        emitNewline();
        return false;
    case Box::Block:
    case Box::Paragraph:
    case Box::Table:
        frame.exit = Exit::Block;
        frame.breaks = style.box == Box::Paragraph ? 2 : 1;
        // leave asks for the same breaks again. Because the larger count wins, an empty div
        // between two texts still gives a single line end.
        lineBoundary();
        requireBreaks(frame.breaks);
        return true;
    case Box::Atomic:
        // The space before the box is written first, then the inside starts like a new line. "a",
        // a button holding " b " and " c" give "a b c": the space before "b" is skipped and the
        // one after it is dropped in leave.
        inlineContent();
        lineBoundary();
        frame.exit = Exit::Atomic;
        return true;
    case Box::Replaced:
        inlineContent();
        return false;
    case Box::Row:
        lineBoundary();
        frame.exit = Exit::Row;
        return true;
    case Box::Cell:
        lineBoundary();
        frame.exit = Exit::Cell;
        return true;
    case Box::Select:
        // A drop-down list sits in the line like a button, but optionsOnly makes render filter its
        // children.
        inlineContent();
        lineBoundary();
        frame.exit = Exit::Atomic;
        frame.optionsOnly = true;
        return true;
    }
    return true;
}

void Renderer::leave(const Frame &frame)
{
    switch (frame.exit) {
    case Exit::None:
        return;
    case Exit::Space:
        break;
    case Exit::Block:
    case Exit::Option:
        lineBoundary();
        requireBreaks(frame.breaks);
        break;
    case Exit::Atomic:
        // The box itself counts as content even when it is empty, so a space that follows it is
        // kept.
        m_pendingSpace = false;
        m_lineHasContent = true;
        break;
    case Exit::Cell:
        lineBoundary();
        // An empty cell gets its tab as well, so later cells stay in their columns.
        if (hasLaterCell(frame.node))
            emitTab();
        break;
    case Exit::Row:
        // The line end goes between rows only; after the last row the table's own required break
        // follows, and both together would leave an empty line. Two rows of two cells give a, tab,
        // b, CRLF, c, tab, d.
        if (hasLaterRow(frame.node))
            emitNewline();
        lineBoundary();
        break;
    }
    // Without a saved value m_space must stay untouched: the frame's default of Normal would end
    // the Pre of an enclosing element.
    if (frame.hasSavedSpace)
        m_space = frame.savedSpace;
    m_invisible = frame.savedInvisible;
}

void Renderer::render(const GumboNode *body)
{
    // An explicit stack: a page nested a million levels deep must not
    // exhaust the call stack.
    std::vector<Frame> stack;
    stack.reserve(64);
    {
        // A hidden body ends the walk here with an empty text.
        Frame f{body};
        if (!enter(body, f))
            return;
        stack.push_back(f);
    }
    while (!stack.empty()) {
        Frame &top = stack.back();
        const GumboVector *children = childrenOf(top.node);
        if (!children || top.next >= children->length) {
            // Copied because pop_back destroys the frame that top refers to.
            const Frame done = top;
            stack.pop_back();
            leave(done);
            continue;
        }
        // next is advanced before anything is pushed: push_back may move the frames, after which
        // top must not be used.
        const GumboNode *child = childAt(children, top.next++);
        if (top.optionsOnly) {
            // A drop-down list shows its options, each on a line of its own,
            // and the options of its groups.
            if (isElement(child, GUMBO_TAG_OPTION) || isElement(child, GUMBO_TAG_OPTGROUP)) {
                if (styleOf(child).box == Box::Hidden)
                    continue;
                // Options do not pass through enter, so the exit, the breaks and the visibility
                // that leave puts back are set here.
                Frame f{child};
                f.exit = Exit::Option;
                f.breaks = 1;
                f.savedInvisible = m_invisible;
                // Only a group filters its children again; those of an option, its text included,
                // go through enter.
                f.optionsOnly = isElement(child, GUMBO_TAG_OPTGROUP);
                lineBoundary();
                requireBreaks(1);
                stack.push_back(f);
            }
            continue;
        }
        Frame f{child};
        if (enter(child, f))
            stack.push_back(f);
    }
}

// Expects the html element, whose direct child body is. A frameset page has no body, which gives
// null and in the end an empty text.
const GumboNode *findBody(const GumboNode *root)
{
    const GumboVector *children = childrenOf(root);
    if (!children)
        return nullptr;
    for (unsigned i = 0; i < children->length; ++i) {
        const GumboNode *n = childAt(children, i);
        if (isElement(n, GUMBO_TAG_BODY))
            return n;
    }
    return nullptr;
}

QString renderUtf8(QByteArrayView utf8)
{
    GumboOptions options = kGumboDefaultOptions;
    // Parse errors are of no use here; recording them only costs time.
    options.max_errors = 0;
    // The tree belongs to output and points into the bytes of utf8, so both must last until
    // rendering is done.
    GumboOutput *output = gumbo_parse_with_options(&options, utf8.data(), size_t(utf8.size()));
    QByteArray text;
    if (const GumboNode *body = findBody(output->root)) {
        Renderer r(utf8.size());
        r.render(body);
        text = r.take();
    }
    // Needs the same options as the parse, since they carry the deallocator. text owns its bytes
    // and outlives the tree.
    gumbo_destroy_output(&options, output);
    return QString::fromUtf8(text);
}

} // namespace

QString htmlUtf8ToText(QByteArrayView utf8)
{
    // Valid input goes to the parser as it is, which saves converting the page to UTF-16 and back.
    if (utf8.isValidUtf8())
        return renderUtf8(utf8);
    // Invalid sequences become U+FFFD the way a browser's decoder makes them.
    return renderUtf8(QString::fromUtf8(utf8).toUtf8());
}

// Gumbo reads UTF-8 only, so the text is converted first; the temporary array lives until
// renderUtf8 returns.
QString htmlToText(QStringView html)
{
    return renderUtf8(html.toUtf8());
}

QString HTMLDecode(QByteArrayView body, QByteArrayView contentTypeHeader)
{
    const PageEncoding enc = detectPageEncoding(body, contentTypeHeader);
    // A UTF-8 page needs no decoding, only its byte order mark cut off, so that the mark does not
    // become text. For other encodings decodePage gets the whole body and the header.
    if (enc.name == "UTF-8")
        return htmlUtf8ToText(body.sliced(enc.bomLength));
    return htmlToText(decodePage(body, contentTypeHeader));
}

} // namespace tarvik
