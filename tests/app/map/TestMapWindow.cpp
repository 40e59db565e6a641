/*
 * Drives a MapWindow over generated bitmaps and checks its geometry, dragging, drawing, menu,
 * accessibility and stored offsets. The bitmaps are plain white, so a pixel of another colour is
 * something the window drew. A typical test builds a catalogue, an own position and a row
 * callback, sets the screen area, calls showMap() and then reads the canvas, the labels or the
 * catalogue. The window works on the caller's catalogue and own position rather than on copies, so
 * a test sees its changes there and can alter both between drawings. The distance unit and the
 * grey line are remembered beyond one window, so the tests that switch them on switch them off
 * again.
 */
#include "CatalogueWithCurrent.h"
#include "app/map/MapMenuBar.h"
#include "app/map/MapWindow.h"
#include "app/widgets/Mnemonics.h"
#include "geo/MapProjection.h"
#include "prefs/DistanceUnit.h"
#include "prefs/SettingsFile.h"
#include "session/AppState.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

#include <cmath>

using namespace tarvik;

namespace
{

// Handed to setScreenArea() before showMap(), so that the expected sizes and positions don't
// depend on the monitor the test runs on.
const QRect kScreen(0, 0, 800, 600);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlue = qRgb(0, 0, 255);

// Sends the event straight to the widget, so its handler has run by the time this returns. The
// position is in the widget's own coordinates, and the global one is worked out anew for each
// event, because a drag moves the canvas under the pointer.
void mouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    // A move is caused by no button; the ones held down travel in `buttons`. Qt expects the two to
    // be told apart this way.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A whole drag with a single move: the canvas is asked to shift by `to - from` in one step, so a
// shift that is refused leaves no partial movement behind. The release reports no button as still
// held.
void drag(QWidget *canvas, QPoint from, QPoint to)
{
    mouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(canvas, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Finds a label at any depth below the window by its object name, or gives null when there is
// none. Tests rely on the difference between a label that is hidden and one that was never made.
QLabel *label(QWidget *window, const QString &name)
{
    return window->findChild<QLabel *>(name);
}

// The June solstice of 2024: the sun over 23.4 N 132.3 W.
QDateTime solstice()
{
    return QDateTime(QDate(2024, 6, 20), QTime(20, 51), QTimeZone::utc());
}

// The pixel a place is drawn at on the World bitmap.
QPoint worldPixel(double lat, double lon)
{
    // The result is dereferenced unchecked, so the place must be one that has a point on the World
    // map.
    const QPointF p = *drawnMapPointF(QStringLiteral("World Map"), lat, lon);
    return {int(std::lround(p.x())), int(std::lround(p.y()))};
}

// A white World map and a small one, in a folder of their own.
struct WorldFolder {
    QTemporaryDir dir;
    // Initialised from `dir`, so it has to stay declared after it.
    QString maps = dir.filePath("Maps");
    WorldFolder()
    {
        QDir().mkpath(maps);
        // The canvas takes the bitmap's own size, and greyLineOnTheWorldMapOnly() compares it with
        // these numbers.
        QImage world(2797, 1412, QImage::Format_RGB32);
        world.fill(kWhite);
        world.save(maps + "/World Map.bmp", "BMP");
        QImage small(300, 200, QImage::Format_RGB32);
        small.fill(kWhite);
        small.save(maps + "/Small Map.bmp", "BMP");
    }
    MapCatalogue catalogue() const
    {
        MapCatalogue c = MapCatalogue::fromFolder(maps);
        c.currentMap = 1; // "Small Map.bmp" sorts first
        return c;
    }
};

} // namespace

// Each test makes its own catalogue and window, so offsets and the current map don't leak from one
// test to the next; the bitmaps are shared and stay unchanged after initTestCase().
class TestMapWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_maps;
    // What the N-Nederland canvas looks like with nothing drawn on it; it must keep that map's
    // size and pixel format for the comparison to hold.
    QImage m_plain;

    // A catalogue of four plain white maps; the N-Nederland one projects.
    MapCatalogue catalogue(const QString &current) const
    {
        // The current map has to be chosen before its offsets are restored, since the offsets
        // belong to the current row.
        MapCatalogue c = test::catalogueWithCurrent(m_maps, current);
        c.restoreCurrentOffsets();
        return c;
    }
    // The menu entry of a map. Entry 0 is " Maps ", so row i is entry i + 1: "Small Map" is row 1
    // after "N-Nederland Map" and therefore entry 2. Callers that want the row take 1 off again.
    // An unknown name gives -1.
    int entryOf(const MapCatalogue &c, const QString &name) const
    {
        for (int i = 0; i < c.count(); ++i) {
            if (c.rows[i].name() == name)
                return i + 1;
        }
        return -1;
    }

private Q_SLOTS:
    // The sizes pick the cases against the 800 x 600 screen: the small map fits both ways, the
    // wide one is too long across, the tall one too long down, and the last has a projection to
    // place stations with.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_maps = m_dir.filePath("Maps");
        QVERIFY(QDir().mkpath(m_maps));
        const auto save = [this](const QString &name, int w, int h) {
            QImage image(w, h, QImage::Format_RGB32);
            image.fill(kWhite);
            return image.save(m_maps + '/' + name, "BMP");
        };
        QVERIFY(save("Small Map.bmp", 300, 200));
        QVERIFY(save("Wide Map.bmp", 2000, 300));
        QVERIFY(save("Tall Map.bmp", 300, 2000));
        QVERIFY(save("N-Nederland Map.bmp", 400, 300));
        m_plain = QImage(400, 300, QImage::Format_RGB32);
        m_plain.fill(kWhite);
    }

