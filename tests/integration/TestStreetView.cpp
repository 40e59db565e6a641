// The street and satellite view: the addresses built from a record, the
// window's placement and caption, a page from 127.0.0.1 shown and captured
// pixel for pixel, saving, pasting the picture into EasyPal, and closing.
// The browsers come from the web-view plug-in, loaded as the program loads
// it; this program links no Qt WebEngine.

#include "FakeCallbookServer.h"
#include "HostsOf.h"
#include "X11Helpers.h"
#include "integration/ListOutput.h"
#include "integration/StreetView.h"
#include "integration/WebViews.h"
#include "integration/WebViewsLoader.h"
#include "lookup/ServiceHosts.h"
#include "platform/DataFolder.h"
#include "records/CallRecord.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <clocale>

using namespace tarvik;
using namespace tarvik::test;
using Service = FakeCallbookServer::Service;

namespace
{

// Left half red, right half blue, whatever the view's size.
const QByteArray kTwoColourPage =
    "<!DOCTYPE html><html><head><style>html,body{margin:0;height:100%;overflow:hidden}"
    "#l,#r{position:fixed;top:0;bottom:0;width:50%}#l{left:0;background:#ff0000}"
    "#r{right:0;background:#0000ff}</style></head><body><div id=l></div><div id=r></div>"
    "</body></html>";

// This string both registers the page in initTestCase and counts the requests for it later, so it
// has to equal, character for character, what viewRequestOf builds for latitude 48.9 and longitude
// 2.3.
const QString kStreetTarget = QStringLiteral("/maps?q=&layer=c&cbll=48.9,2.3&cbp=12,0,0,0,0");
// Belongs to the second station, 51.5 and -0.12. The plus sign joins the two coordinates whatever
// their sign, which is why a negative longitude gives "+-".
const QString kSatelliteTarget =
    QStringLiteral("/maps/place/51.5+-0.12/@51.5,-0.12,19z/data=!3m1!1e3");

// Compares channel by channel with a tolerance of 7, to allow for small colour shifts on the way
// from the page to the picture. Against pure red, a red channel of 248 passes (difference 7) and
// 247 fails (difference 8). Alpha is not looked at.
bool near(QRgb pixel, QColor wanted)
{
    return qAbs(qRed(pixel) - wanted.red()) < 8 && qAbs(qGreen(pixel) - wanted.green()) < 8 &&
           qAbs(qBlue(pixel) - wanted.blue()) < 8;
}

// The page shows some time after it has loaded, as the operator sees it
// appear before choosing a menu entry.
bool pagePainted(StreetViewWindow &window)
{
    // Pixel (5, 5) lies in the red left half once the browser sits at the client area's origin, so
    // the browser must have been placed before this is called. A finished load is no proof of
    // painted pixels, and a capture taken too early would show an empty view.
    return waitUntil(
        [&] {
            const QImage shown = window.clientArea()->grab().toImage();
            return near(shown.pixel(5, 5), Qt::red);
        },
        20000);
}

// Takes the browser's size and not the picture's, because a capture may be larger than the page in
// it. For a browser of 800 by 600 the points are (200, 300) red, (600, 300) blue, (2, 2) red and
// (797, 597) blue. A QVERIFY that fails in here returns from this helper and not from the test, so
// a caller with further steps has to look at QTest::currentTestFailed().
void verifyTwoColours(const QImage &picture, int browserWidth, int browserHeight)
{
    QVERIFY2(near(picture.pixel(browserWidth / 4, browserHeight / 2), Qt::red),
             qPrintable(QColor(picture.pixel(browserWidth / 4, browserHeight / 2)).name()));
    QVERIFY(near(picture.pixel(3 * browserWidth / 4, browserHeight / 2), Qt::blue));
    // Two points close to opposite corners: a page that is shifted, cut off or drawn at another
    // scale can still pass in the middle of its halves, but hardly here as well.
    QVERIFY(near(picture.pixel(2, 2), Qt::red));
    QVERIFY(near(picture.pixel(browserWidth - 3, browserHeight - 3), Qt::blue));
}

} // namespace

