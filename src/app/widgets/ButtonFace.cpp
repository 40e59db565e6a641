/*
 * Paints a button in one flat colour through a style sheet and derives the caption, border,
 * pressed and disabled colours from that face. The palette carries the same colour, so buttonFace
 * can read it back and setButtonFace can skip a repeated request.
 */
#include "ButtonFace.h"

#include "app/widgets/ReadableText.h"

#include <QAbstractButton>

namespace tarvik
{

namespace
{

QString rgb(const QColor &c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Mixes channel by channel: share 0 gives a, share 1 gives b. A face of 170, 197, 255 with black
// text at 0.6 gives about 68, 79, 102.
QColor blend(const QColor &a, const QColor &b, double share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

QString faceSheet(const QColor &face)
{
    const QColor text = readableTextOn(face);
    const QColor edge = blend(face, text, 0.45);
    // A greyed caption that still reads on the face.
    const QColor disabled = blend(face, text, 0.6);
    // A factor of 115 divides the brightness by 1.15, so 255 falls to about 222.
    const QColor pressed = face.darker(115);
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %3;"
                          " border-radius: 2px; padding: 0px 4px; }"
                          "QPushButton:focus { border: 2px solid %2; }"
                          "QPushButton:pressed { background-color: %4; }"
                          "QPushButton:disabled { color: %5; }")
        .arg(rgb(face), rgb(text), rgb(edge), rgb(pressed), rgb(disabled));
}

} // namespace

void setButtonFace(QAbstractButton *button, const QColor &colour)
{
    // The colour alone is not enough: a palette may already hold it before the button has its
    // sheet.
    if (buttonFace(button) == colour && !button->styleSheet().isEmpty())
        return; // the pointer moving over the window asks again and again
    QPalette p = button->palette();
    p.setColor(QPalette::Button, colour);
    p.setColor(QPalette::ButtonText, readableTextOn(colour));
    button->setPalette(p);
    button->setStyleSheet(faceSheet(colour));
}

QColor buttonFace(const QAbstractButton *button)
{
    return button->palette().color(QPalette::Button);
}

} // namespace tarvik
