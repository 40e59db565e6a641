// The real tarvik program's first start, under an X server of its own,
// driven with real key presses (xdotool): a fresh data folder opens the
// own-station window; skipped, the status line says the position is not set
// and where to set it, and the next start asks no more but says so again; a
// locator typed there is what Setup shows and what the settings file keeps;
// "Look up my position" asks the fake callbook as Setup's button does.
// Setup's locator box sets both numbers, and the numbers set the locator; a
// number out of range is said and changes nothing.
// tarvik-cli azimuth without an own position says so with its own status.

#include "CloseWindow.h"
#include "FakeCallbookServer.h"
#include "ProgramWindow.h"
#include "geo/DistanceAndAzimuth.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "prefs/Settings.h"
#include "prefs/SettingsFile.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using tarvik::test::binaryDir;
using tarvik::test::FakeCallbookServer;
using tarvik::test::headerLineY;
using tarvik::test::sameRgb;
using tarvik::test::xdotool;

namespace
{

const QString kStation = QStringLiteral("^Your station$");

} // namespace

class TestFirstStartEndToEnd : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void skippedOnceAndToldOfAtEachStart();
    void locatorGoesWhereSetupKeepsIt();
    void positionLookedUpAtTheCallbook();
    void setupLocatorBoxAndNumbersInStep();

private:
    QString data(const QString &name = QString()) const
    {
        return m_home->path() + QStringLiteral("/.local/share/Tarvik/") + name;
    }
    QString config() const { return m_home->path() + QStringLiteral("/.config/Tarvik"); }
    QProcessEnvironment environment() const;
    QStringList windows(const QString &name);
    bool start();
    void closeProgram();
    QImage shot();
    // Setup from the main window's menu, through the keyboard; its window.
    QString openSetup();
    // The status line in place of the list selector, in the hint's pale
    // yellow.
    bool hintShown();
    // The text of the box that has the focus in window, through the
    // clipboard (select all, copy).
    QString focusedText(const QString &window);
    tarvik::Settings writtenSettings() const
    {
        return tarvik::readSettingsFile(tarvik::settingsFilePath(data().chopped(1)), {});
    }
    struct Cli {
        int status = -1;
        QByteArray out;
        QByteArray err;
    };
    Cli cli(const QStringList &args);

    std::unique_ptr<QTemporaryDir> m_home;
    QProcess m_server;
    QProcess m_tarvik;
    QString m_window;
};

void TestFirstStartEndToEnd::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    QVERIFY(QDir().mkpath(config()));
    QVERIFY(QDir().mkpath(data()));
    // The callbooks, the picture host and the maker's site, all on loopback.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(binaryDir() + "/tests/support/fake-callbook-server" TARVIK_EXE_SUFFIX,
                   {"--hosts-file", config() + "/Tarvik.conf"});
    QVERIFY(m_server.waitForReadyRead(10000));
    QVERIFY(m_server.readLine().startsWith("eHam="));
}

void TestFirstStartEndToEnd::cleanup()
{
    for (QProcess *p : {&m_tarvik, &m_server}) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    m_home.reset();
}

QProcessEnvironment TestFirstStartEndToEnd::environment() const
{
    return tarvik::test::privateEnvironment(m_home->path());
}

QStringList TestFirstStartEndToEnd::windows(const QString &name)
{
    return tarvik::test::visibleWindows(name);
}

bool TestFirstStartEndToEnd::start()
{
    m_tarvik.setProcessEnvironment(environment());
    m_tarvik.setProcessChannelMode(QProcess::ForwardedChannels);
    m_tarvik.start(binaryDir() + "/bin/tarvik" TARVIK_EXE_SUFFIX);
    if (!m_tarvik.waitForStarted())
        return false;
    QElapsedTimer clock;
    clock.start();
    while (windows("^Tarvik$").size() != 1 && clock.elapsed() < 20000)
        QTest::qWait(100);
    if (windows("^Tarvik$").size() != 1)
        return false;
    m_window = windows("^Tarvik$").first();
    // The own-station window may lie over the main window's header strip.
    QTest::qWait(500);
    return true;
}

void TestFirstStartEndToEnd::closeProgram()
{
    QVERIFY(tarvik::test::askWindowToClose(m_window.toULong()));
    QVERIFY(m_tarvik.waitForFinished(15000));
    QCOMPARE(m_tarvik.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_tarvik.exitCode(), 0);
}

QImage TestFirstStartEndToEnd::shot()
{
    return tarvik::test::windowShot(m_window);
}

QString TestFirstStartEndToEnd::openSetup()
{
    // F10, Left round to the Setup menu, Down to its second entry.
    xdotool({"windowfocus", "--sync", m_window});
    xdotool({"key", "F10"});
    QTest::qWait(300);
    xdotool({"key", "Left"});
    QTest::qWait(300);
    xdotool({"key", "Down", "Down", "Return"});
    QElapsedTimer clock;
    clock.start();
    while (windows("^Setup$").size() != 1 && clock.elapsed() < 5000)
        QTest::qWait(100);
    return windows("^Setup$").value(0);
}

