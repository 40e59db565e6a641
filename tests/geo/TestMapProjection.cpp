/*
 * Checks how a latitude and longitude become a pixel on a named map bitmap. The same place goes
 * through three functions: mapToPixel gives whole pixels, mapPointF the point before rounding, and
 * drawnMapPointF the point used for drawing. On the World map the last two must agree at whole
 * degrees and may differ between them; on the other maps tested they must agree everywhere. The
 * rounding and the North America offset are also tested on their own, as are names that match no
 * map. Slots ending in _data fill the table from which the slot of the same name runs once per
 * row.
 */
#include "geo/MapCatalogue.h"
#include "geo/MapProjection.h"
#include "support/TestMain.h"

#include <QLineF>

#include <cmath>

using namespace tarvik;

class TestMapProjection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mapToPixel_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        const QString world = QStringLiteral("World Map");
        // clang-format off
        QTest::newRow("world origin") << world << 0.0 << 0.0 << 1322 << 706;
        QTest::newRow("world 45N 90W") << world << 45.0 << -90.0 << 712 << 317;
        QTest::newRow("world 34S 151E") << world << -34.0 << 151.0 << 2418 << 1000;
        // 175 W is expected at the right-hand end, x 2465, past 151 E at 2418. The row for 170 W
        // below stays at the left edge with x 22.
        QTest::newRow("world wraps 175W") << world << 60.0 << -175.0 << 2465 << 193;
        // The two mirror rows lie 35 pixels either side of the equator's y of 706: 741 to the
        // south and 671 to the north, with the same x.
        QTest::newRow("world 4.5S mirror") << world << -4.5 << 20.0 << 1475 << 741;
        QTest::newRow("world 4.5N mirror") << world << 4.5 << 20.0 << 1475 << 671;
        // Only whole degrees move the point inside a band.
        QTest::newRow("world minutes ignored") << world << 4.99 << 20.0 << 1475 << 671;
        // 5 - 1e-8 is 5 in single precision: already the next band.
        QTest::newRow("world float band") << world << 4.99999999 << 20.0 << 1474 << 628;
        QTest::newRow("world -170 not wrapped") << world << 0.0 << -170.0 << 22 << 706;
        // Longitude 0 is at x 1322 on the equator but at 1357 here, so x depends on latitude as
        // well as longitude.
        QTest::newRow("world pole") << world << 90.0 << 0.0 << 1357 << 8;
        // Qt Test stores a plain literal streamed into a row as a QString, so it fits the QString
        // column just as the world variable does.
        QTest::newRow("north america 42N 88W") << "North America Map" << 42.0 << -88.0 << 789 << 416;
        QTest::newRow("north america 40N 95W") << "North America Map" << 40.0 << -95.0 << 661 << 471;
        QTest::newRow("europe berlin") << "Europe Map" << 52.5 << 13.4 << 666 << 681;
        QTest::newRow("uk london") << "UK Map" << 51.5 << -0.12 << 804 << 945;
        QTest::newRow("australia sydney") << "Australia Map" << -34.0 << 151.0 << 1207 << 919;
        QTest::newRow("new zealand") << "New Zealand Map" << -41.0 << 175.0 << 690 << 732;
        QTest::newRow("japan") << "Japan Map" << 36.0 << 140.0 << 671 << 672;
        QTest::newRow("asia 36N 140E") << "Asia Map" << 36.0 << 140.0 << 1502 << 413;
        QTest::newRow("asia 6S 107E") << "Asia Map" << -6.0 << 107.0 << 1049 << 1011;
        QTest::newRow("n-nederland") << "N-Nederland Map" << 52.4 << 4.9 << 243 << 501;
        // clang-format on
    }
    void mapToPixel()
    {
        QFETCH(QString, map);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(int, x);
        QFETCH(int, y);
        // No row expects -1, so a coordinate left unwritten fails the comparison.
        int gotX = -1;
        int gotY = -1;
        // The namespace is needed: inside this class the plain name means the test slot, which
        // hides the function despite the using directive.
        QVERIFY(tarvik::mapToPixel(map, lat, lon, gotX, gotY));
        QCOMPARE(QPoint(gotX, gotY), QPoint(x, y));
        // The unrounded point rounds to the same pixel.
        const auto p = mapPointF(map, lat, lon);
        // QVERIFY leaves the slot on failure, so an empty result is not dereferenced on the next
        // line.
        QVERIFY(p);
        QCOMPARE(QPoint(roundHalfEven(p->x()), roundHalfEven(p->y())), QPoint(x, y));
    }

    // The World bitmap is drawn through a surface that meets mapToPixel's
    // points at every whole degree and runs linearly between two of them.
    void drawnWorldMeetsWholeDegrees_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::newRow("equator at the zero meridian") << 0.0 << 0.0;
        QTest::newRow("15N 30W, where the shift grows") << 15.0 << -30.0;
        QTest::newRow("14N 100W, last degree before it") << 14.0 << -100.0;
        QTest::newRow("45S 120E") << -45.0 << 120.0;
        QTest::newRow("60N 175W wrapped to the right") << 60.0 << -175.0;
        QTest::newRow("89N 10E") << 89.0 << 10.0;
        // At 90 there is no further whole degree to run towards, yet the drawn point must still
        // meet the projected one.
        QTest::newRow("the pole") << 90.0 << 0.0;
    }
    void drawnWorldMeetsWholeDegrees()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        const QString world = QStringLiteral("World Map");
        // QPointF's == allows a tiny relative difference, so noise in the last digits does not
        // fail this.
        QCOMPARE(*drawnMapPointF(world, lat, lon), *mapPointF(world, lat, lon));
    }

    void drawnWorldIsLinearBetweenWholeDegrees_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::newRow("51.5N 0.1W") << 51.5 << -0.1;
        QTest::newRow("14.25N 61W, into the shifted band") << 14.25 << -61.0;
        QTest::newRow("33.9S 18.4E") << -33.9 << 18.4;
        // South of the equator but within the first degree: the whole degree is 0 and the next one
        // is -1, with t = 0.3.
        QTest::newRow("0.3S 179E") << -0.3 << 179.0;
        QTest::newRow("64.8N 147.7W wrapped") << 64.8 << -147.7;
    }
    void drawnWorldIsLinearBetweenWholeDegrees()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        const QString world = QStringLiteral("World Map");
        // The sign is kept apart so that the whole degree is cut towards the equator. For -33.9,
        // whole is 33 and t is 0.9, so lower is at -33 and upper at -34; a plain floor would start
        // from -34.
        const double side = lat < 0 ? -1 : 1;
        const double whole = std::floor(std::fabs(lat));
        const double t = std::fabs(lat) - whole;
        const QPointF lower = *mapPointF(world, side * whole, lon);
        const QPointF upper = *mapPointF(world, side * (whole + 1), lon);
        const QPointF drawn = *drawnMapPointF(world, lat, lon);
        // At 14.25 N this is a quarter of the way from the point at 14 to the point at 15, even
        // though the projection's shift grows at 15.
        const QPointF expected = lower + t * (upper - lower);
        QVERIFY2(QLineF(drawn, expected).length() < 1e-9,
                 qPrintable(QString("%1 %2").arg(drawn.x()).arg(drawn.y())));
        // The marker sits at the whole degree nearer the equator: within
        // the 1 degree band that the place's latitude belongs to.
        int x = 0;
        int y = 0;
        QVERIFY(tarvik::mapToPixel(world, lat, lon, x, y));
        // Rounding moves x and y by at most half a pixel each, so the marker is at most sqrt(0.25
        // + 0.25), about 0.707, from the unrounded point.
        QVERIFY(QLineF(QPointF(x, y), lower).length() <= std::sqrt(0.5));
        // The drawn point lies between lower and upper, so it is no further from lower than upper
        // is. Adding the rounding distance, taken as 0.71, bounds its distance from the marker.
        QVERIFY(QLineF(QPointF(x, y), drawn).length() <= QLineF(lower, upper).length() + 0.71);
    }

    // Where mapToPixel jumps from one band to the next, the drawn surface
    // moves on smoothly.
    void drawnWorldHasNoSteps()
    {
        const QString world = QStringLiteral("World Map");
        for (double edge : {15.0, 45.0, -60.0}) {
            // Steps a millionth of a degree towards the equator: 14.999999 for 15, -59.999999 for
            // -60.
            const double below = edge > 0 ? edge - 1e-6 : edge + 1e-6;
            const QPointF a = *drawnMapPointF(world, below, -120.0);
            const QPointF b = *drawnMapPointF(world, edge, -120.0);
            QVERIFY2(QLineF(a, b).length() < 0.01, qPrintable(QString::number(edge)));
            // Shows that the projection itself does jump at this edge; without a jump, the
            // smoothness check above would prove nothing.
            QVERIFY(QLineF(*mapPointF(world, below, -120.0), b).length() > 1);
        }
    }

    void otherMapsAreDrawnAsTheyProject_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::newRow("europe berlin") << "Europe Map" << 52.52 << 13.4;
        QTest::newRow("north america, an offset step") << "North America Map" << 40.3 << -105.4;
        QTest::newRow("asia") << "Asia Map" << 36.7 << 140.2;
        QTest::newRow("n-nederland") << "N-Nederland Map" << 52.4 << 4.9;
    }
    void otherMapsAreDrawnAsTheyProject()
    {
        QFETCH(QString, map);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QCOMPARE(*drawnMapPointF(map, lat, lon), *mapPointF(map, lat, lon));
        // An unknown name must give an empty result, so callers have to test it before
        // dereferencing.
        QVERIFY(!drawnMapPointF("Moon Map", lat, lon));
    }

    void unknownNameWritesNothing_data()
    {
        QTest::addColumn<QString>("map");
        QTest::newRow("moon") << "Moon Map";
        // Names must match exactly: neither letter case nor a trailing blank is forgiven.
        QTest::newRow("case differs") << "world map";
        QTest::newRow("trailing blank") << "Europe Map ";
        QTest::newRow("empty") << "";
    }
    void unknownNameWritesNothing()
    {
        QFETCH(QString, map);
        // Two different non-zero values, so a reset to zero or a swap of the two would be noticed.
        int x = 17;
        int y = -23;
        QVERIFY(!tarvik::mapToPixel(map, 52.0, 5.0, x, y));
        QCOMPARE(x, 17);
        QCOMPARE(y, -23);
        QVERIFY(!hasMapProjection(map));
    }

    void farAwayFallsOutside()
    {
        int x = 0;
        int y = 0;
        // Sydney on the Europe map (1600 x 1300) and Moscow on the UK map.
        QVERIFY(tarvik::mapToPixel("Europe Map", -33.9, 151.2, x, y));
        QVERIFY(x < 0 || y < 0 || x > 1600 || y > 1300);
        QVERIFY(tarvik::mapToPixel("UK Map", 55.75, 37.6, x, y));
        QVERIFY(x < 0 || y < 0 || x > 1000 || y > 1250);
    }

    // The expected values follow n, the distance from 95 W in degrees, rounded half to even. 104.4
    // W gives 9.4, so n is 9 and the offset 0; 104.6 W gives 9.6, so n is 10 and the offset 3. The
    // east side counts the same way: 84 W is 11 away and also gives 3.
    void naMeridianOffset_data()
    {
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("offset");
        QTest::newRow("on the meridian") << -95.0 << 0;
        QTest::newRow("104.4 W") << -104.4 << 0;
        QTest::newRow("104.6 W rounds to 10") << -104.6 << 3;
        QTest::newRow("east side") << -84.0 << 3;
        QTest::newRow("115.5 W halves to even 20") << -115.5 << 7;
        QTest::newRow("120 W") << -120.0 << 10;
        QTest::newRow("130 W") << -130.0 << 15;
        // The offset leaps here: n = 35 in the row above gives 15, while n = 36 gives 36. The rows
        // after this one also expect n unchanged, up to 195 for 100 E.
        QTest::newRow("130.6 W is n itself") << -130.6 << 36;
        QTest::newRow("131.5 W halves to even 36") << -131.5 << 36;
        QTest::newRow("160 W") << -160.0 << 65;
        QTest::newRow("far east") << 100.0 << 195;
    }
    void naMeridianOffset()
    {
        QFETCH(double, lon);
        QFETCH(int, offset);
        QCOMPARE(northAmericaMeridianOffset(lon), offset);
    }

    // Ties go to the even neighbour on both sides of zero, unlike std::round, which would turn 2.5
    // into 3 and -2.5 into -3.
    void roundsHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("-3.5") << -3.5 << -4;
        QTest::newRow("2.500001") << 2.500001 << 3;
        // Values beyond int are clamped to its limits; a bare cast from such a double would be
        // undefined behaviour.
        QTest::newRow("huge") << 1e12 << std::numeric_limits<int>::max();
        QTest::newRow("huge negative") << -1e12 << std::numeric_limits<int>::min();
    }
    void roundsHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file, so
// moc's code has to be compiled after it here.
TARVIK_TEST_MAIN_CORE(TestMapProjection)
#include "TestMapProjection.moc"
