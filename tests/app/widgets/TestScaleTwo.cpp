// A desktop scaled to twice the size (QT_SCALE_FACTOR=2) on a 1600 x 1200
// screen: every window, its frame included, lies on the screen, and the map
// shows its bitmap one map pixel to one screen pixel, with the stations
// where the projection puts them.

#include "app/map/CatalogueWithCurrent.h"
#include "app/dialogs/AddEditDialog.h"
#include "app/dialogs/ListNamesDialog.h"
#include "app/dialogs/PictureViewer.h"
#include "app/dialogs/SetupDialog.h"
#include "app/map/MapMenuBar.h"
#include "app/map/MapWindow.h"
#include "app/widgets/OnScreen.h"
#include "geo/MapProjection.h"
#include "lookup/ServiceHosts.h"
#include "support/MainWindowRig.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QScreen>

// Last: Xlib's macros clash with Qt's names.
#include "support/X11WindowManager.h"

using namespace tarvik;
using namespace tarvik::test;

namespace
{

// Before the window manager has put its decoration on, frameGeometry() and geometry() have the
// same size, so a difference in size tells that the frame has arrived. A frameless window never
// passes, which is why the picture viewer is not measured through this.
bool framed(const QWidget &w)
{
    return w.isVisible() && w.frameGeometry().size() != w.geometry().size();
}

// Qt reports places in logical pixels. Multiplying by the window's ratio gives the screen's own
// pixels for the messages: at scale 2, 10,20 400x300 is written as 20,40 800x600.
QString rectText(const QRect &r, double scale)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(qRound(r.x() * scale))
        .arg(qRound(r.y() * scale))
        .arg(qRound(r.width() * scale))
        .arg(qRound(r.height() * scale));
}

// A bitmap whose every pixel differs from its neighbours, so any scaling
// or shift shows.
QImage patternMap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, ((x + y) % 2) * 200 + 40));
    return image;
}

} // namespace

// Needs the xcb platform, QT_SCALE_FACTOR=2 and a 1600 x 1200 screen, which initTestCase checks
// before anything else. To Qt the screen then measures 800 x 600, and the tests go back and forth
// between those logical pixels and device pixels by the factor 2.
class TestScaleTwo : public QObject
{
    Q_OBJECT

    WindowManager m_wm;
    QTemporaryDir m_dir;
    // Set once in initTestCase and holding only the blank World map. Tests that need other bitmaps
    // use a folder of their own.
    QString m_maps;

