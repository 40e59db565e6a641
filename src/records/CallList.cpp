#include "CallList.h"

#include <algorithm>
#include <functional>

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

CallList::CallList(const CallList &other)
{
    m_rows.reserve(other.m_rows.size());
    for (const auto &row : other.m_rows)
        m_rows.push_back(std::make_unique<CallRow>(*row));
}

CallList &CallList::operator=(const CallList &other)
{
    if (this != &other)
        *this = CallList(other);
    return *this;
}

CallList::~CallList()
{
    disposeRows();
}

void CallList::disposeRows()
{
    std::vector<CallRow *> rows;
    rows.reserve(m_rows.size());
    for (auto &row : m_rows)
        rows.push_back(row.release());
    std::vector<std::unique_ptr<CallRow>>().swap(m_rows);
    std::sort(rows.begin(), rows.end(), std::less<CallRow *>());
    for (CallRow *row : rows)
        delete row;
}

BgrColour CallList::cellColour(int index, CallRecord::Field f) const
{
    return m_rows[index]->display.background[static_cast<int>(f)];
}

void CallList::setCellColour(int index, CallRecord::Field f, BgrColour colour)
{
    m_rows[index]->display.background[static_cast<int>(f)] = colour;
}

bool CallList::isMarked(int index) const
{
    return isValidIndex(index) && cellColour(index, CallRecord::Field::Callsign) == kMarkColour;
}

} // namespace tarvik
