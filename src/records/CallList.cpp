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

const RowDisplay &RowDisplay::plain()
{
    static const RowDisplay kPlain;
    return kPlain;
}

CallRow::CallRow(const CallRow &other)
    : record(other.record),
      m_display(other.m_display ? std::make_unique<RowDisplay>(*other.m_display) : nullptr)
{
}

CallRow &CallRow::operator=(const CallRow &other)
{
    if (this != &other)
        *this = CallRow(other);
    return *this;
}

RowDisplay &CallRow::changeDisplay()
{
    if (!m_display)
        m_display = std::make_unique<RowDisplay>();
    return *m_display;
}

void CallRow::settleDisplay()
{
    if (m_display && *m_display == RowDisplay::plain())
        m_display.reset();
}

CallList::~CallList()
{
    disposeRows();
}

void CallList::disposeRows()
{
    // The records that share a block (their list file's) give up their
    // counts on it together, one release for a run of them; the lines a
    // record holds alone go in address order.
    using TextBlock = CallRecord::TextBlock;
    std::vector<CallRecord> alone;
    TextBlock *run = nullptr;
    qint64 counts = 0;
    for (CallRow &row : m_rows) {
        if (row.record.ownsAlone()) {
            alone.push_back(std::move(row.record));
            continue;
        }
        TextBlock *block = row.record.forgetBlock();
        if (block != run) {
            TextBlock::release(run, counts);
            run = block;
            counts = 0;
        }
        ++counts;
    }
    std::vector<CallRow>().swap(m_rows);
    TextBlock::release(run, counts);
    std::sort(alone.begin(), alone.end(), [](const CallRecord &a, const CallRecord &b) {
        return std::less<const TextBlock *>()(a.m_block, b.m_block);
    });
    for (CallRecord &record : alone)
        record.clear();
}

BgrColour CallList::cellColour(int index, CallRecord::Field f) const
{
    return m_rows[index].display().background[static_cast<int>(f)];
}

void CallList::setCellColour(int index, CallRecord::Field f, BgrColour colour)
{
    if (cellColour(index, f) == colour)
        return;
    m_rows[index].changeDisplay().background[static_cast<int>(f)] = colour;
    m_rows[index].settleDisplay();
}

bool CallList::isMarked(int index) const
{
    return isValidIndex(index) && cellColour(index, CallRecord::Field::Callsign) == kMarkColour;
}

} // namespace tarvik