    void smallMapFitsExactly()
    {
        MapCatalogue c = catalogue("Small Map");
        OwnPosition own;
        MapWindow w(c, m_maps, own, {});
        w.setScreenArea(kScreen);
        w.showMap();
        const int menu = w.mapMenuBar()->height();
        QVERIFY(menu > 0);
        // The menu bar's height comes from the platform's font, so it is measured rather than
        // written down as a number.
        QCOMPARE(w.size(), QSize(300, 200 + menu));
        // Centred with its frame, whatever the platform makes of it.
        const QSize outer = w.frameGeometry().size();
        QCOMPARE(w.pos(), QPoint((800 - outer.width()) / 2, (600 - outer.height()) / 2));
        QCOMPARE(w.viewport()->geometry(), QRect(0, menu, 300, 200));
        QCOMPARE(w.canvas()->geometry(), QRect(0, 0, 300, 200));
        QVERIFY(!w.dragX() && !w.dragY());
        QCOMPARE(w.windowTitle(), QString("Map   Small Map"));
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        // Nothing overhangs the viewport, so a drag of (-100, -80) must leave the canvas where it
        // is.
        drag(w.canvas(), {150, 100}, {50, 20});
        QCOMPARE(w.canvas()->pos(), QPoint(0, 0));
    }

