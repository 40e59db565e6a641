// Commits that leave the list file to the background writer: the file gets
// the newest records once the changes of a few moments are gathered, a
// failed write is announced on the lists' own thread and tried again, and
// whatever reads the file (loading, a pick of the list, the end) finds it
// written first.

#include "platform/FileSizeSignal.h"
#include "records/CallLists.h"
#include "records/ListCommands.h"
#include "records/ListFileWriter.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

using namespace tarvik;
using Field = CallRecord::Field;
using namespace std::chrono_literals;

namespace
{

CallRecord rec(const QString &callsign, const QString &stamp = {})
{
    CallRecord r;
    r.setField(Field::Callsign, callsign);
    r.setField(Field::Stamp, stamp);
    return r;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The bytes a plain save of the same list writes.
QByteArray savedBytes(const CallLists &lists, int n)
{
    QTemporaryDir dir;
    CallLists plain(dir.path());
    for (int i = 0; i < lists.recordCount(n); ++i)
        plain.appendRecord(n, lists.getRecord(n, i));
    return plain.saveList(n) ? readAll(plain.listFilePath(n)) : QByteArray("<not saved>");
}

// A delay no test waits out on purpose: the writes these tests see come from
// a flush, or from the event loop they spin until the file shows the change.
constexpr auto kLongDelay = 60s;

} // namespace

class TestBackgroundWrite : public QObject
{
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;

private Q_SLOTS:
    void init() { m_dir = new QTemporaryDir; }
    void cleanup()
    {
        delete m_dir;
        m_dir = nullptr;
    }

    // A commit returns at once, the file untouched; the write follows once
    // the event loop runs, with exactly what a plain save writes.
    void commitIsWrittenSoonAfter()
    {
        CallLists lists(m_dir->path());
        lists.writeInBackground(10ms);
        QVERIFY(lists.isWritingInBackground());
        lists.appendRecord(1, rec("W1AW"));
        lists.insertRecord(1, rec("K1ABC"));
        const CommitResult result = lists.commit(1);
        QVERIFY(result.ok);
        QVERIFY(result.queued);
        QVERIFY(lists.isWritePending(1));
        QVERIFY(!QFile::exists(lists.listFilePath(1)));
        QTRY_COMPARE(readAll(lists.listFilePath(1)), savedBytes(lists, 1));
        QTRY_VERIFY(!lists.isWritePending(1));
        QVERIFY(!lists.isUnsaved(1));
        QVERIFY(readAll(lists.listFilePath(1)).startsWith("K1ABC*"));
    }

    // Changes within the delay go out as one write of the newest records;
    // nothing is written before the delay is over.
    void changesAreGathered()
    {
        CallLists lists(m_dir->path());
        lists.writeInBackground(kLongDelay);
        QVERIFY(lists.commit(1).ok);
        for (int i = 0; i < 20; ++i) {
            lists.insertRecord(1, rec(QStringLiteral("K%1A").arg(i)));
            QVERIFY(lists.commit(1).ok);
            QCoreApplication::processEvents();
        }
        QVERIFY(!QFile::exists(lists.listFilePath(1)));
        QVERIFY(lists.flushWrites(1));
        QCOMPARE(lists.recordCount(1), 20);
        QCOMPARE(readAll(lists.listFilePath(1)), savedBytes(lists, 1));
        QVERIFY(!lists.isWritePending(1));
    }

