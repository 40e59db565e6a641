#pragma once

// The main window's behaviour without its widgets: start-up after the
// window showed and shutdown's writing, the lookup source, the default
// source, the language and the always-on-top choice, list and sort
// selection, the list commands of the record popup, map marks, the selector
// entries and the two flashes. It changes the AppState and tells its
// MainView what to show; the window only draws and forwards the operator's
// actions. The grids follow the lists by themselves (CallListModel); the
// selector entries follow the record counts, and every failed save of a list
// ends in its notice.

#include "app/Translations.h"
#include "app/mainwindow/Flashes.h"
#include "app/mainwindow/RecordPopup.h"
#include "app/widgets/Prompter.h"
#include "countries/PrefixLine.h"
#include "lookup/LookupSource.h"
#include "session/AppState.h"
#include "session/LanguageFile.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <array>
#include <optional>

namespace tarvik
{

class Session;

// What the controller asks of the window. List numbers are 1 to 5.
class MainView
{
public:
    virtual ~MainView() = default;
    // Only list n's grid is visible.
    virtual void showList(int n) = 0;
    virtual void setSelectorEntry(int n, const QString &text) = 0;
    // List n holds changes its file lacks: its entry says so until a save
    // gets them there.
    virtual void setSelectorUnsaved(int n, bool unsaved) = 0;
    virtual void scrollToFirstRecord(int n) = 0;
    virtual void setCurrentCell(int n, int row, int column) = 0;
    virtual void setStatus(const StatusLook &look) = 0;
    virtual void setCallsignText(const QString &text) = 0;
    virtual void focusCallsign() = 0;
    // A map mark changed: the map window, when open, draws the marks again.
    virtual void mapMarksChanged() = 0;
    // The country line under the callsign box; an empty line hides it.
    virtual void setCountryLine(const PrefixLine &line) = 0;
    // The list selector shows list n's entry.
    virtual void selectListEntry(int n) = 0;
    // The source in use is ticked in the Database menu, the default one in
    // the Default database menu, the language in the Language menu.
    virtual void tickSource(int source) = 0;
    virtual void tickDefaultSource(int source) = 0;
    virtual void tickLanguage(int index) = 0;
    // The Database menu's title: the source's name and, once its home page
    // was read, whether the operator is logged in there.
    virtual void setDatabaseTitle(const QString &title, std::optional<bool> loggedIn) = 0;
    // A language was loaded: the captions its file gave, in file order, and
    // (complete: the whole file was read) the program's own captions in it.
    virtual void showLanguage(const QList<LanguageCaption> &captions, bool complete) = 0;
    // The window stays above the others, or no longer does.
    virtual void setAlwaysOnTop(bool on) = 0;
};

class MainController : public QObject
{
    Q_OBJECT
public:
    // The session's start and shutdown, its lock and the language files are
    // the session's; state, session and prompter must outlive the controller.
    MainController(AppState &state, Session &session, Prompter &prompter,
                   QObject *parent = nullptr);

    void setView(MainView *view) { m_view = view; }
    void setDialogParent(QWidget *parent) { m_dialogParent = parent; }

    AppState &state() { return m_state; }
    CallLists &lists() { return m_state.lists; }
    int currentList() const { return m_state.lists.currentList(); }

    // False, once the refusal was shown, when the session did not start
    // (another instance runs, the data folder cannot be written): the
    // window must not be used then.
    bool admitStart();
    // Start-up once the window shows: the source ticked and named, the
    // language loaded, the source's home page asked for, the session's start
    // finished, the selector entries, the current list, and what could not
    // be read at start named on the status line.
    void start();
    // Shutdown's writing, once the windows closed: shownList (the list whose
    // grid was shown) stays the current list, the session writes the files,
    // what could not be saved is told, and the lock goes.
    void shutdown(int shownList);

    // The Database menu: the source asked from now on; its home page is
    // read for the login state.
    void chooseSource(int index);
    // Setup > Default database: the source of the next starts, and of now.
    void chooseDefaultSource(int index);
    // Setup > Language.
    void chooseLanguage(int index);
    // Setup > Always on top.
    void toggleAlwaysOnTop();
    // Setup > Distances in kilometres.
    void chooseKilometres(bool on);
    // Setup > Help and About.
    void showHelp();
    void showAbout();
    // The current source's login check answered (its home page, or its data
    // service's log-in): the Database menu title tells the login state where
    // the source has logins.
    void loginChecked(bool loggedIn);

