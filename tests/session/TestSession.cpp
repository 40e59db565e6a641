// Start-up and shutdown without a window: the data folder filled from the
// seed, the single-instance lock, the settings file and the lists through a
// start and a shutdown, the list file that could not be read, the language,
// and what shutdown retires.

#include "platform/TextCodec.h"
#include "prefs/SettingsFile.h"
#include "session/AppState.h"
#include "session/FolderTree.h"
#include "session/Session.h"
#include "session/SingleInstance.h"
#include "support/OrdinaryUser.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTemporaryDir>

#include <map>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tarvik;
using namespace tarvik::test;
using Field = CallRecord::Field;

namespace
{

// One list file line from its eleven fields.
QString recordLine(const QString &call, const QString &lat, const QString &lon,
                   const QString &mark = QString())
{
    // Ten separators join the eleven fields, so a line with the default empty mark ends in '*'.
    // The third field is left empty; the round-trip test relies on that when it clears only the
    // azimuth of a written line before comparing.
    return QStringList{call,
                       QStringLiteral("Nick"),
                       QString(),
                       QStringLiteral("Full Name"),
                       QStringLiteral("1 Main St"),
                       QStringLiteral("Town"),
                       QStringLiteral("USA"),
                       lat,
                       lon,
                       QStringLiteral("20240101120000"),
                       mark}
        .join(u'*');
}

// The 57 lines of a language file: the English texts, some lines replaced.
QStringList languageFileLines(const std::map<int, QString> &replaced = {})
{
    QStringList lines{QStringLiteral("Test Tarvik  3.12")};
    for (const LanguageLine &l : languageLines())
        lines.append(QString::fromLatin1(l.key) + u'=' + QString::fromUtf8(l.english));
    // Keys are line numbers counted from 1: {19, "ButtonLookUp=Fetch"} replaces the text at index
    // 18. A key must lie between 1 and the number of lines, since the index is not checked here.
    for (const auto &[line, text] : replaced)
        lines[line - 1] = text;
    return lines;
}

// A file that cannot be read gives one placeholder line, so a comparison fails with readable text.
// That result also has size 1, which is why a check for one line is followed by a check of its
// content.
QStringList readLines(const QString &path)
{
    return readTextLines(path).value_or(QStringList{QStringLiteral("<unreadable>")});
}

// The placeholder keeps a missing file apart from an empty one: comparing the result with
// QByteArray() passes only when the file exists and holds no bytes.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A data folder, a program folder and a seed folder with two maps, a file
// that is not a map and the English language file.
class Folders
{
public:
    // Creates the program and seed folders but not the data folder, so a test can begin as a first
    // start. Tests that need earlier data make that folder themselves, often through write().
    Folders()
    {
        QDir().mkpath(program());
        QDir().mkpath(seed() + QStringLiteral("/Maps"));
        // All three files hold the same two bytes, so the content gives no way to tell a map from
        // notes.txt; only the name differs. World Map is made first so that a catalogue in name
        // order differs from the order of creation.
        for (const char *name : {"World Map.bmp", "Europe Map.bmp", "notes.txt"}) {
            QFile f(seed() + QStringLiteral("/Maps/") + QLatin1String(name));
            if (f.open(QIODevice::WriteOnly))
                f.write("BM");
        }
        QDir().mkpath(seed() + QStringLiteral("/Languages"));
        writeTextLines(seed() + QStringLiteral("/Languages/Tarvik_English.Language"),
                       languageFileLines());
        // A translation of the program's captions, read where it is shipped.
        QFile qm(seed() + QStringLiteral("/Languages/tarvik_de.qm"));
        // The content is no real translation; the tests only ask whether the file was copied.
        if (qm.open(QIODevice::WriteOnly))
            qm.write("qm");
    }

    QString root() const { return m_root.path(); }
    QString data() const { return root() + QStringLiteral("/data"); }
    QString program() const { return root() + QStringLiteral("/bin"); }
    QString seed() const { return root() + QStringLiteral("/seed"); }
    QString dataFile(const QString &name) const { return data() + u'/' + name; }
    // Lists are numbered from 1, so listFile(1) ends in List1.dat, while the arrays of list names
    // count from 0.
    QString listFile(int n) const { return dataFile(QStringLiteral("List%1.dat").arg(n)); }