    // A write that fails is announced on the lists' thread with its reason,
    // leaves the list unsaved, and is tried again by the next commit of any
    // list.
    void failedWriteIsAnnouncedAndTriedAgain()
    {
        CallLists lists(m_dir->path());
        lists.writeInBackground(10ms);
        QVERIFY(QDir().mkpath(lists.listFilePath(5)));
        QThread *const own = QThread::currentThread();
        QStringList heard;
        QObject context;
        connect(&lists.events(), &ListEvents::saveFailed, &context,
                [&](int n, const QString &reason) {
                    QCOMPARE(QThread::currentThread(), own);
                    heard << QStringLiteral("%1 %2").arg(n).arg(reason);
                });
        QSignalSpy unsaved(&lists.events(), &ListEvents::unsavedChanged);
        lists.appendRecord(5, rec("Q5Q"));
        const CommitResult queued = lists.commit(5);
        QVERIFY(queued.ok && queued.queued);
        QTRY_COMPARE(heard.size(), 1);
        QVERIFY2(heard[0].startsWith("5 ") && heard[0].size() > 2, qPrintable(heard[0]));
        QVERIFY(lists.isUnsaved(5));
        QVERIFY(!lists.flushWrites(5));

        QVERIFY(QDir().rmdir(lists.listFilePath(5)));
        lists.appendRecord(1, rec("W1AW"));
        QVERIFY(lists.commit(1).ok);
        QTRY_VERIFY(!lists.isUnsaved(5));
        QVERIFY(lists.flushWrites());
        QCOMPARE(readAll(lists.listFilePath(5)), QByteArray("Q5Q**********\r\n"));
        QCOMPARE(heard.size(), 1);
        // Unsaved once, saved once: announced when it changes, not per write.
        QCOMPARE(unsaved.count(), 2);
        QCOMPARE(unsaved[0], (QVariantList{5, true}));
        QCOMPARE(unsaved[1], (QVariantList{5, false}));
    }

    // A list longer than the file-size limit (ulimit -f) allows: the write
    // fails as "file too large" instead of the signal ending the program,
    // the old file stays whole, and once the limit allows it the next
    // commit of any list writes the list.
    void writePastTheFileSizeLimitFailsAndIsTriedAgain()
    {
#ifdef Q_OS_WIN
        QSKIP("the file-size limit (setrlimit) is POSIX's; Windows has none");
#else
        QVERIFY(ignoreFileSizeSignal());
        CallLists lists(m_dir->path());
        lists.appendRecord(2, rec("K2OLD"));
        QVERIFY(lists.saveList(2));
        const QByteArray old = readAll(lists.listFilePath(2));
        lists.writeInBackground(10ms);
        QStringList heard;
        QObject context;
        connect(&lists.events(), &ListEvents::saveFailed, &context,
                [&](int n, const QString &reason) {
                    heard << QStringLiteral("%1 %2").arg(n).arg(reason);
                });
        for (int i = 0; i < 200; ++i) {
            CallRecord r = rec(QStringLiteral("K%1ABC").arg(i));
            r.setField(Field::FullName, QString(40, u'N'));
            lists.appendRecord(2, r);
        }

        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        QVERIFY(lists.commit(2).queued);
        const bool flushed = lists.flushWrites(2);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &before), 0);

        QVERIFY(!flushed);
        QCOMPARE(heard, QStringList{"2 file too large"});
        QVERIFY(lists.isUnsaved(2));
        QCOMPARE(readAll(lists.listFilePath(2)), old);

