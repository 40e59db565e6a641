#pragma once

// Table model that shows one list of a CallLists in a QTableView: eleven
// columns in field order. The views hide their headers (the window has its
// own caption labels); the header data is what a screen reader reads: each
// column's caption and each row's callsign. The model reads the list live
// and follows its announcements (ListEvents): rows inserted, removed and
// moved as such, a changed row as dataChanged, a load or a sort as a reset.
// Nobody refreshes it by hand.
// Thumbnails are read when first shown, through a ThumbnailCache that the
// models of one window share; a changed row, a list chosen again or a list
// read again drops what was read for it, so a new thumbnail file shows.

#include "app/mainwindow/ThumbnailCache.h"
#include "records/CallLists.h"

#include <QAbstractTableModel>

namespace tarvik
{

class CallListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        // The row's thumbnail (QImage) on the Nickname column, also given as
        // Qt::DecorationRole; it belongs right of the text, vertically
        // centred, so the view sets decorationPosition Right.
        ThumbnailRole = Qt::UserRole + 1,
        // The cell's background as a BgrColour (quint32).
        BgrBackgroundRole,
    };

    // lists and thumbnails must outlive the model and stay where they are;
    // listNumber is 1 to 5.
    CallListModel(const CallLists &lists, int listNumber, ThumbnailCache &thumbnails,
                  QObject *parent = nullptr);

    int listNumber() const { return m_listNumber; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The caption of a column in the language in use: the header label's
    // text for the seven shown columns, a name of its own for the others.
    static QString columnCaption(int column);

private:
    void rowChanged(int row);

    const CallLists &m_lists;
    int m_listNumber;
    ThumbnailCache &m_thumbnails;
};

} // namespace tarvik