    // Makes the parent folders first, so a test can name a deep path directly. A failing QVERIFY
    // here returns from this helper only: the test is marked as failed, but its next lines still
    // run.
    void write(const QString &path, const QStringList &lines) const
    {
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY(writeTextLines(path, lines));
    }

    // Every entry under the root with its size and modification time.
    QStringList listing() const
    {
        // Size and time together show a file that was rewritten with the same text. Contents are
        // not read, so this also works for files without read permission.
        QStringList entries;
        QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info = it.nextFileInfo();
            entries.append(info.filePath() + u' ' + QString::number(info.size()) + u' ' +
                           info.lastModified().toString(Qt::ISODateWithMs));
        }
        // QDirIterator promises no order, so two listings can be compared only after sorting.
        entries.sort();
        return entries;
    }

private:
    // The folder and its content are deleted with this object. A Run over it must therefore be
    // declared later, so that it is destroyed first.
    QTemporaryDir m_root;
};

// One run of the program without its window.
struct Run {
    // The session is built from the state, so the state must stay declared before it: members are
    // constructed in order of declaration and destroyed in reverse.
    explicit Run(const Folders &f) : state(f.data(), f.program(), f.seed()), session(state) {}
    AppState state;
    Session session;
};

// A settings value in every line that differs from its default.
Settings storedSettings()
{
    Settings s;
    s.ownLatitude = 52.37;
    s.ownLongitude = 4.89;
    s.sortMode = 1;
    s.spareFlag = 1;
    s.alwaysOnTop = 1;
    s.ownCallsign = QStringLiteral("PA3XYZ");
    s.defaultSource = 3;
    s.languageIndex = 2;
    // Two names are empty on purpose. They load as empty, and the round-trip test expects them to
    // come back from shutdown as "List 3" and "List 5".
    s.listNames = {QStringLiteral("Friends at home"), QStringLiteral("DX"), QString(),
                   QStringLiteral("Club net"), QString()};
    // The current list counts from 1 and the current map from 0, so these two lines select "Club
    // net" and "World Map.bmp".
    s.currentList = 4;
    s.currentMap = 1;
    // The offsets differ in every place, so a swapped row or a swapped axis shows up in a
    // comparison.
    s.maps = {{QStringLiteral("Europe Map.bmp"), QStringLiteral("-40"), QStringLiteral("-30")},
              {QStringLiteral("World Map.bmp"), QStringLiteral("-1"), QStringLiteral("-2")}};
    return s;
}

} // namespace

