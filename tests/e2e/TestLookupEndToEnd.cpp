// The real tarvik program under an X server of its own, driven with real key
// presses and clicks (xdotool), looking stations up at the fake callbooks
// (the fake-callbook-server program): a station found, with its picture and
// thumbnail; a callsign the source does not have; a QRZ page that asks for a
// login; the Update command on a station held in two lists; a station found
// through a fallback, told in the neutral status style while failures stay
// red; a source that cannot be reached; the web engine loaded only once the
// street view opens; and a graceful close that writes the lists.
//
// The steps build on each other and run in the order written.

#include "CloseWindow.h"
#include "FakeCallbookServer.h"
#include "ProgramWindow.h"
#include "platform/TextCodec.h"
#include "prefs/Settings.h"
#include "prefs/SettingsFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using tarvik::test::binaryDir;
using tarvik::test::FakeCallbookServer;
using tarvik::test::headerLineY;
using tarvik::test::sameRgb;
using tarvik::test::xdotool;

namespace
{

QByteArray fixture(const QString &name)
{
    QFile f(FakeCallbookServer::fixtureDir() + u'/' + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestLookupEndToEnd : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void foundStationIsStoredWithItsPicture();
    void unknownCallsignShowsNotice();
    void qrzPageThatNeedsALogin();
    void updateFromCallbookInTwoLists();
    void fallbackToldInTheNeutralStyle();
    void unreachableSourceStoresNothing();
    void countryLineWhileTyping();
    void webEngineOnlyWithTheStreetView();
    void closeWritesTheLists();

private:
    QString data(const QString &name) const
    {
        return m_home.path() + QStringLiteral("/.local/share/Tarvik/") + name;
    }
    QStringList listLines(int n) const
    {
        return tarvik::readTextLines(data(QStringLiteral("List%1.dat").arg(n)))
            .value_or(QStringList{});
    }
    QProcessEnvironment environment() const;
    QStringList visibleTarvikWindows();
    // The window's content as the X server shows it.
    QImage shot();
    // Client row of the black line under the header labels; the menu bar
    // lies above it, so everything else is placed from it.
    // The black line lies 93 pixels below the client area's top (under the
    // callsign row, the country line and the selector row).
    int menuBarHeight() { return headerLineY(shot()) - 93; }
    // The status line in place of the list selector is red: a failure.
    bool noticeShown();
    // The status line is shown in the neutral style, black on white from
    // one end to the other: news that is no failure.
    bool infoShown();
    // Database menu entry n (1 = eHam) becomes the source.
    void chooseSource(int n);
    void typeCallsign(const QString &text);
    // Dark text in the country line's band under the callsign box.
    bool countryLineShown();
    void click(int x, int y, int button);
    // The Qt WebEngine libraries the running program has mapped.
    QStringList webEngineMapped() const;

    QTemporaryDir m_home;
    QProcess m_server;
    QProcess m_tarvik;
    QString m_window;
};

QProcessEnvironment TestLookupEndToEnd::environment() const
{
    return tarvik::test::privateEnvironment(m_home.path());
}

QStringList TestLookupEndToEnd::visibleTarvikWindows()
{
    return tarvik::test::visibleWindows(QStringLiteral("^Tarvik$"));
}

QImage TestLookupEndToEnd::shot()
{
    return tarvik::test::windowShot(m_window);
}

bool TestLookupEndToEnd::noticeShown()
{
    const QImage image = shot();
    const int top = headerLineY(image) - 93;
    return top >= 0 && sameRgb(image.pixel(12, top + 58), qRgb(255, 0, 0));
}

bool TestLookupEndToEnd::infoShown()
{
    const QImage image = shot();
    const int top = headerLineY(image) - 93;
    if (top < 0)
        return false;
    const int y = top + 58;
    // Where the selector and the right option button stand when no status
    // line is shown; neither is white there.
    for (int x : {12, image.width() - 12}) {
        if (!sameRgb(image.pixel(x, y), qRgb(255, 255, 255)))
            return false;
    }
    // Its text, dark, somewhere along the line.
    for (int x = 12; x < image.width() - 12; ++x) {
        for (int dy = -6; dy <= 6; ++dy) {
            if (qGray(image.pixel(x, y + dy)) < 64)
                return true;
        }
    }
    return false;
}

void TestLookupEndToEnd::chooseSource(int n)
{
    click(25, menuBarHeight() / 2, 1);
    QTest::qWait(300);
    QStringList keys{"key"};
    for (int i = 0; i < n; ++i)
        keys << "Down";
    keys << "Return";
    xdotool(keys);
    QTest::qWait(500);
}

bool TestLookupEndToEnd::countryLineShown()
{
    const QImage image = shot();
    const int top = headerLineY(image) - 93;
    if (top < 0)
        return false;
    int dark = 0;
    for (int y = top + 30; y < top + 45; ++y) {
        for (int x = 4; x < image.width() - 4; ++x)
            dark += qGray(image.pixel(x, y)) < 96;
    }
    return dark > 50;
}

void TestLookupEndToEnd::typeCallsign(const QString &text)
{
    xdotool({"windowfocus", "--sync", m_window});
    // The box keeps what was typed before, selected: typing replaces it.
    xdotool({"type", "--delay", "20", text});
    xdotool({"key", "Return"});
}

void TestLookupEndToEnd::click(int x, int y, int button)
{
    xdotool({"mousemove", "--window", m_window, QString::number(x), QString::number(y), "click",
             QString::number(button)});
}

QStringList TestLookupEndToEnd::webEngineMapped() const
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(m_tarvik.processId()));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no maps)")};
    QStringList found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/libQt6WebEngine");
        if (at < 0)
            continue;
        // The library's name without its version: libQt6WebEngineCore.
        const QString name = QString::fromLatin1(line.mid(at + 1)).section(u'.', 0, 0);
        if (!found.contains(name))
            found.append(name);
    }
    return found;
}

