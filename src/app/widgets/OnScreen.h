#pragma once

// Windows stay where the operator can reach them: an outer rectangle (frame
// included) saved on a larger or less scaled desktop, or placed beside
// another window, is shrunk to the screen's usable area and moved onto it.

#include <QRect>

class QWidget;

namespace tarvik
{

// outer within area: no larger than it, and moved the least way onto it.
QRect keptWithin(const QRect &outer, const QRect &area);

// The usable area of the screen that holds point, or of the window's own
// screen (the primary one when it has none yet).
QRect usableAreaAt(const QPoint &point, const QWidget *window);

} // namespace tarvik
