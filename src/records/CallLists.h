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
// None of these notify a view: after a change the caller tells the list's
// CallListModel (reload() or rowChanged()).

#include "geo/DistanceAndAzimuth.h"
#include "records/CallList.h"

#include <QString>

#include <array>
#include <optional>

namespace tarvik
{

class CallLists
{
public:
    static constexpr int kListCount = 5;

    explicit CallLists(QString dataFolder = {});

    // List-level state, plain values owned by the program.
    std::array<QString, kListCount> listNames; // entry N-1 names list N
    int currentList = 1;                       // 1 to 5
    int sortMode = 0;                          // 0 callsign ascending, 1 Stamp descending
    bool loading = false;                      // while set, sortList does nothing
    OwnPosition ownPosition;                   // for the Azimuth texts
    QString dataFolder;                        // list files and Images/Thumbs live here

    static bool isListNumber(int n) { return n >= 1 && n <= kListCount; }

    CallList &list(int n);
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
    // Adds at the end with a plain row and returns its index (-1 for a bad
    // n); no duplicate check, no derivation, no sort: the caller does those.
    int appendRecord(int n, const CallRecord &record);
    void removeRecord(int n, int index);
    void clearList(int n);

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
    // sortMode. Blank lines are skipped, missing trailing fields are empty,
    // fields past the eleventh are dropped. False, and the list kept, when
    // the file is missing or cannot be read. A long file is read by a few
    // helper threads, all finished before this returns.
    bool loadList(int n);
    // Rewrites list n's file atomically. False when it cannot be written:
    // the old file stays whole, error (if given) says why.
    bool saveList(int n, QString *error = nullptr) const;
    // Stable sort of list n by mode (0: Callsign ascending, 1: Stamp
    // descending), plain code-point order. Does nothing while loading.
    void sortList(int n, int mode);

    QString listFilePath(int n) const;
    // The thumbnail file of a callsign, or nothing for a callsign that
    // cannot be a file name.
    std::optional<QString> thumbnailPath(QStringView callsign) const;

private:
    // Azimuth text and nickname highlight; touches only the row.
    void deriveText(CallRow &row) const;
    static void setThumbnail(CallRow &row, const QString &thumbnailFile);

    std::array<CallList, kListCount> m_lists;
};

} // namespace tarvik
