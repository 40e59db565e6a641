#pragma once

// The main window's five grids, one per list, of which one is shown. They
// scroll together under the mouse wheel, and each keeps its top row while
// hidden, so a list comes back where the operator left it.

#include "app/mainwindow/WheelScroll.h"
#include "records/ListNumbers.h"

#include <QObject>

#include <array>

class QRect;
class QWidget;

namespace tarvik
{

class CallListModel;
class CallLists;
class ListGrid;
class ThumbnailCache;

class ListGrids : public QObject
{
    Q_OBJECT
public:
    // The grids stand on surface; lists and thumbnails must outlive them.
    ListGrids(CallLists &lists, ThumbnailCache &thumbnails, QWidget *surface);

    ListGrid *grid(int n) const { return m_grids[n - 1]; }
    CallListModel *model(int n) const { return m_models[n - 1]; }
    const std::array<ListGrid *, kListCount> &grids() const { return m_grids; }
    // The list whose grid is shown, 0 before any is.
    int shownList() const;
    // Only list n's grid shows, at the top row it had.
    void showList(int n);
    // Every grid in rect, with the columns of the layout.
    void place(const QRect &rect, bool expanded);

    int topRow(int n) const;
    void setTopRow(int n, int row);
    void scrollToFirstRecord(int n);
    void setCurrentCell(int n, int row, int column);
    // Scrolls list n so that row stands in the middle of a page of
    // rowsPerPage rows (top row = row - rowsPerPage / 2, at least 0).
    void centreRow(int n, int row, int rowsPerPage);
    // A turn of the mouse wheel: five rows a notch, on all five grids.
    void turnWheel(int delta, int rowsPerPage);

private:
    CallLists &m_lists;
    std::array<ListGrid *, kListCount> m_grids{};
    std::array<CallListModel *, kListCount> m_models{};
    std::array<int, kListCount> m_topRows{};
    WheelNotches m_wheel;
};

} // namespace tarvik