// The tests follow a record through viewRequestOf into a request, through openView and its short
// delay into a placed browser, and from there into a captured picture. Each test makes its own
// window, while the server, the loaded web views, the clipboard and the data folder are shared.
class TestStreetView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        // Loaded once for all tests. When a check in initTestCase fails, QtTest runs none of the
        // test functions, so they can dereference m_views without a check of their own.
        m_views = loadWebViews(&error);
        QVERIFY2(m_views, qPrintable(error));
        QVERIFY(m_server.start());
        m_server.serve(Service::Map, kStreetTarget.toLatin1(), kTwoColourPage);
        m_server.serve(Service::Map, kSatelliteTarget.toLatin1(), kTwoColourPage);
    }

    void viewRequest_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lon");
        // In the rows "*H/" stands for the separator and the host, which the test fills in
        // according to the kind.
        QTest::addColumn<QString>("request"); // after the host
        // clang-format off
        QTest::newRow("street") << 0 << "F5ABC" << "48.9" << "2.3" << "F5ABC*H/maps?q=&layer=c&cbll=48.9,2.3&cbp=12,0,0,0,0";
        QTest::newRow("satellite") << 1 << "F5ABC" << "48.9" << "2.3" << "F5ABC*H/maps/place/48.9+2.3/@48.9,2.3,19z/data=!3m1!1e3";
        QTest::newRow("slashed zero") << 0 << "DL\u00D8ABC" << "50.1" << "8.7" << "DL0ABC*H/maps?q=&layer=c&cbll=50.1,8.7&cbp=12,0,0,0,0";
        // A latitude of 0 counts as no position: the longitude of 10 is dropped along with it and
        // just the comma stays.
        QTest::newRow("latitude 0") << 0 << "X1X" << "0" << "10" << "X1X*H/maps?q=&layer=c&cbll=,&cbp=12,0,0,0,0";
        QTest::newRow("latitude 0, satellite") << 1 << "X1X" << "0" << "10" << "X1X*H/maps/place/+/@,,19z/data=!3m1!1e3";
        // The longitude comes in with 17 digits and goes out with 15 significant ones,
        // 151.209295500000, of which the trailing zeros are dropped.
        QTest::newRow("negative, 15 digits") << 0 << "VK2A" << "-33.8688197" << "151.20929550000001" << "VK2A*H/maps?q=&layer=c&cbll=-33.8688197,151.2092955&cbp=12,0,0,0,0";
        // Leading blanks are skipped and reading stops at the first character that is not part of
        // the number. The letters have no effect on the sign: "-72.25W" is negative because of its
        // minus.
        QTest::newRow("read as leading number") << 0 << "K1A" << " 41.5 N" << "-72.25W" << "K1A*H/maps?q=&layer=c&cbll=41.5,-72.25&cbp=12,0,0,0,0";
        // clang-format on
    }

    void viewRequest()
    {
        QFETCH(int, kind);
        QFETCH(QString, callsign);
        QFETCH(QString, lat);
        QFETCH(QString, lon);
        QFETCH(QString, request);
        ServiceHosts hosts;
        // Two different hosts and schemes, so that a request built for the wrong kind cannot
        // match.
        hosts.streetView = QStringLiteral("http://map.test");
        hosts.satellite = QStringLiteral("https://web.test");
        request.replace(QStringLiteral("*H/"), kind == 0 ? QStringLiteral("*http://map.test/")
                                                         : QStringLiteral("*https://web.test/"));
        CallRecord record;
        record.setField(CallRecord::Field::Callsign, callsign);
        record.setField(CallRecord::Field::Latitude, lat);
        record.setField(CallRecord::Field::Longitude, lon);
        QCOMPARE(viewRequestOf(static_cast<ViewKind>(kind), record, hosts), request);

        // A locale with a decimal comma changes nothing.
        const QLocale saved;
        // Both locales are switched because numbers can be formatted through Qt or through the C
        // library. With a decimal comma, 48.9,2.3 would become 48,9,2,3 and the address would name
        // another place.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
        const QString underGerman = viewRequestOf(static_cast<ViewKind>(kind), record, hosts);
        // Both are put back before the comparison, since a failing QCOMPARE returns at once and
        // would leave the German settings to the tests after it.
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(saved);
        QCOMPARE(underGerman, request);
    }

    void placementAndTimer()
    {
        StreetViewWindow window(*m_views);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The window is not shown here, so size and place must be set by the constructor. On a
        // screen of 1280 by 1024 the expected size is 1024 by 819, with 819.2 rounded.
        QCOMPARE(window.size(), QSize(qRound(screen.width() * 0.8), qRound(screen.height() * 0.8)));
        QCOMPARE(window.geometry().center(), screen.center());
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(window.browserDelay()->interval(), 200);
        const QStringList menus{QStringLiteral("Paste to EasyPal TX"), QStringLiteral("Save image"),
                                QStringLiteral("Copy to Clipboard")};
        QStringList shown;
        for (QAction *a : window.menuBar()->actions())
            shown.append(a->text());
        QCOMPARE(shown, menus);
    }

    void showsAndCapturesPage()
    {
        StreetViewWindow window(*m_views);
        window.setCapturePauseForTests(std::chrono::milliseconds(300));
        window.setViewTexts(QStringLiteral("Street view of xxx"),
                            QStringLiteral("Satellite of xxx"));
        // Watches from before openView, and serves again for the second request further down,
        // where wait() looks for a new signal.
        QSignalSpy placed(&window, &StreetViewWindow::browserPlaced);
        CallRecord record;
        record.setField(CallRecord::Field::Callsign, QStringLiteral("DL\u00D8ABC"));
        record.setField(CallRecord::Field::Latitude, QStringLiteral("48.9"));
        record.setField(CallRecord::Field::Longitude, QStringLiteral("2.3"));
        window.openView(viewRequestOf(ViewKind::Street, record, hostsOf(m_server)));
        // No event loop runs between openView's return and these checks, so the delay cannot have
        // run out yet: the window is up and the timer is going, but there is no browser.
        QVERIFY(window.isVisible());
        QVERIFY(window.browserDelay()->isActive());
        QVERIFY(!window.browser());
        QVERIFY(placed.wait(2000));
        QVERIFY(!window.browserDelay()->isActive());
        // The callsign takes the place of "xxx" in the text set above, with the slashed zero
        // already turned into a plain 0 by the request.
        QCOMPARE(window.windowTitle(), QStringLiteral("Tarvik Calls   Street view of DL0ABC"));
        QWidget *browser = window.browser();
        QVERIFY(browser);
        // Checked by class name, and the signal below connected by its text, because this program
        // has no Qt WebEngine type to compile against.
        QVERIFY(browser->inherits("QWebEngineView"));
        QCOMPARE(browser->contextMenuPolicy(), Qt::NoContextMenu);
        QCOMPARE(browser->geometry(), QRect(QPoint(0, 0), window.clientArea()->size()));
        QSignalSpy loaded(browser, SIGNAL(loadFinished(bool)));
        // The count comes first because wait() looks for a further signal and would run into its
        // time limit if the load had already finished.
        QVERIFY(loaded.count() > 0 || loaded.wait(20000));
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(m_server.requestCount(Service::Map, kStreetTarget.toLatin1()), 1);

        QVERIFY(pagePainted(window));
        // Besides returning the picture, captureView puts it on the clipboard. Nothing else in
        // this test copies it there, so the clipboard checks below depend on that.
        const QImage picture = window.captureView();
        QCOMPARE(picture.size(), window.clientArea()->size());
        verifyTwoColours(picture, browser->width(), browser->height());
        if (QTest::currentTestFailed())
            return;
        // The picture alone is on the clipboard.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasImage());
        QVERIFY(!data->hasText());
        QCOMPARE(qvariant_cast<QImage>(data->imageData()).size(), picture.size());

        // Made larger, the window keeps the browser at its placed size; the
        // capture still covers the whole client area, grey around the page.
        const QSize placedSize = browser->size();
        window.resize(window.size() + QSize(120, 80));
        // The client area follows the window's new size through the event loop, hence the retry.
        // Comparing at once could still see the old size.
        QTRY_COMPARE(window.clientArea()->size(), placedSize + QSize(120, 80));
        QCOMPARE(browser->size(), placedSize);
        const QImage bigger = window.captureView();
        QCOMPARE(bigger.size(), window.clientArea()->size());
        verifyTwoColours(bigger, placedSize.width(), placedSize.height());
        // Five pixels in from the bottom right corner is well inside the strip of 120 by 80 that
        // the browser does not cover.
        QVERIFY(near(bigger.pixel(bigger.width() - 5, bigger.height() - 5), QColor(64, 64, 64)));

        // A second request while open shows the other station.
        CallRecord other;
        other.setField(CallRecord::Field::Callsign, QStringLiteral("G4XYZ"));
        other.setField(CallRecord::Field::Latitude, QStringLiteral("51.5"));
        other.setField(CallRecord::Field::Longitude, QStringLiteral("-0.12"));
        window.openView(viewRequestOf(ViewKind::Satellite, other, hostsOf(m_server)));
        QVERIFY(placed.wait(2000));
        QCOMPARE(window.windowTitle(), QStringLiteral("Tarvik Calls   Satellite of G4XYZ"));
        QVERIFY(window.browser() != nullptr);
        // A new request places the browser afresh, so it fills the enlarged client area again
        // instead of keeping the earlier size.
        QCOMPARE(window.browser()->size(), window.clientArea()->size());
        // The browser is placed before its page is fetched, so the request may reach the server
        // some time after the signal.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requestCount(Service::Map, kSatelliteTarget.toLatin1()),
                                  1, 20000);
    }

    void saveImage()
    {
        StreetViewWindow window(*m_views);
        window.setCapturePauseForTests(std::chrono::milliseconds(100));
        QTemporaryDir target;
        QString asked;
        QString answer = target.filePath(QStringLiteral("copy.bmp"));
        // Takes the place of the file dialog. The lambda holds the answer by reference, so
        // changing the variable later changes what the next save is told.
        window.setSavePathAsker([&](QWidget *, const QString &proposed) {
            asked = proposed;
            return answer;
        });
        window.show();
        // No view is opened in this test: the picture is of the bare client area, which has to be
        // on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.saveImage();
        QCOMPARE(asked, QStringLiteral("Map.bmp"));
        const QString saved = StreetViewWindow::mapPicturePath();
        QCOMPARE(saved, dataFolder() + QStringLiteral("/Map.bmp"));
        QImageReader reader(saved);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        QCOMPARE(reader.size(), window.clientArea()->size());
        // The chosen file must equal the one in the data folder byte for byte.
        QFile a(saved), b(answer);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), b.readAll());

        // Cancelled: the picture stays in the data folder and on the
        // clipboard, and nothing else is written.
        QFile::remove(saved);
        // An empty path means the operator cancelled. Map.bmp has just been removed, so finding it
        // again proves that the second call wrote it.
        answer.clear();
        window.saveImage();
        QVERIFY(QFile::exists(saved));
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
    }

    void pasteGivesEasyPalThePicture()
    {
        FakeEasyPal easyPal;
        // The window of the other process has to exist before the paste looks for it.
        QVERIFY(easyPal.waitShown());
        StreetViewWindow window(*m_views);
        window.setCapturePauseForTests(std::chrono::milliseconds(300));
        QSignalSpy placed(&window, &StreetViewWindow::browserPlaced);
        CallRecord record;
        record.setField(CallRecord::Field::Callsign, QStringLiteral("F5ABC"));
        record.setField(CallRecord::Field::Latitude, QStringLiteral("48.9"));
        record.setField(CallRecord::Field::Longitude, QStringLiteral("2.3"));
        window.openView(viewRequestOf(ViewKind::Street, record, hostsOf(m_server)));
        QVERIFY(placed.wait(2000));
        QVERIFY(pagePainted(window));

        // Connected before the paste, because the signal is counted right after the call without
        // waiting.
        QSignalSpy missing(&window, &StreetViewWindow::pasteWindowMissing);
        window.pasteToEasyPal();
        QCOMPARE(missing.count(), 0);
        // The key travels to another process, which then writes its log, so the entry has to be
        // waited for.
        QVERIFY(waitUntil([&] { return !easyPal.entries(QStringLiteral("F7")).isEmpty(); }));
        const QList<QJsonObject> keys = easyPal.entries(QStringLiteral("F7"));
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys.first().value("imageWidth").toInt(), window.clientArea()->width());
        QCOMPARE(keys.first().value("imageHeight").toInt(), window.clientArea()->height());
        // The log holds the name of an image file, which QImage loads here. This checks the pixels
        // that arrived and not just their size.
        const QImage pasted(keys.first().value("image").toString());
        verifyTwoColours(pasted, window.browser()->width(), window.browser()->height());
    }

    // Without EasyPal the picture stays on the clipboard and the window
    // says that no EasyPal was found.
    void pasteWithoutEasyPal()
    {
        StreetViewWindow window(*m_views);
        window.setCapturePauseForTests(std::chrono::milliseconds(300));
        QSignalSpy placed(&window, &StreetViewWindow::browserPlaced);
        CallRecord record;
        record.setField(CallRecord::Field::Callsign, QStringLiteral("F5ABC"));
        record.setField(CallRecord::Field::Latitude, QStringLiteral("48.9"));
        record.setField(CallRecord::Field::Longitude, QStringLiteral("2.3"));
        window.openView(viewRequestOf(ViewKind::Street, record, hostsOf(m_server)));
        QVERIFY(placed.wait(2000));
        QVERIFY(pagePainted(window));

        QSignalSpy missing(&window, &StreetViewWindow::pasteWindowMissing);
        window.pasteToEasyPal();
        // Counted without a wait: the signal must come before pasteToEasyPal returns, and exactly
        // once.
        QCOMPARE(missing.count(), 1);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage());
        QCOMPARE(viewPasteWindowMissingMessage(),
                 QString("EasyPal not found: the view is on the clipboard"));
    }

    void closingStopsBrowserAndFreesMainWindow()
    {
        QWidget mainWindow;
        mainWindow.show();
        // Disabled by hand to give close() something to undo.
        mainWindow.setEnabled(false);
        StreetViewWindow window(*m_views, &mainWindow);
        QSignalSpy placed(&window, &StreetViewWindow::browserPlaced);
        window.openView(QStringLiteral("K1ABC*") + m_server.host(Service::Map) + kStreetTarget);
        QVERIFY(placed.wait(2000));
        // A QPointer turns null when its object is destroyed. It is checked straight after
        // close(), with no event loop between, so the browser has to be gone by then and not
        // merely marked for later deletion.
        QPointer<QWidget> browser = window.browser();
        window.close();
        QVERIFY(!browser);
        QVERIFY(mainWindow.isEnabled());
        // A request without a "*" is all address, with no callsign.
        StreetViewWindow second(*m_views);
        second.setViewTexts(QStringLiteral("Street xxx"), QStringLiteral("Sat xxx"));
        second.openView(m_server.host(Service::Map) + kSatelliteTarget);
        // Connecting after openView is early enough, as the browser is placed by a timer that
        // needs the event loop to run.
        QSignalSpy placed2(&second, &StreetViewWindow::browserPlaced);
        QVERIFY(placed2.wait(2000));
        // With no callsign "xxx" is replaced by nothing, which leaves the blank at the end of the
        // title.
        QCOMPARE(second.windowTitle(), QStringLiteral("Tarvik Calls   Sat "));
    }

private:
    // Nothing here resets its request counts between tests. showsAndCapturesPage expects exactly
    // one street request, so a test that loads that page must not be placed before it.
    FakeCallbookServer m_server;
    WebViews *m_views = nullptr;
};

TARVIK_TEST_MAIN_GUI(TestStreetView)
#include "TestStreetView.moc"
