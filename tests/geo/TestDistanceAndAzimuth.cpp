/*
 * Checks the distance and bearing between two positions given in degrees, and the text that shows
 * a distance. Distances are held against sphereMiles, a separate haversine calculation in this
 * test, while bearings are held against fixed degrees, ranges or the untruncated result. Most
 * tests are table-driven: Qt Test runs the slot ending in _data first, then the slot without that
 * ending once per row, which fetches its columns by name. The column names in such a pair must
 * therefore match.
 */
#include "geo/DistanceAndAzimuth.h"
#include "geo/DistanceText.h"
#include "support/TestMain.h"

#include <cmath>

using namespace tarvik;

namespace
{

// An independent check of the distance: the great circle on a sphere of the
// mean radius. The great ellipse differs from it by well under 1 %.
double sphereMiles(double lat0, double lon0, double lat1, double lon1)
{
    // The inputs are degrees, but the standard sine and cosine take radians.
    const double r = M_PI / 180;
    // Haversine of the central angle. Along one meridian the second term is 0, so only the
    // latitudes count. A longitude difference of 302.6 degrees gives the same squared sine as the
    // short way round, 57.4 degrees, so the date line needs no special case.
    const double h =
        std::pow(std::sin((lat1 - lat0) * r / 2), 2) +
        std::cos(lat0 * r) * std::cos(lat1 * r) * std::pow(std::sin((lon1 - lon0) * r / 2), 2);
    // The arc is twice the radius in kilometres times the half angle, then divided into miles.
    // Pole to pole h is 1 and the half angle a quarter turn, which gives about 12439 miles.
    return 2 * 6371.0 * std::asin(std::sqrt(h)) / 1.609;
}

} // namespace

