#pragma once

// The five numbered lists and the list-level state (names, current list,
// sort mode, the Loading flag), with the operations the rest of the program
// uses on them. Each operation is the list operation of the same name in
// camelCase: RecordCount -> recordCount, GetRecord -> getRecord, SetField ->
// setField, FindCallsign -> findCallsign, AppendRecord -> appendRecord,
// RemoveRecord -> removeRecord, ClearList -> clearList, RefreshDerived ->
// refreshDerived, SelectorText -> selectorText, LoadList -> loadList,
// SaveList -> saveList, SortList -> sortList.
//
// List numbers are 1 to 5. An out-of-range list number or record index is
// ignored (counts 0, finds nothing, changes nothing, loads and saves fail).
//
// Every change made through these operations is announced by events() (see
// ListEvents), so a CallListModel and the window follow the lists by
// themselves. A changed list reaches its file through commit, which also
// reports a failed save through events(). CallLists stays a plain value that
// tarvik-cli and the tests build like any other; without listeners the
// announcements cost nothing worth counting.

#include "geo/DistanceAndAzimuth.h"
#include "records/CallList.h"
#include "records/CallsignFilter.h"
#include "records/ListEvents.h"
#include "records/ListFileIdentity.h"
#include "records/ListNumbers.h"

#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarvik
{

// What commit did with a list's file.
struct CommitResult {
    bool ok = false;
    QString error; // why the file could not be written; empty when ok
    // Handed to the background writer (writeInBackground) rather than
    // written: ok then says only that no failure is known yet, and the
    // write's own failure comes as events().saveFailed when it happens.
    bool queued = false;
};

// How commit treats the order of the rows.
enum class CommitOrder {
    Sorted, // sortList with sortMode first: a change that may move a record
    AsIs,   // written as they stand: a change that moves none (a nickname)
};

class CallLists
{
public:
    explicit CallLists(QString dataFolder = {});
    // Moving keeps the listeners: they hang on events(), which moves along,
    // and the background writer.
    CallLists(CallLists &&) noexcept;
    CallLists &operator=(CallLists &&) = delete;
    // Writes what is still on its way to the files first.
    ~CallLists();

    // The delay in which changes are gathered into one background write.
    static constexpr std::chrono::milliseconds kWriteDelay{250};

    // List-level state, plain values owned by the program.
    std::array<QString, kListCount> listNames; // entry N-1 names list N
    bool loading = false;                      // while set, sortList does nothing
    OwnPosition ownPosition;                   // for the Azimuth texts
    QString dataFolder;                        // list files and Images/Thumbs live here

    // The announcements of every change; lives as long as this object.
    ListEvents &events() const { return *m_events; }

    // 1 to 5; a number out of range is ignored.
    int currentList() const { return m_currentList; }
    void setCurrentList(int n);
    // 0 callsign ascending, 1 Stamp descending (any other value sorts as 1).
    // Setting it sorts nothing.
    int sortMode() const { return m_sortMode; }
    void setSortMode(int mode);

    const CallList &list(int n) const;

    int recordCount(int n) const;
    // Precondition: n and index valid.
    const CallRecord &getRecord(int n, int index) const;
    // Stores the text ("*", CR, LF as spaces). Derived state is not refreshed:
    // call refreshDerived when the position, names or callsign changed.
    void setField(int n, int index, CallRecord::Field f, QStringView text);
    // Index of the first record whose Callsign equals callsign exactly
    // (letter case counts).
    std::optional<int> findCallsign(int n, QStringView callsign) const;
    // The indexes of every record whose Callsign equals callsign exactly, in
    // list order (a list read from another program's file may hold one
    // twice). The search ends at the last one the callsign hashes allow for,
    // so a station held once costs no pass over the rest of a long list.
    std::vector<int> rowsOfCallsign(int n, QStringView callsign) const;
    // Adds at the end with a plain row and returns its index (-1 for a bad
    // n); no duplicate check, no derivation, no sort: the caller does those.
    int appendRecord(int n, const CallRecord &record);
    // Adds with a plain row at the record's sorted place under sortMode and
    // returns its index (-1 for a bad n): after every record with an equal
    // key, exactly where appending it and a stable sort would put it, found
    // by a binary search. While loading, or while the list is not in
    // sortMode's order, it goes at the end (as appendRecord) and the next
    // sort places it. No duplicate check, no derivation.
    int insertRecord(int n, const CallRecord &record);
    // Moves row index, whose sort key may have changed (a new Stamp), to
    // where a stable sort of the list by sortMode would put it, announced as
    // one row moved, and returns its index now. A list out of order in other
    // rows as well is sorted whole. Does nothing while loading.
    int placeRecord(int n, int index);
    void removeRecord(int n, int index);
    void clearList(int n);

    // The display state of a row, which is never stored: one cell's
    // background, or anything of it through change (called once, then the
    // row is announced as changed).
    void setCellColour(int n, int index, CallRecord::Field f, BgrColour colour);
    void changeDisplay(int n, int index, const std::function<void(RowDisplay &)> &change);

    // Recomputes the Azimuth text from Latitude and Longitude, gives the
    // Nickname cell the nickname highlight when its rule holds (an existing
    // highlight is left alone) and looks up the thumbnail of the callsign.
    void refreshDerived(int n, int index);

    // Colours every cell of the row with the mark colour except cells with
    // the nickname highlight, when MapMark is "1" and the row has an Azimuth
    // text; otherwise clears MapMark. Used where a row is created from a
    // record that may carry a mark (loading, copying), so the colour, the
    // map and the field agree.
    void applyMapMark(int n, int index);

    // The operator's click on a row: toggles the map mark of every cell and
    // sets MapMark to "1" when the row ends up marked and has a latitude.
    // Rows without an Azimuth text cannot be marked.
    void toggleMapMark(int n, int index);

    // " " + name + "  (" + count + ")"; an empty name shows as
    // listWord + " " + n.
    QString selectorText(int n, QStringView listWord = u"List") const;

    // Replaces list n by its file: "Ø" in callsigns becomes "0", Azimuth is
    // recomputed, an empty Stamp becomes now, marks are restored, thumbnails
    // are looked up under the callsign as stored; then sortList with
    // sortMode. A line ends at CR LF, LF or a lone CR; lines that are empty
    // or hold only spaces and tabs are skipped, missing trailing fields are
    // empty, fields past the eleventh are dropped, a field longer than its
    // CallRecord::maxLength is cut there (so the next save writes it cut).
    // False, and the list kept, when the file is missing, cannot be read, or
    // is refused: not a regular file (a FIFO is never waited on), or larger
    // than kListFileMaxBytes; refusal (if given) then says why, and stays
    // empty for a missing file. The file is read in blocks of at most
    // kListBlockBytes that end at a line end (a line longer than a block is
    // read as far as the block holds it), so no allocation grows with the
    // file. A long file is read by a few helper threads, all finished before
    // this returns.
    bool loadList(int n, QString *refusal = nullptr);
    // What choosing list n shows: its file read again by loadList when the
    // file is not the one this program last read or wrote (another program
    // changed, replaced or wrote it), otherwise the records kept since,
    // sorted by sortMode as a load would, with their thumbnails looked up
    // again (rescanThumbnails). A missing file leaves the list as it is;
    // refusal as for loadList. True when the file was read.
    bool loadListIfChanged(int n, QString *refusal = nullptr);
    // Looks up the thumbnail file of every row of list n again, as a load
    // does (one listing of the folder), so a thumbnail written since shows
    // and one removed no longer does; announced once by
    // events().thumbnailsRescanned.
    void rescanThumbnails(int n);

    // A list of a million stations is about 135 MB; eight times that is no
    // operator's list.
    static constexpr qint64 kListFileMaxBytes = qint64(1) << 30;
    static constexpr qint64 kListBlockBytes = qint64(16) << 20;
    // Rewrites list n's file atomically. False when it cannot be written:
    // the old file stays whole, error (if given) says why. The plain write,
    // announcing nothing: the program's changes go through commit.
    bool saveList(int n, QString *error = nullptr);
    // The file of list n as this program last read or wrote it; nothing
    // before the first read or write, and after a failed read.
    std::optional<ListFileIdentity> fileSeen(int n) const;
    // Notes that list n's file as it is now holds the list: called after a
    // write that did not go through saveList.
    void noteFileWritten(int n);
    // Stable sort of list n by mode (0: Callsign ascending, 1: Stamp
    // descending), plain code-point order. Does nothing while loading. A
    // list known to be in that order costs nothing; one whose only row out
    // of place is the one last added or re-keyed costs one binary search and
    // one move (placeRecord).
    void sortList(int n, int mode);

    // The one way a changed list reaches its file: sortList with sortMode
    // (unless order is AsIs), then saveList. A failure is also announced by
    // events().saveFailed, so the window hears of every one whatever the
    // caller does with the result. A list whose file could not be written
    // stays unsaved: every later commit, of any list, writes it again until
    // it is written. One commit announces one failure at most: list n's, or
    // else the first unsaved list that still cannot be written.
    //
    // With writeInBackground, commit sorts as before but leaves the file to
    // the writer thread and returns ok with queued set. The writer gathers
    // the changes of a few moments (delay) into one write per list, the
    // newest records winning; a failed write keeps the list unsaved and is
    // announced by events().saveFailed on this thread when it happens, and
    // the next commit of any list hands the unsaved list over again.
    CommitResult commit(int n, CommitOrder order = CommitOrder::Sorted);

    // From now on commit writes in the background (see commit). For the
    // window's program: the events and the flushes run on the thread that
    // calls this, which must run an event loop. Calling it again changes
    // nothing.
    void writeInBackground(std::chrono::milliseconds delay = kWriteDelay);
    bool isWritingInBackground() const { return m_background != nullptr; }
    // Writes every change of list n (0: of every list) still on its way, and
    // returns once it is in the file or has failed (announced as by commit).
    // Whatever reads a list file first flushes it; loadList does so itself.
    // True when those lists are saved. Without background writing it only
    // says so.
    bool flushWrites(int n = 0);
    // True while a change of list n is on its way to the file.
    bool isWritePending(int n) const;
    // Sorts every list but the current one whose rows are not known to be
    // in sortMode's order, each on a worker thread of its own, from its rows
    // as they stand (shared, not copied). A sorted list is swapped in on this
    // thread through its event loop, announced as a sort, unless the list
    // changed meanwhile (then the next sortList sorts it); the rows it
    // replaces are freed on a worker too. sortList of a list still being
    // sorted waits for that list's sort alone. For the window's program after
    // start-up: this thread must run an event loop.
    void sortInBackground();
    // True while list n is being sorted on a worker.
    bool isSortingInBackground(int n) const;

    // flushWrites(0), then commit writes itself again: shutdown's writes are
    // done, and their failures known, before it returns.
    void stopWritingInBackground();
    // True while list n holds changes its file lacks (its last commit
    // failed): its records are newer than the file's. Announced by
    // events().unsavedChanged when it changes.
    bool isUnsaved(int n) const { return isListNumber(n) && m_unsaved[n - 1]; }

    QString listFilePath(int n) const;
    // The thumbnail file of a callsign, or nothing for a callsign that
    // cannot be a file name.
    std::optional<QString> thumbnailPath(QStringView callsign) const;

private:
    struct FileBlocks; // a list file's bytes as loadList reads them
    // Azimuth text and nickname highlight; touches only the row.
    void deriveText(CallRow &row) const;
    bool isRow(int n, int index) const;
    // applyMapMark without the announcement, for loading.
    static void markRow(CallRow &row);
    // The sort itself, announced or not (loading announces the whole list).
    // Returns the index the row at follow (if given) has after it.
    int sortRows(int n, int mode, bool announce, int follow = -1);

    // What is known of a list's order, so a change to one row never costs a
    // sort of all of them: every row but loose (if any) stands where a
    // stable sort by mode leaves it; mode -1 when nothing is known.
    struct Order {
        int mode = -1;
        int loose = -1;
    };
    // Every row of list n but skip (-1: every row) stands in mode's order.
    bool othersInOrder(int n, int mode, int skip) const;
    // Row index may now be out of place (added, or its key changed).
    void loosen(int n, int index);
    // placeRecord by mode.
    int placeRow(int n, int index, int mode);

    // The background writer's side on this thread.
    struct Background;
    // Hands the due lists to the writer; those still being written wait
    // for their write to end, unless all is set.
    void startDueWrites(bool all, int n = 0);
    // Notes whether list n holds changes its file lacks, announced when that
    // changes.
    void setUnsaved(int n, bool unsaved);
    // The writer's outcomes, on this thread: saved or unsaved, announced.
    void takeWriteOutcomes();
    void writeSoon(int n);

    // The background sorts' side on this thread.
    struct Sorting;
    // Takes list n's background sort once it has finished (waiting for it),
    // and swaps its rows in when the list has not changed since.
    void takeBackgroundSort(int n);

    // A new member must be moved by the move constructor too.
    std::array<CallList, kListCount> m_lists;
    std::array<bool, kListCount> m_unsaved{};
    std::array<std::optional<ListFileIdentity>, kListCount> m_fileSeen{};
    std::array<Order, kListCount> m_order{};
    std::array<CallsignFilter, kListCount> m_callsigns; // of each list's records
    int m_currentList = 1;
    int m_sortMode = 0;
    std::unique_ptr<ListEvents> m_events;
    std::unique_ptr<Background> m_background;
    std::unique_ptr<Sorting> m_sorting;
};

} // namespace tarvik
