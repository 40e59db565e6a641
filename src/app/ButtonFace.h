#pragma once

// The face colours of the program's buttons: a light blue, a little deeper
// while the pointer is over the button.

#include <QColor>

class QAbstractButton;

namespace tarvik
{

inline const QColor kButtonFace(170, 197, 255);
inline const QColor kButtonHover(150, 190, 255);

void setButtonFace(QAbstractButton *button, const QColor &colour);
QColor buttonFace(const QAbstractButton *button);

} // namespace tarvik
