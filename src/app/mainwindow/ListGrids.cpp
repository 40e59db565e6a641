/*
 * Builds a grid and a model for each list and keeps track of their top rows. While a grid is shown
 * its scroll bar holds the top row; while it is hidden m_topRows does, and showList carries the
 * value from one to the other. List numbers start at 1 and array places at 0, so n must be 1 to
 * kListCount wherever a method indexes by n - 1.
 */
#include "ListGrids.h"

#include "app/mainwindow/CallListModel.h"
#include "app/mainwindow/ListGrid.h"
#include "app/mainwindow/MainLayout.h"
#include "records/CallLists.h"

#include <QScrollBar>

namespace tarvik
{

ListGrids::ListGrids(CallLists &lists, ThumbnailCache &thumbnails, QWidget *surface)
    : QObject(surface), m_lists(lists)
{
    QFont gridFont(QStringLiteral("Arial"));
    gridFont.setPointSize(9);
    const int rowHeight = QFontMetrics(gridFont).height() + 4;
    for (int n = 1; n <= kListCount; ++n) {
        auto *model = new CallListModel(lists, n, thumbnails, this);
        auto *g = new ListGrid(rowHeight, surface);
        g->setObjectName(QStringLiteral("Grid%1").arg(n));
        g->setFont(gridFont);
        g->setModel(model);
        g->hide();
        m_grids[n - 1] = g;
        m_models[n - 1] = model;
    }
}

int ListGrids::shownList() const
{
    int shown = 0;
    for (int n = 1; n <= kListCount; ++n) {
        // isHidden tells an explicit hide, so a shown grid counts even while its window is not yet
        // on screen.
        if (!m_grids[n - 1]->isHidden())
            shown = n;
    }
    return shown;
}

void ListGrids::showList(int n)
{
    for (int i = 1; i <= kListCount; ++i) {
        ListGrid *g = m_grids[i - 1];
        if (i != n && !g->isHidden()) {
            m_topRows[i - 1] = g->verticalScrollBar()->value();
            g->hide();
        }
    }
    ListGrid *g = m_grids[n - 1];
    g->show();
    g->raise();
    g->verticalScrollBar()->setValue(m_topRows[n - 1]);
}

void ListGrids::place(const QRect &rect, bool expanded)
{
    const auto widths = columnWidthsTwips(expanded);
    for (ListGrid *g : m_grids) {
        g->setGeometry(rect);
        for (int c = 0; c < CallRecord::kFieldCount; ++c) {
            // A width of 0 marks a column that this layout leaves out.
            g->setColumnHidden(c, widths[c] == 0);
            if (widths[c] > 0)
                g->setColumnWidth(c, twipsToPixels(widths[c]));
        }
    }
}

int ListGrids::topRow(int n) const
{
    const ListGrid *g = m_grids[n - 1];
    return g->isHidden() ? m_topRows[n - 1] : g->verticalScrollBar()->value();
}

void ListGrids::setTopRow(int n, int row)
{
    ListGrid *g = m_grids[n - 1];
    if (row < 0)
        return;
    if (g->isHidden()) {
        // A hidden grid takes a row only up to the last record: with 40 records 60 becomes 39, and
        // an empty list gives 0.
        m_topRows[n - 1] = std::min(row, std::max(0, m_lists.recordCount(n) - 1));
        return;
    }
    g->verticalScrollBar()->setValue(row);
    // Read back because the scroll bar cuts the value to its range.
    m_topRows[n - 1] = g->verticalScrollBar()->value();
}

void ListGrids::scrollToFirstRecord(int n)
{
    m_grids[n - 1]->scrollToTop();
    m_topRows[n - 1] = 0;
}

void ListGrids::setCurrentCell(int n, int row, int column)
{
    m_grids[n - 1]->setCurrentIndex(m_models[n - 1]->index(row, column));
}

void ListGrids::centreRow(int n, int row, int rowsPerPage)
{
    if (!isListNumber(n) || row < 0)
        return;
    // The scroll range must know the rows just added or sorted.
    m_grids[n - 1]->doItemsLayout();
    // Row 30 with 11 rows to a page gives 30 - 5 = 25; a row near the start gives 0.
    setTopRow(n, std::max(0, row - rowsPerPage / 2));
}

void ListGrids::turnWheel(int delta, int rowsPerPage)
{
    const int notches = m_wheel.add(delta);
    for (int k = 0; k < std::abs(notches); ++k) {
        for (int n = 1; n <= kListCount; ++n) {
            // Read anew for each notch, so the next step begins where the limits left the last
            // one.
            const int top = topRow(n);
            setTopRow(n, notches > 0
                             ? topRowAfterNotchUp(top)
                             : topRowAfterNotchDown(top, m_lists.recordCount(n), rowsPerPage));
        }
    }
}

} // namespace tarvik
