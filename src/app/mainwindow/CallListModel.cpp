/*
 * Presents one list to Qt's views without copying it. The constructor ties the list's
 * announcements to the matching begin and end calls of the model, and data() and headerData() read
 * the list at the moment a view asks. Thumbnails come from a cache shared with other models, so
 * the handlers here drop stale images before the views are told to ask again. Since rows are never
 * stored, correctness rests on each change being announced both before and after it happens.
 */
#include "CallListModel.h"

#include "app/mainwindow/BgrColour.h"
#include "app/mainwindow/MainLayout.h"

#include <QBrush>

namespace tarvik
{

CallListModel::CallListModel(const CallLists &lists, int listNumber, ThumbnailCache &thumbnails,
                             QObject *parent)
    : QAbstractTableModel(parent), m_lists(lists), m_listNumber(listNumber),
      m_thumbnails(thumbnails)
{
    // Every list's announcements reach every model; each keeps to its own.
    const ListEvents *events = &lists.events();
    // Guards both halves of each announcement alike: a begin call without its end call, or the
    // reverse, would leave the views out of step with the list.
    auto mine = [this](int n) { return n == m_listNumber; };
    auto reset = [this, mine](int n) {
        if (mine(n))
            beginResetModel();
    };
    auto resetDone = [this, mine](int n) {
        if (mine(n))
            endResetModel();
    };
    connect(events, &ListEvents::listAboutToBeReplaced, this, [this, reset](int n) {
        // The files may have changed since they were read: a list read again
        // shows its thumbnails as they are now.
        if (n == m_listNumber)
            m_thumbnails.clear();
        // The cache is emptied before the reset starts, so the views' next request for a thumbnail
        // reads the file again.
        reset(n);
    });
    connect(events, &ListEvents::listReplaced, this, resetDone);
    // A sort is passed on as a reset, not as moves, so views drop their selection and current row.
    connect(events, &ListEvents::listAboutToBeSorted, this, reset);
    connect(events, &ListEvents::listSorted, this, resetDone);
    connect(events, &ListEvents::rowsAboutToBeInserted, this,
            [this, mine](int n, int first, int last) {
                if (mine(n))
                    beginInsertRows({}, first, last);
            });
    connect(events, &ListEvents::rowsInserted, this, [this, mine](int n) {
        if (mine(n))
            endInsertRows();
    });
    connect(events, &ListEvents::rowsAboutToBeRemoved, this,
            [this, mine](int n, int first, int last) {
                if (mine(n))
                    beginRemoveRows({}, first, last);
            });
    connect(events, &ListEvents::rowsRemoved, this, [this, mine](int n) {
        if (mine(n))
            endRemoveRows();
    });
    // Moving row 2 to row 5 passes 6 as the destination; moving row 5 to row 2 passes 2.
    connect(events, &ListEvents::rowAboutToBeMoved, this, [this, mine](int n, int from, int to) {
        // Qt counts the destination before the move: past the row itself
        // when it moves down.
        if (mine(n))
            beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    });
    connect(events, &ListEvents::rowMoved, this, [this, mine](int n) {
        if (mine(n))
            endMoveRows();
    });
    connect(events, &ListEvents::rowChanged, this, [this, mine](int n, int row) {
        if (mine(n))
            rowChanged(row);
    });
    // An empty list stops here, since there would be no first or last row to name in the signal.
    connect(events, &ListEvents::thumbnailsRescanned, this, [this, mine](int n) {
        if (!mine(n) || rowCount() == 0)
            return;
        // Files may have come, gone or changed since they were read.
        m_thumbnails.forgetRead();
        // Only the Nickname column shows thumbnails, so the other cells need no repaint.
        const int nickname = static_cast<int>(CallRecord::Field::Nickname);
        Q_EMIT dataChanged(index(0, nickname), index(rowCount() - 1, nickname));
    });
}

int CallListModel::rowCount(const QModelIndex &parent) const
{
    // The list announces every change before it makes it, so its count is
    // always the count the views were told.
    return parent.isValid() ? 0 : m_lists.recordCount(m_listNumber);
}

int CallListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : CallRecord::kFieldCount;
}

QVariant CallListModel::data(const QModelIndex &index, int role) const
{
    // The bounds are checked against the live list, because the row is used directly to fetch the
    // record and its display data.
    if (!index.isValid() || index.row() >= m_lists.recordCount(m_listNumber) ||
        index.column() < 0 || index.column() >= CallRecord::kFieldCount)
        return {};
    const CallList &list = m_lists.list(m_listNumber);
    const int row = index.row();
    const int column = index.column();
    const RowDisplay &display = list.display(row);
    const bool nicknameCell = column == static_cast<int>(CallRecord::Field::Nickname);
    switch (role) {
    case Qt::DisplayRole:
        return list.record(row).field(column);
    case Qt::BackgroundRole:
        return QBrush(colourFromBgr(display.background[column]));
    case Qt::ForegroundRole:
        return QBrush(colourFromBgr(display.foreground[column]));
    case BgrBackgroundRole:
        return QVariant::fromValue(display.background[column]);
    case Qt::TextAlignmentRole:
        if (column == static_cast<int>(CallRecord::Field::Azimuth))
            return QVariant::fromValue(RowDisplay::kAzimuthAlignment);
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::DecorationRole:
    case ThumbnailRole:
        // A row may name a thumbnail file that yields no image; the cell then gets an empty value
        // and shows its text alone.
        if (nicknameCell && display.hasThumbnail()) {
            const QImage image = m_thumbnails.image(display.thumbnailFile);
            if (!image.isNull())
                return image;
        }
        return {};
    default:
        return {};
    }
}

// The first columns take their captions from the window's header labels, trimmed of the blanks
// around them. The switch names the columns past those labels, and a column known to neither gets
// an empty caption.
QString CallListModel::columnCaption(int column)
{
    if (column >= 0 && column < kHeaderLabelCount)
        return headerCaptions()[column].trimmed();
    switch (static_cast<CallRecord::Field>(column)) {
    case CallRecord::Field::Latitude:
        return tr("Latitude");
    case CallRecord::Field::Longitude:
        return tr("Longitude");
    case CallRecord::Field::Stamp:
        return tr("Date and time");
    case CallRecord::Field::MapMark:
        return tr("Map mark");
    default:
        return {};
    }
}

QVariant CallListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The accessible role gets the same text as the display role.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= CallRecord::kFieldCount)
            return {};
        return columnCaption(section);
    }
    // For the vertical header a section is a row, so its bounds come from the list's length and
    // not from the field count.
    if (section < 0 || section >= m_lists.recordCount(m_listNumber))
        return {};
    return m_lists.list(m_listNumber).record(section).field(CallRecord::Field::Callsign);
}

void CallListModel::rowChanged(int row)
{
    // A row outside the list is ignored, since its display data is fetched just below.
    if (row < 0 || row >= rowCount())
        return;
    // The row may have a new thumbnail file, or its file new contents.
    const RowDisplay &display = m_lists.list(m_listNumber).display(row);
    // The old image must go before dataChanged, or a view that repaints on the signal would get it
    // from the cache again.
    if (display.hasThumbnail())
        m_thumbnails.forget(display.thumbnailFile);
    // The whole row is announced, because a change may touch text and colours in any column.
    Q_EMIT dataChanged(index(row, 0), index(row, CallRecord::kFieldCount - 1));
}

} // namespace tarvik
