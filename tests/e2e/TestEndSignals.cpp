// The real tarvik program ended by a signal rather than by a click on Close:
// SIGTERM (kill), SIGINT (Ctrl+C) and SIGHUP (the terminal or the session
// gone) run the same shutdown as closing the window, so the marks are
// cleared in the list file and the settings file is written. A write past
// the file-size limit fails without the signal that would end it.

#include "ProgramWindow.h"
#include "platform/TextCodec.h"
#include "prefs/Settings.h"
#include "prefs/SettingsFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace
{

// A marked station (as a commit after a click leaves it in the file) and
// one that is not marked; both have a position, so both can be marked.
const QString kMarked =
    QStringLiteral("K1ABC*Al*0°*Al Smith*1 Main St*Hartford, CT*USA*41.76*-72.68*20240101120000*1");
const QString kUnmarked = QStringLiteral(
    "DL1XYZ*Udo*0°*Udo Lange*Hauptstr. 1*Berlin*Germany*52.52*13.40*20230101120000*");

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

using tarvik::test::xdotool;

QStringList visibleTarvikWindows()
{
    return tarvik::test::visibleWindows(QStringLiteral("^Tarvik$"));
}

QImage shot(const QString &window)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(window.toULongLong())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Client row of the black line under the header labels.
int headerLineY(const QImage &image)
{
    for (int y = 20; y < std::min(image.height(), 200); ++y) {
        int black = 0;
        for (int x = 5; x < 300 && x < image.width(); ++x)
            black += (image.pixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
        if (black > 250)
            return y;
    }
    return -1;
}

// A home folder of its own for the program: its data folder with a settings
// file (own position set), and every service at a closed port, so nothing
// leaves the machine.
class Home
{
public:
    Home()
    {
        m_valid = m_dir.isValid() && QDir().mkpath(data()) && QDir().mkpath(config());
        QSettings hosts(config() + "/Tarvik.conf", QSettings::IniFormat);
        hosts.beginGroup("Hosts");
        for (const char *key : {"eHam", "QRZ", "QRZCQ", "Callook", "HamCall", "QRZXML", "HamQTH",
                                "QRZFiles", "StreetView", "Satellite"})
            hosts.setValue(key, "http://127.0.0.1:1");
        hosts.setValue("Maker", QString());
        tarvik::Settings settings;
        settings.ownLatitude = 52.37;
        settings.ownLongitude = 4.89;
        m_valid = tarvik::writeSettingsFile(tarvik::settingsFilePath(data()), settings) && m_valid;
    }
    bool isValid() const { return m_valid; }
    QString data() const { return m_dir.path() + "/.local/share/Tarvik"; }
    QString config() const { return m_dir.path() + "/.config/Tarvik"; }

    // Starts the real program with this home.
    void start(QProcess &tarvik) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path());
        env.insert("XDG_DATA_HOME", m_dir.path() + "/.local/share");
        env.insert("XDG_CONFIG_HOME", m_dir.path() + "/.config");
        env.insert("XDG_CACHE_HOME", m_dir.path() + "/.cache");
        env.insert("QT_QPA_PLATFORM", "xcb");
        tarvik.setProcessEnvironment(env);
        tarvik.setProcessChannelMode(QProcess::ForwardedChannels);
        tarvik.start(tarvik::test::binaryDir() + "/bin/tarvik" TARVIK_EXE_SUFFIX);
    }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

} // namespace