        lists.appendRecord(1, rec("W1AW"));
        QVERIFY(lists.commit(1).ok);
        QVERIFY(lists.flushWrites());
        QVERIFY(!lists.isUnsaved(2));
        QCOMPARE(readAll(lists.listFilePath(2)), savedBytes(lists, 2));
        QCOMPARE(heard.size(), 1);
#endif
    }

    // Whatever reads the file finds every change in it first.
    void readersFindTheChangesWritten_data()
    {
        QTest::addColumn<std::function<void(CallLists &)>>("read");
        QTest::addColumn<bool>("stillInBackground");
        // clang-format off
        QTest::newRow("load") << std::function<void(CallLists &)>([](CallLists &l) { QVERIFY(l.loadList(1)); }) << true;
        QTest::newRow("pick again") << std::function<void(CallLists &)>([](CallLists &l) { QVERIFY(!l.loadListIfChanged(1)); }) << true;
        QTest::newRow("flush of all lists") << std::function<void(CallLists &)>([](CallLists &l) { QVERIFY(l.flushWrites()); }) << true;
        QTest::newRow("stop writing in the background") << std::function<void(CallLists &)>([](CallLists &l) { l.stopWritingInBackground(); }) << false;
        // clang-format on
    }

    void readersFindTheChangesWritten()
    {
        QFETCH(std::function<void(CallLists &)>, read);
        QFETCH(bool, stillInBackground);
        CallLists lists(m_dir->path());
        QVERIFY(QFile(lists.listFilePath(1)).open(QIODevice::WriteOnly));
        QVERIFY(lists.loadList(1));
        lists.writeInBackground(kLongDelay);
        lists.insertRecord(1, rec("W1AW", "20240101000000"));
        lists.insertRecord(1, rec("K1ABC", "20250101000000"));
        QVERIFY(lists.commit(1).ok);
        const QByteArray expected = savedBytes(lists, 1);
        QSignalSpy replaced(&lists.events(), &ListEvents::listReplaced);

        read(lists);
        QCOMPARE(readAll(lists.listFilePath(1)), expected);
        QCOMPARE(lists.recordCount(1), 2);
        QCOMPARE(lists.getRecord(1, 0).field(Field::Callsign), QStringLiteral("K1ABC"));
        QCOMPARE(lists.isWritingInBackground(), stillInBackground);
        // The file the writer left is known as the lists' own: a pick reads
        // nothing.
        const qsizetype reads = replaced.size();
        QVERIFY(!lists.loadListIfChanged(1));
        QCOMPARE(replaced.size(), reads);
        if (!stillInBackground) {
            lists.insertRecord(1, rec("N1N"));
            const CommitResult now = lists.commit(1);
            QVERIFY(now.ok && !now.queued);
            QCOMPARE(readAll(lists.listFilePath(1)), savedBytes(lists, 1));
        }
    }

    // The end of the lists writes what is on its way.
    void endWritesWhatIsOnItsWay()
    {
        QString path;
        QByteArray expected;
        {
            CallLists lists(m_dir->path());
            lists.writeInBackground(kLongDelay);
            lists.insertRecord(2, rec("G4ABC"));
            QVERIFY(lists.commit(2).ok);
            path = lists.listFilePath(2);
            expected = savedBytes(lists, 2);
            QVERIFY(!QFile::exists(path));
        }
        QCOMPARE(readAll(path), expected);
    }

    // A move takes the writer along: the moved lists' records are written,
    // not the emptied ones left behind.
    void moveKeepsWriting()
    {
        CallLists lists(m_dir->path());
        lists.writeInBackground(10ms);
        lists.insertRecord(3, rec("VK2XYZ"));
        QVERIFY(lists.commit(3).ok);
        CallLists moved(std::move(lists));
        QVERIFY(moved.isWritingInBackground());
        QTRY_COMPARE(readAll(moved.listFilePath(3)), QByteArray("VK2XYZ**********\r\n"));
        moved.insertRecord(3, rec("JA1ABC"));
        QVERIFY(moved.commit(3).ok);
        QTRY_COMPARE(readAll(moved.listFilePath(3)), savedBytes(moved, 3));
        QCOMPARE(moved.recordCount(3), 2);
    }

    // Rows handed to a writer are the list as it stood: every kind of
    // change afterwards goes to rows of the list's own, and the rows handed
    // over keep their records, order and colours.
    void rowsHandedOverStayAsTheyWere_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QStringList>("afterwards");
        QTest::newRow("field") << 0 << QStringList{"K1ABC", "W9ZZZ", "W1AW"};
        QTest::newRow("insert") << 1 << QStringList{"A1A", "K1ABC", "W1AW", "W9ZZZ"};
        QTest::newRow("remove") << 2 << QStringList{"K1ABC", "W9ZZZ"};
        QTest::newRow("sort by date") << 3 << QStringList{"W9ZZZ", "W1AW", "K1ABC"};
        QTest::newRow("colour") << 4 << QStringList{"K1ABC", "W1AW", "W9ZZZ"};
        QTest::newRow("clear") << 5 << QStringList{};
        QTest::newRow("reload") << 6 << QStringList{"N0CALL"};
    }
    void rowsHandedOverStayAsTheyWere()
    {
        QFETCH(int, change);
        QFETCH(QStringList, afterwards);
        CallLists lists(m_dir->path());
        lists.insertRecord(1, rec("W9ZZZ", "20240103000000"));
        lists.insertRecord(1, rec("K1ABC", "20240101000000"));
        lists.insertRecord(1, rec("W1AW", "20240102000000"));
        const std::shared_ptr<const std::vector<CallRow>> handed = lists.list(1).shareRows();
        QVERIFY(handed);
        const QByteArray before = savedBytes(lists, 1);
        switch (change) {
        case 0:
            lists.setField(1, 1, Field::Callsign, u"W9ZZZ");
            lists.setField(1, 2, Field::Callsign, u"W1AW");
            break;
        case 1:
            lists.insertRecord(1, rec("A1A"));
            break;
        case 2:
            lists.removeRecord(1, 1);
            break;
        case 3:
            lists.sortList(1, 1);
            break;
        case 4:
            lists.setCellColour(1, 0, Field::City, kMarkColour);
            break;
        case 5:
            lists.clearList(1);
            break;
        case 6: {
            QFile file(lists.listFilePath(1));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("N0CALL**********\r\n");
            file.close();
            QVERIFY(lists.loadList(1));
            break;
        }
        }
        QStringList now;
        for (int i = 0; i < lists.recordCount(1); ++i)
            now << lists.getRecord(1, i).field(Field::Callsign);
        QCOMPARE(now, afterwards);
        QCOMPARE(QByteArray(listFileBytes(
                     *handed, [](const CallRow &r) -> const CallRecord & { return r.record; })),
                 before);
        for (const CallRow &row : *handed)
            QCOMPARE(row.display().background[static_cast<int>(Field::City)], kPlainCellColour);
        QCOMPARE(lists.list(1).isValidIndex(0) &&
                     lists.list(1).cellColour(0, Field::City) == kMarkColour,
                 change == 4);
    }

    // A list read from its file has room to grow: the first stations added
    // to it move no row to a larger block (at a million stations that move
    // was most of the first lookup's time).
    void firstAddedStationsMoveNoRow()
    {
        CallLists lists(m_dir->path());
        {
            QFile file(lists.listFilePath(1));
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (int i = 0; i < 1000; ++i)
                file.write("W" + QByteArray::number(10000 + i) + "*********20240101000000*\r\n");
        }
        for (int mode : {0, 1}) {
            lists.setSortMode(mode);
            QVERIFY(lists.loadList(1));
            QCOMPARE(lists.recordCount(1), 1000);
            const CallRow *block = lists.list(1).rows().data();
            for (int i = 0; i < 50; ++i)
                QVERIFY(lists.insertRecord(1, rec(QStringLiteral("K%1A").arg(i), stampNow())) >= 0);
            lists.appendRecord(1, rec("ZZ9Z"));
            QCOMPARE(lists.recordCount(1), 1051);
            QCOMPARE(lists.list(1).rows().data(), block);
        }
    }

    // The list commands' results under background writing: saved means on
    // its way, and a failure still reaches the listener.
    void listCommandsQueue()
    {
        CallLists lists(m_dir->path());
        lists.writeInBackground(kLongDelay);
        lists.insertRecord(1, rec("W1AW"));
        lists.insertRecord(1, rec("K1ABC"));
        QVERIFY(QDir().mkpath(lists.listFilePath(2)));
        QSignalSpy failed(&lists.events(), &ListEvents::saveFailed);
        const ListCommandResult r = addToList(lists, 1, 0, 2);
        QCOMPARE(r.outcome, ListCommandResult::Outcome::Done);
        QCOMPARE(r.savedLists, QList<int>{2});
        QVERIFY(!lists.flushWrites(2));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toInt(), 2);
    }
};

TARVIK_TEST_MAIN_CORE(TestBackgroundWrite)
#include "TestBackgroundWrite.moc"
