// tarvik-cli text [FILE]: the page's text as the lookup reads it, written
// unchanged (CR LF, UTF-8), from a file or standard input.

#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// Runs the built tarvik-cli as a child process and judges it by exit status, standard output and
// standard error. The cases expect 0 for converted text, 1 for input that is refused and 2 for bad
// arguments, with nothing on standard output when it fails.
class TestCliText : public QObject
{
    Q_OBJECT

    struct Run {
        // Stays at -1 when the program could not be started; no case expects that value.
        int status = -1;
        QByteArray out;
        QByteArray err;
    };

    // Hands the input to the program, then collects what it wrote. Output and error are kept apart
    // so that a case can require one of them to be empty.
    Run run(const QStringList &args, const QByteArray &input = {})
    {
        QProcess p;
        p.start(m_program, args);
        if (!p.waitForStarted(10000))
            return {};
        p.write(input);
        // Signals the end of input once the pending bytes are written. Without it, a program
        // reading standard input to its end would keep waiting.
        p.closeWriteChannel();
        p.waitForFinished(30000);
        Run r;
        // A crash has no meaningful exit code, so it is reported as -1 and cannot pass for a
        // normal exit.
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString m_program;

private Q_SLOTS:
    void initTestCase()
    {
        // TARVIK_EXE_SUFFIX must be a string literal, since it is joined to the path at compile
        // time.
        m_program = qEnvironmentVariable("TARVIK_BINARY_DIR") +
                    QStringLiteral("/bin/tarvik-cli" TARVIK_EXE_SUFFIX);
        // If this fails, Qt Test runs none of the other slots, so a missing program is reported
        // once with its path.
        QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
    }

    void fileAsTheBrowserShowsIt()
    {
        const QString page = QFINDTESTDATA("fixtures/callbook.html");
        QVERIFY(!page.isEmpty());
        const Run r = run({QStringLiteral("text"), page});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, readAll(QFINDTESTDATA("fixtures/callbook.expected.txt")));
        QVERIFY(r.err.isEmpty());
    }

    void standardInput()
    {
        const Run r = run({QStringLiteral("text")},
                          "<meta charset=utf-8><p>M\xc3\xbcller</p><p>Z\xc3\xbcrich<br>CH");
        QCOMPARE(r.status, 0);
        // A paragraph boundary gives two line breaks and a br one, with none after the last line.
        // The two-byte letters come back unchanged.
        QCOMPARE(r.out, QByteArray("M\xc3\xbcller\r\n\r\nZ\xc3\xbcrich\r\nCH"));
    }

    // A page's terminal commands, raw or as character references, are
    // shown; its line breaks and tabs stay.
    void controlsAreShown_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QByteArray>("text");
        // clang-format off
        QTest::newRow("raw title") << QByteArray("<meta charset=utf-8><p>A\x1B]0;owned\x07" "B</p><p>C") << QByteArray("A\xEF\xBF\xBD]0;owned\xEF\xBF\xBD" "B\r\n\r\nC");
        // References to control characters become visible symbols: 1B turns into U+241B and 7F
        // into U+2421, where the raw bytes in the row above become U+FFFD. C2 as a reference is
        // the letter U+00C2, not a control, so it stays, as does the tab.
        QTest::newRow("references") << QByteArray("<meta charset=utf-8><pre>&#x1b;[2J&#x7f;\t&#xc2;</pre>") << QByteArray("\xE2\x90\x9B[2J\xE2\x90\xA1\t\xC3\x82");
        // The literal is split before 2J because 2 is a hex digit and would otherwise be read as
        // part of the escape.
        QTest::newRow("C1 as UTF-8") << QByteArray("<meta charset=utf-8><p>A\xC2\x9B" "2J\xC2\x9D") << QByteArray("A\xEF\xBF\xBD" "2J\xEF\xBF\xBD");
        QTest::newRow("table") << QByteArray("<table><tr><td>a<td>b</table>") << QByteArray("a\tb");
        // clang-format on
    }
    void controlsAreShown()
    {
        QFETCH(QByteArray, page);
        QFETCH(QByteArray, text);
        const Run r = run({QStringLiteral("text")}, page);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, text);
    }

    // What is no page is refused in one line, at once: a folder, a device,
    // a FIFO no one writes to, a file far larger than any page.
    void unreadableFile_data()
    {
        // The kind also says how the path is made: a leading slash means it is used as it stands,
        // and "missing" leaves the path in the temporary folder uncreated.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << "missing"
                                 << "no such file";
        QTest::newRow("a folder") << "folder"
                                  << "a folder, not a file";
        QTest::newRow("a device") << "/dev/zero"
                                  << "a device, not a regular file";
        QTest::newRow("a FIFO") << "fifo"
                                << "a FIFO, not a regular file";
        QTest::newRow("a 40 GB sparse file") << "sparse"
                                             << "larger than 16 MiB";
    }
    void unreadableFile()
    {
        QFETCH(QString, kind);
#ifdef Q_OS_WIN
        if (kind == "fifo" || kind.startsWith('/'))
            QSKIP("named pipes (mkfifo) and device files are POSIX's");
#endif
        QTemporaryDir dir;
        QString path = dir.filePath("page.html");
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "fifo") {
#ifndef Q_OS_WIN
            // Nothing opens the other end, so a program that simply opened this for reading would
            // block.
            QCOMPARE(::mkfifo(QFile::encodeName(path), 0600), 0);
#endif
        } else if (kind == "sparse") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 40 << 30 is 42,949,672,960 bytes, which needs the 64-bit type. Resizing sets the
            // length without writing data, so the file takes little room where sparse files are
            // supported.
            QVERIFY(f.resize(qint64(40) << 30));
        } else if (kind.startsWith('/')) {
            path = kind; // only read, never written
        }
        const Run r = run({QStringLiteral("text"), path});
        QCOMPARE(r.status, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(path.toUtf8()), r.err.constData());
        QFETCH(QString, why);
        QVERIFY2(r.err.contains(why.toUtf8()), r.err.constData());
    }

    // An endless input stops at the most a page may be.
    void inputLargerThanAPage()
    {
        // 16,777,217 bytes, one more than 16 MiB.
        const Run r = run({QStringLiteral("text")}, QByteArray(16 * 1024 * 1024 + 1, 'x'));
        QCOMPARE(r.status, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains("standard input: larger than 16 MiB"), r.err.constData());
    }

    void twoFilesAreBadArguments()
    {
        const Run r = run({QStringLiteral("text"), QStringLiteral("a"), QStringLiteral("b")});
        // Neither file exists, and a missing file alone would give 1; 2 shows that the argument
        // count is what gets reported.
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
    }
};

TARVIK_TEST_MAIN_CORE(TestCliText)
#include "TestCliText.moc"