bool TestFirstStartEndToEnd::hintShown()
{
    const QImage image = shot();
    const int top = headerLineY(image) - 77;
    if (top < 0)
        return false;
    // Two rows into the line, above its text.
    int yellow = 0;
    for (int x = 5; x < 200; ++x)
        yellow += sameRgb(image.pixel(x, top + 33), qRgb(255, 255, 200)) ? 1 : 0;
    return yellow > 150;
}

QString TestFirstStartEndToEnd::focusedText(const QString &window)
{
    QGuiApplication::clipboard()->clear();
    xdotool({"windowfocus", "--sync", window});
    xdotool({"key", "ctrl+a", "ctrl+c"});
    QElapsedTimer clock;
    clock.start();
    QString text;
    while ((text = QGuiApplication::clipboard()->text()).isEmpty() && clock.elapsed() < 5000)
        QTest::qWait(50);
    return text;
}

TestFirstStartEndToEnd::Cli TestFirstStartEndToEnd::cli(const QStringList &args)
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(binaryDir() + "/bin/tarvik-cli" TARVIK_EXE_SUFFIX, args);
    Cli r;
    if (!p.waitForFinished(10000))
        return r;
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

void TestFirstStartEndToEnd::skippedOnceAndToldOfAtEachStart()
{
    QVERIFY(tarvik::writeTextLines(
        data("List1.dat"),
        {"K1TVK*Kenny*88°*Kenneth T Vik*1 Old Road*Oldtown, CT*USA*41.7*-72.7*20200101000000*"}));
    QVERIFY(start());
    QTRY_VERIFY_WITH_TIMEOUT(windows(kStation).size() == 1, 10000);
    const QString station = windows(kStation).first();
    xdotool({"windowfocus", "--sync", station});
    xdotool({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(windows(kStation).isEmpty(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(hintShown(), 5000);
    {
        QSettings store(config() + "/Tarvik.conf", QSettings::IniFormat);
        QCOMPARE(store.value("Startup/OwnStationAsked").toBool(), true);
    }

    // While the own position is unset every bearing reads 0, and tarvik-cli
    // says why instead of printing one.
    const Cli list = cli({"list", "1"});
    QCOMPARE(list.status, 0);
    QCOMPARE(list.out.split('\t').value(2), QByteArray("0°"));
    const Cli azimuth = cli({"azimuth", "51.5", "-0.12"});
    QCOMPARE(azimuth.status, 10);
    QCOMPARE(azimuth.out, QByteArray());
    QVERIFY2(azimuth.err.contains("own position is not set"), azimuth.err.constData());
    closeProgram();
    QCOMPARE(writtenSettings().ownCallsign, QString());

    // The next start asks no more, and tells of the position again.
    QVERIFY(start());
    QTRY_VERIFY_WITH_TIMEOUT(hintShown(), 5000);
    QTest::qWait(1500);
    QCOMPARE(windows(kStation), QStringList());
    closeProgram();
}

void TestFirstStartEndToEnd::locatorGoesWhereSetupKeepsIt()
{
    QVERIFY(start());
    QTRY_VERIFY_WITH_TIMEOUT(windows(kStation).size() == 1, 10000);
    const QString station = windows(kStation).first();
    xdotool({"windowfocus", "--sync", station});
    // The callsign box has the focus; the locator box is the fourth stop on
    // (the lookup button, latitude, longitude, locator). Enter saves.
    xdotool({"type", "--delay", "20", "k1own"});
    xdotool({"key", "Tab", "Tab", "Tab", "Tab"});
    xdotool({"type", "--delay", "20", "FN31pq"});
    xdotool({"key", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(windows(kStation).isEmpty(), 5000);
    QTest::qWait(1000);
    QVERIFY(!hintShown());

    // Setup shows it.
    const QString setup = openSetup();
    QVERIFY(!setup.isEmpty());
    QCOMPARE(focusedText(setup), QStringLiteral("K1OWN"));
    xdotool({"key", "Tab", "Tab"});
    QCOMPARE(focusedText(setup), QStringLiteral("41.6875"));
    xdotool({"key", "Tab"});
    QCOMPARE(focusedText(setup), QStringLiteral("-72.70833333333333"));
    xdotool({"key", "Tab"});
    QCOMPARE(focusedText(setup), QStringLiteral("FN31pq"));
    xdotool({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(windows("^Setup$").isEmpty(), 5000);

    closeProgram();
    const tarvik::Settings written = writtenSettings();
    QCOMPARE(written.ownCallsign, QStringLiteral("K1OWN"));
    QCOMPARE(written.ownLatitude, 41.6875);
    QCOMPARE(written.ownLongitude, -72.70833333333333);
    const Cli azimuth = cli({"azimuth", "51.5", "-0.12"});
    QCOMPARE(azimuth.status, 0);
    const tarvik::DistanceAzimuth expected =
        tarvik::distanceAndAzimuth({41.6875, -72.70833333333333}, 51.5, -0.12);
    QCOMPARE(azimuth.out, (tarvik::numberText(expected.distance) + u' ' +
                           tarvik::numberText(expected.azimuth) + u'\n')
                              .toUtf8());

    // Set up, the next start asks nothing and says nothing.
    QVERIFY(start());
    QTest::qWait(2000);
    QCOMPARE(windows(kStation), QStringList());
    QVERIFY(!hintShown());
    closeProgram();
}

void TestFirstStartEndToEnd::positionLookedUpAtTheCallbook()
{
    QVERIFY(start());
    QTRY_VERIFY_WITH_TIMEOUT(windows(kStation).size() == 1, 10000);
    const QString station = windows(kStation).first();
    xdotool({"windowfocus", "--sync", station});
    // eHam, the callbook in use, has K1TVK's page with its coordinates.
    xdotool({"type", "--delay", "20", "k1tvk"});
    xdotool({"key", "Tab", "space"});
    xdotool({"key", "Tab"});
    QTRY_COMPARE_WITH_TIMEOUT(focusedText(station), QStringLiteral("41.7123"), 10000);
    xdotool({"key", "Tab"});
    QCOMPARE(focusedText(station), QStringLiteral("-72.6081"));
    xdotool({"key", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(windows(kStation).isEmpty(), 5000);
    closeProgram();
    const tarvik::Settings written = writtenSettings();
    QCOMPARE(written.ownCallsign, QStringLiteral("K1TVK"));
    QCOMPARE(written.ownLatitude, 41.7123);
    QCOMPARE(written.ownLongitude, -72.6081);
}

void TestFirstStartEndToEnd::setupLocatorBoxAndNumbersInStep()
{
    // A station already set up: no own-station window, Setup at once.
    tarvik::Settings set;
    set.ownCallsign = QStringLiteral("K1OWN");
    set.ownLatitude = 41.6875;
    set.ownLongitude = -72.70833333333333;
    QVERIFY(tarvik::writeSettingsFile(tarvik::settingsFilePath(data().chopped(1)), set));
    QVERIFY(start());
    const QString setup = openSetup();
    QVERIFY(!setup.isEmpty());
    const auto number = [&] { return focusedText(setup).toDouble(); };
    // The line under the boxes where a problem is said: no dark pixel while
    // nothing is wrong.
    const auto problemShown = [&] {
        const QImage image = QGuiApplication::primaryScreen()
                                 ->grabWindow(setup.toULongLong())
                                 .toImage()
                                 .copy(84, 206, 300, 22);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(!problemShown());

    // Call, the lookup button, latitude, longitude, locator.
    xdotool({"key", "Tab", "Tab", "Tab", "Tab"});
    QCOMPARE(focusedText(setup), QStringLiteral("FN31pq"));
    // A 4-character locator: the centre of its subsquare MM.
    xdotool({"type", "--delay", "20", "JO22"});
    xdotool({"key", "shift+Tab", "shift+Tab"});
    QVERIFY2(qAbs(number() - 52.520833333333336) < 1e-9, qPrintable(focusedText(setup)));
    xdotool({"key", "Tab"});
    QVERIFY2(qAbs(number() - 5.041666666666667) < 1e-9, qPrintable(focusedText(setup)));
    // Eight characters: the centre of the extended square.
    xdotool({"key", "Tab", "End"});
    xdotool({"type", "--delay", "20", "ok43"});
    QCOMPARE(focusedText(setup), QStringLiteral("JO22ok43"));
    xdotool({"key", "shift+Tab", "shift+Tab"});
    QVERIFY2(qAbs(number() - 52.43125) < 1e-9, qPrintable(focusedText(setup)));
    xdotool({"key", "Tab"});
    QVERIFY2(qAbs(number() - 5.204166666666667) < 1e-9, qPrintable(focusedText(setup)));

    // A latitude typed shows its locator.
    xdotool({"key", "shift+Tab", "ctrl+a"});
    xdotool({"type", "--delay", "20", "48.15"});
    xdotool({"key", "Tab", "Tab"});
    QCOMPARE(focusedText(setup), QStringLiteral("JN28od"));
    QVERIFY(!problemShown());

    // Beyond the pole, pasted whole: said, no locator, and the position
    // stays the last one the boxes held.
    QGuiApplication::clipboard()->setText(QStringLiteral("95"));
    xdotool({"key", "shift+Tab", "shift+Tab", "ctrl+a", "ctrl+v"});
    QTRY_VERIFY_WITH_TIMEOUT(problemShown(), 5000);
    xdotool({"key", "Tab", "Tab"});
    QCOMPARE(focusedText(setup), QString());
    xdotool({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(windows("^Setup$").isEmpty(), 5000);
    closeProgram();
    const tarvik::Settings written = writtenSettings();
    QCOMPARE(written.ownLatitude, 48.15);
    QVERIFY2(qAbs(written.ownLongitude - 5.204166666666667) < 1e-9,
             qPrintable(QString::number(written.ownLongitude, 'g', 17)));
}

TARVIK_TEST_MAIN_GUI(TestFirstStartEndToEnd)
#include "TestFirstStartEndToEnd.moc"
