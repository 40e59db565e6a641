#include "CallList.h"

#include <algorithm>
#include <atomic>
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

void reserveRowRoom(std::vector<CallRow> &rows, size_t count)
{
    // An eighth more: at a million rows the room is untouched address space
    // until stations fill it.
    rows.reserve(count + count / 8 + 64);
}

const std::vector<CallRow> &CallList::rows() const
{
    static const std::vector<CallRow> kNoRows;
    return m_rows ? *m_rows : kNoRows;
}

std::vector<CallRow> &CallList::changeRows()
{
    if (!m_rows) {
        m_rows = std::make_shared<std::vector<CallRow>>();
    } else if (m_rows.use_count() > 1) {
        auto own = std::make_shared<std::vector<CallRow>>();
        reserveRowRoom(*own, m_rows->size());
        own->assign(m_rows->begin(), m_rows->end());
        m_rows = std::move(own);
    } else {
        // The other holder is done reading: its reads come before these
        // changes.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *m_rows;
}

void CallList::disposeRows()
{
    // The records that share a block (their list file's) give up their
    // counts on it together, one release for a run of them; the lines a
    // record holds alone go in address order.
    if (!m_rows)
        return;
    // Rows another thread still reads are freed by the last holder.
    if (m_rows.use_count() > 1) {
        m_rows.reset();
        return;
    }
    std::atomic_thread_fence(std::memory_order_acquire);
    using TextBlock = CallRecord::TextBlock;
    std::vector<CallRecord> alone;
    TextBlock *run = nullptr;
    qint64 counts = 0;
    for (CallRow &row : *m_rows) {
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
    m_rows.reset();
    TextBlock::release(run, counts);
    std::sort(alone.begin(), alone.end(), [](const CallRecord &a, const CallRecord &b) {
        return std::less<const TextBlock *>()(a.m_block, b.m_block);
    });
    for (CallRecord &record : alone)
        record.clear();
}

BgrColour CallList::cellColour(int index, CallRecord::Field f) const
{
    return (*m_rows)[index].display().background[static_cast<int>(f)];
}

void CallList::setCellColour(int index, CallRecord::Field f, BgrColour colour)
{
    if (cellColour(index, f) == colour)
        return;
    CallRow &row = changeRows()[index];
    row.changeDisplay().background[static_cast<int>(f)] = colour;
    row.settleDisplay();
}

bool CallList::isMarked(int index) const
{
    return isValidIndex(index) && cellColour(index, CallRecord::Field::Callsign) == kMarkColour;
}

} // namespace tarvik
