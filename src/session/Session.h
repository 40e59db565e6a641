#pragma once

// The program's life outside its windows: what start-up reads and creates
// before the main window shows, the language loads, and what shutdown writes.
// The windows draw and forward; what the operator must be told comes back as
// a result for them to show.
//
// In main: session.start(), then the main window's start (its controller
// shows the refusal when start() failed, or goes on with loadLanguage() and
// finishStart()), and the window's shutdown ends with session.shutdown().

#include "session/AppState.h"
#include "session/LanguageFile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace tarvik
{

class SingleInstance;

class Session
{
public:
    // state must outlive the session.
    explicit Session(AppState &state);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Sets Loading, creates the data folder, takes the single-instance lock,
    // copies the seed data, creates the picture folders, builds the map
    // catalogue, reads the settings file (the map offsets of the current map
    // included), starts the lookups at the default source and loads every
    // list whose file exists, without sorting.
    // A file that is there but is refused (not a regular file, or too large
    // for its kind) is not read and is named in state.unreadAtStart.
    // False when another instance of the program runs, or when the data
    // folder cannot be written (the lock file cannot be made in it): nothing
    // was written then, refusalText() is what the operator is told, and
    // shutdown() writes nothing.
    bool start();
    bool isRunning() const { return m_running; }
    QString refusalText() const { return m_refusal; }

    // LoadLanguage of settings.languageIndex: the texts go into the state's
    // texts, the window captions come back in the result for the window to
    // set, with the message to show when the file could not be used.
    LanguageLoadResult loadLanguage();

    // The end of start-up, after the window has shown: Loading cleared, and
    // every list without a name named by the language's word for "List"
    // and its number.
    void finishStart();

    // Writes the settings file (list-level state and map catalogue as they
    // are now) and all five list files with the map marks cleared, retires
    // "Tarvik.ini" to "TarvikOld.ini" and removes the obsolete "Maps" folder
    // beside the program. The lock stays held until releaseLock (or the
    // session's end), so no second instance starts while the operator
    // still reads what could not be saved. Runs once, and only after a
    // start that got the lock. A list file that could not be read at start
    // and has not changed since is left as it is: the program never saw its
    // records and would write an empty list over them; a list whose last
    // save failed holds changes and is always written. Returns one line per
    // file that could not be written ("List1.dat: disk full"), for the
    // operator to hear of before the program ends; those files on disk stay
    // as they were.
    QStringList shutdown();
    bool isShutDown() const { return m_shutDown; }
    // Gives up the single-instance lock: after shutdown, once its failures
    // have been told.
    void releaseLock();

private:
    void readSettings();
    void noteUnread(const QString &path, const QString &refusal);

    AppState &m_state;
    std::unique_ptr<SingleInstance> m_instance;
    // The list files that could not be read at start, as they were then.
    std::array<std::optional<ListFileIdentity>, kListCount> m_unreadAtStart{};
    QString m_refusal;
    bool m_running = false;
    bool m_shutDown = false;
};

} // namespace tarvik
