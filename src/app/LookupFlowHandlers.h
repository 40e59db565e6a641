#pragma once

// The main window's side of a lookup: the Get and Update commands, the one
// outcome StationLookup gives per lookup, which is stored (a new record, or
// every copy of it after the Update command) and told, the station's
// picture and its thumbnail, and the picture viewer. The lookup rules
// themselves are LookupFlow's, shared with tarvik-cli. The handlers see the
// window only as a LookupView.

#include "lookup/LookupFlow.h"
#include "lookup/LookupSource.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <map>

namespace tarvik
{

struct AppState;
class LookupView;
class Prompter;
class PictureDownload;
class StationLookup;
struct LookupOutcome;

class LookupFlowHandlers : public QObject
{
    Q_OBJECT
public:
    // Everything must outlive the handlers. Pictures come from the picture
    // host of the lookup's hosts (qrzFiles). The handlers answer the
    // window's Get command, the source's login check, the thumbnail click,
    // "Show image", "Update" and the closing.
    LookupFlowHandlers(AppState &state, LookupView &view, Prompter &prompter,
                       StationLookup &stations, PictureDownload &pictures,
                       QObject *parent = nullptr);
    ~LookupFlowHandlers() override;

    // cmdGet, Enter in txtCall, F8, with the callsign box's text: the
    // callsign's row when the list holds it, otherwise its lookup.
    void lookUpTyped(const QString &typed);
    // Whether the operator is logged in at the source: the window's title
    // says so.
    void checkLogin(SourceIndex source);
    // The Update command on row of list n: the lookup of that callsign
    // updates every copy of it in all lists.
    void updateRecord(int n, int row);
    // The picture of row of list n in the viewer, or the corrupt-image
    // message; fromThumbnail also moves the pointer into the viewer.
    void showPicture(int n, int row, bool fromThumbnail);
    // The pictures an earlier failure kept, written again at the next
    // picture and at closing; each failure was told once already.
    void retryUnsavedPictures();

    // Lookups asked for and not answered yet.
    int pagesLoading() const { return static_cast<int>(m_pages.size()); }
    // Lookups not answered yet and pictures not arrived yet.
    bool busy() const { return !m_pages.isEmpty() || !m_picturesLoading.isEmpty(); }
    // The lookup path (the pages, the data services, the fallback); its
    // login provider and service choice are the wiring's to set.
    StationLookup &stations() const { return m_stations; }

private:
    // callsign as asked: upper case, cut to the record's bound.
    void lookUp(const QString &callsign);
    // Every lookup ends here, once: a station found is stored, and whatever
    // came of it is told.
    void finished(const QString &callsign, const LookupOutcome &outcome);
    void store(const QString &callsign, const LookupOutcome &outcome, bool update);
    void tell(const QString &callsign, const LookupOutcome &outcome, bool update);
    void storeUpdate(const QString &callsign, const LookedUpStation &station);
    void storeAdd(const QString &callsign, LookedUpStation &station);
    // The status line that tells a stored station's news: updated, from a
    // fallback, looked up as its home call; empty when there is none to tell.
    static QString storedText(const QString &callsign, const LookupOutcome &outcome, bool updated);
    void pictureArrived(const QString &callsign, const QByteArray &bytes);
    // Stores the picture and its thumbnail and shows the thumbnail in every
    // row of the station. A picture that cannot be written is kept in memory
    // and told (when tell is set) with the file and the reason.
    void storeStationPicture(const QString &callsign, const QByteArray &bytes, bool tell);
    void showNotice(const QString &text, bool beep);

    AppState &m_state;
    LookupView &m_view;
    Prompter &m_prompter;
    StationLookup &m_stations;
    PictureDownload &m_pictureDownload;
    QSet<QString> m_pages;
    QSet<QString> m_picturesLoading;
    // The callsign the Update command asked for: only its lookup updates.
    QString m_updateCallsign;
    // Pictures received whose file could not be written, by callsign; a few
    // at most, the newest kept.
    std::map<QString, QByteArray> m_unsavedPictures;
};

} // namespace tarvik
