/*
 * Keeps a button's face in its palette's Button role, changing a copy so the other roles stay as
 * they were.
 */
#include "ButtonFace.h"

#include <QAbstractButton>

namespace tarvik
{

void setButtonFace(QAbstractButton *button, const QColor &colour)
{
    QPalette p = button->palette();
    p.setColor(QPalette::Button, colour);
    button->setPalette(p);
}

QColor buttonFace(const QAbstractButton *button)
{
    return button->palette().color(QPalette::Button);
}

} // namespace tarvik
