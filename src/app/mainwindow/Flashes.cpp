/*
 * Flashes the callsign cell of one list row, a step for each call to tick, until kFlashTicks steps
 * are done or stop ends it. The start methods note the list and the callsign; tick and stop look
 * the row up again through rowNow, which gives -1 once the record is gone. The count runs on even
 * then, so the flash still ends. The last tick goes through stop, which leaves the cell in its
 * resting colours.
 */
#include "Flashes.h"

namespace tarvik
{

namespace
{

using Field = CallRecord::Field;

void paint(CallLists &lists, int n, int row, BgrColour background, BgrColour foreground)
{
    if (row < 0)
        return;
    lists.changeDisplay(n, row, [&](RowDisplay &display) {
        display.background[static_cast<int>(Field::Callsign)] = background;
        display.foreground[static_cast<int>(Field::Callsign)] = foreground;
    });
}

int findRow(const CallLists &lists, int n, const QString &callsign)
{
    const std::optional<int> row = lists.findCallsign(n, callsign);
    return row ? *row : -1;
}

} // namespace

void AlreadyInListFlash::start(CallLists &lists, int n, int row)
{
    // This must come before m_saved is read: on the same cell the flash's red could otherwise be
    // kept as the colour to restore.
    if (m_running) {
        StatusLook ignored;
        stop(lists, ignored);
    }
    if (!isListNumber(n) || !lists.list(n).isValidIndex(row))
        return;
    m_list = n;
    m_callsign = lists.getRecord(n, row).field(Field::Callsign);
    m_counter = 0;
    m_saved = lists.list(n).cellColour(row, Field::Callsign);
    m_running = true;
}

int AlreadyInListFlash::rowNow(const CallLists &lists) const
{
    return findRow(lists, m_list, m_callsign);
}

FlashTick AlreadyInListFlash::tick(CallLists &lists, StatusLook &status)
{
    if (!m_running)
        return {};
    // On the last tick stop overwrites this with the hidden look.
    status = StatusLook{true, alreadyInListText(), kRed, kWhite};
    ++m_counter;
    const int row = rowNow(lists);
    if (row >= 0) {
        const BgrColour foreground =
            lists.list(m_list).display(row).foreground[static_cast<int>(Field::Callsign)];
        // Odd counts paint red, even ones the saved colour: tick 1 is red, tick 20 is not. The
        // text colour is written back as read.
        paint(lists, m_list, row, m_counter % 2 == 1 ? kRed : m_saved, foreground);
    }
    if (m_counter >= kFlashTicks)
        return stop(lists, status);
    return FlashTick{m_list, row, false};
}

FlashTick AlreadyInListFlash::stop(CallLists &lists, StatusLook &status)
{
    if (!m_running)
        return {};
    m_running = false;
    const int row = rowNow(lists);
    if (row >= 0)
        lists.setCellColour(m_list, row, Field::Callsign, m_saved);
    status = StatusLook{false, alreadyInListText(), kWhite, kBlack};
    return FlashTick{m_list, row, true};
}

void NewRecordFlash::start(CallLists &lists, int n, int row)
{
    if (m_running)
        stop(lists);
    if (!isListNumber(n) || !lists.list(n).isValidIndex(row))
        return;
    m_list = n;
    m_callsign = lists.getRecord(n, row).field(Field::Callsign);
    m_ticks = 0;
    m_running = true;
}

int NewRecordFlash::rowNow(const CallLists &lists) const
{
    return findRow(lists, m_list, m_callsign);
}

FlashTick NewRecordFlash::tick(CallLists &lists)
{
    if (!m_running)
        return {};
    ++m_ticks;
    // Tick 20 ends the flash through stop. Before it, odd counts paint white and even ones blue,
    // so blue first shows at tick 2.
    if (m_ticks >= kFlashTicks)
        return stop(lists);
    const int row = rowNow(lists);
    if (m_ticks % 2 == 0)
        paint(lists, m_list, row, kBlue, kWhite);
    else
        paint(lists, m_list, row, kWhite, kBlack);
    return FlashTick{m_list, row, false};
}

FlashTick NewRecordFlash::stop(CallLists &lists)
{
    if (!m_running)
        return {};
    m_running = false;
    m_ticks = 0;
    const int row = rowNow(lists);
    paint(lists, m_list, row, kWhite, kBlack);
    return FlashTick{m_list, row, true};
}

} // namespace tarvik
