/*
 * Converts by shifting and masking bytes, red lowest: 0xFFC5AA is red 170, green 197, blue 255.
 * Alpha is dropped.
 */
#include "BgrColour.h"

namespace tarvik
{

QColor colourFromBgr(BgrColour bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

BgrColour bgrFromColour(const QColor &colour)
{
    const QColor c = colour.toRgb();
    return static_cast<BgrColour>(c.red()) | static_cast<BgrColour>(c.green()) << 8 |
           static_cast<BgrColour>(c.blue()) << 16;
}

} // namespace tarvik
