/*
 * Sets the starting colours of a row, reads and writes its cell colours, and frees the rows of a
 * list. The colour accessors do not check the index; isMarked does, and gives false for a bad one.
 */
#include "CallList.h"

#include <algorithm>
#include <functional>

namespace tarvik
{

RowDisplay::RowDisplay()
{
    background.fill(kPlainCellColour);
    foreground.fill(kBlackText);
}

CallList::~CallList()
{
    disposeRows();
}

void CallList::disposeRows()
{
    std::vector<QString> texts;
    texts.reserve(m_rows.size());
    for (CallRow &row : m_rows)
        texts.push_back(std::move(row.record.m_text));
    // Swapping with an empty vector also frees the row storage, which clear() would keep.
    std::vector<CallRow>().swap(m_rows);
    std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
        // Built-in < promises no order between pointers into separate allocations; std::less does.
        return std::less<const QChar *>()(a.constData(), b.constData());
    });
    for (QString &text : texts)
        text = QString();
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