void TestLookupEndToEnd::initTestCase()
{
    QVERIFY(m_home.isValid());
    const QString config = m_home.path() + "/.config/Tarvik";
    QVERIFY(QDir().mkpath(config));
    QVERIFY(QDir().mkpath(data(QString())));

    // The callbooks, the picture host and the maker's site.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(
        binaryDir() + "/tests/support/fake-callbook-server" TARVIK_EXE_SUFFIX,
        {"--hosts-file", config + "/Tarvik.conf", "--behave", "Callook", "/N1TVK", "500"});
    QVERIFY(m_server.waitForReadyRead(10000));
    QVERIFY(m_server.readLine().startsWith("eHam="));

    // An own position, so azimuths are not 0, and the station that the
    // Update command will find in two lists.
    tarvik::Settings settings;
    settings.ownLatitude = 52.37;
    settings.ownLongitude = 4.89;
    QVERIFY(
        tarvik::writeSettingsFile(tarvik::settingsFilePath(data(QString()).chopped(1)), settings));
    QVERIFY(tarvik::writeTextLines(
        data("List2.dat"),
        {"K1TVK*Kenny*0°*Old Name*1 Old Road*Oldtown, CT*USA*41*-72*20200101000000*"}));

    m_tarvik.setProcessEnvironment(environment());
    m_tarvik.setProcessChannelMode(QProcess::ForwardedChannels);
    m_tarvik.start(binaryDir() + "/bin/tarvik" TARVIK_EXE_SUFFIX);
    QVERIFY(m_tarvik.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(visibleTarvikWindows().size() == 1, 20000);
    m_window = visibleTarvikWindows().first();
    QTRY_VERIFY_WITH_TIMEOUT(headerLineY(shot()) > 0, 10000);
    // The window is up, and the web engine is not: nothing has asked for it.
    QCOMPARE(webEngineMapped(), QStringList());
}

void TestLookupEndToEnd::cleanupTestCase()
{
    for (QProcess *p : {&m_tarvik, &m_server}) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

void TestLookupEndToEnd::foundStationIsStoredWithItsPicture()
{
    typeCallsign("de k1tvk-2");
    QTRY_VERIFY_WITH_TIMEOUT(listLines(1).size() == 1, 10000);
    const QStringList f = listLines(1).first().split(u'*');
    QCOMPARE(f.size(), 11);
    QCOMPARE(f.mid(0, 2), (QStringList{"K1TVK", "Margaret"}));
    QVERIFY(f[2].endsWith(u'°') && f[2] != "0°");
    QCOMPARE(f.mid(3, 6), (QStringList{"Margaret E Holloway", "14 Orchard Lane", "Glastonbury, CT",
                                       "USA", "41.7123", "-72.6081"}));

    // The picture as received and its thumbnail.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(data("Images/Thumbs/K1TVK.jpg")), 10000);
    QCOMPARE(fileBytes(data("Images/K1TVK.jpg")), fixture("pictures/k1tvk.jpg"));
    QImageReader reader(data("Images/Thumbs/K1TVK.jpg"));
    reader.setDecideFormatFromContent(true);
    const QImage thumb = reader.read().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(thumb.size(), QSize(21, 16));

    // The window's first row shows the thumbnail at the right end of the
    // Nickname cell, pixel for pixel.
    QPoint found(-1, -1);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QImage image = shot().convertToFormat(QImage::Format_RGB32);
            const int row0 = headerLineY(image) + 1;
            for (int y = row0; y < row0 + 6; ++y) {
                for (int x = 100; x < 200; ++x) {
                    bool same = true;
                    for (int ty = 0; same && ty < 16; ++ty)
                        for (int tx = 0; same && tx < 21; ++tx)
                            same = sameRgb(image.pixel(x + tx, y + ty), thumb.pixel(tx, ty));
                    if (same) {
                        found = QPoint(x, y - row0);
                        return true;
                    }
                }
            }
            return false;
        }(),
        5000);
    // Right end of the Nickname column: 2500 twips, 167 pixels from the
    // grid's edge (which may have a frame of a pixel or two).
    QVERIFY2(qAbs(found.x() + 21 - 167) <= 3, qPrintable(QString::number(found.x())));

    // tarvik-cli reads the same list.
    QProcess cli;
    cli.setProcessEnvironment(environment());
    cli.start(binaryDir() + "/bin/tarvik-cli" TARVIK_EXE_SUFFIX, {"list", "1"});
    QVERIFY(cli.waitForFinished(10000));
    QVERIFY(cli.readAllStandardOutput().startsWith("K1TVK\tMargaret\t"));
}