    MapCatalogue catalogue(const QString &current) const
    {
        return catalogueWithCurrent(m_maps, current);
    }

private Q_SLOTS:
    // When a check fails here, Qt Test runs none of the test functions, so they can rely on the
    // scale, the window manager and the map folder.
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QCOMPARE(qEnvironmentVariable("QT_SCALE_FACTOR"), QString("2"));
        const QScreen *s = QGuiApplication::primaryScreen();
        QCOMPARE(s->devicePixelRatio(), 2.0);
        QCOMPARE(s->geometry().size() * 2, QSize(1600, 1200));
        // Must run before the first window is shown: without a window manager no frame is added,
        // and the wait for framed() would time out.
        QVERIFY(m_wm.start());
        m_maps = m_dir.filePath("Maps");
        QVERIFY(QDir().mkpath(m_maps));
        QImage world(2797, 1412, QImage::Format_RGB32);
        // Plain white, so that any other colour found on the map later was drawn there by the
        // program.
        world.fill(Qt::white);
        QVERIFY(world.save(m_maps + "/World Map.bmp", "BMP"));
    }
    // Runs before every test function and every data row, so settings stored by one cannot steer
    // the next.
    void init() { openSettingsStore()->clear(); }

    // Measures the windows one after another and collects the misfits, so that one run names every
    // window that is off the screen and not just the first.
    void everyWindowFitsTheScreen()
    {
        Rig rig;
        rig.seedData();
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        const QRect area = w.screen()->availableGeometry();
        const double scale = w.devicePixelRatioF();
        QNetworkAccessManager manager; // no host is set: nothing is asked

        QStringList seen;
        QStringList misfits;
        // QVERIFY2 returns only from this lambda. If a frame never appears, the test counts as
        // failed and that window gets no entry, but the remaining windows are still measured.
        const auto check = [&](const QString &name, QWidget &window) {
            QVERIFY2(waitUntil([&] { return framed(window); }), qPrintable(name));
            // The window manager may settle the frame after the first fit.
            const bool fits =
                waitUntil([&] { return area.contains(window.frameGeometry()); }, 3000);
            // Read after the wait, so the text gives the settled place, or for a misfit the place
            // it still had after three seconds.
            const QString line =
                QStringLiteral("%1 %2").arg(name, rectText(window.frameGeometry(), scale));
            seen.append(line);
            if (!fits)
                misfits.append(line);
        };

        check(QStringLiteral("main"), w);
        w.toggleExpand();
        QVERIFY(w.isExpanded());
        QCoreApplication::processEvents();
        check(QStringLiteral("main expanded"), w);
        w.toggleExpand();
        QCoreApplication::processEvents();

        w.openListNames();
        QVERIFY(w.listNamesDialog());
        check(QStringLiteral("list names"), *w.listNamesDialog());
        w.listNamesDialog()->close();

        SetupDialog setup(*rig.state, manager, ServiceHosts{}, rig.prompter);
        // The dialog lives on the stack, so close() must not delete it.
        setup.setAttribute(Qt::WA_DeleteOnClose, false);
        setup.showAt(w.frameGeometry().topLeft());
        check(QStringLiteral("setup"), setup);
        setup.close();

        AddEditDialog addEdit(*rig.state, rig.prompter);
        addEdit.setAttribute(Qt::WA_DeleteOnClose, false);
        addEdit.showAt(w.frameGeometry().topLeft());
        check(QStringLiteral("add/edit"), addEdit);
        addEdit.close();

        MapCatalogue maps = catalogue(QStringLiteral("World Map"));
        OwnPosition own;
        MapWindow map(maps, m_maps, own, {});
        map.showMap();
        check(QStringLiteral("map"), map);
        map.close();

        // A station's picture as large as callbooks hand out.
        const QString picture = m_dir.filePath("station.png");
        // Drawn at one picture pixel per logical pixel, this would take 2048 x 1536 device pixels
        // and run off the 1600 x 1200 screen.
        QImage photo(1024, 768, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QVERIFY(photo.save(picture));
        auto *viewer = new PictureViewer(&w);
        QVERIFY(viewer->load(picture));
        viewer->open(false);
        // The viewer has no frame: its own rectangle is what shows.
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        const QString line =
            QStringLiteral("viewer %1").arg(rectText(viewer->frameGeometry(), scale));
        seen.append(line);
        if (!area.contains(viewer->frameGeometry()))
            misfits.append(line);
        viewer->close();

        qInfo("screen %s; %s", qPrintable(rectText(area, scale)), qPrintable(seen.join("; ")));
        QVERIFY2(
            misfits.isEmpty(),
            qPrintable(
                QStringLiteral("off the %1 screen (device pixels):\n").arg(rectText(area, scale)) +
                misfits.join(u'\n')));
    }

    // The narrowest shipped map is half as wide on a scaled desktop, less
    // than its menu: the window keeps the menu whole, the map centred.
    void aSmallMapKeepsItsMenuWhole()
    {
        const QString shipped = sourceDataFolder() + "/Maps";
        MapCatalogue c = MapCatalogue::fromFolder(shipped);
        // The current map is chosen by its index. If no row has the name, the catalogue keeps its
        // earlier choice and the comparison below fails.
        for (int i = 0; i < c.count(); ++i) {
            if (c.rows[i].name() == QLatin1String("N-Nederland Map"))
                c.currentMap = qint16(i);
        }
        QCOMPARE(c.currentName(), QString("N-Nederland Map"));
        OwnPosition own;
        MapWindow w(c, shipped, own, {});
        w.showMap();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const MapMenuBar *bar = w.mapMenuBar();
        // Guards the premise: were the menu no wider than the map, the checks below would pass
        // without proving anything.
        QVERIFY2(bar->sizeHint().width() > w.canvas()->width(),
                 "the menu is wider than the map here");
        for (int i = 0; i < bar->entries().size(); ++i)
            QVERIFY2(bar->rect().contains(bar->entryRect(i)), qPrintable(bar->entries()[i]));
        QCOMPARE(w.canvas()->x(), (w.viewport()->width() - w.canvas()->width()) / 2);
        QVERIFY(w.screen()->availableGeometry().contains(w.frameGeometry()));
    }

    void windowsAreKeptOnTheScreen_data()
    {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QRect>("kept");
        // The expected places are worked out for this area, and the test function passes the same
        // rectangle again as a literal, so change both together.
        const QRect area(0, 30, 800, 570); // a panel along the top
        QTest::newRow("inside stays") << QRect(100, 100, 400, 467) << QRect(100, 100, 400, 467);
        // The area ends at 30 + 570 = 600. The window would reach 200 + 467 = 667, so it moves up
        // by 67 to 133 and keeps its size.
        QTest::newRow("past the bottom moves up")
            << QRect(267, 200, 400, 467) << QRect(267, 133, 400, 467);
        // At 935 the window is wider than the whole area, so moving alone cannot do it: it goes to
        // the left edge and is also cut to 800.
        QTest::newRow("past the right moves left")
            << QRect(500, 40, 935, 300) << QRect(0, 40, 800, 300);
        QTest::newRow("under the panel moves down")
            << QRect(10, 0, 300, 200) << QRect(10, 30, 300, 200);
        QTest::newRow("larger than the screen")
            << QRect(-50, -50, 2000, 1500) << QRect(0, 30, 800, 570);
        QTest::newRow("exactly the area") << area << area;
    }
    void windowsAreKeptOnTheScreen()
    {
        QFETCH(QRect, outer);
        QFETCH(QRect, kept);
        QCOMPARE(keptWithin(outer, QRect(0, 30, 800, 570)), kept);
        QCOMPARE(keptWithin(outer, QRect()), outer); // no screen known: left as it is
    }

    void mapShowsItsBitmapPixelForPixel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("even") << QSize(120, 80);
        // At scale 2 this is 60.5 x 40.5 logical pixels, so the canvas has to round up.
        QTest::newRow("odd") << QSize(121, 81);
    }
    void mapShowsItsBitmapPixelForPixel()
    {
        QFETCH(QSize, size);
        QTemporaryDir dir;
        const QString maps = dir.filePath("Maps");
        QVERIFY(QDir().mkpath(maps));
        const QImage bitmap = patternMap(size.width(), size.height());
        QVERIFY(bitmap.save(maps + "/Pattern Map.bmp", "BMP"));
        MapCatalogue c = MapCatalogue::fromFolder(maps);
        OwnPosition own;
        MapWindow w(c, maps, own, {});
        w.showMap();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // The grabbed image carries the ratio 2, but pixel() counts device pixels, so its
        // coordinates compare directly with those of the bitmap.
        const QImage shown = w.canvas()->grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        // Larger is allowed: for 121 x 81 the canvas is 61 x 41 logical pixels, which gives an
        // image of 122 x 82 with a spare column and row.
        QVERIFY2(shown.width() >= size.width() && shown.height() >= size.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        // The own label stands where it was (no projection here): its pixels
        // are the label's, not the map's.
        QRect covered;
        for (const QWidget *child : w.canvas()->findChildren<QWidget *>()) {
            if (child->isVisible()) {
                const QRect g = child->geometry();
                // Child places are logical and are doubled to match the image, then widened by one
                // pixel on each side. A label at 10,5 of 20x8 leaves out 19,9 42x18.
                covered |= QRect(g.topLeft() * 2, g.size() * 2).adjusted(-1, -1, 1, 1);
            }
        }
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                if (covered.contains(x, y))
                    continue;
                if (shown.pixel(x, y) != bitmap.pixel(x, y)) {
                    if (!differing)
                        first = QPoint(x, y);
                    ++differing;
                }
            }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ, first at %2,%3")
                                                .arg(differing)
                                                .arg(first.x())
                                                .arg(first.y())));
        // The window holds the map at its device size, not twice it.
        QCOMPARE(w.canvas()->size(), QSize((size.width() + 1) / 2, (size.height() + 1) / 2));
    }

    // On the World map a marked station is drawn at its map pixel,
    // and its label ends 6 map pixels to its left.
    void stationsLandOnTheirMapPixels()
    {
        MapCatalogue c = catalogue(QStringLiteral("World Map"));
        OwnPosition own{52.37, 4.90};
        std::vector<MapStationRow> rows{{QStringLiteral("W1AW"), QStringLiteral("41.71"),
                                         QStringLiteral("-72.73"), QStringLiteral("1")}};
        // The lambda holds a reference to rows, which is declared before the window and so
        // outlives it.
        MapWindow w(c, m_maps, own, [&rows] { return rows; });
        w.showMap();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QImage shown = w.canvas()->grab().toImage();
        // The same places as the station row and the own position above, so both markers are
        // checked.
        for (const auto &[lat, lon] : {std::pair{41.71, -72.73}, std::pair{52.37, 4.90}}) {
            QPoint px;
            QVERIFY(mapToPixel(QStringLiteral("World Map"), lat, lon, px.rx(), px.ry()));
            // mapToPixel() answers in map pixels, and these are the image's device pixels too, so
            // px is used without scaling.
            QCOMPARE(QColor(shown.pixel(px)), QColor(0, 0, 255));
            // Just outside the marker's ring the map is white again.
            QCOMPARE(QColor(shown.pixel(px + QPoint(0, 8))), QColor(Qt::white));
        }
        QPoint station;
        QVERIFY(mapToPixel(QStringLiteral("World Map"), 41.71, -72.73, station.rx(), station.ry()));
        const QLabel *label = w.canvas()->findChild<QLabel *>("lblCall1");
        QVERIFY(label && label->isVisible());
        // right() is the last column inside the label, hence the + 1 for its edge. The label can
        // only stand on whole logical pixels, two device pixels apart, hence the tolerance of 2.
        // With an edge at 280, the station may lie from 284 to 288.
        const double labelEnd = (label->geometry().right() + 1) * 2.0;
        QVERIFY2(
            std::abs(labelEnd - (station.x() - 6)) <= 2,
            qPrintable(
                QStringLiteral("label ends at %1, station at %2").arg(labelEnd).arg(station.x())));
        // Halving as a double keeps the middle of an odd height: top 50 and height 13 give 56.5,
        // or 113 in device pixels.
        const double labelMiddle = (label->geometry().top() + label->height() / 2.0) * 2.0;
        QVERIFY(std::abs(labelMiddle - station.y()) <= 2);
    }
};

TARVIK_TEST_MAIN_GUI(TestScaleTwo)
#include "TestScaleTwo.moc"
