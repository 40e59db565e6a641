/*
 * Draws a row of captions as a menu bar and turns clicks, Alt-letters and walking keys into one
 * signal carrying the entry's index. setEntries fills two parallel lists, the plain captions for
 * measuring and the marked ones for drawing and letter matching. Painting, hit testing and the
 * size hint share the geometry of entryRect, so they agree on where an entry lies. Three indexes
 * are kept apart, for the highlighted entry, the pointer and the keys, and -1 stands for none in
 * each. The owner must pass its key events to keyPressed, as the bar handles no key events itself.
 */
#include "app/map/MapMenuBar.h"

#include "app/widgets/Mnemonics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tarvik
{

namespace
{

constexpr int kEntryPadding = 8; // on each side of a caption

} // namespace

MapMenuBar::MapMenuBar(QWidget *parent) : QWidget(parent)
{
    setFont(QApplication::font("QMenuBar"));
    // The height of the platform's own menu bar.
    QMenuBar probe;
    probe.addMenu(QStringLiteral("Maps"));
    m_height = std::max(probe.sizeHint().height(), fontMetrics().height() + 6);
    // Without tracking, move events come only while a button is held, and the hover highlight
    // would not follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setFixedHeight(m_height);
}

void MapMenuBar::setEntries(const QStringList &captions)
{
    m_entries = captions;
    const QList<qsizetype> letters = chooseMnemonics(captions);
    m_marked.clear();
    for (qsizetype k = 0; k < captions.size(); ++k)
        m_marked << withMnemonic(captions[k], letters[k]);
    // A shorter list pulls the keys back to the last entry: on entry 6, a new list of 4 puts them
    // on 3. An empty list takes them out of the bar.
    if (m_keyEntry >= m_entries.size())
        m_keyEntry = m_entries.isEmpty() ? -1 : int(m_entries.size()) - 1;
    // The picture holds the old caption, so it is made again from the new list under the same
    // index.
    setHighlighted(m_highlighted);
    updateGeometry();
    update();
}

void MapMenuBar::setHighlighted(int k)
{
    // An index out of range is stored as it is, so whoever reads it checks it against the entries
    // first.
    m_highlighted = k;
    m_picture = k >= 0 && k < m_entries.size()
                    ? makeHighlightPicture(m_entries[k], font(), m_height, devicePixelRatioF())
                    : QImage();
    update();
}

QImage MapMenuBar::makeHighlightPicture(const QString &text, const QFont &font, int height,
                                        double ratio)
{
    const QFontMetrics metrics(font);
    const int width = std::max(1, metrics.horizontalAdvance(text));
    height = std::max(1, height);
    // Drawn in the screen's own pixels, so a scaled desktop shows a sharp
    // caption.
    QImage picture(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)),
                   QImage::Format_RGB32);
    // Set before the painter opens, so that everything below is measured in widget units: at ratio
    // 1.5 a caption 50 wide gets 75 pixels but is still drawn as 50.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // A vertical scale of 25 units: band i covers units i to i + 1.
    const double unit = double(height) / 25;
    // Each band is one pixel taller than its unit and the next paints over the excess, so rounding
    // leaves no black gap. The blue falls by 4 a band: 250, 246, 242.
    for (int i = 0; i <= 25; ++i)
        painter.fillRect(QRectF(0, i * unit, width, unit + 1), QColor(0, 0, 250 - 4 * i));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, text);
    return picture;
}

// Adds up the widths from the left until it reaches index. It measures the plain captions, so the
// mnemonic's ampersand takes no room. An index that names no entry gives a null rectangle.
QRect MapMenuBar::entryRect(int index) const
{
    int x = 0;
    const QFontMetrics metrics = fontMetrics();
    for (int i = 0; i < m_entries.size(); ++i) {
        const int w = metrics.horizontalAdvance(m_entries[i]) + 2 * kEntryPadding;
        if (i == index)
            return QRect(x, 0, w, m_height);
        x += w;
    }
    return {};
}

QSize MapMenuBar::sizeHint() const
{
    const QRect last = entryRect(int(m_entries.size()) - 1);
    // QRect::right() is the last column inside, hence the 1: captions 40 and 30 wide make entries
    // of 56 and 46, right() is 101 and the bar 102 wide.
    return {last.isNull() ? 0 : last.right() + 1, m_height};
}

