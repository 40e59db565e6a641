#pragma once

// What changed in a CallLists, announced by the CallLists that owns this
// object, synchronously, from inside the operation that made the change.
// List numbers are 1 to 5, rows are indexes into the list.
//
// The "AboutTo" signals come before the change, the others after it, so a
// model can bracket the change as Qt's item models require. Loading, a sort
// and the work inside them announce once for the whole list, never per row.

#include <QObject>
#include <QString>

namespace tarvik
{

class ListEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // loadList: the rows are about to be replaced by the file's (the file
    // has been read), and have been.
    void listAboutToBeReplaced(int n);
    void listReplaced(int n);
    // sortList: rows are about to move to their sorted places, and have.
    // Nothing is announced when the list is in order already.
    void listAboutToBeSorted(int n);
    void listSorted(int n);
    void rowsAboutToBeInserted(int n, int first, int last);
    void rowsInserted(int n, int first, int last);
    void rowsAboutToBeRemoved(int n, int first, int last);
    void rowsRemoved(int n, int first, int last);
    // One row moves from its index to index to (counted after the move):
    // a record added or re-keyed going to its sorted place.
    void rowAboutToBeMoved(int n, int from, int to);
    void rowMoved(int n, int from, int to);
    // One row's fields or display state (colours, thumbnail) changed.
    void rowChanged(int n, int row);
    // The thumbnail files of list n were looked at again (the list was
    // chosen and its kept records shown): any row's thumbnail may have come,
    // gone or changed.
    void thumbnailsRescanned(int n);
    void currentListChanged(int n);
    void sortModeChanged(int mode);
    // commit could not write list n's file; reason says why. The list in
    // memory holds the change, the file on disk is whole as it was.
    void saveFailed(int n, const QString &reason);
    // List n now holds changes its file lacks (a save failed), or no longer
    // does (a later save got them there).
    void unsavedChanged(int n, bool unsaved);
};

} // namespace tarvik
