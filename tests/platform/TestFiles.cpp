/*
 * Checks which callsigns yield a file name, that a write either replaces the whole file or leaves
 * the old one as it was, which words explain a failed write, and where the data folder lies. A
 * test with a _data partner runs once per row of its partner's table. The tests that write files
 * each make a fresh temporary folder, so none depends on what another left behind. One row also
 * lowers the file-size limit of the whole process, which has to be put back before the later tests
 * run.
 */
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/FileErrorReason.h"
#include "platform/SafeFileName.h"
#include "support/OrdinaryUser.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace tarvik;

class TestFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void safeNames_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "DL0ABC" << true;
        QTest::newRow("slashed zero") << QString::fromUtf8("DLØABC") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("parent path") << "../x" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("newline") << "a\nb" << false;
        // Built from a QChar because a plain literal would end at the nul and repeat the empty
        // row.
        QTest::newRow("nul") << QString(QChar(0)) << false;
    }
    void safeNames()
    {
        QFETCH(QString, callsign);
        QFETCH(bool, safe);
        // Only whether a name comes back is compared, not how it is spelled.
        QCOMPARE(callsignFileName(callsign).has_value(), safe);
    }
    void atomicWriteReplacesWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("x.dat");
        QVERIFY(writeFileAtomically(path, "old"));
        QVERIFY(writeFileAtomically(path, "new content"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("new content"));
        // No other visible file, such as a temporary one, may remain beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"x.dat"});
    }
    void atomicWriteFailureKeepsOldFile()
    {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QTemporaryDir dir;
        const QString path = dir.filePath("x.dat");
        QVERIFY(writeFileAtomically(path, "old"));
        // Write permission is taken from the folder, not from the file: no entry can be created or
        // renamed in it, while the old file keeps its own permissions.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QString error;
        QVERIFY(!writeFileAtomically(path, "new", &error));
        QVERIFY(!error.isEmpty());
        // QTemporaryDir can delete its contents at the end only if the folder is writable again.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
    }
    void atomicWriteIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        // A plain file stands where the target's folder should be, so the path fails for root as
        // well.
        QVERIFY(writeFileAtomically(dir.filePath("plain"), "x"));
        QString error;
        QVERIFY(!writeFileAtomically(dir.filePath("plain/x.dat"), "new", &error));
        QVERIFY(!error.isEmpty());
    }
    void reasonWords_data()
    {
        QTest::addColumn<int>("errorNumber");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ENOSPC") << int(ENOSPC) << "disk full";
        QTest::newRow("EDQUOT") << int(EDQUOT) << "disk full";
        QTest::newRow("EACCES") << int(EACCES) << "permission denied";
        QTest::newRow("EROFS") << int(EROFS) << "read-only file system";
        QTest::newRow("EFBIG") << int(EFBIG) << "file too large";
        // A number without words of its own gives back the text passed in; the five rows above
        // must ignore that text.
        QTest::newRow("EMFILE, Qt's own text") << int(EMFILE) << "Qt's own text";
    }
    void reasonWords()
    {
        QFETCH(int, errorNumber);
        QFETCH(QString, expected);
        QCOMPARE(fileErrorReason(errorNumber, QStringLiteral("Qt's own text")), expected);
    }

    // A failed write says why in the operator's words and leaves the old
    // file as it was.
    void failedWriteSaysWhy_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a file where the folder belongs") << "plain/x.dat"
                                                         << "not a folder";
        QTest::newRow("a folder where the file belongs") << "folder"
                                                         << "a folder is in the way";
        QTest::newRow("missing folder") << "missing/x.dat"
                                        << "folder missing";
        QTest::newRow("file-size limit, as a full disk") << "x.dat"
                                                         << "file too large";
        QTest::newRow("read-only folder, for an ordinary user") << "locked/x.dat"
                                                                << "permission denied";
    }
    void failedWriteSaysWhy()
    {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(writeFileAtomically(dir.filePath("plain"), "plain"));
        QVERIFY(writeFileAtomically(dir.filePath("x.dat"), "old"));
        QVERIFY(QDir().mkpath(dir.filePath("folder")));
        QVERIFY(QDir().mkpath(dir.filePath("locked")));
        QVERIFY(writeFileAtomically(dir.filePath("locked/x.dat"), "old"));
        // Set only after locked/x.dat exists, since no entry can be added afterwards. Reading and
        // entering stay allowed, so it is the writing that is refused.
        QVERIFY(QFile::setPermissions(dir.filePath("locked"),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther));
        const QByteArray big(100000, 'x');
        QString error;
        bool ok = true;
        if (target == "x.dat") {
            rlimit saved{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
            // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail
            // with EFBIG, which becomes "file too large".
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            // Only the soft limit drops, so an ordinary process may raise it again. The 100000
            // bytes to be written are well over 4096.
            small.rlim_cur = 4096;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            ok = writeFileAtomically(dir.filePath(target), big, &error);
            // The limit goes back before the signal handler, so the default action is never in
            // force while the limit is low.
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
        } else {
            // Lives to the end of this block, so the permission reset and the checks below run
            // after it is gone.
            const tarvik::test::OrdinaryUser user({dir.path()});
            ok = writeFileAtomically(dir.filePath(target), big, &error);
        }
        // Comes before the checks because a failing one returns at once, and the temporary folder
        // could then not be emptied.
        QFile::setPermissions(dir.filePath("locked"), QFileDevice::Permissions(0x7700));
        QVERIFY(!ok);
        QCOMPARE(error, reason);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"plain", "x.dat"}));
        // Both old files are compared in every row, whichever target was written.
        for (const char *file : {"x.dat", "locked/x.dat"}) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("old"));
        }
    }

    void dataFolderFollowsXdg()
    {
        QCOMPARE(dataFolder(), qEnvironmentVariable("XDG_DATA_HOME") + "/Tarvik");
    }
};

TARVIK_TEST_MAIN_CORE(TestFiles)
#include "TestFiles.moc"