class TestDistanceAndAzimuth : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void atn2_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        // Cut to eight decimals like the constant in vectorAngle. QCOMPARE on doubles allows a
        // relative difference of about 1e-12, so M_PI, which differs in the ninth decimal, would
        // fail these rows.
        const double pi = 3.14159265;
        // The origin has no direction; a quarter turn is expected here, where std::atan2 would
        // give 0.
        QTest::newRow("origin") << 0.0 << 0.0 << pi / 2;
        // The sign of a zero must not matter: std::atan2 would give minus pi for this pair.
        QTest::newRow("negative origin") << -0.0 << -0.0 << pi / 2;
        QTest::newRow("east") << 0.0 << 2.0 << 0.0;
        QTest::newRow("north") << 3.0 << 0.0 << pi / 2;
        QTest::newRow("west") << 0.0 << -1.0 << pi;
        QTest::newRow("south") << -1.0 << 0.0 << -pi / 2;
        QTest::newRow("diagonal") << 1.0 << 1.0 << std::atan(1.0);
        // This is atan(3), written through the reciprocal so that the expected value carries the
        // same shortened pi as the result.
        QTest::newRow("steep") << 3.0 << 1.0 << pi / 2 - std::atan(1.0 / 3);
        QTest::newRow("second quadrant") << 1.0 << -2.0 << pi - std::atan(0.5);
        // The angle is measured clockwise from east, hence negative: the steep angle of 2 over 1
        // is about 1.107, and 1.107 - 3.142 gives about -2.034.
        QTest::newRow("third quadrant") << -2.0 << -1.0 << -(pi - (pi / 2 - std::atan(0.5)));
        QTest::newRow("fourth quadrant") << -1.0 << 3.0 << -std::atan(1.0 / 3);
    }
    void atn2()
    {
        QFETCH(double, y);
        QFETCH(double, x);
        QFETCH(double, expected);
        QCOMPARE(vectorAngle(y, x), expected);
    }

    void atn2ScaledKeepsQuadrant()
    {
        // tan of the result is f * tan(g), in the quadrant of g (up to the
        // eight-decimal pi of vectorAngle).
        for (double g : {0.3, 2.0, -0.7, -2.9}) {
            const double r = scaledTangentAngle(g, 0.5);
            QVERIFY(std::fabs(std::tan(r) - 0.5 * std::tan(g)) < 1e-7);
            // The tangent repeats after half a turn, so the check above would also accept the
            // opposite quadrant. The signs of sine and cosine rule that out.
            QCOMPARE(std::signbit(std::sin(r)), std::signbit(std::sin(g)));
            QCOMPARE(std::signbit(std::cos(r)), std::signbit(std::cos(g)));
        }
    }

    void ownPositionNotSetLeavesOutputs()
    {
        // Arbitrary start values that no calculation is expected to give, so that an overwritten
        // output shows.
        double distance = 123;
        double azimuth = 456;
        // Latitude and longitude both 0 stand for a position that is not set.
        distanceAndAzimuthIfOwnSet(OwnPosition{0, 0}, 52.5, 13.4, distance, azimuth);
        QCOMPARE(distance, 123.0);
        QCOMPARE(azimuth, 456.0);

        // On the equator or the prime meridian the own position is set.
        distanceAndAzimuthIfOwnSet(OwnPosition{0, 13.4}, 52.5, 13.4, distance, azimuth);
        // 52.5 degrees due north at about 69.1 miles a degree is some 3628 miles.
        QVERIFY(distance > 3000 && distance < 4000);
        QCOMPARE(azimuth, 0.0);
        // Reset first, so that a call which leaves the outputs alone cannot pass the check for 0
        // below.
        distance = azimuth = -1;
        distanceAndAzimuthIfOwnSet(OwnPosition{52.5, 0}, 52.5, 0, distance, azimuth);
        QCOMPARE(distance, 0.0);
    }

    void bearings_data()
    {
        QTest::addColumn<double>("lat0");
        QTest::addColumn<double>("lon0");
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon1");
        QTest::addColumn<double>("azimuth");
        QTest::newRow("due north") << 10.0 << 10.0 << 50.0 << 10.0 << 0.0;
        QTest::newRow("due north, west") << 30.0 << -100.0 << 31.0 << -100.0 << 0.0;
        QTest::newRow("due south") << 50.0 << 10.0 << 10.0 << 10.0 << 180.0;
        QTest::newRow("due south, across equator") << 20.0 << -70.0 << -20.0 << -70.0 << 180.0;
        // A great circle to a place on the same northern latitude starts out north of east. The
        // bearing is about 90 - 2.5 * sin(40) = 88.4 degrees, cut to 88; south of the equator it
        // leans the other way, to about 91.25, and westward from 40N it is about 271.6.
        QTest::newRow("east at 40N") << 40.0 << 0.0 << 40.0 << 5.0 << 88.0;
        QTest::newRow("east at 40N, elsewhere") << 40.0 << -75.0 << 40.0 << -70.0 << 88.0;
        QTest::newRow("east at 30S") << -30.0 << 0.0 << -30.0 << 5.0 << 91.0;
        QTest::newRow("east on equator") << 0.0 << 10.0 << 0.0 << 20.0 << 90.0;
        QTest::newRow("west at 40N") << 40.0 << 5.0 << 40.0 << 0.0 << 271.0;
    }
    void bearings()
    {
        QFETCH(double, lat0);
        QFETCH(double, lon0);
        QFETCH(double, lat1);
        QFETCH(double, lon1);
        QFETCH(double, azimuth);
        const DistanceAzimuth r = distanceAndAzimuth({lat0, lon0}, lat1, lon1);
        QCOMPARE(r.azimuth, azimuth);
        // One percent covers the difference between ellipse and sphere. The extra mile covers the
        // truncation, which outweighs the percentage on short distances.
        QVERIFY2(std::fabs(r.distance - sphereMiles(lat0, lon0, lat1, lon1)) <
                     0.01 * r.distance + 1,
                 qPrintable(QString::number(r.distance)));
    }

    void westIsSecondHalf()
    {
        for (double lat0 : {-60.0, -5.0, 0.5, 35.0, 70.0}) {
            // The steps stop short of 180, where east and west lead to the same meridian. Going
            // east from 20 reaches longitude 199, so values past 180 must work without being
            // normalised first.
            for (double dlon : {0.5, 10.0, 90.0, 179.0}) {
                for (double lat1 : {-80.0, -20.0, 0.5, 45.0, 85.0}) {
                    const double az = distanceAndAzimuth({lat0, 20}, lat1, 20 - dlon).azimuth;
                    QVERIFY2(
                        az >= 180 && az <= 359,
                        qPrintable(
                            QStringLiteral("%1 %2 %3: %4").arg(lat0).arg(dlon).arg(lat1).arg(az)));
                    const double east = distanceAndAzimuth({lat0, 20}, lat1, 20 + dlon).azimuth;
                    QVERIFY(east >= 0 && east <= 180);
                }
            }
        }
    }

    void distancesAgreeWithSphere_data()
    {
        QTest::addColumn<double>("lat0");
        QTest::addColumn<double>("lon0");
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon1");
        QTest::newRow("New York - London") << 40.7 << -74.0 << 51.5 << -0.1;
        QTest::newRow("Sydney - Tokyo") << -33.9 << 151.2 << 35.7 << 139.7;
        QTest::newRow("Cape Town - Rio") << -33.9 << 18.4 << -22.9 << -43.2;
        QTest::newRow("across the date line") << 21.3 << -157.8 << 13.4 << 144.8;
        QTest::newRow("short hop") << 48.1 << 11.6 << 48.2 << 11.5;
        // All meridians meet at a pole, so the longitude given with it must not change the
        // distance.
        QTest::newRow("to the north pole") << 40.0 << -73.0 << 90.0 << 0.0;
        QTest::newRow("to the south pole") << 40.0 << -73.0 << -90.0 << 0.0;
        QTest::newRow("pole to pole") << 90.0 << 0.0 << -90.0 << 0.0;
        // Between exact antipodes each direction is equally short. The bearing is therefore only
        // checked for its range and for being whole.
        QTest::newRow("antipodes") << 40.0 << -73.0 << -40.0 << 107.0;
        QTest::newRow("near antipodes") << -45.0 << 30.0 << 44.0 << -151.0;
    }
    void distancesAgreeWithSphere()
    {
        QFETCH(double, lat0);
        QFETCH(double, lon0);
        QFETCH(double, lat1);
        QFETCH(double, lon1);
        const DistanceAzimuth there = distanceAndAzimuth({lat0, lon0}, lat1, lon1);
        const DistanceAzimuth back = distanceAndAzimuth({lat1, lon1}, lat0, lon0);
        // Symmetric to the mile: the ends are ordered before the arc is measured.
        QCOMPARE(there.distance, back.distance);
        QVERIFY2(std::fabs(there.distance - sphereMiles(lat0, lon0, lat1, lon1)) <
                     0.01 * there.distance + 1,
                 qPrintable(QString::number(there.distance)));
        QVERIFY(there.azimuth >= 0 && there.azimuth <= 359);
        QCOMPARE(there.azimuth, std::floor(there.azimuth));
    }

    void samePointIsZero()
    {
        for (double lat : {-89.9, -33.3, 0.0, 12.5, 51.48, 90.0}) {
            for (double lon : {-180.0, -72.7, 0.001, 13.4, 179.9}) {
                const DistanceAzimuth r = distanceAndAzimuth({lat, lon}, lat, lon);
                // Compared with 0, QCOMPARE has no tolerance left, so the distance must be exactly
                // 0. The bearing means nothing here and need only be a number.
                QCOMPARE(r.distance, 0.0);
                QVERIFY(std::isfinite(r.azimuth));
            }
        }
    }

    void polesAndAntipodesStayFinite()
    {
        for (double lat : {-90.0, -45.0, 0.0, 30.0, 90.0}) {
            for (double lon : {-180.0, -1.0, 0.0, 77.0, 180.0}) {
                // The far ends are the antipode and both poles. The antipode's longitude runs up
                // to 360, and from a pole one of the far ends is the starting point itself.
                for (auto far :
                     {std::pair{-lat, lon + 180}, std::pair{90.0, 0.0}, std::pair{-90.0, 0.0}}) {
                    const DistanceAzimuth r = distanceAndAzimuth({lat, lon}, far.first, far.second);
                    QVERIFY(std::isfinite(r.distance));
                    QVERIFY(r.azimuth >= 0 && r.azimuth <= 359);
                }
            }
        }
    }

    void resultsAreTruncated()
    {
        // Walk north in small steps: whenever the formula's miles or degrees
        // have a fraction, the result is the whole part below it.
        int roundedUpWouldDiffer = 0;
        for (int i = 1; i < 400; ++i) {
            const double lat = 40 + i * 0.0037;
            const double lon = -73 + i * 0.011;
            const DistanceAzimuth raw = distanceAndAzimuthUntruncated({40, -73}, lat, lon);
            const DistanceAzimuth r = distanceAndAzimuth({40, -73}, lat, lon);
            QCOMPARE(r.distance, std::floor(raw.distance));
            QCOMPARE(r.azimuth, std::floor(raw.azimuth));
            // A fraction above one half is where rounding would give a mile more than truncation.
            if (raw.distance - r.distance > 0.5)
                ++roundedUpWouldDiffer;
        }
        // Guards the test itself: without enough such steps the comparisons above could not tell
        // truncation from rounding.
        QVERIFY(roundedUpWouldDiffer > 50);
        // Just west of due north: 359.x degrees is 359.
        const DistanceAzimuth raw = distanceAndAzimuthUntruncated({40, -73}, 50, -73.01);
        // The bearing is about 359.96, which rounding would turn into 360, outside the range of 0
        // to 359.
        QVERIFY(raw.azimuth > 359.5 && raw.azimuth < 360);
        QCOMPARE(distanceAndAzimuth({40, -73}, 50, -73.01).azimuth, 359.0);
    }

    // The whole miles a position gives, as the operator reads them in
    // either unit: kilometres are truncated as the miles are.
    void distanceTextInEitherUnit_data()
    {
        QTest::addColumn<double>("miles");
        QTest::addColumn<bool>("kilometres");
        QTest::addColumn<QString>("text");
        QTest::newRow("0 miles") << 0.0 << false << "0 mi";
        QTest::newRow("0 miles in km") << 0.0 << true << "0 km";
        QTest::newRow("1 mile") << 1.0 << false << "1 mi";
        QTest::newRow("1 mile in km (1.6)") << 1.0 << true << "1 km";
        QTest::newRow("100 miles in km (160.9)") << 100.0 << true << "160 km";
        QTest::newRow("3427 miles") << 3427.0 << false << "3427 mi";
        // This row and the next depend on the exact factor, 1.609344. With 1.609 they would come
        // to 5514.04 and 19999.87, and so to 5514 km and 19999 km.
        QTest::newRow("3427 miles in km (5515.2)") << 3427.0 << true << "5515 km";
        QTest::newRow("12430 miles in km (20004.15)") << 12430.0 << true << "20004 km";
    }
    void distanceTextInEitherUnit()
    {
        QFETCH(double, miles);
        QFETCH(bool, kilometres);
        QFETCH(QString, text);
        QCOMPARE(distanceText(miles, kilometres), text);
    }
};

TARVIK_TEST_MAIN_CORE(TestDistanceAndAzimuth)
#include "TestDistanceAndAzimuth.moc"
