#pragma once

// The two short flashes of a list row's callsign cell: the already-in-list
// flash (Timer1: red against the cell's own colour, with the red status line
// over the list selector) and the new-record flash (Timer2: blue with white
// text against white with black text). Both run 20 ticks of 150 ms. The
// timers belong to the window; these classes hold the counts and paint the
// cell, which they find again by callsign on every tick, so a re-sort while
// a flash runs does not make it paint another row.

#include "records/CallLists.h"

#include <QCoreApplication>
#include <QString>

namespace tarvik
{

constexpr int kFlashIntervalMs = 150;
constexpr int kFlashTicks = 20;

constexpr BgrColour kRed = 0x0000FF; // colours 0xBBGGRR
constexpr BgrColour kBlue = 0xFF0000;
constexpr BgrColour kWhite = 0xFFFFFF;
constexpr BgrColour kBlack = 0x000000;
constexpr BgrColour kHintYellow = 0xC8FFFF; // a pale yellow: a hint, not a failure

// The status line lblStatus as a flash or a notice leaves it.
struct StatusLook {
    bool visible = false;
    QString text;
    BgrColour background = kWhite;
    BgrColour foreground = kBlack;
};

inline QString alreadyInListText()
{
    return QCoreApplication::translate("tarvik::MainWindow", "Already in list");
}

// What one tick did: the row it painted (-1 when its record is gone) and
// whether this was the last tick.
struct FlashTick {
    int list = 0;
    int row = -1;
    bool finished = false;
};

class AlreadyInListFlash
{
public:
    // Starts on the callsign cell of row of list n, keeping the cell's colour
    // (FlashCounter 0, SavedCellColour). A flash still running is ended first,
    // its cell given back its colour, so no cell stays red.
    void start(CallLists &lists, int n, int row);
    // One tick of Timer1; status is how lblStatus must look afterwards.
    FlashTick tick(CallLists &lists, StatusLook &status);
    // Ends a running flash at once as its last tick would.
    FlashTick stop(CallLists &lists, StatusLook &status);

    bool isRunning() const { return m_running; }
    int flashCounter() const { return m_counter; }
    BgrColour savedCellColour() const { return m_saved; }

private:
    int rowNow(const CallLists &lists) const;

    bool m_running = false;
    int m_list = 0;
    QString m_callsign;
    int m_counter = 0;
    BgrColour m_saved = kWhite;
};

class NewRecordFlash
{
public:
    // Starts on the callsign cell of row of list n. A flash still running on
    // another record leaves that cell white with black text first.
    void start(CallLists &lists, int n, int row);
    // One tick of Timer2.
    FlashTick tick(CallLists &lists);
    FlashTick stop(CallLists &lists);

    bool isRunning() const { return m_running; }
    int ticks() const { return m_ticks; }

private:
    int rowNow(const CallLists &lists) const;

    bool m_running = false;
    int m_list = 0;
    QString m_callsign;
    int m_ticks = 0;
};

} // namespace tarvik
