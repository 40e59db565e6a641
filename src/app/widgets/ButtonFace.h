#pragma once

// The face colours of the program's buttons: a light blue, a little deeper
// while the pointer is over the button. The face is filled flat, so every
// style shows the colour itself rather than a shaded gradient of it, and the
// caption takes the text colour that reads on the face, never the desktop
// palette's (a dark palette's white text would vanish on the light blue).

#include <QColor>

class QAbstractButton;

namespace tarvik
{

inline const QColor kButtonFace(170, 197, 255);
inline const QColor kButtonHover(150, 190, 255);

void setButtonFace(QAbstractButton *button, const QColor &colour);
QColor buttonFace(const QAbstractButton *button);

} // namespace tarvik
