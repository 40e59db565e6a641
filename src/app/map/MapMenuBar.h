#pragma once

// The map window's menu bar: " Maps " and one entry per catalogued map. The
// entry of the current map is drawn as a picture, a blue gradient with its
// caption in white, in place of its plain caption.

#include <QImage>
#include <QStringList>
#include <QWidget>

class QKeyEvent;

namespace tarvik
{

class MapMenuBar : public QWidget
{
    Q_OBJECT
public:
    explicit MapMenuBar(QWidget *parent = nullptr);

    // Entry 0 is " Maps ", entries 1 to N the maps' menu captions.
    void setEntries(const QStringList &captions);
    const QStringList &entries() const { return m_entries; }

    // Draws entry k as its highlight picture, every other entry plainly;
    // an index that names no entry highlights none.
    void setHighlighted(int k);
    int highlighted() const { return m_highlighted; }
    // The picture of the highlighted entry (null when none is).
    const QImage &highlightPicture() const { return m_picture; }

    // As wide as text is in font, as high as a menu bar: 26 bands from
    // blue 250 at the top to blue 150 at the bottom, text centred in white;
    // ratio screen pixels to each of those.
    static QImage makeHighlightPicture(const QString &text, const QFont &font, int height,
                                       double ratio = 1);

    // The captions as marked for Alt-letters ("&Asia"), one letter each.
    const QStringList &markedEntries() const { return m_marked; }
    // The keys' place in the bar (F10 or Alt in the map window): -1 while
    // the keys are not in it.
    int keyEntry() const { return m_keyEntry; }
    // The keys enter the bar at the current map's entry, and leave it.
    void startKeys();
    void stopKeys();
    // A key pressed in the map window: Left and Right walk the entries,
    // Return (or Down or Space) chooses, Escape leaves the bar, Alt and an
    // entry's letter chooses that entry. True when the key was used.
    bool keyPressed(const QKeyEvent *event);

    QRect entryRect(int index) const;
    // Entry index chosen, as by a click (also for screen readers).
    void choose(int index);
    QSize sizeHint() const override;

Q_SIGNALS:
    // An entry was clicked.
    void triggered(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int entryAt(const QPoint &pos) const;

    QStringList m_entries;
    QStringList m_marked;
    int m_keyEntry = -1;
    int m_highlighted = -1;
    int m_hover = -1;
    int m_height = 0;
    QImage m_picture;
};

} // namespace tarvik
