/*
 * Unpacks red from the lowest byte: 0xB04020 gives red 0x20, green 0x40, blue 0xB0.
 */
#include "BgrColour.h"

namespace tarvik
{

QColor colourFromBgr(BgrColour bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace tarvik
