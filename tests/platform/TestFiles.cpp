/*
 * Writes files through the atomic writer, reads them back through the bounded reader, and checks
 * both what is on disk and the reason given when an operation fails. The smaller helpers for
 * names, reason words, sizes and the data folder are checked by value alone. File tests build
 * their scene in a temporary folder of their own, so they share no files. Some cases change state
 * of the whole process, such as the umask, the file-size limit or a signal's handling, and put it
 * back after the one call under test. Cases that rest on POSIX permissions or nodes are skipped on
 * Windows.
 */
#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "platform/DataFolder.h"
#include "platform/FileErrorReason.h"
#include "platform/SafeFileName.h"
#include "support/HostileFile.h"
#include "support/OrdinaryUser.h"
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tarvik;

// A slot ending in _data fills the rows for the slot of the same name, which Qt Test then runs
// once per row. QVERIFY and QCOMPARE return from the slot on failure, so clean-up that must happen
// belongs before them or in a destructor.
class TestFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void safeNames_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "DL0ABC" << true;
        // Ø lies outside ASCII, so a name check that let through only ASCII letters would fail
        // this row.
        QTest::newRow("slashed zero") << QString::fromUtf8("DLØABC") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("parent path") << "../x" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("newline") << "a\nb" << false;
        // Built from a QChar because a C string literal would end at the NUL and only repeat the
        // empty row. This string has length one.
        QTest::newRow("nul") << QString(QChar(0)) << false;
    }
    void safeNames()
    {
        QFETCH(QString, callsign);
        QFETCH(bool, safe);
        // Only acceptance is compared: an unsafe callsign yields an empty optional. The file name
        // made from a safe one is not looked at.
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
        // One entry in the listing means the second write took the first file's place and left no
        // visible helper file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"x.dat"});
    }
    void atomicWriteFailureKeepsOldFile()
    {
#ifdef Q_OS_WIN
        QSKIP("a read-only folder is made by POSIX permission bits; on Windows its access list "
              "guards it");
#else
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
#endif
        QTemporaryDir dir;
        const QString path = dir.filePath("x.dat");
        QVERIFY(writeFileAtomically(path, "old"));
        // The folder loses its write bit, so no entry can be created or renamed in it. The bits of
        // x.dat itself are not touched, so a writer that overwrote the old file in place could
        // still succeed and fail this test.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QString error;
        QVERIFY(!writeFileAtomically(path, "new", &error));
        QVERIFY(!error.isEmpty());
        // Removing an entry needs write permission on its folder, so the bit comes back for
        // QTemporaryDir to clear up.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
    }
    void atomicWriteIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        // A regular file stands where the path below needs a folder. That fails whatever the
        // permission bits say, so the case needs no skip for root.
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
#ifdef EDQUOT // no disk quotas on Windows
        QTest::newRow("EDQUOT") << int(EDQUOT) << "disk full";