// Every test builds its own Folders, so no files pass from one to the next. A slot ending in _data
// supplies the rows for the slot of the same name. The usual order of calls is start(),
// finishStart(), shutdown() and, where the lock matters afterwards, releaseLock().
class TestSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartCopiesSeedAndCreatesFolders()
    {
        Folders f;
        // The absence of the data folder is what makes this a first start.
        QVERIFY(!QFileInfo::exists(f.data()));
        Run run(f);
        QVERIFY(run.session.start());
        QVERIFY(run.session.isRunning());
        for (const char *name : {"Maps/World Map.bmp", "Maps/Europe Map.bmp", "Maps/notes.txt",
                                 "Languages/Tarvik_English.Language"})
            QVERIFY2(QFileInfo::exists(f.dataFile(QLatin1String(name))), name);
        // Translations stay in the shipped folder, so an update reaches the
        // operator; only the editable language files are the operator's.
        QVERIFY(!QFileInfo::exists(f.dataFile("Languages/tarvik_de.qm")));
        QVERIFY(QFileInfo(f.dataFile("Images")).isDir());
        QVERIFY(QFileInfo(f.dataFile("Images/Thumbs")).isDir());
        // Nothing of the operator's is written before shutdown.
        QVERIFY(!QFileInfo::exists(settingsFilePath(f.data())));
        for (int n = 1; n <= 5; ++n)
            QVERIFY(!QFileInfo::exists(f.listFile(n)));

        // The catalogue is the folder's maps by name; the settings are the
        // defaults.
        const QList<MapRow> rows{{"Europe Map.bmp", {}, {}}, {"World Map.bmp", {}, {}}};
        // The catalogue leaves out notes.txt although it was copied along with the maps.
        QCOMPARE(run.state.maps.rows, rows);
        QCOMPARE(run.state.maps.currentMap, qint16(0));
        Settings defaults;
        defaults.maps = rows;
        QCOMPARE(run.state.settings, defaults);
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(run.state.lists.recordCount(n), 0);
        QCOMPARE(run.state.lists.currentList(), 1);
        QCOMPARE(run.state.lists.sortMode(), 0);
        QVERIFY(run.state.lists.loading);

        // The loading flag stays set from start() until here. By the end of this call the lists
        // without a name have their numbered default ones.
        run.session.finishStart();
        QVERIFY(!run.state.lists.loading);
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(run.state.lists.listNames[n - 1], QStringLiteral("List %1").arg(n));

        run.session.shutdown();
        QVERIFY(run.session.isShutDown());
        const QStringList cfg = readLines(settingsFilePath(f.data()));
        // The settings file has 21 fixed lines followed by one line per map. The five list names
        // are at indexes 13 to 17. A map line is name, x and y joined by '*', so a map without
        // offsets ends in two separators.
        QCOMPARE(cfg.size(), 21 + 2);
        QCOMPARE(cfg.mid(13, 5), (QStringList{"List 1", "List 2", "List 3", "List 4", "List 5"}));
        QCOMPARE(cfg.mid(21), (QStringList{"Europe Map.bmp**", "World Map.bmp**"}));
        // Shutdown writes a file for an empty list too, with no bytes in it.
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(bytesOf(f.listFile(n)), QByteArray());
        // The lock is held until given up, then the next start gets it.
        SingleInstance early(f.data());
        // The refusal comes from a second lock object in the same process, so the lock works
        // between objects and not just between programs. It also shows that shutdown() alone does
        // not give the lock up.
        QVERIFY(!early.acquire());
        QVERIFY(early.heldByAnother());
        run.session.releaseLock();
        SingleInstance next(f.data());
        QVERIFY(next.acquire());
    }

    void secondInstanceIsRefusedAndWritesNothing()
    {
        // The folders hold what a full run would touch at shutdown: a list, the retired ini file
        // and the obsolete maps folder. A refused run that went on regardless would change the
        // listing.
        Folders f;
        f.write(f.listFile(1), {recordLine("W1AW", "41.7", "-72.7")});
        f.write(f.dataFile("Tarvik.ini"), {"retired"});
        f.write(f.program() + "/Maps/old.bmp", {"x"});
        SingleInstance other(f.data());
        QVERIFY(other.acquire());
        // Taken after the other instance has its lock, so the lock file is part of the listing and
        // must stay unchanged as well.
        const QStringList before = f.listing();

        Run run(f);
        QVERIFY(!run.session.start());
        QVERIFY(!run.session.isRunning());
        QCOMPARE(run.session.refusalText(), QString("Another instance of Tarvik is running"));
        QCOMPARE(run.state.lists.recordCount(1), 0);
        // Both calls must be harmless after a refused start, so a caller that still makes them
        // writes nothing.
        run.session.finishStart();
        run.session.shutdown();
        QCOMPARE(f.listing(), before);
        QVERIFY(other.isHeld());
    }

    // What may lie where the lock belongs. A lock whose content says nothing
    // (a power cut leaves it empty) and that no running program holds is
    // taken over; one being made just now, or held, is another instance's;
    // anything that is not a plain file is named, never waited on.
    void damagedLock_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("refusal"); // %1: the lock file's path
        const QString another = QStringLiteral("Another instance of Tarvik is running");
        // The two-argument arg() fills both places in one pass, so passing "%1" for the path puts
        // the marker back for the test to fill in later. Two chained arg() calls would put the
        // reason where the path belongs.
        const QString named =
            QStringLiteral("Tarvik cannot start: the lock file %1 %2. Remove it and start "
                           "Tarvik again.");
        QTest::newRow("empty, as a power cut leaves it") << "empty" << true << QString();
        QTest::newRow("300 random bytes") << "random" << true << QString();
        QTest::newRow("a process that is gone") << "dead" << true << QString();
        // This lock is an hour old like the other empty one, so only the holder can be the cause
        // of the refusal. The next row is the reverse: nobody holds it, and only its age differs.
        QTest::newRow("empty and held by a running program") << "held" << false << another;
        QTest::newRow("empty, made a moment ago") << "fresh" << false << another;
        QTest::newRow("a folder") << "folder" << false << named.arg("%1", "is a folder");
        QTest::newRow("a named pipe") << "fifo" << false << named.arg("%1", "is a named pipe");
        QTest::newRow("a link") << "link" << false << named.arg("%1", "is a link");
    }
    void damagedLock()
    {
        QFETCH(QString, kind);
        QFETCH(bool, starts);
        QFETCH(QString, refusal);
#ifdef Q_OS_WIN
        if (kind == "fifo")
            QSKIP("named pipes (mkfifo) are POSIX's; Windows' live outside the file system");
        if (kind == "link")
            QSKIP("QFile::link makes a .lnk shortcut on Windows, not a symbolic link");
#endif
        Folders f;
        QVERIFY(QDir().mkpath(f.data()));
        const QString lock = SingleInstance::lockFilePath(f.data());
#ifdef Q_OS_WIN
        // A running program holds the lock by keeping it open.
        QFile heldOpen(lock);
#else
        // Stays -1 in the rows that hold no lock, which tells the clean-up below that there is
        // nothing to close.
        int held = -1;
#endif
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(lock));
#ifndef Q_OS_WIN
        } else if (kind == "fifo") {
            // Opening a pipe for reading normally waits for a writer. None comes here, so a start
            // that simply opened the lock file would hang instead of returning a refusal.
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
#endif
        } else if (kind == "link") {
            // The target lies outside the data folder and has known content, so the end of the
            // test can tell whether the link was followed and written through.
            f.write(f.root() + "/elsewhere", {"12345"});
            QVERIFY(QFile::link(f.root() + "/elsewhere", lock));
        } else {
            QFile file(lock);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == "random") {
                QByteArray bytes(300, '\0');
                // A fixed seed gives the same bytes in every run. The fill works in 32-bit steps,
                // 300 / 4 = 75 of them, which covers the array exactly.
                QRandomGenerator random(28);
                random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), 300 / 4);
                // The first byte is set to one that is no digit, so the content cannot begin like
                // a process number by chance.
                bytes[0] = '\xff';
                file.write(bytes);
            } else if (kind == "dead") {
#ifdef Q_OS_WIN
                // The computer's name as Windows gives it, which QLockFile writes.
                const QByteArray host = qgetenv("COMPUTERNAME");
#else
                const QByteArray host = QSysInfo::machineHostName().toUtf8();
#endif
                // The layout is that of QLockFile: process number, program name, host name. The
                // host must be this computer, because a process on another one cannot be looked
                // up. The number is far above those that systems usually give out.
                file.write("999999999\ntarvik\n" + host + '\n');
            }
            file.close();
            // Only a lock made a moment ago may still be being written.
            if (kind != "fresh") {
                // ReadWrite keeps the content, where WriteOnly would empty the file. The time is
                // set only after the earlier close, since data flushed later would make the file
                // look new again.
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                         QFileDevice::FileModificationTime));
                file.close();
            }
            if (kind == "held") {
#ifdef Q_OS_WIN
                QVERIFY(heldOpen.open(QIODevice::ReadOnly));
#else
                // flock belongs to the open file description, so this descriptor conflicts with
                // one the session opens, even within one process. That lets the test stand in for
                // another running program. LOCK_NB makes a failure show at once instead of
                // waiting.
                held = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
                QVERIFY(held >= 0);
                QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
#endif
            }
        }

        Run run(f);
        const bool started = run.session.start();