    // The list selector: " " + name + "  (" + count + ")". An empty name
    // stays empty here; start-up names the unnamed lists before the first
    // fill.
    QString selectorText(int n) const;
    // The entry as the selector shows it now (the list-names dialog writes
    // its entries without the leading space). A change of a list's record
    // count rebuilds its entry; the commands that rebuild an entry whatever
    // the count (giving a renamed entry its leading space back) call
    // rebuildSelectorEntry.
    const QString &selectorEntry(int n) const { return m_selector[n - 1]; }
    void rebuildSelectorEntry(int n);
    void rebuildSelectorEntries();
    // The list-names dialog's form: name + "  (" + count + ")", the name
    // stored and shown in its nearest Windows-1252 spelling.
    void setListNameEntry(int n, const QString &typed);

    // Entry index (0-based) of the list selector picked; nothing while
    // Loading. Shows the list and reads it again from its file.
    void listSelected(int index);
    // Option button m picked; nothing while Loading.
    void sortSelected(int mode);

    // The record popup for row of the current list.
    RecordPopupEntries popupEntries(int row) const;

    // The popup commands on row of the current list. entryCaption is the
    // caption of the submenu entry that was clicked.
    void addToList(int row, int targetList, const QString &entryCaption);
    void addAllToList(int targetList);
    void deleteRecord(int row);
    void clearList();
    void setNickname(int row);

    // A left click on row of the current list.
    void toggleMapMark(int row);

    // The already-in-list flash on row of the current list: the callsign
    // cell becomes current and the callsign box is emptied.
    void startAlreadyInListFlash(int row);
    // The new-record flash on row of the current list.
    void startNewRecordFlash(int row);
    // StatusNotice: the red status line in place of the list selector and
    // sort options, hidden again by Timer3 after 3000 ms. A second notice
    // replaces the caption and starts the 3000 ms afresh.
    void showStatusNotice(const QString &text);
    // Several notices one after the other, each for the notice's 3000 ms.
    void showStatusNotices(const QStringList &texts);
    // The status line in the neutral style (black on white): news that is no
    // failure, such as where a station came from. It goes with Timer3 too.
    void showStatusInfo(const QString &text);
    // A hint, not a failure: the same line in a quiet colour, hidden again
    // after ms (long enough to read a way through the menus). Notices still
    // showing are read first; a notice replaces a hint at once.
    void showStatusHint(const QString &text, int ms = kHintMs);
    static constexpr int kHintMs = 10000;
    // The callsign box now holds text: its country line, from the country
    // file alone (no lookup). Without the file the line stays empty and the
    // first callsign tells why, once a start.
    void callsignChanged(const QString &text);
    // The own position or the unit changed: the line is made again.
    void refreshCountryLine();
    // The one place a failed save of list n is shown: the status notice
    // with the list's name and the reason.
    void showSaveFailure(int n, const QString &reason);
    QTimer &statusTimer() { return m_statusTimer; }
    QTimer &hintTimer() { return m_hintTimer; }
    QTimer &alreadyInListTimer() { return m_alreadyInListTimer; }
    QTimer &newRecordTimer() { return m_newRecordTimer; }
    const AlreadyInListFlash &alreadyInListFlash() const { return m_alreadyInListFlash; }
    const NewRecordFlash &newRecordFlash() const { return m_newRecordFlash; }

Q_SIGNALS:
    // The home page of this web source, at start-up and when a source is
    // chosen.
    void siteRequested(tarvik::SourceIndex source);
    // A language was loaded: the map window's own-station label.
    void languageLoaded(const QString &meText);

private:
    // The session loads the language of languageIndex; the window shows its
    // captions, and the message, if any, is shown.
    void loadLanguage();
    // Asks for the home page of the source in use, where it has one.
    void findSource();
    void alreadyInListTick();
    void newRecordTick();
    void countMayHaveChanged(int n);

    AppState &m_state;
    Session &m_session;
    Prompter &m_prompter;
    MainView *m_view = nullptr;
    Translations m_translations;
    QWidget *m_dialogParent = nullptr;
    QString m_callsignText;
    bool m_countryFileTold = false;
    std::array<QString, kListCount> m_selector;
    std::array<int, kListCount> m_selectorCount{}; // the count each entry shows
    AlreadyInListFlash m_alreadyInListFlash;
    NewRecordFlash m_newRecordFlash;
    QTimer m_alreadyInListTimer;
    QTimer m_newRecordTimer;
    QTimer m_statusTimer;
    QTimer m_hintTimer;
    // Until then notices hold the status line (a hint waits for them).
    QDeadlineTimer m_noticesUntil{0};
};

} // namespace tarvik