int MapMenuBar::entryAt(const QPoint &pos) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (entryRect(i).contains(pos))
            return i;
    }
    return -1;
}

void MapMenuBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    for (int i = 0; i < m_entries.size(); ++i) {
        const QRect r = entryRect(i);
        if (i == m_highlighted && !m_picture.isNull()) {
            // The picture's width in widget units, not pixels; it has no padding, so it is centred
            // within the entry's.
            const int shown = int(m_picture.deviceIndependentSize().width());
            painter.drawImage(r.x() + (r.width() - shown) / 2, 0, m_picture);
            if (i == m_keyEntry) {
                // The keys stand on the current map: a dotted white frame
                // inside its picture.
                painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
                painter.drawRect(r.adjusted(2, 2, -3, -3));
            }
            continue;
        }
        // The entry under the pointer (or the keys) in the desktop's own
        // highlight, whose text colour goes with it under a light palette
        // and a dark one.
        const bool hover = i == m_hover || i == m_keyEntry;
        if (hover)
            painter.fillRect(r, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(hover ? QPalette::HighlightedText : QPalette::WindowText));
        painter.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic,
                         i < m_marked.size() ? m_marked[i] : m_entries[i]);
    }
}

void MapMenuBar::choose(int index)
{
    // A click beside the entries arrives here as -1 and is dropped.
    if (index >= 0 && index < m_entries.size())
        Q_EMIT triggered(index);
}

void MapMenuBar::startKeys()
{
    if (m_entries.isEmpty())
        return;
    m_keyEntry = m_highlighted >= 0 && m_highlighted < m_entries.size() ? m_highlighted : 0;
    update();
}

void MapMenuBar::stopKeys()
{
    m_keyEntry = -1;
    update();
}

bool MapMenuBar::keyPressed(const QKeyEvent *event)
{
    // Keypad keys carry a modifier of their own; without removing it, the keypad's Enter would
    // fail the test for no modifiers below.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Alt-letters work whether or not the keys are in the bar.
    if (mods == Qt::AltModifier && !event->text().isEmpty()) {
        const QChar letter = event->text().front().toLower();
        for (int i = 0; i < m_marked.size(); ++i) {
            if (mnemonicOf(m_marked[i]) == letter) {
                stopKeys();
                choose(i);
                return true;
            }
        }
        return false;
    }
    // Past this point the bar has at least one entry, since startKeys refuses an empty bar and
    // setEntries resets the place when the list empties. The remainders by count below rely on
    // that.
    if (m_keyEntry < 0 || mods != Qt::NoModifier)
        return false;
    const int count = int(m_entries.size());
    switch (event->key()) {
    case Qt::Key_Left:
        // Adding count first keeps the dividend from going negative, as % would keep the sign:
        // from entry 0 of 5, (0 + 4) % 5 gives 4, the last.
        m_keyEntry = (m_keyEntry + count - 1) % count;
        update();
        return true;
    case Qt::Key_Right:
        m_keyEntry = (m_keyEntry + 1) % count;
        update();
        return true;
    case Qt::Key_Home:
        m_keyEntry = 0;
        update();
        return true;
    case Qt::Key_End:
        m_keyEntry = count - 1;
        update();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down: {
        // Copied first, because stopKeys sets the place to -1. The keys leave before the signal,
        // so a slot that changes the entries finds the bar already left.
        const int chosen = m_keyEntry;
        stopKeys();
        choose(chosen);
        return true;
    }
    case Qt::Key_Escape:
    case Qt::Key_F10:
        stopKeys();
        return true;
    default:
        return false;
    }
}

void MapMenuBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        choose(entryAt(event->position().toPoint()));
}

void MapMenuBar::mouseMoveEvent(QMouseEvent *event)
{
    const int i = entryAt(event->position().toPoint());
    if (i != m_hover) {
        m_hover = i;
        update();
    }
}

void MapMenuBar::leaveEvent(QEvent *)
{
    m_hover = -1;
    update();
}

} // namespace tarvik