    void largeMapDragsOneAxis_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("wide") << "Wide Map" << true;
        QTest::newRow("tall") << "Tall Map" << false;
    }
    void largeMapDragsOneAxis()
    {
        QFETCH(QString, map);
        QFETCH(bool, horizontal);
        MapCatalogue c = catalogue(map);
        OwnPosition own;
        MapWindow w(c, m_maps, own, {});
        w.setScreenArea(kScreen);
        w.showMap();
        const int menu = w.mapMenuBar()->height();
        QCOMPARE(w.dragX(), horizontal);
        QCOMPARE(w.dragY(), !horizontal);
        const QSize frame = w.frameGeometry().size() - w.size();
        // On the long axis the frame is counted into the screen's 800 or 600 pixels, so the
        // viewport is smaller than that by the frame, and for the tall map by the menu too. On the
        // short axis the window wraps the map and the frame comes on top.
        QCOMPARE(w.frameGeometry().size(), horizontal ? QSize(800, 300 + menu + frame.height())
                                                      : QSize(300 + frame.width(), 600));
        // Both axes are asked to move; only the long one does.
        drag(w.canvas(), {200, 200}, {100, 100});
        QCOMPARE(w.canvas()->pos(), horizontal ? QPoint(-100, 0) : QPoint(0, -100));
        // A move that would open a gap at the near edge is not applied.
        drag(w.canvas(), {100, 100}, {300, 300});
        // From -100 a shift of +200 would end at +100 and bare the near edge. The move is dropped
        // as a whole, not cut back to 0, so the canvas stays at -100.
        QCOMPARE(w.canvas()->pos(), horizontal ? QPoint(-100, 0) : QPoint(0, -100));
        // The catalogue's current offsets follow the canvas while the window is still open.
        QCOMPARE(QPoint(c.mapOffsetX, c.mapOffsetY), w.canvas()->pos());
    }

    void offsetSurvivesMapChangeAndRestart()
    {
        MapCatalogue c = catalogue("Wide Map");
        OwnPosition own;
        Settings saved;
        {
            MapWindow w(c, m_maps, own, {});
            w.setScreenArea(kScreen);
            w.showMap();
            drag(w.canvas(), {600, 100}, {300, 100});
            QCOMPARE(w.canvas()->x(), -300);
            // Leaving a map writes its offset into its row as text, here "-300", and coming back
            // reads it from there. The small map in between sits at 0, so the offset can't simply
            // have been left standing on the canvas.
            w.chooseMap(entryOf(c, "Small Map"));
            QCOMPARE(c.currentName(), QString("Small Map"));
            QCOMPARE(w.canvas()->pos(), QPoint(0, 0));
            QCOMPARE(c.rows[entryOf(c, "Wide Map") - 1].offsetX, QString("-300"));
            w.chooseMap(entryOf(c, "Wide Map"));
            QCOMPARE(w.canvas()->x(), -300);
            w.close();
            // Taken after close(), when the current map's offset is in the catalogue.
            collectMapSettings(c, saved);
        }
        // A restart: a new catalogue given the settings file's lines.
        MapCatalogue again = catalogue("Small Map");
        applySettingsToMaps(settingsFromLines(settingsLines(saved), again.rows), again);
        QCOMPARE(again.currentName(), QString("Wide Map"));
        // Applying the settings fills the rows; this makes the current row's offset the one that
        // the new window starts from.
        again.restoreCurrentOffsets();
        MapWindow w(again, m_maps, own, {});
        w.setScreenArea(kScreen);
        w.showMap();
        QCOMPARE(w.canvas()->x(), -300);
    }

    void savedOffsetThatNoLongerFits_data()
    {
        // Offsets relative to the smallest that fits (viewport - map width),
        // or absolute.
        QTest::addColumn<bool>("relative");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("gap at the far edge") << true << -1 << false;
        QTest::newRow("far edge exactly") << true << 0 << true;
        QTest::newRow("inside") << false << -500 << true;
        QTest::newRow("positive") << false << 25 << false;
    }
    // An offset is kept while it lies between `smallest` and 0, both included. With a viewport of
    // 800 pixels the smallest is 800 - 2000 = -1200: -1200 and -500 are kept, while -1201 and 25
    // would show a gap and the map goes back to 0.
    void savedOffsetThatNoLongerFits()
    {
        QFETCH(bool, relative);
        QFETCH(int, stored);
        QFETCH(bool, kept);
        MapCatalogue c = catalogue("Wide Map");
        OwnPosition none;
        int smallest = 0;
        {
            // A first window measures the viewport, because its width depends on the platform's
            // frame. It is gone before the catalogue is given the offset under test.
            MapWindow probe(c, m_maps, none, {});
            probe.setScreenArea(kScreen);
            probe.showMap();
            smallest = probe.viewport()->width() - 2000;
        }
        const int offset = relative ? smallest + stored : stored;
        const int left = kept ? offset : 0;
        c.rows[c.currentMap].offsetX = QString::number(offset);
        c.rows[c.currentMap].offsetY = "-40"; // the axis that fits is centred
        c.restoreCurrentOffsets();
        OwnPosition own;
        MapWindow w(c, m_maps, own, {});
        w.setScreenArea(kScreen);
        w.showMap();
        QCOMPARE(w.canvas()->pos(), QPoint(left, 0));
        // The rejected offset is replaced in the catalogue too, not just on the canvas.
        QCOMPARE(int(c.mapOffsetX), left);
    }

    // The marks "", "0" and "x" all count as unmarked, while "1" draws the station. Unmarked rows
    // still get their two labels, hidden, so that a label's number is the row's place in the list.
    void unmarkedRowsDrawNothing()
    {
        MapCatalogue c = catalogue("N-Nederland Map");
        OwnPosition own{53.0, 4.0};
        std::vector<MapStationRow> rows = {{"PA1AA", "53.2", "5.0", ""},
                                           {"PA2BB", "53.1", "5.5", "0"},
                                           {"PA3CC", "53.1", "6.0", "x"}};
        // The callback hands out `rows` as they are at that moment, which lets the test mark a row
        // later and see it after another showMap().
        MapWindow w(c, m_maps, own, [&rows] { return rows; });
        w.setScreenArea(kScreen);
        w.showMap();
        // Only the own marker is drawn.
        QImage expected = w.canvas()->picture;
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(label(&w, QString("lblCall%1").arg(i)));
            QVERIFY(label(&w, QString("lblFrom%1").arg(i)));
            QVERIFY(label(&w, QString("lblCall%1").arg(i))->isHidden());
            QVERIFY(label(&w, QString("lblFrom%1").arg(i))->isHidden());
        }
        // With an empty own position the marker goes as well, and the picture is blank to the
        // pixel.
        own = {};
        w.showMap();
        QCOMPARE(w.canvas()->picture, m_plain);

        // Marking one row draws it; the labels of the last drawing are gone.
        own = {53.0, 4.0};
        rows[1].mapMark = "1";
        w.showMap();
        // Three rows with two labels each make six; a larger number would mean that the labels of
        // earlier drawings pile up.
        QCOMPARE(w.findChildren<QLabel *>(QRegularExpression("^lbl(Call|From)")).size(), 6);
        QLabel *call = label(&w, "lblCall2");
        QVERIFY(call->isVisible());
        const DistanceAzimuth da = distanceAndAzimuth(own, 53.1, 5.5);
        QCOMPARE(call->text(), QString(" PA2BB  %1 mi  %2°").arg(da.distance).arg(da.azimuth));
        QVERIFY(w.canvas()->picture != expected);
    }

    // A station's label in miles or kilometres (from the distance before
    // its truncation to miles, as the add/edit window gives it: 101 km, not
    // the 99 of 62 whole miles); turning the unit over redraws an open
    // window.
    void stationLabelInEitherUnit_data()
    {
        QTest::addColumn<bool>("kilometres");
        QTest::addColumn<QString>("expected");
        // The azimuth is the same in both units, so both rows take it from here; only the distance
        // has to be worked out separately for kilometres.
        const DistanceAzimuth da = distanceAndAzimuth({53.0, 4.0}, 53.1, 5.5);
        QTest::newRow("miles") << false
                               << QString(" PA2BB  %1 mi  %2°").arg(da.distance).arg(da.azimuth);
        QTest::newRow("kilometres")
            << true
            << QString(" PA2BB  %1 km  %2°")
                   .arg(qint64(distanceAndAzimuthUntruncated({53.0, 4.0}, 53.1, 5.5).distance *
                               1.609344))
                   .arg(da.azimuth);
    }
    // The unit lives in a store outside the window, and the label is expected to change at once
    // without another showMap().
    void stationLabelInEitherUnit()
    {
        QFETCH(bool, kilometres);
        QFETCH(QString, expected);
        MapCatalogue c = catalogue("N-Nederland Map");
        const OwnPosition own{53.0, 4.0};
        const std::vector<MapStationRow> rows = {{"PA2BB", "53.1", "5.5", "1"}};
        // Miles until the operator chooses otherwise.
        QVERIFY(!kDistancesInKilometres.value());
        MapWindow w(c, m_maps, own, [&rows] { return rows; });
        QVERIFY(!w.kilometres());
        w.setScreenArea(kScreen);
        w.showMap();
        QVERIFY(label(&w, "lblCall1")->text().contains(" mi  "));
        // Set where any other window sets it (the main window's Setup
        // menu), the unit reaches the shown map's labels.
        kDistancesInKilometres.set(kilometres);
        QCOMPARE(w.kilometres(), kilometres);
        QCOMPARE(label(&w, "lblCall1")->text(), expected);
        // In the miles row the call above changed nothing, so this is the change that shows the
        // label being redrawn; in the kilometres row it tests the way back to miles.
        kDistancesInKilometres.set(!kilometres);
        QVERIFY(label(&w, "lblCall1")->text() != expected);

        // A window made while the store holds kilometres starts with them.
        kDistancesInKilometres.set(kilometres);
        MapWindow again(c, m_maps, own, [&rows] { return rows; });
        again.setScreenArea(kScreen);
        again.showMap();
        QCOMPARE(label(&again, "lblCall1")->text(), expected);
        // Puts miles back for whatever runs next, including the check at the top of this test on
        // its next data row.
        kDistancesInKilometres.set(false);
    }

    void ownMarkerNeedsTheStrictInside_data()
    {
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("ownX");
        QTest::addColumn<bool>("marker");
        // x = (lon - 3.828) * 240.16 - 14 on the N-Nederland map.
        QTest::newRow("left edge") << 3.8863 << 0 << false;
        // (4.0 - 3.828) * 240.16 - 14 is 27.3, so pixel 27. The row before gives (3.8863 - 3.828)
        // * 240.16 - 14 = 0.0, pixel 0, which lies on the edge and so doesn't count as inside.
        QTest::newRow("inside") << 4.0 << 27 << true;
    }
    void ownMarkerNeedsTheStrictInside()
    {
        QFETCH(double, lon);
        QFETCH(int, ownX);
        QFETCH(bool, marker);
        MapCatalogue c = catalogue("N-Nederland Map");
        OwnPosition own{53.0, lon};
        const std::vector<MapStationRow> rows = {{"PA1AA", "53.2", "5.0", "1"}};
        MapWindow w(c, m_maps, own, [&rows] { return rows; });
        w.setScreenArea(kScreen);
        w.showMap();
        QCOMPARE(w.ownPixel(), QPoint(ownX, 269));
        QLabel *me = label(&w, "lblMe");
        QVERIFY(me->isVisible());
        // The circle's lowest point; the line runs up and to the right.
        const QImage &p = w.canvas()->picture;
        // Four pixels below the centre at y = 269. The station lies up and to the right, so its
        // line can't colour this pixel and blue here means the circle.
        QCOMPARE(p.pixel(ownX, 273) == kBlue, marker);
        // The line to the station starts at the own pixel either way.
        QCOMPARE(p.pixel(ownX + 1, 269), kBlue);
        QWidget *shape = w.findChild<QWidget *>("Shape1");
        QVERIFY(shape && shape->isVisible());
        if (marker) {
            // QRect's right() is the last column inside, hence the + 1. With the own pixel at x =
            // 27 the label has to end at 21, clear of the circle.
            QCOMPARE(me->geometry().right() + 1, ownX - 6);
            // The frame reaches one pixel out at the left and top and two at the right and bottom.
            QCOMPARE(shape->geometry(), me->geometry().adjusted(-1, -1, 2, 2));
        }
        QCOMPARE(me->text(), QString(" Me "));
    }

    void offMapStationsPointThere()
    {
        MapCatalogue c = catalogue("N-Nederland Map");
        OwnPosition own{53.0, 4.0}; // pixel (27, 269)
        // At 9.0 E the formula gives x = (9.0 - 3.828) * 240.16 - 14 = 1228, far outside the 400
        // pixels of the map.
        const std::vector<MapStationRow> rows = {{"DL1EAST", "53.0", "9.0", "1"}};
        MapWindow w(c, m_maps, own, [&rows] { return rows; });
        w.setScreenArea(kScreen);
        w.showMap();
        QLabel *to = label(&w, "lblCall1");
        QVERIFY(to->isVisible());
        QCOMPARE(to->text(), QString("To DL1EAST "));
        const DistanceAzimuth da = distanceAndAzimuth(own, 53.0, 9.0);
        QVERIFY(da.azimuth > 80 && da.azimuth < 100);
        // An azimuth counts clockwise from north, while the pixel angle counts from the x axis
        // with y pointing down, so 90 degrees is taken off. Due east gives a = 0, and the line
        // ends 100 pixels on at (127, 269).
        const double a = (da.azimuth - 90) / 180 * 3.14159265;
        const QPointF end(27 + 100 * std::cos(a), 269 + 100 * std::sin(a));
        // The tolerance allows for the label's centre and position being whole pixels while the
        // computed end is not.
        QVERIFY(std::abs(to->geometry().center().x() - end.x()) <= 1.5);
        // Below the end when the line points down or level, else above it.
        if (end.y() >= 269)
            QVERIFY(std::abs(to->y() - (end.y() + 2)) <= 1);
        else
            QVERIFY(std::abs(to->geometry().bottom() + 1 - (end.y() - 2)) <= 1);
        // Half way along, 50 pixels out, to see that the line itself is drawn and not just its
        // label placed.
        QCOMPARE(w.canvas()->picture.pixel(
                     QPointF(27 + 50 * std::cos(a), 269 + 50 * std::sin(a)).toPoint()),
                 kBlue);
    }

    void ownOffMapGivesFromMeLabels()
    {
        MapCatalogue c = catalogue("N-Nederland Map");
        // Far west of the map, so the line can't start at the own pixel. The station's end carries
        // both labels instead: its own, and the one that points back.
        OwnPosition own{40.7, -74.0};
        const std::vector<MapStationRow> rows = {{"PA1AA", "53.2", "5.0", "1"}};
        MapWindow w(c, m_maps, own, [&rows] { return rows; });
        w.setScreenArea(kScreen);
        w.showMap();
        QVERIFY(label(&w, "lblMe")->isHidden());
        QVERIFY(w.findChild<QWidget *>("Shape1")->isHidden());
        QLabel *from = label(&w, "lblFrom1");
        QVERIFY(from->isVisible());
        QCOMPARE(from->text(), QString(" From Me "));
        QVERIFY(label(&w, "lblCall1")->isVisible());
        QVERIFY(label(&w, "lblCall1")->text().startsWith(" PA1AA  "));
        // The station's marker sits at its pixel (267, 191).
        QCOMPARE(w.canvas()->picture.pixel(267, 191), kBlue);
    }

    void menuHighlightsTheCurrentMap()
    {
        MapCatalogue c = catalogue("Small Map");
        OwnPosition own;
        MapWindow w(c, m_maps, own, {});
        w.setScreenArea(kScreen);
        QSignalSpy mainWindow(&w, &MapWindow::mainWindowRequested);
        w.showMap();
        MapMenuBar *bar = w.mapMenuBar();
        // The captions are the rows' names without " Map", in the catalogue's order behind the
        // fixed first entry.
        QCOMPARE(bar->entries(), QStringList({" Maps ", "N-Nederland", "Small", "Tall", "Wide"}));
        QCOMPARE(bar->highlighted(), entryOf(c, "Small Map"));
        // The highlight is a picture of its own, as wide as the caption and as high as the bar,
        // running from blue 250 at the top to a darker blue at the bottom.
        const QImage &pic = bar->highlightPicture();
        QCOMPARE(pic.width(), bar->fontMetrics().horizontalAdvance("Small"));
        QCOMPARE(pic.height(), bar->height());
        QCOMPARE(pic.pixel(0, 0), qRgb(0, 0, 250));
        QVERIFY(qBlue(pic.pixel(0, pic.height() - 1)) <= 160);
        // The caption is white on the gradient.
        bool white = false;
        for (int x = 0; x < pic.width() && !white; ++x) {
            for (int y = 0; y < pic.height() && !white; ++y)
                white = qRed(pic.pixel(x, y)) > 200;
        }
        QVERIFY(white);

        // " Maps " asks for the main window and changes nothing.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->entryRect(0).center());
        QCOMPARE(mainWindow.count(), 1);
        QCOMPARE(c.currentName(), QString("Small Map"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->entryRect(entryOf(c, "Tall Map")).center());
        QCOMPARE(c.currentName(), QString("Tall Map"));
        QCOMPARE(bar->highlighted(), entryOf(c, "Tall Map"));
        QCOMPARE(w.windowTitle(), QString("Map   Tall Map"));
    }

    // A screen reader reads the window by its title and the drawn bar's
    // entries by their captions, the current map's checked, and chooses a
    // map as a click does.
    void screenReaderReadsTheMenu()
    {
        MapCatalogue c = catalogue("Small Map");
        OwnPosition own;
        MapWindow w(c, m_maps, own, {});
        w.setScreenArea(kScreen);
        w.showMap();
        // Qt keeps the interfaces it hands out here, so the test must not delete them.
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QString("Map   Small Map"));
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(w.mapMenuBar());
        QCOMPARE(bar->role(), QAccessible::MenuBar);
        QStringList names;
        QList<int> checked;
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface *entry = bar->child(i);
            QCOMPARE(entry->role(), QAccessible::MenuItem);
            QCOMPARE(entry->parent(), bar);
            QCOMPARE(bar->indexOfChild(entry), i);
            // Asking twice has to give the same object, since a screen reader holds on to an entry
            // and compares it.
            QCOMPARE(bar->child(i), entry);
            names << entry->text(QAccessible::Name);
            if (entry->state().checked)
                checked << i;
        }
        QCOMPARE(names, QStringList({"Maps", "N-Nederland", "Small", "Tall", "Wide"}));
        QCOMPARE(checked, QList<int>{entryOf(c, "Small Map")});
        QAccessibleInterface *tall = bar->child(entryOf(c, "Tall Map"));
        tall->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(c.currentName(), QString("Tall Map"));
        // Read from the interface fetched before the map changed: its state has to be looked up
        // live, not remembered from when it was made.
        QVERIFY(tall->state().checked);
        QCOMPARE(window->text(QAccessible::Name), QString("Map   Tall Map"));
        // One past the last entry gives null rather than an entry that doesn't exist.
        QVERIFY(!bar->child(bar->childCount()));
    }

    // Both ways of closing emit closed() once each. The first also shows that closing writes the
    // offsets into the row, as a drag from y = 500 to 300 leaves "-200" there.
    void escapeAndDoubleClickCloseAndStore()
    {
        MapCatalogue c = catalogue("Tall Map");
        OwnPosition own;
        MapWindow w(c, m_maps, own, {});
        w.setScreenArea(kScreen);
        QSignalSpy closed(&w, &MapWindow::closed);
        w.showMap();
        drag(w.canvas(), {100, 500}, {100, 300});
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(c.rows[c.currentMap].offsetX, QString("0"));
        QCOMPARE(c.rows[c.currentMap].offsetY, QString("-200"));

        w.showMap();
        QVERIFY(w.isVisible());
        // The window can be shown again after it was closed, and it comes back at the offset it
        // was left with.
        QCOMPARE(w.canvas()->y(), -200);
        QTest::mouseDClick(w.canvas(), Qt::LeftButton, {}, {10, 10});
        QVERIFY(!w.isVisible());
        QCOMPARE(closed.count(), 2);
    }

    // The label sits to the left of the marker and grows with its text, so the frame around it has
    // to be laid out again without a new drawing of the map.
    void languageChangeRefitsTheFrame()
    {
        MapCatalogue c = catalogue("N-Nederland Map");
        OwnPosition own{53.0, 4.0};
        MapWindow w(c, m_maps, own, {});
        w.setScreenArea(kScreen);
        w.showMap();
        QLabel *me = label(&w, "lblMe");
        const int before = me->width();
        w.setMeText("Ikzelf");
        QCOMPARE(me->text(), QString(" Ikzelf "));
        QVERIFY(me->width() > before);
        QCOMPARE(w.findChild<QWidget *>("Shape1")->geometry(),
                 me->geometry().adjusted(-1, -1, 2, 2));
    }

    // On the World map the menu offers the grey line: off at first, then
    // the night side darkened, remembered for the next window; other maps
    // neither offer nor draw it.
    void greyLineOnTheWorldMapOnly()
    {
        WorldFolder folder;
        MapCatalogue c = folder.catalogue();
        QCOMPARE(c.currentName(), QString("World Map"));
        OwnPosition own;
        MapWindow w(c, folder.maps, own, {});
        w.setScreenArea(kScreen);
        // Set before showMap(), because the shading is worked out from the clock when the map is
        // drawn.
        w.setClock(solstice);
        w.showMap();
        MapMenuBar *bar = w.mapMenuBar();
        QVERIFY(!w.greyLine());
        QCOMPARE(bar->entries(), QStringList({" Maps ", "Small", "World", "Grey line"}));
        QCOMPARE(w.greyLineEntry(), 3);
        const QPoint day = worldPixel(23.4, -132.3);
        // The point opposite the sun, where the night is deepest: the latitude changes sign and
        // -132.3 + 180 = 47.7.
        const QPoint night = worldPixel(-23.4, 47.7);
        const QPoint twilight = worldPixel(0.0, -132.3 + 93); // the sun 3 degrees down
        QCOMPARE(w.canvas()->picture.pixel(night), kWhite);

        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->entryRect(3).center());
        QVERIFY(w.greyLine());
        QCOMPARE(bar->entries().last(), QString::fromUtf8("\u2713 Grey line"));
        const QImage &shaded = w.canvas()->picture;
        QCOMPARE(shaded.pixel(day), kWhite);
        QCOMPARE(shaded.pixel(night), qRgb(126, 126, 126)); // half as bright
        // Between the night's 126 and the day's 255, so the edge of the night is a gradual one.
        QCOMPARE(shaded.pixel(twilight), qRgb(204, 204, 204));
        QCOMPARE(w.canvas()->size(), QSize(2797, 1412));
        {
            // Never shown: the setting is already read when the window is made.
            MapWindow again(c, folder.maps, own, {});
            QVERIFY(again.greyLine());
        }

        // Entry 1 is "Small Map". The entry for the grey line goes, but the setting stays on, and
        // so the World map is shaded again when it comes back.
        w.chooseMap(1);
        QCOMPARE(bar->entries(), QStringList({" Maps ", "Small", "World"}));
        QCOMPARE(w.greyLineEntry(), -1);
        QCOMPARE(w.canvas()->picture.pixel(150, 100), kWhite);
        w.chooseMap(2);
        QCOMPARE(w.canvas()->picture.pixel(night), qRgb(126, 126, 126));

        // Entry 3 lies behind the two maps and is the grey line's, so choosing it toggles the
        // shading and leaves the map as it is. This also leaves the remembered setting off for the
        // tests that follow.
        w.chooseMap(3);
        QVERIFY(!w.greyLine());
        QCOMPARE(w.canvas()->picture.pixel(night), kWhite);
        MapWindow off(c, folder.maps, own, {});
        QVERIFY(!off.greyLine());
    }

    // The keys drive the drawn bar: F10 enters it at the current map, Left
    // and Right walk it (round its ends), Return chooses; Alt and an entry's
    // letter (one letter each) chooses it; F9 turns the grey line on and
    // off; Escape leaves the bar and only then closes the window.
    void menuByKeys()
    {
        WorldFolder folder;
        MapCatalogue c = folder.catalogue();
        OwnPosition own;
        MapWindow w(c, folder.maps, own, {});
        w.setScreenArea(kScreen);
        w.setClock(solstice);
        w.showMap();
        w.activateWindow();
        // Qt matches a window's shortcuts only while that window is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        MapMenuBar *bar = w.mapMenuBar();
        QCOMPARE(bar->entries(), QStringList({" Maps ", "Small", "World", "Grey line"}));
        QSet<QChar> letters;
        for (const QString &marked : bar->markedEntries()) {
            // Two entries with the same letter would make Alt and that letter ambiguous, and an
            // entry without one couldn't be reached that way.
            const QChar letter = mnemonicOf(marked);
            QVERIFY2(!letter.isNull() && !letters.contains(letter), qPrintable(marked));
            letters.insert(letter);
        }
        QCOMPARE(bar->keyEntry(), -1);
        const QImage plain = bar->grab().toImage();
        QTest::keyClick(&w, Qt::Key_F10);
        // "World Map" is row 1, so entry 2; -1 stands for the keys not being in the bar.
        QCOMPARE(bar->keyEntry(), 2);
        QTest::keyClick(&w, Qt::Key_Left);
        QCOMPARE(bar->keyEntry(), 1);
        QVERIFY(bar->grab().toImage() != plain); // the keys' entry is drawn
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(c.currentName(), QString("Small Map"));
        QCOMPARE(bar->keyEntry(), -1);
        QCOMPARE(bar->entries().size(), 3); // no grey line off the World map
        QTest::keyClick(&w, Qt::Key_F10);
        QTest::keyClick(&w, Qt::Key_Right);
        // With three entries the walk goes from 1 to 2 and then round to 0; Left then goes from 0
        // back to 2.
        QTest::keyClick(&w, Qt::Key_Right);
        QCOMPARE(bar->keyEntry(), 0);
        QTest::keyClick(&w, Qt::Key_Left);
        QCOMPARE(bar->keyEntry(), 2);
        QTest::keyClick(&w, Qt::Key_Enter);
        QCOMPARE(c.currentName(), QString("World Map"));

        // Asked from the bar instead of written down, as letters may be dealt out differently when
        // the captions change. It needs the World map, since elsewhere greyLineEntry() is -1.
        const char grey = mnemonicOf(bar->markedEntries().at(w.greyLineEntry())).toLatin1();
        QTest::keyClick(&w, grey, Qt::AltModifier);
        QVERIFY(w.greyLine());
        QTest::keyClick(&w, MapWindow::kGreyLineShortcut);
        QVERIFY(!w.greyLine());
        const char small = mnemonicOf(bar->markedEntries().at(1)).toLatin1();
        QTest::keyClick(&w, small, Qt::AltModifier);
        QCOMPARE(c.currentName(), QString("Small Map"));
        QTest::keyClick(&w, MapWindow::kGreyLineShortcut); // not offered here
        QVERIFY(!w.greyLine());

        // The same key has two meanings by state: the first Escape takes the keys out of the bar
        // and the window stays open, the second closes it.
        QTest::keyClick(&w, Qt::Key_F10);
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(bar->keyEntry(), -1);
        QVERIFY(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    // Stations, lines and labels lie over the night side, and the line
    // moves with the clock once a minute while the window is open.
    void greyLineLiesUnderTheStationsAndFollowsTheClock()
    {
        WorldFolder folder;
        MapCatalogue c = folder.catalogue();
        OwnPosition own{-20.0, 40.0}; // on the night side
        const std::vector<MapStationRow> rows = {{"ZS6AA", "-26.2", "28.05", "1"}};
        MapWindow w(c, folder.maps, own, [&rows] { return rows; });
        w.setScreenArea(kScreen);
        QDateTime now = solstice();
        // The clock reads `now` by reference, so moving the variable on moves the window's time.
        w.setClock([&now] { return now; });
        w.setGreyLine(true);
        w.showMap();
        int x = 0;
        int y = 0;
        QVERIFY(mapToPixel("World Map", -26.2, 28.05, x, y));
        const QImage &p = w.canvas()->picture;
        QCOMPARE(p.pixel(x, y), kBlue);
        // Both ends of the line keep their full blue although they lie in the dark, which shows
        // that the shading goes onto the map before the stations do.
        QCOMPARE(p.pixel(w.ownPixel()), kBlue);
        QVERIFY(label(&w, "lblCall1")->isVisible());
        const QPoint night = worldPixel(-23.4, 47.7);
        QCOMPARE(p.pixel(night), qRgb(126, 126, 126));

        auto *minute = w.findChild<QTimer *>("greyLineTimer");
        QVERIFY(minute);
        QVERIFY(minute->isActive());
        QCOMPARE(minute->interval(), 60 * 1000);
        // Half a day turns the sun from 132.3 W to 47.7 E, so the point that was darkest is now in
        // daylight.
        now = now.addSecs(12 * 3600); // the sun over the other side
        // Changing the interval of a running QTimer restarts it, so the next tick comes almost at
        // once and the test needn't wait a minute.
        minute->setInterval(1);
        QTRY_COMPARE(w.canvas()->picture.pixel(night), kWhite);
        QCOMPARE(w.canvas()->picture.pixel(x, y), kBlue);
        w.close();
        // A closed window must not go on redrawing once a minute.
        QVERIFY(!minute->isActive());
        // Switches the remembered setting off again for windows made later.
        w.setGreyLine(false);
    }

    void missingBitmapDrawsNothing()
    {
        MapCatalogue c = catalogue("Small Map");
        // A row whose file isn't in the folder. The own position and a marked station are there
        // too, so a blank result can't be put down to having nothing to draw.
        c.rows.append(MapRow{"Gone Map.bmp", {}, {}});
        c.currentMap = qint16(c.count() - 1);
        OwnPosition own{53.0, 4.0};
        const std::vector<MapStationRow> rows = {{"PA1AA", "53.2", "5.0", "1"}};
        MapWindow w(c, m_maps, own, [&rows] { return rows; });
        w.setScreenArea(kScreen);
        w.showMap();
        QVERIFY(w.canvas()->picture.isNull());
        QCOMPARE(w.windowTitle(), QString("Map   Gone Map"));
        // Null, not hidden: without a picture the labels aren't even made. The title still names
        // the chosen map.
        QVERIFY(!label(&w, "lblCall1"));
    }
};

TARVIK_TEST_MAIN_GUI(TestMapWindow)
#include "TestMapWindow.moc"