void TestLookupEndToEnd::unknownCallsignShowsNotice()
{
    QTRY_VERIFY_WITH_TIMEOUT(!noticeShown(), 5000);
    typeCallsign("k1zzz");
    QTRY_VERIFY_WITH_TIMEOUT(noticeShown(), 5000);
    QTest::qWait(500);
    QCOMPARE(listLines(1).size(), 1);
    QVERIFY(!QFileInfo::exists(data("Images/K1ZZZ.jpg")));
    // The notice goes after its 3 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!noticeShown(), 6000);
}

void TestLookupEndToEnd::qrzPageThatNeedsALogin()
{
    chooseSource(2);
    typeCallsign("dl9log");
    // Only QRZ asks for a login, so the notice also shows the source changed.
    QTRY_VERIFY_WITH_TIMEOUT(noticeShown(), 5000);
    QTest::qWait(500);
    QCOMPARE(listLines(1).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!noticeShown(), 6000);

    chooseSource(1);
}

void TestLookupEndToEnd::updateFromCallbookInTwoLists()
{
    // The record popup on the first row; with a picture and a position the
    // entries before "Update" are Show image, Name, the two views, Add new
    // and Update manually.
    const int row0 = headerLineY(shot()) + 9;
    click(30, row0, 3);
    QTest::qWait(500);
    xdotool({"key", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(listLines(2).value(0).startsWith("K1TVK*Margaret*"), 10000);
    // "K1TVK updated" is news, not a failure.
    QTRY_VERIFY_WITH_TIMEOUT(infoShown(), 5000);
    QVERIFY(!noticeShown());
    for (int n : {1, 2}) {
        const QStringList f = listLines(n).value(0).split(u'*');
        QCOMPARE(f.value(3), QString("Margaret E Holloway"));
        QCOMPARE(f.value(5), QString("Glastonbury, CT"));
        QVERIFY(f.value(9) > QString("20240101000000"));
    }
    QCOMPARE(listLines(1).size(), 1);
    QCOMPARE(listLines(2).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!infoShown(), 6000);
}

void TestLookupEndToEnd::fallbackToldInTheNeutralStyle()
{
    // Callook's page for N1TVK answers 500 (the server was started so);
    // Callook's JSON, its fallback, has the station.
    chooseSource(4);
    typeCallsign("n1tvk");
    QTRY_VERIFY_WITH_TIMEOUT(listLines(1).size() == 2, 10000);
    QVERIFY(listLines(1).value(1).startsWith("N1TVK*DOROTHY*"));
    QTRY_VERIFY_WITH_TIMEOUT(infoShown(), 5000);
    QVERIFY(!noticeShown());
    QTRY_VERIFY_WITH_TIMEOUT(!infoShown(), 6000);
    // A callsign neither has is a failure: red.
    typeCallsign("n9zzz");
    QTRY_VERIFY_WITH_TIMEOUT(noticeShown(), 5000);
    QVERIFY(!infoShown());
    QCOMPARE(listLines(1).size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!noticeShown(), 6000);
    chooseSource(1);
}

void TestLookupEndToEnd::unreachableSourceStoresNothing()
{
    m_server.kill();
    QVERIFY(m_server.waitForFinished(5000));
    typeCallsign("w1aw");
    // The red status line says that the callbook could not be reached, and
    // goes after its 3 s.
    QTRY_VERIFY_WITH_TIMEOUT(noticeShown(), 5000);
    QCOMPARE(listLines(1).size(), 2);
    QCOMPARE(visibleTarvikWindows(), QStringList{m_window});
    QTRY_VERIFY_WITH_TIMEOUT(!noticeShown(), 6000);
    // Still answering: a callsign already in the list flashes at once.
    typeCallsign("k1tvk");
    QTRY_VERIFY_WITH_TIMEOUT(noticeShown(), 3000);
}

// The real program shows the country line while a callsign is typed, before
// any Enter, and takes it away with the callsign.
void TestLookupEndToEnd::countryLineWhileTyping()
{
    xdotool({"windowfocus", "--sync", m_window});
    xdotool({"key", "ctrl+a", "BackSpace"});
    QTRY_VERIFY_WITH_TIMEOUT(!countryLineShown(), 5000);
    xdotool({"type", "--delay", "20", "oz/dl1tvk"});
    QTRY_VERIFY_WITH_TIMEOUT(countryLineShown(), 5000);
    xdotool({"key", "ctrl+a", "BackSpace"});
    QTRY_VERIFY_WITH_TIMEOUT(!countryLineShown(), 5000);
}

void TestLookupEndToEnd::webEngineOnlyWithTheStreetView()
{
    // The program does not link it ...
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {binaryDir() + "/bin/tarvik" TARVIK_EXE_SUFFIX});
    QVERIFY(ldd.waitForFinished(10000));
    const QString linked = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    QVERIFY(linked.contains(QStringLiteral("libQt6Widgets")));
    QVERIFY2(!linked.contains(QStringLiteral("WebEngine")), qPrintable(linked));
    // ... nor has it loaded it, after lookups, pictures and a list popup.
    QCOMPARE(webEngineMapped(), QStringList());

    // The record popup's third entry: the street view of the first row.
    const int row0 = headerLineY(shot()) + 9;
    click(30, row0, 3);
    QTest::qWait(500);
    xdotool({"key", "Down", "Down", "Down", "Return"});
    const auto viewWindows = [this] {
        return xdotool({"search", "--onlyvisible", "--name", "^Tarvik Calls   "})
            .split(u'\n', Qt::SkipEmptyParts);
    };
    // The window's X window is made anew once the browser draws with
    // OpenGL, so for a moment none may be shown: seen once is seen.
    QElapsedTimer clock;
    clock.start();
    bool seen = false;
    while (!(seen && webEngineMapped().contains(QStringLiteral("libQt6WebEngineCore"))) &&
           clock.elapsed() < 20000) {
        seen = seen || !viewWindows().isEmpty();
        QTest::qWait(50);
    }
    QVERIFY(seen);
    QVERIFY(webEngineMapped().contains(QStringLiteral("libQt6WebEngineCore")));
    QVERIFY(webEngineMapped().contains(QStringLiteral("libQt6WebEngineWidgets")));

    // Closed again, it leaves the main window as it was. A close that
    // arrives while the X window is made anew may find it shown again: the
    // close goes to whichever one is shown until none has been for half a
    // second.
    clock.restart();
    int quiet = 0;
    while (quiet < 10 && clock.elapsed() < 20000) {
        const QStringList shown = viewWindows();
        quiet = shown.isEmpty() ? quiet + 1 : 0;
        for (const QString &id : shown)
            tarvik::test::askWindowToClose(id.toULong());
        QTest::qWait(50);
    }
    QCOMPARE(viewWindows(), QStringList());
    QCOMPARE(visibleTarvikWindows(), QStringList{m_window});
}

void TestLookupEndToEnd::closeWritesTheLists()
{
    const QString cfg = tarvik::settingsFilePath(data(QString()).chopped(1));
    QFile::remove(cfg);
    QVERIFY(tarvik::test::askWindowToClose(m_window.toULong()));
    QVERIFY(m_tarvik.waitForFinished(15000));
    QCOMPARE(m_tarvik.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_tarvik.exitCode(), 0);
    QVERIFY(QFileInfo::exists(cfg));
    QVERIFY(!QFileInfo::exists(data("Tarvik.lock")));
    for (int n = 1; n <= 5; ++n)
        QVERIFY(QFileInfo::exists(data(QStringLiteral("List%1.dat").arg(n))));
    QVERIFY(listLines(1).value(0).startsWith("K1TVK*Margaret*"));
    QVERIFY(listLines(2).value(0).startsWith("K1TVK*Margaret*"));
}

TARVIK_TEST_MAIN_GUI(TestLookupEndToEnd)
#include "TestLookupEndToEnd.moc"