#ifdef Q_OS_WIN
        // The holder is closed before the checks, because a failing check returns from the test
        // and would leave the file open.
        heldOpen.close();
#else
        if (held >= 0)
            ::close(held);
#endif
        QCOMPARE(started, starts);
        // The path is filled in for the rows that carry %1; the other texts have no marker and
        // stay as they are.
        QCOMPARE(run.session.refusalText(), refusal.arg(QDir::toNativeSeparators(lock)));
        if (starts) {
            // The lock is this program's now, and it is given up at the end.
            QFile file(lock);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The first line of the lock now names this process, so the old content was replaced
            // and not merely tolerated.
            QCOMPARE(file.readLine().trimmed(),
                     QByteArray::number(QCoreApplication::applicationPid()));
            file.close();
            run.session.shutdown();
            run.session.releaseLock();
            QVERIFY(!QFileInfo::exists(lock));
        } else {
            // What was there stays as it was.
            QVERIFY(QFileInfo(lock).exists() || QFileInfo(lock).isSymLink());
            if (kind == "link")
                QCOMPARE(readLines(f.root() + "/elsewhere"), QStringList{"12345"});
        }
    }

    // A data folder the program cannot write is no other instance: the
    // operator is told which folder and why, and nothing is written.
    void unwritableDataFolderIsNamed_data()
    {
        QTest::addColumn<bool>("fileInTheWay");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a file where the folder belongs") << true << "not a folder";
        QTest::newRow("a folder only readable, for an ordinary user")
            << false << "permission denied";
    }
    void unwritableDataFolderIsNamed()
    {
        QFETCH(bool, fileInTheWay);
        QFETCH(QString, reason);
#ifdef Q_OS_WIN
        if (!fileInTheWay)
            QSKIP("a folder's permission bits are POSIX's; on Windows its access list guards it");
#endif
        Folders f;
        if (fileInTheWay) {
            // The file is closed at the end of this block, before the listing is taken, so its
            // entry no longer changes.
            QFile file(f.data());
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(f.data()));
            f.write(f.listFile(1), {recordLine("W1AW", "41.7", "-72.7")});
            // Write permission goes last, because the list file has to be placed first. The
            // execute bits stay so that the folder can still be entered and its files found.
            QVERIFY(QFile::setPermissions(f.data(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                        QFileDevice::ReadOther |
                                                        QFileDevice::ExeOther));
        }
        const QStringList before = f.listing();

        Run run(f);
        {
            // Permission bits do not bind the superuser, so start() and shutdown() both run while
            // this object lives. The refusal text and the listing are checked after it has gone.
            const OrdinaryUser user({f.root()});
            QVERIFY(!run.session.start());
            QVERIFY(!run.session.isRunning());
            run.session.shutdown();
        }
        QCOMPARE(run.session.refusalText(), "Tarvik cannot write its data folder " +
                                                QDir::toNativeSeparators(f.data()) + ": " + reason);
        QCOMPARE(f.listing(), before);
        // The owner gets write access back, so that the temporary folder can be removed with its
        // content.
        QFile::setPermissions(f.data(), QFileDevice::Permissions(0x7700));
    }

    // What shutdown could not write reaches the operator, file and reason,
    // and the others are still written; also when the lists were written in
    // the background, with a change still on its way.
    void shutdownTellsWhatItCouldNotWrite_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("written at once") << false;
        QTest::newRow("written in the background") << true;
    }

    void shutdownTellsWhatItCouldNotWrite()
    {
        QFETCH(bool, background);
        Folders f;
        // The record carries a mark. Shutdown clears marks, so list 2 has a change to write when
        // its file turns out to be blocked.
        f.write(f.listFile(2), {recordLine("W1AW", "41.7", "-72.7", "1")});
        Run run(f);
        QVERIFY(run.session.start());
        run.session.finishStart();
        CallLists &lists = run.state.lists;
        // A minute is far longer than the test takes, so the change to list 3 is still waiting
        // when shutdown() is called and has to be written there.
        if (background)
            lists.writeInBackground(std::chrono::minutes(1));
        // Folders where the settings file and list 2's file belong.
        QVERIFY(QDir().mkpath(settingsFilePath(f.data())));
        // The list was loaded by start(), so removing its file leaves the record in memory. A
        // folder in its place blocks writing whatever rights the user has.
        QVERIFY(QFile::remove(f.listFile(2)));
        QVERIFY(QDir().mkpath(f.listFile(2)));
        CallRecord k3k;
        k3k.setField(CallRecord::Field::Callsign, u"K3K");
        lists.insertRecord(3, k3k);
        // The result tells the two modes apart: the change is queued only when lists are written
        // in the background.
        QCOMPARE(lists.commit(3).queued, background);

        const QStringList failures = run.session.shutdown();
        // Failures come in a fixed order, the settings file before the lists, each with the bare
        // file name and the reason.
        QCOMPARE(failures, (QStringList{"Tarvik.cfg: a folder is in the way",
                                        "List2.dat: a folder is in the way"}));
        QVERIFY(!lists.isWritingInBackground());
        // A failed write must not lose data: the record stays in memory and the list still counts
        // as unsaved.
        QCOMPARE(lists.recordCount(2), 1);
        QVERIFY(lists.isUnsaved(2));
        // One filled and ten empty fields give the callsign and ten separators. The change reached
        // the disk although the file before it in the order failed.
        QCOMPARE(bytesOf(f.listFile(3)), QByteArray("K3K**********\r\n"));
        for (int n : {1, 4, 5})
            QCOMPARE(bytesOf(f.listFile(n)), QByteArray());
    }

    void settingsAndListsRoundTrip()
    {
        Folders f;
        // This value is first the content of the settings file and later, after the edits below,
        // what the file is expected to hold.
        Settings stored = storedSettings();
        QDir().mkpath(f.data());
        QVERIFY(writeSettingsFile(settingsFilePath(f.data()), stored));
        // Out of callsign order: lists are not sorted while the session loads
        // them.
        const QStringList list1{recordLine("W1AW", "41.7", "-72.7", "1"),
                                recordLine("DL0ABC", "52.5", "13.4")};
        f.write(f.listFile(1), list1);
        f.write(f.listFile(4), {recordLine("K1NP", "0", "-72.5")});

        {
            // The block ends the first run. No releaseLock() is called here, so the lock goes when
            // the Run is destroyed; without the block the second start would be refused.
            Run run(f);
            QVERIFY(run.session.start());
            QCOMPARE(run.state.settings, stored);
            const CallLists &lists = run.state.lists;
            QCOMPARE(lists.listNames, stored.listNames);
            QCOMPARE(lists.currentList(), 4);
            QCOMPARE(lists.sortMode(), 1);
            QCOMPARE(lists.ownPosition.latitude, 52.37);
            QCOMPARE(lists.ownPosition.longitude, 4.89);
            QCOMPARE(lists.recordCount(1), 2);
            QCOMPARE(lists.getRecord(1, 0).field(Field::Callsign), QString("W1AW"));
            QCOMPARE(lists.getRecord(1, 0).field(Field::MapMark), QString("1"));
            QCOMPARE(lists.recordCount(4), 1);
            QCOMPARE(run.state.maps.rows, stored.maps);
            // Map index 1 is the second row, and the name is given without its extension. The
            // offsets, kept as text in the row, arrive as numbers.
            QCOMPARE(run.state.maps.currentName(), QString("World Map"));
            QCOMPARE(run.state.maps.mapOffsetX, qint16(-1));
            QCOMPARE(run.state.maps.mapOffsetY, qint16(-2));

            run.session.finishStart();
            // What the operator changed while the program ran.
            run.state.lists.listNames[1] = "Birthdays";
            run.state.lists.setCurrentList(2);
            run.state.lists.setSortMode(0);
            // The offsets go to the map that is current at this moment, World Map at index 1.
            // Selecting map 0 first would store them with Europe Map.
            run.state.maps.storeCurrentOffsets(-300, -20);
            run.state.maps.currentMap = 0;
            // This value is changed in the settings directly, while the ones above live in the
            // lists and the maps. Shutdown has to bring both kinds together in one file.
            run.state.settings.alwaysOnTop = 0;
            run.session.shutdown();
        }
        stored.listNames = {"Friends at home", "Birthdays", "List 3", "Club net", "List 5"};
        stored.currentList = 2;
        stored.sortMode = 0;
        stored.currentMap = 0;
        stored.maps[1].offsetX = "-300";
        stored.maps[1].offsetY = "-20";
        stored.alwaysOnTop = 0;
        // The file is read without a session, so the check does not depend on what start() makes
        // of it.
        QCOMPARE(readSettingsFile(settingsFilePath(f.data()),
                                  MapCatalogue::fromFolder(f.dataFile("Maps")).rows),
                 stored);
        // The marks are cleared; the fields read from the file stay as they
        // were (the azimuth is the program's own).
        const QStringList written = readLines(f.listFile(1));
        QCOMPARE(written.size(), list1.size());
        // Lines are compared by position, so this also checks that the records kept the order of
        // the original file.
        for (qsizetype i = 0; i < list1.size(); ++i) {
            QStringList expected = list1[i].split(u'*');
            QStringList got = written[i].split(u'*');
            QCOMPARE(got.size(), expected.size());
            got[int(Field::Azimuth)].clear();
            expected[int(Field::MapMark)].clear();
            QCOMPARE(got, expected);
        }
        QCOMPARE(readLines(f.listFile(4)).size(), 1);
        QVERIFY(readLines(f.listFile(4))[0].startsWith("K1NP*"));
        for (int n : {2, 3, 5})
            QCOMPARE(bytesOf(f.listFile(n)), QByteArray());

        // The next start reads what this one wrote.
        Run again(f);
        QVERIFY(again.session.start());
        QCOMPARE(again.state.settings, stored);
        QCOMPARE(again.state.lists.listNames, stored.listNames);
        // Map 0 was selected before shutdown, so the second start shows Europe Map with its own
        // offsets, untouched by the ones stored for World Map.
        QCOMPARE(again.state.maps.currentName(), QString("Europe Map"));
        QCOMPARE(again.state.maps.mapOffsetX, qint16(-40));
        QCOMPARE(again.state.lists.recordCount(1), 2);
        QVERIFY(again.state.lists.getRecord(1, 0).field(Field::MapMark).isEmpty());
    }

    void unreadableListFile_data()
    {
        QTest::addColumn<bool>("savedSince");
        QTest::newRow("unchanged since start: left alone") << false;
        QTest::newRow("saved by a command since: written") << true;
    }
    void unreadableListFile()
    {
        QFETCH(bool, savedSince);
#ifdef Q_OS_WIN
        QSKIP("a file no one may read is made by POSIX permission bits; Windows' access lists "
              "are the profile's");
#endif
        Folders f;
        const QStringList records{recordLine("W1AW", "41.7", "-72.7"),
                                  recordLine("DL0ABC", "52.5", "13.4")};
        f.write(f.listFile(1), {recordLine("K1NP", "0", "-72.5")});
        f.write(f.listFile(2), records);
        // The content is kept before the permissions are removed, since it could not be read by an
        // ordinary user afterwards.
        const QByteArray bytes = bytesOf(f.listFile(2));
        QVERIFY(QFile::setPermissions(f.listFile(2), QFileDevice::Permissions()));

        Run run(f);
        {
            const OrdinaryUser user({f.root(), f.data()});
            QVERIFY(run.session.start());
        }
        QCOMPARE(run.state.lists.recordCount(1), 1);
        // The list is empty in memory although its file holds two records. Writing it at shutdown
        // as if it had loaded would erase them.
        QCOMPARE(run.state.lists.recordCount(2), 0);
        run.session.finishStart();
        if (savedSince) {
            // One record is added before the save and one after it. The save marks the list as the
            // operator's new content, and shutdown must then also write the later record. The file
            // ends up with DL0ABC first and W1AW second.
            run.state.lists.appendRecord(2, CallRecord::fromLine(records[1]));
            QVERIFY(run.state.lists.saveList(2));
            run.state.lists.appendRecord(2, CallRecord::fromLine(records[0]));
        }
        run.session.shutdown();

        if (savedSince) {
            const QStringList written = readLines(f.listFile(2));
            QCOMPARE(written.size(), 2);
            QVERIFY(written[0].startsWith("DL0ABC*"));
            QVERIFY(written[1].startsWith("W1AW*"));
        } else {
            // Read permission is needed again for the comparison; changing it leaves the content
            // alone.
            QVERIFY(QFile::setPermissions(f.listFile(2), QFileDevice::ReadOwner));
            QCOMPARE(bytesOf(f.listFile(2)), bytes);
        }
        // The readable lists are written as always.
        QCOMPARE(readLines(f.listFile(1)).size(), 1);
        QVERIFY(readLines(f.listFile(1))[0].startsWith("K1NP*"));
        QVERIFY(QFileInfo::exists(f.listFile(3)));
    }

    void obsoleteMapsFolder_data()
    {
        QTest::addColumn<bool>("marker");
        QTest::newRow("removed") << false;
        QTest::newRow("kept by the development marker") << true;
    }
    void obsoleteMapsFolder()
    {
        QFETCH(bool, marker);
        Folders f;
        // The file sits one folder deeper, so the removal has to take subfolders along.
        f.write(f.program() + "/Maps/sub/old.bmp", {"x"});
        // The marker file has no lines: its presence alone keeps the folder.
        if (marker)
            f.write(f.program() + u'/' + QLatin1String(kDevelopmentMarkerFileName), {});
        Run run(f);
        QVERIFY(run.session.start());
        // Only shutdown removes it.
        QVERIFY(QFileInfo::exists(f.program() + "/Maps/sub/old.bmp"));
        run.session.finishStart();
        run.session.shutdown();
        QCOMPARE(QFileInfo::exists(f.program() + "/Maps"), marker);
        QCOMPARE(QFileInfo::exists(f.program() + "/Maps/sub/old.bmp"), marker);
        // The data folder's maps are the operator's.
        QVERIFY(QFileInfo::exists(f.dataFile("Maps/World Map.bmp")));
    }

    void retiredIniFile_data()
    {
        QTest::addColumn<bool>("oldThere");
        QTest::newRow("replaces an older one") << true;
        QTest::newRow("alone") << false;
    }
    void retiredIniFile()
    {
        QFETCH(bool, oldThere);
        Folders f;
        f.write(f.dataFile("Tarvik.ini"), {"new"});
        // QFile::rename fails when the target exists, so this row checks that an older file is
        // really replaced and does not block the new one.
        if (oldThere)
            f.write(f.dataFile("TarvikOld.ini"), {"old"});
        Run run(f);
        QVERIFY(run.session.start());
        QVERIFY(QFileInfo::exists(f.dataFile("Tarvik.ini")));
        run.session.finishStart();
        run.session.shutdown();
        QVERIFY(!QFileInfo::exists(f.dataFile("Tarvik.ini")));
        QCOMPARE(readLines(f.dataFile("TarvikOld.ini")), QStringList{"new"});
    }

    void languageAndListNames()
    {
        Folders f;
        // The operator's own English file: another lookup caption and
        // another word for "List".
        f.write(f.dataFile("Languages/Tarvik_English.Language"),
                languageFileLines({{19, "ButtonLookUp=Fetch"}, {55, "ListWord=Liste"}}));
        Run run(f);
        // The seed has a language file of the same name. The captions checked below come from the
        // operator's file, so start() must not copy over one that is already there.
        QVERIFY(run.session.start());
        // The language is loaded between start() and finishStart(), so the default list names are
        // built with the word from the file, "Liste 3" instead of "List 3".
        const LanguageLoadResult english = run.session.loadLanguage();
        QCOMPARE(english.status, LanguageFileStatus::Complete);
        QVERIFY(english.message.isEmpty());
        QVERIFY(english.captions.contains(LanguageCaption{LanguageTarget::ButtonGet, "Fetch"}));
        QCOMPARE(run.state.texts.listWord, QString("Liste"));
        run.session.finishStart();
        QCOMPARE(run.state.lists.listNames[2], QString("Liste 3"));

        // Dutch is not there: the message to show, and the texts stay.
        run.state.settings.languageIndex = 4;
        // Each call follows the language index in the settings at that moment, so a change of
        // language needs no new start.
        const LanguageLoadResult dutch = run.session.loadLanguage();
        QCOMPARE(dutch.status, LanguageFileStatus::MissingOrCorrupt);
        QCOMPARE(dutch.message, QString("Taalbestand ontbreekt of corrupt."));
        QVERIFY(dutch.captions.isEmpty());
        QCOMPARE(run.state.texts.listWord, QString("Liste"));
    }
};

TARVIK_TEST_MAIN_CORE(TestSession)

#include "TestSession.moc"