#endif
        QTest::newRow("EACCES") << int(EACCES) << "permission denied";
        QTest::newRow("EROFS") << int(EROFS) << "read-only file system";
        QTest::newRow("EFBIG") << int(EFBIG) << "file too large";
        // An error number without words of its own comes back as the caller's fallback text.
        QTest::newRow("EMFILE, Qt's own text") << int(EMFILE) << "Qt's own text";
    }
    void reasonWords()
    {
        QFETCH(int, errorNumber);
        QFETCH(QString, expected);
        // Each row passes the same fallback, so a known number that lost its words would show up
        // here as Qt's text.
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
#ifdef Q_OS_WIN
        if (target == "x.dat")
            QSKIP("the file-size limit (setrlimit) is POSIX's; Windows has none");
        if (target == "locked/x.dat")
            QSKIP("a read-only folder is made by POSIX permission bits; on Windows its access "
                  "list guards it");
#endif
        QTemporaryDir dir;
        QVERIFY(writeFileAtomically(dir.filePath("plain"), "plain"));
        QVERIFY(writeFileAtomically(dir.filePath("x.dat"), "old"));
        QVERIFY(QDir().mkpath(dir.filePath("folder")));
        QVERIFY(QDir().mkpath(dir.filePath("locked")));
        QVERIFY(writeFileAtomically(dir.filePath("locked/x.dat"), "old"));
        // Locked only after its x.dat was written, since nothing can be created in it afterwards.
        // The bits for others let a user who does not own the folder still enter it, so what is
        // refused is the writing.
        QVERIFY(QFile::setPermissions(dir.filePath("locked"),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther));
        const QByteArray big(100000, 'x');
        QString error;
        bool ok = true;
        // The size limit is set for the whole process, so this row has a branch of its own. 100000
        // bytes against a limit of 4096 means the write must hit it.
        if (target == "x.dat") {
#ifndef Q_OS_WIN
            rlimit saved{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
            // Going over the limit raises SIGXFSZ, which ends the process by default. Once
            // ignored, the write fails with EFBIG instead, and that is the error whose words the
            // row expects.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            // Copied from the saved limits so that the hard limit stays as it was. Only the soft
            // limit drops, and a process without privileges may raise that again.
            rlimit small = saved;
            small.rlim_cur = 4096;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            ok = writeFileAtomically(dir.filePath(target), big, &error);
            // Lifted straight after the one write, or the test's later output to files would be
            // bound by it too. The result waits in ok until then.
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
#endif
        } else {
            // The object lives for this block only, so it is gone before the permissions are reset
            // and the files are checked.
            const tarvik::test::OrdinaryUser user({dir.path()});
            ok = writeFileAtomically(dir.filePath(target), big, &error);
        }
        // Comes before the checks, because the first one to fail returns from the slot, and
        // QTemporaryDir could not empty a folder still locked.
        QFile::setPermissions(dir.filePath("locked"), QFileDevice::Permissions(0x7700));
        QVERIFY(!ok);
        QCOMPARE(error, reason);
        // Names come sorted, and folders are left out by the filter. A helper file left by the
        // failed write would be a third entry.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"plain", "x.dat"}));
        // Both old files are read in every row, so a failed write must also leave alone the one it
        // was not aimed at.
        for (const char *file : {"x.dat", "locked/x.dat"}) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("old"));
        }
    }

    // What stands under a file's name (a link to a file elsewhere, to a
    // FIFO, to a device node, or the FIFO itself) is replaced by the new
    // file; the link's target is never opened for writing.
    void atomicWriteReplacesWhatStandsThere_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link to a file outside") << "link to file";
        QTest::newRow("a link to a FIFO outside") << "link to fifo";
        QTest::newRow("a link to a device node outside") << "link to device";
        QTest::newRow("a link to nothing") << "dangling link";
        QTest::newRow("a FIFO under the name") << "fifo";
    }
    void atomicWriteReplacesWhatStandsThere()
    {
        QFETCH(QString, kind);
#ifdef Q_OS_WIN
        QSKIP("QFile::link makes a .lnk shortcut on Windows, and named pipes are POSIX's");
#else
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("data")));
        QVERIFY(QDir().mkpath(dir.filePath("outside")));
        // The written name and the link's target live in separate folders, so the listing at the
        // end sees only what the write left under data.
        const QString path = dir.filePath("data/List1.dat");
        QString target = dir.filePath("outside/target");
        if (kind == "link to file") {
            QVERIFY(writeFileAtomically(target, "the operator's own file"));
        } else if (kind == "link to fifo" || kind == "fifo") {
            // For "fifo" the node stands under the written name itself; for "link to fifo" it
            // stands outside and the name becomes a link to it below. The helper returns an empty
            // string on success.
            QCOMPARE(tarvik::test::makeHostileFile(kind == "fifo" ? path : target, "fifo"),
                     QString());
        } else if (kind == "link to device") {
            // The target becomes the path the helper returns, and the link and the later check
            // both use it. An empty path skips the row.
            target = tarvik::test::privateDevice(dir.filePath("outside"), "/dev/null");
            if (target.isEmpty())
                QSKIP("no private device node can be made here");
        }
        // For the dangling link nothing was made at the target, so the link points at a name that
        // does not exist.
        if (kind != "fifo")
            QVERIFY(QFile::link(target, path));
        // Opening the name directly for writing would follow the link, or wait on a FIFO for a
        // reader that never comes.
        QVERIFY(writeFileAtomically(path, "new list\r\n"));

        const QFileInfo written(path);
        // Asked separately because isFile() follows links: a link to a regular file would pass the
        // next check alone.
        QVERIFY(!written.isSymLink());
        QVERIFY(written.isFile());
        // A refused read turns into "<unread>" and shows as a plain mismatch, where dereferencing
        // an empty optional would be undefined.
        QCOMPARE(readBoundedFile(path, 1000).value_or("<unread>"), QByteArray("new list\r\n"));
        struct stat st {
        };
        if (kind == "link to file") {
            QCOMPARE(readBoundedFile(target, 1000).value_or("<unread>"),
                     QByteArray("the operator's own file"));
        } else if (kind == "link to fifo") {
            // lstat looks at the node without opening it, so the check itself cannot block on the
            // FIFO.
            QCOMPARE(::lstat(QFile::encodeName(target), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
        } else if (kind == "link to device") {
            QCOMPARE(::lstat(QFile::encodeName(target), &st), 0);
            QVERIFY(S_ISCHR(st.st_mode));
        } else if (kind == "dangling link") {
            // A write that went through the link would have created this file.
            QVERIFY(!QFileInfo::exists(target));
        }
        // QDir::System adds FIFOs, device nodes and broken links, which QDir::Files alone would
        // leave out of the listing.
        QCOMPARE(QDir(dir.filePath("data")).entryList(QDir::Files | QDir::System),
                 QStringList{"List1.dat"});
#endif
    }

    void atomicWriteKeepsTheMode_data()
    {
        QTest::addColumn<int>("before"); // -1: no file before
        QTest::addColumn<int>("access");
        QTest::addColumn<int>("after");
        // 0640 is neither the 0644 of a new file under this umask nor the owner-only 0600, so it
        // can only come from the file being replaced.
        QTest::newRow("a file's own mode") << 0640 << int(FileAccess::AsBefore) << 0640;
        // With the umask of 022 set by the test, 0666 & ~022 gives 0644.
        QTest::newRow("a new file, as the umask allows") << -1 << int(FileAccess::AsBefore) << 0644;
        QTest::newRow("owner only, new") << -1 << int(FileAccess::OwnerOnly) << 0600;
        QTest::newRow("owner only over a readable file")
            << 0644 << int(FileAccess::OwnerOnly) << 0600;
    }
    void atomicWriteKeepsTheMode()
    {
#ifdef Q_OS_WIN
        QSKIP("a file's mode and the umask are POSIX's; on Windows the profile's access list "
              "guards the file");
#else
        QFETCH(int, before);
        QFETCH(int, access);
        QFETCH(int, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("x.dat");
        // Fixed here so that the expected modes do not depend on the shell that starts the test.
        const mode_t oldMask = ::umask(022);
        if (before >= 0) {
            QVERIFY(writeFileAtomically(path, "old"));
            // chmod is not subject to the umask, so the file has exactly the row's mode before it
            // is replaced.
            QCOMPARE(::chmod(QFile::encodeName(path), mode_t(before)), 0);
        }
        // The result is kept rather than checked at once, so that the umask is restored even when
        // the write fails.
        const bool ok = writeFileAtomically(path, "new", nullptr, FileAccess(access));
        ::umask(oldMask);
        QVERIFY(ok);
        struct stat st {
        };
        QCOMPARE(::stat(QFile::encodeName(path), &st), 0);
        // The mask drops the file type and keeps the permission and special bits: 0100640 becomes
        // 0640.
        QCOMPARE(int(st.st_mode & 07777), after);
#endif
    }

    // A file of the data folder is read only when it is a regular file
    // within its bound: a FIFO is not waited on, a device or a huge sparse
    // file is not read, and the refusal says why.
    void boundedRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal"); // empty: read (or missing)
        QTest::newRow("a regular file") << "file"
                                        << "";
        // A missing file gives neither bytes nor a refusal, which sets it apart from both a file
        // read and a file refused.
        QTest::newRow("missing: no refusal") << "missing"
                                             << "";
        QTest::newRow("a FIFO without a writer") << "fifo"
                                                 << "a FIFO, not a regular file";
        QTest::newRow("a link to /dev/zero") << "/dev/zero"
                                             << "a device, not a regular file";
        QTest::newRow("a link to /dev/urandom") << "/dev/urandom"
                                                << "a device, not a regular file";
        QTest::newRow("a 40 GB sparse file") << "sparse"
                                             << "larger than 1 MiB";
        QTest::newRow("a folder") << "folder"
                                  << "a folder, not a file";
        QTest::newRow("a file no one may read, for an ordinary user") << "unreadable"
                                                                      << "permission denied";
    }
    void boundedRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
#ifdef Q_OS_WIN
        if (tarvik::test::posixOnlyKind(kind))
            QSKIP(tarvik::test::kPosixOnlyKinds);
        if (kind == "unreadable")
            QSKIP("a file no one may read is made by POSIX permission bits; Windows' access lists "
                  "are the profile's");
#endif
        QTemporaryDir dir;
        const QString path = dir.filePath("Tarvik.cfg");
        if (kind == "file" || kind == "unreadable") {
            QVERIFY(writeFileAtomically(path, "LatLon:\r\n"));
#ifndef Q_OS_WIN
            if (kind == "unreadable")
                QCOMPARE(::chmod(QFile::encodeName(path), 0), 0);
#endif
        } else if (kind == "fifo" || kind == "sparse" || kind.startsWith('/')) {
            // A kind that starts with a slash is itself the device path handed on to the helper.
            // "missing" matches no branch, so nothing is made for it.
            const QString failed = tarvik::test::makeHostileFile(path, kind);
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        }
        QElapsedTimer clock;
        clock.start();
        // Starts as a marker because two rows expect an empty reason: the call has to clear the
        // string itself, not merely leave it alone.
        QString why = "<not set>";
        std::optional<QByteArray> bytes;
        if (kind == "unreadable") {
            // Root may read a file of mode 0, so this read alone is made under the ordinary-user
            // object.
            const tarvik::test::OrdinaryUser user({dir.path()});
            bytes = readBoundedFile(path, qint64(1) << 20, &why);
        } else {
            bytes = readBoundedFile(path, qint64(1) << 20, &why);
        }
        // A bound far above any read, so a busy machine never fails it: a
        // FIFO that blocked would block for ever.
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(why, refusal);
        QCOMPARE(bytes.has_value(), kind == "file");
        if (kind == "file")
            QCOMPARE(*bytes, QByteArray("LatLon:\r\n"));
        // Opened again through the class itself: a file that exists but is refused must not be
        // reported as missing.
        BoundedFile file(path, qint64(1) << 20);
        QCOMPARE(file.isMissing(), kind == "missing");
    }

    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("GiB") << (qint64(1) << 30) << "1 GiB";
        QTest::newRow("MiB") << (qint64(4) << 20) << "4 MiB";
        QTest::newRow("KiB") << qint64(64 * 1024) << "64 KiB";
        // 1000 is less than one KiB, so it stays in bytes, while 64 * 1024 above comes out as 64
        // KiB.
        QTest::newRow("bytes") << qint64(1000) << "1000 bytes";
    }
    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(sizeText(bytes), text);
    }

    void dataFolderFollowsXdg()
    {
        // The expected path is built from the variable as it stands now, so the test holds for any
        // folder the run is given.
        QCOMPARE(dataFolder(), qEnvironmentVariable("XDG_DATA_HOME") + "/Tarvik");
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it,
// or the meta-object would not link.
TARVIK_TEST_MAIN_CORE(TestFiles)
#include "TestFiles.moc"
