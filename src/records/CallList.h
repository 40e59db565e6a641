#pragma once

// One of the five lists: its records in display and file order, each with the
// display state of its grid row (cell colours, its thumbnail file). A
// list held by a CallLists changes only through it, records and display state
// alike, so the field rules hold and every change is announced; a CallList of
// its own (a test's, a copy) may be changed directly.

#include "records/CallRecord.h"

#include <QByteArray>
#include <QtCore/qnamespace.h>

#include <array>
#include <memory>
#include <vector>

namespace tarvik
{

// Grid colours are written 0xBBGGRR (blue in the high byte), as the list
// rules give them.
using BgrColour = quint32;
constexpr BgrColour kNicknameColour = 0xFFEEBB;   // light sky blue
constexpr BgrColour kMarkColour = 0xAAFFAA;       // light green: marked for the map
constexpr BgrColour kPlainCellColour = 0xEEEEEE;  // light grey
constexpr BgrColour kNoPositionColour = 0xCCCCFF; // light pink, Azimuth cell only
constexpr BgrColour kBlackText = 0x000000;

// What a grid row shows besides its text. Never stored in the list file.
struct RowDisplay {
    RowDisplay();

    std::array<BgrColour, CallRecord::kFieldCount> background;
    std::array<BgrColour, CallRecord::kFieldCount> foreground;
    // The thumbnail file of the callsign, empty when it has none. The grid
    // reads the picture when it draws the Nickname cell: a row holds no image.
    QString thumbnailFile;
    bool hasThumbnail() const { return !thumbnailFile.isEmpty(); }

    // The Azimuth cell is always right-aligned and vertically centred.
    static constexpr Qt::Alignment kAzimuthAlignment = Qt::AlignRight | Qt::AlignVCenter;

    bool operator==(const RowDisplay &) const = default;
    // Plain cells, black text, no thumbnail: what a new row shows.
    static const RowDisplay &plain();
};

// A record and its grid row's display state. Most rows of a long list show
// plain cells without a thumbnail: those hold no display state at all, the
// others hold theirs on the side.
class CallRow
{
public:
    CallRow() = default;
    CallRow(const CallRow &other);
    CallRow &operator=(const CallRow &other);
    CallRow(CallRow &&) noexcept = default;
    CallRow &operator=(CallRow &&) noexcept = default;

    CallRecord record;

    const RowDisplay &display() const { return m_display ? *m_display : RowDisplay::plain(); }
    // The display state to change; settleDisplay after the change lets a
    // row that is plain again drop it.
    RowDisplay &changeDisplay();
    void settleDisplay();

private:
    std::unique_ptr<RowDisplay> m_display;
};

class CallList
{
public:
    CallList() = default;
    CallList(const CallList &) = default;
    CallList &operator=(const CallList &) = default;
    CallList(CallList &&) noexcept = default;
    CallList &operator=(CallList &&) noexcept = default;
    ~CallList();

    int count() const { return m_rows ? static_cast<int>(m_rows->size()) : 0; }
    bool isEmpty() const { return count() == 0; }
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }

    const CallRecord &record(int index) const { return (*m_rows)[index].record; }
    const RowDisplay &display(int index) const { return (*m_rows)[index].display(); }

    BgrColour cellColour(int index, CallRecord::Field f) const;
    void setCellColour(int index, CallRecord::Field f, BgrColour colour);

    const std::vector<CallRow> &rows() const;
    // The rows as they stand now, for another thread (a background write):
    // the list's later changes go to rows of its own, so these stay as they
    // are, and handing them over copies nothing.
    std::shared_ptr<const std::vector<CallRow>> shareRows() const { return m_rows; }

    // A row counts as marked for the map when its Callsign cell has the mark
    // colour (the colour decides, as the map and the list text read it).
    bool isMarked(int index) const;

private:
    friend class CallLists;
    CallRow &row(int index) { return changeRows()[index]; }
    // The rows to change: rows of its own first, when another thread still
    // reads the ones it shared.
    std::vector<CallRow> &changeRows();
    // Empties the list, freeing the record texts in address order: after a
    // sort they lie scattered, and freeing them in list order is several
    // times slower for a long list.
    void disposeRows();

    // Shared only by shareRows, read-only; none for an empty list.
    std::shared_ptr<std::vector<CallRow>> m_rows;
};

// Reserves room for count rows and some more: a long list then takes the
// first stations added to it without moving every row to a larger block.
void reserveRowRoom(std::vector<CallRow> &rows, size_t count);

} // namespace tarvik
