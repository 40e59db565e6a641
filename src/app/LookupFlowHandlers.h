#pragma once

// The main window's side of a lookup: the Get command and StartLookup, the
// one outcome StationLookup gives per lookup, storing the station (a new record, or every copy
// of it after the Update command), the station's picture and its thumbnail,
// and the picture viewer. The lookup rules themselves are LookupFlow's,
// shared with tarvik-cli.

#include "lookup/LookupFlow.h"
#include "lookup/LookupSource.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <map>

namespace tarvik
{

struct AppState;
class MainWindow;
class PictureViewer;
class Prompter;
class StationLookup;
struct LookupOutcome;
class ucDnLoad;
class ucLookUp;

class LookupFlowHandlers : public QObject
{
    Q_OBJECT
public:
    // Everything must outlive the handlers. The picture host is the lookup
    // control's (its hosts' qrzFiles). The handlers answer the window's Get
    // command, FindSource, the thumbnail click, "Show image" and "Update".
    LookupFlowHandlers(AppState &state, MainWindow &window, Prompter &prompter, ucLookUp &lookUp,
                       ucDnLoad &dnLoad, QObject *parent = nullptr);
    ~LookupFlowHandlers() override;

    // cmdGet, Enter in txtCall, F8, with the callsign box's text.
    void Get(const QString &typed);
    // The lookup control fetches the home page of this source.
    void FindSource(SourceIndex source);
    // Asks the lookup control for the page of the current source.
    void StartLookup(const QString &callsign);
    // The Update command on row of list n: the next page of that callsign
    // updates every copy of it in all lists.
    void Update(int n, int row);
    // The picture of row of list n in the viewer, or the corrupt-image
    // message; fromThumbnail also moves the pointer into the viewer.
    void showPicture(int n, int row, bool fromThumbnail);

    // Callsign pages asked for and not answered yet.
    int pagesLoading() const { return static_cast<int>(m_pages.size()); }
    // The lookup path (the page control, the data services, the fallback);
    // its login provider and service choice are the wiring's to set.
    StationLookup &stations() const { return *m_stations; }
    // The viewer while it is open.
    PictureViewer *viewer() const;

private:
    void GotSite(const QString &id, bool loggedIn);
    void lookupEnded(const QString &callsign, const LookupOutcome &outcome);
    // A lookup that the data service ended with an error of its own.
    void serviceFailed(const QString &callsign, const QString &reason, bool beep);
    // One of these ends every callsign page asked for.
    void GotPage(const QString &callsign, const LookedUpStation &station, bool loggedIn);
    void CallNotFound(const QString &callsign);
    void LoginRequired(const QString &callsign);
    // The reason shows in the status notice.
    void PageNotFound(const QString &callsign, const QString &reason);
    // A page that arrived: the lookup values are the station's.
    void pageRead(const QString &callsign, const LookedUpStation &station);
    void FileReady(const QString &id, const QByteArray &bytes);
    // Stores the picture and its thumbnail and shows the thumbnail in every
    // row of the station. A picture that cannot be written is kept in memory
    // and told (when tell is set) with the file and the reason.
    void storeStationPicture(const QString &id, const QByteArray &bytes, bool tell);
    // The pictures an earlier failure kept, written again at the next
    // picture and at closing; each failure was told once already.
    void retryUnsavedPictures();
    void StoreLookedUpStation(LookedUpStation &station);
    void storeUpdate(LookedUpStation &station);
    void storeAdd(LookedUpStation &station);
    // The status line that tells a stored station's news: updated, from a
    // fallback, looked up as its home call.
    QString storedText(const QString &callsign, bool updated) const;
    void pageEnded(const QString &callsign);
    void updateEnded(const QString &callsign);
    void showNotice(const QString &text, bool beep);

    AppState &m_state;
    MainWindow &m_window;
    Prompter &m_prompter;
    ucLookUp &m_lookUp;
    ucDnLoad &m_dnLoad;
    StationLookup *m_stations = nullptr;
    // Where the station being stored came from, when not from the chosen
    // source's page; empty otherwise.
    QString m_origin;
    // The callsign the answer was for when not the one looked up (a
    // compound call's home call); empty otherwise.
    QString m_askedAs;
    QSet<QString> m_pages;
    // The callsign the Update command asked for: only its page updates.
    QString m_updateCallsign;
    QPointer<PictureViewer> m_viewer;
    // Pictures received whose file could not be written, by callsign; a few
    // at most, the newest kept.
    std::map<QString, QByteArray> m_unsavedPictures;
};

} // namespace tarvik
