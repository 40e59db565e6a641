#include "HtmlText.h"

#include "Ascii.h"
#include "ElementBox.h"
#include "HtmlNesting.h"
#include "HtmlStyle.h"
#include "PageEncoding.h"
#include "ParseArena.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstring>
#include <gumbo.h>
#include <string_view>
#include <vector>

namespace tarvik
{

namespace
{

using css::WhiteSpace;

// The computed style of an element, as far as the text depends on it.
struct Style {
    Box box = Box::Inline;
    bool flex = false; // its children are blocks (flex and grid containers)
    bool hasWhiteSpace = false;
    WhiteSpace whiteSpace = WhiteSpace::Normal;
    bool hasTransform = false;
    css::TextTransform transform = css::TextTransform::None;
    bool skipsContents = false;
    bool hasVisibility = false;
    bool invisible = false;
    bool outOfFlow = false; // a floating or positioned block
};

constexpr std::string_view kZeroWidthSpace = "\u200B";

bool isCollapsible(char c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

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

bool isElement(const GumboNode *node, GumboTag tag)
{
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag &&
           node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

bool isWhiteSpaceOnly(const char *s)
{
    for (; *s; ++s) {
        if (!ascii::isSpace(*s))
            return false;
    }
    return true;
}

// Builds the text in one UTF-8 buffer. Collapsible white space is held back
// as a pending space and written only when more text follows on the same
// line, which drops it at line starts and ends as a browser's layout does.
// Required line breaks are held back the same way and collapse to the
// largest of a run; none is written before the first text or after the last.
class Renderer
{
public:
    Renderer(const css::StyleSheet &sheet, qsizetype sizeHint) : m_sheet(sheet)
    {
        m_out.reserve(sizeHint / 4 + 64);
    }

    void render(const GumboNode *body);
    QByteArray take() { return std::move(m_out); }

private:
    enum class Exit : unsigned char { Restore, Block, Atomic, Cell, Row, Line };

    struct Frame {
        const GumboNode *node;
        unsigned next = 0;
        Exit exit = Exit::Restore;
        Box box = Box::Inline;
        int breaks = 0;
        bool flex = false;
        bool ruby = false; // a ruby container: its blocks become inline boxes
        bool optionsOnly = false;
        bool summaryOnly = false; // a closed details element
        bool outOfFlow = false;
        bool savedLineHasContent = false;
        bool savedPendingSpace = false;
        qsizetype spaceAt = -1;
        bool savedSvgText = false;
        bool savedInvisible = false;
        WhiteSpace savedSpace = WhiteSpace::Normal;
        css::TextTransform savedTransform = css::TextTransform::None;
        bool skipsContents = false;
    };

    Style styleOf(const GumboNode *node, bool parentFlex, bool parentRuby = false) const;
    Box boxOf(const GumboNode *node) const
    {
        return node->type == GUMBO_NODE_ELEMENT ? styleOf(node, false).box : Box::Hidden;
    }
    bool hasLaterCell(const GumboNode *cell) const;
    bool hasLaterRow(const GumboNode *row) const;

    void flushBreaks()
    {
        for (; m_breaks > 0; --m_breaks)
            m_out.append("\r\n", 2);
    }
    void requireBreaks(int n)
    {
        if (!m_out.isEmpty() && n > m_breaks)
            m_breaks = n;
    }
    void lineBoundary()
    {
        m_pendingSpace = false;
        m_pendingLineFeed = false;
        m_lineHasContent = false;
        m_deferredSpaceAt = -1;
    }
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
    void inlineContent()
    {
        flushBreaks();
        if (m_pendingSpace) {
            if (m_deferredSpaceAt >= 0)
                m_out.insert(m_deferredSpaceAt, ' ');
            else
                m_out.append(' ');
        }
        m_pendingSpace = false;
        m_pendingLineFeed = false;
        m_deferredSpaceAt = -1;
        m_lineHasContent = true;
    }
    void text(const char *s, size_t n);
    void appendText(const char *s, qsizetype n);
    void mathIdentifier(const GumboNode *mi, const char *s);
    void optionText(const GumboNode *option);

    bool enter(const GumboNode *node, const Frame *parent, Frame &frame);
    void leave(const Frame &frame);

    const css::StyleSheet &m_sheet;
    QByteArray m_out;
    int m_breaks = 0;
    bool m_pendingSpace = false;
    bool m_pendingLineFeed = false; // the held-back space came from a line feed
    bool m_lineHasContent = false;
    bool m_invisible = false;
    bool m_svgText = false;
    // Where a held-back space belongs when the line it ends goes on after a
    // floating block (whose text is written in between); -1 for the end.
    qsizetype m_deferredSpaceAt = -1;
    WhiteSpace m_space = WhiteSpace::Normal;
    css::TextTransform m_transform = css::TextTransform::None;
};

Style Renderer::styleOf(const GumboNode *node, bool parentFlex, bool parentRuby) const
{
    Style st;
    const Box ua = defaultBox(node);
    if (ua == Box::Hidden) {
        st.box = Box::Hidden;
        return st;
    }
    const GumboElement &e = node->v.element;
    css::Declarations d;
    d.display = defaultDisplay(ua);
    // hidden="until-found" shows nothing either until a search finds it.
    if (gumbo_get_attribute(&e.attributes, "hidden"))
        d.display = css::Display::None;
    if (e.tag_namespace == GUMBO_NAMESPACE_HTML && hasDefaultPre(e.tag)) {
        d.whiteSpace = WhiteSpace::Pre;
        d.has |= css::Declarations::kHasWhiteSpace;
    }
    const GumboAttribute *styleAttr = gumbo_get_attribute(&e.attributes, "style");
    if (styleAttr || !m_sheet.isEmpty()) {
        css::Declarations sheetNormal;
        css::Declarations sheetImportant;
        css::Declarations inlineNormal;
        css::Declarations inlineImportant;
        if (!m_sheet.isEmpty())
            m_sheet.match(node, sheetNormal, sheetImportant);
        if (styleAttr)
            css::parseDeclarations(styleAttr->value, inlineNormal, inlineImportant);
        d.overrideWith(sheetNormal);
        d.overrideWith(inlineNormal);
        d.overrideWith(sheetImportant);
        d.overrideWith(inlineImportant);
    }
    st.hasWhiteSpace = d.has & css::Declarations::kHasWhiteSpace;
    st.whiteSpace = d.whiteSpace;
    st.hasTransform = d.has & css::Declarations::kHasTransform;
    st.transform = d.transform;
    st.skipsContents = d.skipsContents;
    st.hasVisibility = d.has & css::Declarations::kHasVisibility;
    st.invisible = d.hidden;
    const bool outOfFlow = d.floating || d.outOfFlow;

    if (d.display == css::Display::None) {
        st.box = Box::Hidden;
        return st;
    }
    switch (ua) {
    case Box::Replaced: {
        // A picture made a block (or floated, or positioned) gives line
        // breaks around it, still with no text.
        bool flex = false;
        const Box asBlock = boxOfDisplay(d.display, flex);
        if (outOfFlow || asBlock == Box::Block || asBlock == Box::Table) {
            st.box = Box::Block;
            st.outOfFlow = outOfFlow;
            st.skipsContents = true;
        } else {
            st.box = Box::Replaced;
        }
        return st;
    }
    case Box::Break:
    case Box::Select:
        st.box = ua;
        return st;
    default:
        break;
    }
    bool flex = false;
    Box box = boxOfDisplay(d.display, flex);
    if (parentRuby && (box == Box::Block || box == Box::Table))
        box = Box::Atomic;
    if (outOfFlow || parentFlex) {
        if (box == Box::Inline || box == Box::Atomic || box == Box::Row || box == Box::Cell ||
            box == Box::RowGroup)
            box = Box::Block;
    }
    // A paragraph keeps its two line breaks whatever its display, as long as
    // it makes a box that is not a table part.
    if (ua == Box::Paragraph &&
        (box == Box::Inline || box == Box::Block || box == Box::Atomic || box == Box::Table))
        box = Box::Paragraph;
    st.box = box;
    st.flex = flex;
    st.outOfFlow = outOfFlow && (box == Box::Block || box == Box::Table);
    return st;
}

// A later cell in the same row (a cell that is not rendered has no box).
bool Renderer::hasLaterCell(const GumboNode *cell) const
{
    const GumboVector *siblings = childrenOf(cell->parent);
    for (unsigned i = unsigned(cell->index_within_parent) + 1; i < siblings->length; ++i) {
        if (boxOf(childAt(siblings, i)) == Box::Cell)
            return true;
    }
    return false;
}

// A later row in the same table, in this row group or a later one.
bool Renderer::hasLaterRow(const GumboNode *row) const
{
    const GumboNode *section = row->parent;
    const GumboVector *siblings = childrenOf(section);
    for (unsigned i = unsigned(row->index_within_parent) + 1; i < siblings->length; ++i) {
        if (boxOf(childAt(siblings, i)) == Box::Row)
            return true;
    }
    if (section->type != GUMBO_NODE_ELEMENT || boxOf(section) != Box::RowGroup)
        return false;
    const GumboVector *sections = childrenOf(section->parent);
    for (unsigned i = unsigned(section->index_within_parent) + 1; i < sections->length; ++i) {
        const GumboNode *n = childAt(sections, i);
        if (boxOf(n) != Box::RowGroup)
            continue;
        const GumboVector *rows = childrenOf(n);
        for (unsigned k = 0; k < rows->length; ++k) {
            if (boxOf(childAt(rows, k)) == Box::Row)
                return true;
        }
    }
    return false;
}

bool isWordChar(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'\'' || c == U'\u2019';
}

// Whether the text written last ends inside a word (for capitalize).
bool endsInWord(const QByteArray &out)
{
    qsizetype i = out.size();
    while (i > 0 && (static_cast<unsigned char>(out[i - 1]) & 0xC0) == 0x80)
        --i;
    if (i == 0)
        return false;
    const QString last = QString::fromUtf8(out.constData() + i - 1, out.size() - i + 1);
    return !last.isEmpty() && isWordChar(last.toUcs4().value(0));
}

void Renderer::appendText(const char *s, qsizetype n)
{
    using css::TextTransform;
    if (m_transform == TextTransform::None || n == 0) {
        m_out.append(s, n);
        return;
    }
    QString t = QString::fromUtf8(s, n);
    if (m_transform == TextTransform::Upper) {
        t = t.toUpper();
    } else if (m_transform == TextTransform::Lower) {
        t = t.toLower();
    } else {
        bool inWord = endsInWord(m_out);
        QString out;
        out.reserve(t.size());
        for (const char32_t c : t.toUcs4()) {
            const bool word = isWordChar(c);
            const char32_t shown = (word && !inWord) ? QChar::toTitleCase(c) : c;
            out += QString::fromUcs4(&shown, 1);
            inWord = word;
        }
        t = out;
    }
    m_out.append(t.toUtf8());
}

void Renderer::text(const char *s, size_t n)
{
    if (m_invisible || n == 0)
        return;
    if (m_space == WhiteSpace::Pre) {
        inlineContent();
        size_t start = 0;
        for (size_t i = 0; i < n; ++i) {
            if (s[i] == '\n') {
                appendText(s + start, qsizetype(i - start));
                m_out.append("\r\n", 2);
                start = i + 1;
            }
        }
        appendText(s + start, qsizetype(n - start));
        return;
    }
    size_t i = 0;
    while (i < n) {
        const char c = s[i];
        if (isCollapsible(c)) {
            if (c == '\n' && m_space == WhiteSpace::PreLine) {
                emitNewline();
            } else if (m_lineHasContent) {
                m_pendingSpace = true;
                m_pendingLineFeed = m_pendingLineFeed || c == '\n';
            }
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < n && !isCollapsible(s[j]))
            ++j;
        // A line feed in the source beside a zero-width space vanishes
        // instead of becoming a space.
        if (m_pendingSpace && m_pendingLineFeed &&
            (std::string_view(s + i, j - i).starts_with(kZeroWidthSpace) ||
             std::string_view(m_out.constData(), size_t(m_out.size())).ends_with(kZeroWidthSpace)))
            m_pendingSpace = false;
        inlineContent();
        appendText(s + i, qsizetype(j - i));
        i = j;
    }
}

// The mathematical italic form of a letter, or 0 for a character without one.
char32_t mathItalic(char32_t c)
{
    if (c == U'h')
        return U'\u210E';
    if (c >= U'a' && c <= U'z')
        return 0x1D44E + (c - U'a');
    if (c >= U'A' && c <= U'Z')
        return 0x1D434 + (c - U'A');
    if (c == U'\u0131')
        return 0x1D6A4;
    if (c == U'\u0237')
        return 0x1D6A5;
    if (c >= U'\u03B1' && c <= U'\u03C9')
        return 0x1D6FC + (c - U'\u03B1');
    if (c >= U'\u0391' && c <= U'\u03A9' && c != U'\u03A2')
        return 0x1D6E2 + (c - U'\u0391');
    return 0;
}

// A formula's one-letter identifier is drawn in mathematical italic, and
// the text says so.
void Renderer::mathIdentifier(const GumboNode *mi, const char *s)
{
    const size_t n = std::strlen(s);
    const QString letters = QString::fromUtf8(s, qsizetype(n)).trimmed();
    const QList<uint> codes = letters.toUcs4();
    const char32_t italic = codes.size() == 1 ? mathItalic(codes[0]) : 0;
    if (!italic || gumbo_get_attribute(&mi->v.element.attributes, "mathvariant") ||
        mi->v.element.children.length != 1) {
        text(s, n);
        return;
    }
    const QByteArray shown = QString::fromUcs4(&italic, 1).toUtf8();
    text(shown.constData(), size_t(shown.size()));
}

// An option shows its text alone, its white space simplified, whatever
// markup it holds.
void Renderer::optionText(const GumboNode *option)
{
    QByteArray collected;
    std::vector<const GumboNode *> todo{option};
    while (!todo.empty()) {
        const GumboNode *node = todo.back();
        todo.pop_back();
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
            node->type == GUMBO_NODE_CDATA) {
            collected.append(node->v.text.text);
            continue;
        }
        if (node->type != GUMBO_NODE_ELEMENT ||
            (node != option && isElement(node, GUMBO_TAG_SCRIPT)))
            continue;
        const GumboVector &children = node->v.element.children;
        for (unsigned i = children.length; i-- > 0;)
            todo.push_back(childAt(&children, i));
    }
    const WhiteSpace space = m_space;
    const css::TextTransform transform = m_transform;
    m_space = WhiteSpace::Normal;
    m_transform = css::TextTransform::None;
    text(collected.constData(), size_t(collected.size()));
    m_space = space;
    m_transform = transform;
}

// Returns true when the node's children are to be visited.
bool Renderer::enter(const GumboNode *node, const Frame *parent, Frame &frame)
{
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA: {
        const char *t = node->v.text.text;
        const GumboNode *pe = node->parent;
        if (pe && pe->type == GUMBO_NODE_ELEMENT) {
            const GumboElement &e = pe->v.element;
            // A drawing shows only the text of its text elements.
            if (e.tag_namespace == GUMBO_NAMESPACE_SVG && !m_svgText &&
                e.tag != GUMBO_TAG_FOREIGNOBJECT)
                return false;
            if (e.tag_namespace == GUMBO_NAMESPACE_MATHML) {
                // A formula's text is that of its token elements.
                if (e.tag == GUMBO_TAG_MI) {
                    mathIdentifier(pe, t);
                    return false;
                }
                if (e.tag != GUMBO_TAG_MO && e.tag != GUMBO_TAG_MN && e.tag != GUMBO_TAG_MS &&
                    e.tag != GUMBO_TAG_MTEXT)
                    return false;
            }
        }
        if (parent) {
            // White space between table parts makes no box.
            if ((parent->box == Box::Table || parent->box == Box::RowGroup ||
                 parent->box == Box::Row) &&
                isWhiteSpaceOnly(t))
                return false;
            // Text in a flex container is a block of its own.
            if (parent->flex) {
                lineBoundary();
                text(t, std::strlen(t));
                lineBoundary();
                return false;
            }
        }
        text(t, std::strlen(t));
        return false;
    }
    case GUMBO_NODE_ELEMENT:
        break;
    default:
        return false;
    }

    const Style style = styleOf(node, parent && parent->flex, parent && parent->ruby);
    if (style.box == Box::Hidden)
        return false;
    frame.savedInvisible = m_invisible;
    frame.savedSpace = m_space;
    frame.savedTransform = m_transform;
    frame.skipsContents = style.skipsContents;
    if (style.hasTransform)
        m_transform = style.transform;
    if (style.hasVisibility)
        m_invisible = style.invisible;
    if (style.hasWhiteSpace)
        m_space = style.whiteSpace;
    frame.flex = style.flex;
    // Ruby text and bases are ruby containers only inside a ruby.
    frame.ruby = isElement(node, GUMBO_TAG_RUBY) ||
                 (parent && parent->ruby &&
                  (isElement(node, GUMBO_TAG_RT) || isElement(node, GUMBO_TAG_RB) ||
                   isElement(node, GUMBO_TAG_RTC)));
    frame.box = style.box;
    frame.savedSvgText = m_svgText;
    if (node->v.element.tag_namespace == GUMBO_NAMESPACE_SVG)
        m_svgText = m_svgText || style.box == Box::Block;
    if (isElement(node, GUMBO_TAG_DETAILS) &&
        !gumbo_get_attribute(&node->v.element.attributes, "open"))
        frame.summaryOnly = true;

    const Box box = style.box;
    if (m_invisible) {
        // An invisible box gives none of its own line breaks or tabs (visible
        // boxes inside it still do), yet it is laid out: a block ends the
        // line before it.
        switch (box) {
        case Box::Block:
        case Box::Paragraph:
        case Box::Table:
        case Box::Row:
        case Box::Cell:
        case Box::Break:
            lineBoundary();
            frame.exit = Exit::Line;
            return true;
        case Box::Select:
            frame.exit = Exit::Atomic;
            frame.optionsOnly = true;
            return true;
        default:
            break;
        }
    }
    switch (box) {
    case Box::Hidden:
    case Box::Inline:
    case Box::Contents:
    case Box::RowGroup:
        return true;
    case Box::Break:
        emitNewline();
        return true;
    case Box::Block:
    case Box::Paragraph:
    case Box::Table:
        frame.exit = Exit::Block;
        frame.breaks = box == Box::Paragraph ? 2 : 1;
        if (isElement(node, GUMBO_TAG_OPTION)) {
            lineBoundary();
            requireBreaks(frame.breaks);
            optionText(node);
            frame.skipsContents = true;
            return true;
        }
        if (style.outOfFlow) {
            // Taken out of the line, which goes on after it. A space before
            // it is written only if the line has more text, but then before
            // the block's own text.
            frame.outOfFlow = true;
            frame.savedLineHasContent = m_lineHasContent;
            frame.savedPendingSpace = m_pendingSpace;
            frame.spaceAt = m_pendingSpace ? m_out.size() : -1;
        }
        lineBoundary();
        requireBreaks(frame.breaks);
        return true;
    case Box::Atomic:
        // A box of its own in the line: a space before it is not at a line
        // end, and its contents start a line context of their own. It holds
        // back required line breaks until it has text.
        if (m_pendingSpace)
            inlineContent();
        lineBoundary();
        frame.exit = Exit::Atomic;
        return true;
    case Box::Replaced:
        if (m_pendingSpace)
            inlineContent();
        m_lineHasContent = true;
        return true;
    case Box::Row:
        lineBoundary();
        frame.exit = Exit::Row;
        return true;
    case Box::Cell:
        lineBoundary();
        frame.exit = Exit::Cell;
        return true;
    case Box::Select:
        if (m_pendingSpace)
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
    case Exit::Restore:
        break;
    case Exit::Line:
        lineBoundary();
        break;
    case Exit::Block:
        lineBoundary();
        requireBreaks(frame.breaks);
        if (frame.outOfFlow) {
            m_lineHasContent = frame.savedLineHasContent;
            m_pendingSpace = frame.savedPendingSpace;
            m_deferredSpaceAt = frame.spaceAt;
        }
        break;
    case Exit::Atomic:
        m_pendingSpace = false;
        m_pendingLineFeed = false;
        m_lineHasContent = true;
        break;
    case Exit::Cell:
        lineBoundary();
        if (hasLaterCell(frame.node))
            emitTab();
        break;
    case Exit::Row:
        if (hasLaterRow(frame.node))
            emitNewline();
        lineBoundary();
        break;
    }
    m_space = frame.savedSpace;
    m_transform = frame.savedTransform;
    m_invisible = frame.savedInvisible;
    m_svgText = frame.savedSvgText;
}

void Renderer::render(const GumboNode *body)
{
    // An explicit stack: a page nested a million levels deep must not
    // exhaust the call stack.
    std::vector<Frame> stack;
    stack.reserve(64);
    {
        Frame f{body};
        if (!enter(body, nullptr, f))
            return;
        stack.push_back(f);
    }
    while (!stack.empty()) {
        Frame &top = stack.back();
        const GumboVector *children = childrenOf(top.node);
        // Replaced elements and line breaks show no contents.
        const bool showsContents =
            top.box != Box::Replaced && top.box != Box::Break && !top.skipsContents;
        if (!children || !showsContents || top.next >= children->length) {
            const Frame done = top;
            stack.pop_back();
            leave(done);
            continue;
        }
        const GumboNode *child = childAt(children, top.next++);
        if (top.summaryOnly) {
            // A closed details element shows its first summary alone.
            if (!isElement(child, GUMBO_TAG_SUMMARY))
                continue;
            top.summaryOnly = false;
            top.next = children->length;
        }
        if (top.optionsOnly) {
            // A drop-down list shows its options, each on a line of its own,
            // and the options of its groups.
            if (!isElement(child, GUMBO_TAG_OPTION) && !isElement(child, GUMBO_TAG_OPTGROUP))
                continue;
            // Every option shows, hidden or not.
            Frame f{child};
            f.exit = Exit::Block;
            f.box = Box::Block;
            f.breaks = 1;
            f.savedInvisible = m_invisible;
            f.savedSpace = m_space;
            f.savedTransform = m_transform;
            f.savedSvgText = m_svgText;
            f.optionsOnly = isElement(child, GUMBO_TAG_OPTGROUP);
            lineBoundary();
            requireBreaks(1);
            if (!f.optionsOnly) {
                optionText(child);
                f.skipsContents = true;
            }
            stack.push_back(f);
            continue;
        }
        Frame f{child};
        if (enter(child, &top, f))
            stack.push_back(f);
    }
}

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

// gumbo holds text back until it makes the next node, and a form's end tag
// takes the form off the stack first: the text that ends a form would land
// after it. An empty bogus comment before every "</form" makes that text go
// into the form, where a browser puts it; comments give no text, and the
// insertion is harmless inside scripts, comments and attribute values.
QByteArray withFormEndsKept(QByteArrayView utf8)
{
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype at = utf8.indexOf("</", 0); at >= 0; at = utf8.indexOf("</", at + 2)) {
        if (at + 6 > utf8.size() ||
            !ascii::equalsIgnoringCase(std::string_view(utf8.data() + at + 2, 4), "form"))
            continue;
        if (out.isEmpty())
            out.reserve(utf8.size() + 256);
        out.append(utf8.sliced(from, at - from));
        out.append("<?>");
        from = at;
    }
    if (out.isEmpty())
        return {};
    out.append(utf8.sliced(from));
    return out;
}

QString renderUtf8(QByteArrayView page)
{
    // A page nested deeper than a browser nests would keep the parser busy
    // for minutes (see HtmlNesting.h).
    const QByteArray bounded = withNestingBounded(page);
    const QByteArrayView source = bounded.isEmpty() ? page : QByteArrayView(bounded);
    const QByteArray patched = withFormEndsKept(source);
    const QByteArrayView utf8 = patched.isEmpty() ? source : QByteArrayView(patched);
    ParseArena arena;
    GumboOptions options = kGumboDefaultOptions;
    arena.setOptions(options);
    // Parse errors are of no use here; recording them only costs time.
    options.max_errors = 0;
    // The arena frees the whole tree when it goes.
    const GumboOutput *output =
        gumbo_parse_with_options(&options, utf8.data(), size_t(utf8.size()));
    QByteArray text;
    if (const GumboNode *body = findBody(output->root)) {
        css::StyleSheet sheet;
        sheet.addDocument(output, std::string_view(utf8.data(), size_t(utf8.size())));
        Renderer r(sheet, utf8.size());
        r.render(body);
        text = r.take();
    }
    return QString::fromUtf8(text);
}

} // namespace

QString htmlUtf8ToText(QByteArrayView utf8)
{
    if (utf8.isValidUtf8())
        return renderUtf8(utf8);
    return renderUtf8(toValidUtf8(utf8));
}

QString htmlToText(QStringView html)
{
    return renderUtf8(html.toUtf8());
}

QString pageToText(QByteArrayView body, QByteArrayView contentTypeHeader)
{
    const PageEncoding enc = detectPageEncoding(body, contentTypeHeader);
    if (enc.name == "UTF-8")
        return htmlUtf8ToText(body.sliced(enc.bomLength));
    // Plain ASCII reads the same in every encoding a page may name but
    // UTF-16 and ISO-2022-JP, and is UTF-8 as it stands.
    const bool asciiCompatible = !enc.name.startsWith("UTF-16") && enc.name != "ISO-2022-JP";
    if (asciiCompatible && std::all_of(body.begin(), body.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return renderUtf8(body);
    return htmlToText(decodePage(body, contentTypeHeader));
}

} // namespace tarvik
