#include "CallList.h"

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

RowDisplay::RowDisplay()
{
    background.fill(kPlainCellColour);
    foreground.fill(kBlackText);
}

BgrColour CallList::cellColour(int index, CallRecord::Field f) const
{
    return m_rows[index].display.background[static_cast<int>(f)];
}

void CallList::setCellColour(int index, CallRecord::Field f, BgrColour colour)
{
    m_rows[index].display.background[static_cast<int>(f)] = colour;
}

bool CallList::isMarked(int index) const
{
    return isValidIndex(index) && cellColour(index, CallRecord::Field::Callsign) == kMarkColour;
}

} // namespace tarvik
