/*
 * Starts the built program as a child process for each case and judges it by exit status, standard
 * output and standard error. initTestCase comes first: it finds the binary and fills the temporary
 * home that the later runs share. Each test then goes through start(), which sets the environment
 * and hands back a Run.
 */
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// The program's --help and --version, run as an operator types them: they
// answer on the terminal where no display is, and nothing starts (no data
// folder is made).
class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_program = qEnvironmentVariable("TARVIK_BINARY_DIR") + "/bin/tarvik" TARVIK_EXE_SUFFIX;
        QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
        // Should the program ever start here, it reaches no service.
        QVERIFY(QDir().mkpath(m_home.filePath(".config/Tarvik")));
        // start() sets XDG_CONFIG_HOME to the same .config folder, so the two paths must change
        // together.
        QFile conf(m_home.filePath(".config/Tarvik/Tarvik.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Hosts]\n");
        for (const char *key : {"eHam", "QRZ", "QRZCQ", "Callook", "HamCall", "QRZXML", "HamQTH",
                                "QRZFiles", "StreetView", "Satellite", "Maker"})
            conf.write(QByteArray(key) + "=http://127.0.0.1:1\n");
    }

    void answers_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("output");
        const QByteArray usage = "Usage: " + m_program.toLocal8Bit() + " [options]\n";
        // clang-format off
        QTest::newRow("--help") << QStringList{"--help"} << usage;
        QTest::newRow("-h") << QStringList{"-h"} << usage;
        QTest::newRow("--help-all") << QStringList{"--help-all"} << usage;
        QTest::newRow("--version") << QStringList{"--version"} << QByteArray("Tarvik 3.12\n");
        QTest::newRow("-v") << QStringList{"-v"} << QByteArray("Tarvik 3.12\n");
        // Here --version comes third, behind an option and its value, so looking at the first
        // argument alone would fail this row.
        QTest::newRow("--version after a Qt option") << QStringList{"-platform", "xcb", "--version"} << QByteArray("Tarvik 3.12\n");
        // clang-format on
    }
    void answers()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, output);
        const Run run = start(args);
        QCOMPARE(run.status, 0);
        // Only the beginning is compared, since help goes on with its options; the newline in the
        // version rows still rejects 3.12.1.
        QVERIFY2(run.out.startsWith(output), run.out.constData());
        QVERIFY2(run.err.isEmpty(), run.err.constData());
        // The rows share one home and Qt Test runs slots in declaration order, so a test that may
        // create this folder must stay below this one.
        QVERIFY(!QFileInfo::exists(m_home.filePath(".local/share/Tarvik")));
    }

    void helpListsTheOptions()
    {
        const Run run = start({"--help"});
        QCOMPARE(run.status, 0);
        for (const char *option : {"-h, --help", "-v, --version"})
            QVERIFY2(run.out.contains(option), option);
    }

    // The same environment without those options: the program goes on to
    // its window, which needs the display that is not there.
    void withoutThemTheWindowStarts()
    {
        const Run run = start({});
        QVERIFY(run.status != 0);
        QVERIFY(!run.out.contains("Usage:"));
    }

private:
    struct Run {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    Run start(const QStringList &args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // An inherited value such as offscreen would let the window open without a display, and
        // withoutThemTheWindowStarts would fail.
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("HOME", m_home.path());
        env.insert("XDG_DATA_HOME", m_home.filePath(".local/share"));
        env.insert("XDG_CONFIG_HOME", m_home.filePath(".config"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(m_program, args);
        if (!process.waitForFinished(60000))
            process.kill();
        Run run;
        // A run ended by a signal gives -1, so an abort for want of a display counts as nonzero
        // and cannot pass for success.
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = process.readAllStandardOutput();
        run.err = process.readAllStandardError();
        return run;
    }

    QString m_program;
    QTemporaryDir m_home;
};

TARVIK_TEST_MAIN_CORE(TestCommandLine)
#include "TestCommandLine.moc"
