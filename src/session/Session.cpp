#include "Session.h"

#include "prefs/SettingsFile.h"
#include "session/FolderTree.h"
#include "session/SeedData.h"
#include "session/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvik
{

Session::Session(AppState &state) : m_state(state) {}

Session::~Session() = default;

bool Session::start()
{
    // Every step absorbs its own failures: a missing folder or an unreadable
    // file leaves its values at their defaults and start-up goes on.
    m_state.lists.loading = true;

    ensureDataFolder(m_state.dataFolder);
    m_instance = std::make_unique<SingleInstance>(m_state.dataFolder);
    if (!m_instance->acquire()) {
        // A lock that cannot even be made is no other instance: the operator
        // must hear which folder, or which file in it, is at fault.
        switch (m_instance->failure()) {
        case SingleInstance::Failure::NotALockFile:
            m_refusal = QStringLiteral("Tarvik cannot start: %1. Remove it and start Tarvik "
                                       "again.")
                            .arg(m_instance->failureReason());
            break;
        case SingleInstance::Failure::HeldByAnother:
            m_refusal = QStringLiteral("Another instance of Tarvik is running");
            break;
        default:
            m_refusal =
                QStringLiteral("Tarvik cannot write its data folder %1: %2")
                    .arg(QDir::toNativeSeparators(m_state.dataFolder), m_instance->failureReason());
            break;
        }
        m_instance.reset();
        return false;
    }
    m_running = true;

    copySeedData(m_state.seedFolder, m_state.dataFolder);
    createPictureFolders(m_state.dataFolder);
    m_state.maps = MapCatalogue::fromFolder(m_state.dataFolder + QStringLiteral("/Maps"));
    readSettings();
    // Lookups ask the default source until the operator chooses another.
    m_state.lookup.currentSource = m_state.settings.defaultSource;
    m_state.maps.restoreCurrentOffsets();
    m_state.countries = loadCountryFile();
    return true;
}

void Session::readSettings()
{
    CallLists &lists = m_state.lists;
    const QString settingsPath = settingsFilePath(m_state.dataFolder);
    QString refusal;
    m_state.settings = readSettingsFile(settingsPath, std::move(m_state.maps.rows), &refusal);
    noteUnread(settingsPath, refusal);
    applySettingsToLists(m_state.settings, lists);
    applySettingsToMaps(m_state.settings, m_state.maps);

    for (int n = 1; n <= kListCount; ++n) {
        const QString path = lists.listFilePath(n);
        if (!lists.loadList(n, &refusal)) {
            m_unreadAtStart[n - 1] = ListFileIdentity::of(path);
            noteUnread(path, refusal);
        }
    }
}

void Session::noteUnread(const QString &path, const QString &refusal)
{
    if (!refusal.isEmpty())
        m_state.unreadAtStart << QFileInfo(path).fileName() + QStringLiteral(": ") + refusal;
}

LanguageLoadResult Session::loadLanguage()
{
    return loadLanguageTexts(m_state.dataFolder, m_state.settings.languageIndex, m_state.texts);
}

void Session::finishStart()
{
    CallLists &lists = m_state.lists;
    lists.loading = false;
    for (int n = 1; n <= kListCount; ++n) {
        if (lists.listNames[n - 1].isEmpty())
            lists.listNames[n - 1] = m_state.texts.listWord + u' ' + QString::number(n);
    }
}

QStringList Session::shutdown()
{
    if (!m_running || m_shutDown)
        return {};
    m_shutDown = true;
    CallLists &lists = m_state.lists;
    // What the background writer still holds goes first; the writes below
    // are the program's own, so their failures are known before it ends.
    lists.stopWritingInBackground();
    Settings &settings = m_state.settings;

    collectListSettings(lists, settings);
    collectMapSettings(m_state.maps, settings);
    QStringList failures;
    const QString settingsPath = settingsFilePath(m_state.dataFolder);
    if (QString error; !writeSettingsFile(settingsPath, settings, &error))
        failures << QFileInfo(settingsPath).fileName() + QStringLiteral(": ") + error;

    // Marks do not outlive the session.
    for (int n = 1; n <= kListCount; ++n) {
        for (int i = 0; i < lists.recordCount(n); ++i) {
            if (!lists.getRecord(n, i).field(CallRecord::Field::MapMark).isEmpty())
                lists.setField(n, i, CallRecord::Field::MapMark, QString());
        }
        // A file this program could not read holds records it never saw:
        // writing the list would replace them by an empty list. Once a
        // command has saved the list the file is the program's own again.
        const std::optional<ListFileIdentity> &unread = m_unreadAtStart[n - 1];
        if (unread && !lists.isUnsaved(n) && ListFileIdentity::of(lists.listFilePath(n)) == unread)
            continue;
        if (const CommitResult r = lists.commit(n, CommitOrder::AsIs); !r.ok)
            failures << QFileInfo(lists.listFilePath(n)).fileName() + QStringLiteral(": ") +
                            r.error;
    }

    const QDir data(m_state.dataFolder);
    if (data.exists(QStringLiteral("Tarvik.ini"))) {
        if (data.exists(QStringLiteral("TarvikOld.ini")))
            QFile::remove(data.filePath(QStringLiteral("TarvikOld.ini")));
        QFile::rename(data.filePath(QStringLiteral("Tarvik.ini")),
                      data.filePath(QStringLiteral("TarvikOld.ini")));
    }

    removeFolderTree(m_state.programFolder + QStringLiteral("/Maps"), m_state.programFolder);
    m_running = false;
    return failures;
}

void Session::releaseLock()
{
    m_instance.reset();
}

} // namespace tarvik
