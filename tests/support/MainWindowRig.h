#pragma once

// A main window on a data folder of its own, with a prompter that records
// what the window would have asked, for the window tests.

#include "app/mainwindow/MainWindow.h"
#include "platform/TextCodec.h"
#include "prefs/SettingsStore.h"
#include "session/AppState.h"
#include "session/LanguageTexts.h"
#include "session/Session.h"
#include "support/RecordingPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace tarvik::test
{

// The shipped data of the source tree.
inline QString sourceDataFolder()
{
    return qEnvironmentVariable("TARVIK_SOURCE_DIR") + QStringLiteral("/data");
}

// The 57 lines of a language file: the English texts, with some lines
// replaced (line number -> whole line).
inline QStringList
languageFileLines(const std::map<int, QString> &replaced = {},
                  const QString &versionLine = QStringLiteral("Test Tarvik  3.12"))
{
    QStringList lines{versionLine};
    for (const LanguageLine &l : languageLines())
        lines.append(QString::fromLatin1(l.key) + u'=' + QString::fromUtf8(l.english));
    for (const auto &[line, text] : replaced)
        lines[line - 1] = text;
    return lines;
}

inline void writeLines(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(writeTextLines(path, lines));
}

inline QStringList readLines(const QString &path)
{
    return readTextLines(path).value_or(QStringList{QStringLiteral("<unreadable>")});
}

// One list file line from its eleven fields.
inline QString recordLine(const QString &call, const QString &nick, const QString &full,
                          const QString &lat, const QString &lon,
                          const QString &stamp = QStringLiteral("20240101120000"),
                          const QString &mark = QString())
{
    return QStringList{call,
                       nick,
                       QString(),
                       full,
                       QStringLiteral("1 Main St"),
                       QStringLiteral("Newington, CT"),
                       QStringLiteral("USA"),
                       lat,
                       lon,
                       stamp,
                       mark}
        .join(u'*');
}

class Rig
{
public:
    Rig()
    {
        QDir().mkpath(programFolder());
        // The seed holds the shipped language files and one map.
        for (const QString &sub : {QStringLiteral("Languages"), QStringLiteral("Maps")})
            QDir().mkpath(seedFolder() + u'/' + sub);
        const QDir languages(sourceDataFolder() + QStringLiteral("/Languages"));
        for (const QString &f : languages.entryList(QDir::Files))
            QFile::copy(languages.filePath(f), seedFolder() + QStringLiteral("/Languages/") + f);
        QFile map(seedFolder() + QStringLiteral("/Maps/Test Map.bmp"));
        if (map.open(QIODevice::WriteOnly))
            map.write("BM");
    }
    ~Rig()
    {
        if (window && !window->isShutDown())
            window->shutdown();
    }

    QString root() const { return m_root.path(); }
    QString dataFolder() const { return root() + QStringLiteral("/data"); }
    QString programFolder() const { return root() + QStringLiteral("/bin"); }
    QString seedFolder() const { return root() + QStringLiteral("/seed"); }
    QString dataFile(const QString &name) const { return dataFolder() + u'/' + name; }
    QString listFile(int n) const { return dataFile(QStringLiteral("List%1.dat").arg(n)); }

    void writeList(int n, const QStringList &lines) { writeLines(listFile(n), lines); }
    // Copies the shipped English file into the data folder (as a first
    // start would).
    void seedData()
    {
        const QDir languages(seedFolder() + QStringLiteral("/Languages"));
        QDir().mkpath(dataFile(QStringLiteral("Languages")));
        for (const QString &f : languages.entryList(QDir::Files))
            QFile::copy(languages.filePath(f), dataFile(QStringLiteral("Languages/") + f));
    }

    bool start()
    {
        create();
        return startCreated();
    }
    // The state and the window without start-up, for parts that listen to
    // the window before it starts (start-up asks for the source's home page).
    void create()
    {
        state = std::make_unique<AppState>(dataFolder(), programFolder(), seedFolder());
        session = std::make_unique<Session>(*state);
        window =
            std::make_unique<MainWindow>(*state, *session, promptWith ? *promptWith : prompter);
    }
    // As the program starts: the session first, then the window.
    bool startCreated()
    {
        session->start();
        const bool ok = window->start();
        if (ok && !QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        return ok;
    }
    void close()
    {
        window->close();
        window.reset();
        session.reset();
        state.reset();
    }

    template <typename T> T *find(const QString &name) const
    {
        return window->findChild<T *>(name);
    }

    RecordingPrompter prompter;
    // Set before create(): the window asks this one instead (the real boxes).
    Prompter *promptWith = nullptr;
    std::unique_ptr<AppState> state;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> window;

private:
    QTemporaryDir m_root;
};

} // namespace tarvik::test
