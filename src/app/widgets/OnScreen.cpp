/*
 * Finds the usable area of a screen and fits a window's rectangle into it. Without any screen the
 * area is invalid, and keptWithin then gives the rectangle back unchanged.
 */
#include "OnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tarvik
{

QRect keptWithin(const QRect &outer, const QRect &area)
{
    if (!area.isValid())
        return outer;
    const int width = std::min(outer.width(), area.width());
    const int height = std::min(outer.height(), area.height());
    // The size is cut down first, so the upper bound cannot fall below the lower one, which
    // std::clamp requires.
    const int left = std::clamp(outer.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(outer.top(), area.top(), area.top() + area.height() - height);
    return {left, top, width, height};
}

QRect usableAreaAt(const QPoint &point, const QWidget *window)
{
    QScreen *s = QGuiApplication::screenAt(point);
    if (!s && window)
        s = window->screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

} // namespace tarvik
