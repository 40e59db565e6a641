/*
 * Presents one list to Qt views as a table, a row per record and a column per field. data reads
 * texts and colours live from the CallLists it refers to, which must outlive the model. The row
 * count is cached instead, so added or removed rows show only after reload; rowChanged and
 * allRowsChanged announce new contents within the count already told.
 */
#include "CallListModel.h"

#include <QBrush>

namespace tarvik
{

CallListModel::CallListModel(const CallLists &lists, int listNumber, QObject *parent)
    : QAbstractTableModel(parent), m_lists(lists), m_listNumber(listNumber),
      m_rowCount(lists.recordCount(listNumber))
{
}

int CallListModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children: a valid parent has to give 0, or views would take the table for a
    // tree.
    return parent.isValid() ? 0 : m_rowCount;
}

int CallListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : CallRecord::kFieldCount;
}

QVariant CallListModel::data(const QModelIndex &index, int role) const
{
    // The count the view was told, checked against the list as it is now:
    // a change the owner has not reported yet must not read past the end.
    if (!index.isValid() || index.row() >= m_rowCount ||
        index.row() >= m_lists.recordCount(m_listNumber) || index.column() < 0 ||
        index.column() >= CallRecord::kFieldCount)
        return {};
    // list() only asserts its number. A bad one never gets this far, since recordCount gives 0 for
    // it and the test above returns.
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
        if (nicknameCell && !display.thumbnail.isNull())
            return display.thumbnail;
        return {};
    default:
        return {};
    }
}

void CallListModel::reload()
{
    // The count must change between begin and end, as views drop their indexes and ask again after
    // the reset.
    beginResetModel();
    m_rowCount = m_lists.recordCount(m_listNumber);
    endResetModel();
}

void CallListModel::rowChanged(int row)
{
    if (row < 0 || row >= m_rowCount)
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, CallRecord::kFieldCount - 1));
}

void CallListModel::allRowsChanged()
{
    // With no rows the last index would be row -1, which is invalid.
    if (m_rowCount == 0)
        return;
    Q_EMIT dataChanged(index(0, 0), index(m_rowCount - 1, CallRecord::kFieldCount - 1));
}

} // namespace tarvik