class TestEndSignals : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signalRunsTheShutdown_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM, as kill sends") << int(SIGTERM);
        QTest::newRow("SIGINT, Ctrl+C in the terminal") << int(SIGINT);
        QTest::newRow("SIGHUP, the terminal or session gone") << int(SIGHUP);
    }
    void signalRunsTheShutdown()
    {
        QFETCH(int, signalNumber);
        Home home;
        QVERIFY(home.isValid());
        const QString data = home.data();
        const QString cfg = tarvik::settingsFilePath(data);
        const QString list1 = data + "/List1.dat";
        QVERIFY(tarvik::writeTextLines(list1, {kMarked, kUnmarked}));

        QProcess tarvik;
        home.start(tarvik);
        QVERIFY(tarvik.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(visibleTarvikWindows().size() == 1, 20000);
        const QString window = visibleTarvikWindows().first();
        QTRY_VERIFY_WITH_TIMEOUT(headerLineY(shot(window)) > 0, 10000);

        // A click on the first row (DL1XYZ, sorted before K1ABC) marks it:
        // its cells take the mark colour.
        // The header's place once the window is painted and stays so.
        int header = -1;
        for (int waited = 0; waited < 20000; waited += 250) {
            const int seen = headerLineY(shot(window));
            if (seen > 0 && seen == header)
                break;
            header = seen;
            QTest::qWait(250);
        }
        QVERIFY(header > 0);
        const int row0 = header + 9;
        const QRgb before = shot(window).pixel(40, row0);
        xdotool({"mousemove", "--window", window, "40", QString::number(row0), "click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(shot(window).pixel(40, row0) != before, 5000);

        QVERIFY(QFile::remove(cfg));
        QCOMPARE(::kill(static_cast<pid_t>(tarvik.processId()), signalNumber), 0);
        QVERIFY(tarvik.waitForFinished(15000));
        QCOMPARE(tarvik.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tarvik.exitCode(), 0);

        const QStringList lines = tarvik::readTextLines(list1).value_or(QStringList{});
        QCOMPARE(lines.size(), 2);
        for (const QString &line : lines) {
            QCOMPARE(line.count(u'*'), 10);
            QVERIFY2(line.endsWith(u'*'), qPrintable(line));
        }
        QVERIFY(lines[0].startsWith("DL1XYZ*"));
        QVERIFY(lines[1].startsWith("K1ABC*"));
        const tarvik::Settings written = tarvik::readSettingsFile(cfg, {});
        QVERIFY(QFileInfo::exists(cfg));
        QCOMPARE(written.ownLatitude, 52.37);
        QVERIFY(!QFileInfo::exists(data + "/Tarvik.lock"));
    }

    // Under a file-size limit (ulimit -f) smaller than a list, the list's
    // background write fails and the program goes on, the old file whole;
    // at the end the failure is told in the close-time box, and the lock
    // is held until that box is answered.
    void fileSizeLimitFailsTheWriteOnly()
    {
        Home home;
        QVERIFY(home.isValid());
        const QString list1 = home.data() + "/List1.dat";
        QStringList lines{kUnmarked};
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral(
                         "W%1XX*Nick*0°*A Long Enough Name*1 Main St*Town*USA*41.7*-72.7*"
                         "20240101120000*")
                         .arg(i);
        QVERIFY(tarvik::writeTextLines(list1, lines));
        const QByteArray before = bytesOf(list1);
        QVERIFY(before.size() > 8192);
        // No maps: the shipped ones are larger than the limit, and copying
        // them is not what this test is about.
        QVERIFY(QDir().mkpath(home.data() + "/Maps"));

        QProcess tarvik;
        tarvik.setChildProcessModifier([] {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        home.start(tarvik);
        QVERIFY(tarvik.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(visibleTarvikWindows().size() == 1, 20000);
        const QString window = visibleTarvikWindows().first();

        // A nickname given to the first row (its popup's first entry, then
        // the input box) changes the list, and the list is written. The
        // header's place is taken once the window is painted and stays so.
        int header = -1;
        for (int waited = 0; waited < 20000; waited += 250) {
            const int seen = headerLineY(shot(window));
            if (seen > 0 && seen == header)
                break;
            header = seen;
            QTest::qWait(250);
        }
        QVERIFY(header > 0);
        const int row0 = header + 9;
        // A loaded machine (a sanitizer build among others) may map the
        // popup after the keys meant for it: then it is closed and asked
        // for again.
        for (int attempt = 0; attempt < 5 && visibleTarvikWindows().size() < 2; ++attempt) {
            if (attempt > 0)
                xdotool({"key", "Escape"});
            xdotool({"mousemove", "--window", window, "40", QString::number(row0), "click", "3"});
            QTest::qWait(1000);
            xdotool({"key", "Down", "Return"});
            for (int waited = 0; waited < 3000 && visibleTarvikWindows().size() < 2; waited += 100)
                QTest::qWait(100);
        }
        QCOMPARE(visibleTarvikWindows().size(), 2);
        xdotool({"type", "--delay", "20", "Zed"});
        xdotool({"key", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(visibleTarvikWindows().size() == 1, 5000);
        // The write is due 250 ms after the change.
        QTest::qWait(2000);
        QCOMPARE(tarvik.state(), QProcess::Running);
        QCOMPARE(bytesOf(list1), before);

        QCOMPARE(::kill(static_cast<pid_t>(tarvik.processId()), SIGTERM), 0);
        // The close-time box says what could not be saved; until it is
        // answered the program holds its lock.
        QTRY_VERIFY_WITH_TIMEOUT(visibleTarvikWindows().size() == 2, 15000);
        QCOMPARE(tarvik.state(), QProcess::Running);
        QVERIFY(QFileInfo::exists(home.data() + "/Tarvik.lock"));
        xdotool({"key", "Return"});
        QVERIFY(tarvik.waitForFinished(15000));
        QCOMPARE(tarvik.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tarvik.exitCode(), 0);
        QCOMPARE(bytesOf(list1), before);
        QVERIFY(!QFileInfo::exists(home.data() + "/Tarvik.lock"));
    }
};

TARVIK_TEST_MAIN_GUI(TestEndSignals)
#include "TestEndSignals.moc"
