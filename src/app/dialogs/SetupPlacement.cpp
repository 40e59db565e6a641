/*
 * Makes a window fill a given rectangle with its frame counted in. The size is set at once as if
 * there were no frame, then corrected a single time, when a move, resize or show event first finds
 * the frame's geometry differing from the window's own.
 */
#include "SetupPlacement.h"

#include <QEvent>
#include <QWidget>

namespace tarvik
{

OuterPlacement::OuterPlacement(QWidget *window, const QRect &outer)
    : QObject(window), m_window(window), m_outer(outer)
{
    m_window->move(m_outer.topLeft());
    m_window->resize(m_outer.size());
    m_window->installEventFilter(this);
    fit();
}

bool OuterPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && !m_fitted &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::Show))
        fit();
    return QObject::eventFilter(watched, event);
}

void OuterPlacement::fit()
{
    const QRect inner = m_window->geometry();
    const QRect frame = m_window->frameGeometry();
    if (frame == inner)
        return; // not framed (yet)
    // Set before resizing, because the resize and move below send events that come back through
    // eventFilter.
    m_fitted = true;
    // With a frame of 30 pixels on top and 4 on the other sides, an outer 700 by 400 leaves 692 by
    // 366 inside.
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    m_window->resize(m_outer.size().shrunkBy(margins));
    m_window->move(m_outer.topLeft());
}

} // namespace tarvik
