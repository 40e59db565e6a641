#include "geo/GreyLine.h"
#include "geo/MapProjection.h"
#include "geo/SolarPosition.h"
#include "support/TestMain.h"

#include <QTimeZone>

#include <cmath>

using namespace tarvik;

namespace
{

QDateTime utc(const char *text)
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

double longitudeDifference(double a, double b)
{
    return std::fabs(std::remainder(a - b, 360.0));
}

} // namespace

class TestSolarPosition : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The equinoxes and solstices of 2024 and 2025 at the minute the
    // almanacs give them: the sun stands over the equator or a tropic, and
    // over the meridian where the equation of time puts apparent noon.
    void subSolarPointAtEquinoxesAndSolstices_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        // clang-format off
        QTest::newRow("March equinox 2024, 03:06") << utc("2024-03-20T03:06:00") << 0.0 << 135.355;
        QTest::newRow("June solstice 2024, 20:51") << utc("2024-06-20T20:51:00") << 23.438 << -132.304;
        QTest::newRow("September equinox 2024, 12:44") << utc("2024-09-22T12:44:00") << 0.0 << -12.871;
        QTest::newRow("December solstice 2024, 09:20") << utc("2024-12-21T09:20:00") << -23.438 << 39.559;
        QTest::newRow("March equinox 2025, 09:01") << utc("2025-03-20T09:01:00") << 0.0 << 46.599;
        QTest::newRow("June solstice 2025, 02:42") << utc("2025-06-21T02:42:00") << 23.438 << 139.943;
        QTest::newRow("September equinox 2025, 18:19") << utc("2025-09-22T18:19:00") << 0.0 << -96.614;
        QTest::newRow("December solstice 2025, 15:03") << utc("2025-12-21T15:03:00") << -23.438 << -46.188;
        // clang-format on
    }
    void subSolarPointAtEquinoxesAndSolstices()
    {
        QFETCH(QDateTime, moment);
        QFETCH(double, lat);
        QFETCH(double, lon);
        const SubSolarPoint sun = subSolarPoint(moment);
        QVERIFY2(std::fabs(sun.latitude - lat) < 0.1, qPrintable(QString::number(sun.latitude)));
        QVERIFY2(longitudeDifference(sun.longitude, lon) < 0.1,
                 qPrintable(QString::number(sun.longitude)));
        QVERIFY(sun.longitude >= -180 && sun.longitude <= 180);
        // The sun is overhead there.
        QVERIFY(solarAltitude(sun, sun.latitude, sun.longitude) > 89.99);
    }

    // The terminator crosses the equator 90 degrees from the sun's
    // meridian and reaches the polar circles on it and opposite it.
    void terminatorLatitudeAtLongitudes_data()
    {
        QTest::addColumn<double>("fromSun"); // longitude east of the sub-solar point
        QTest::addColumn<double>("lat");
        QTest::newRow("90 E of the sun: the equator") << 90.0 << 0.0;
        QTest::newRow("90 W of the sun: the equator") << -90.0 << 0.0;
        QTest::newRow("opposite the sun: the Arctic Circle") << 180.0 << 66.562;
        QTest::newRow("under the sun: the Antarctic Circle") << 0.0 << -66.562;
        QTest::newRow("120 E of the sun") << 120.0 << 49.073;
    }
    void terminatorLatitudeAtLongitudes()
    {
        QFETCH(double, fromSun);
        QFETCH(double, lat);
        // The June solstice of 2024.
        const SubSolarPoint sun = subSolarPoint(utc("2024-06-20T20:51:00"));
        const std::optional<double> t = terminatorLatitude(sun, sun.longitude + fromSun);
        QVERIFY(t);
        QVERIFY2(std::fabs(*t - lat) < 0.1, qPrintable(QString::number(*t)));
        QVERIFY(std::fabs(solarAltitude(sun, *t, sun.longitude + fromSun)) < 1e-6);
    }

    void terminatorAlongMeridiansWhenTheSunIsOverTheEquator()
    {
        const SubSolarPoint sun{0.0, 10.0};
        QVERIFY(!tarvik::terminatorLatitude(sun, 40.0));
        QVERIFY(std::fabs(solarAltitude(sun, 50.0, 100.0)) < 1e-9);
        QVERIFY(solarAltitude(sun, 50.0, 99.0) > 0);
        QVERIFY(solarAltitude(sun, 50.0, 101.0) < 0);
    }

    // The shading of the World bitmap: a pixel is dark exactly when the sun
    // is below the horizon at the place drawn there, and deeper steps lie
    // inside shallower ones.
    void worldDarkSpansFollowTheSun_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::newRow("June solstice 2024") << utc("2024-06-20T20:51:00");
        QTest::newRow("December solstice 2025") << utc("2025-12-21T15:03:00");
        QTest::newRow("March equinox 2025") << utc("2025-03-20T09:01:00");
    }
    void worldDarkSpansFollowTheSun()
    {
        QFETCH(QDateTime, moment);
        const SubSolarPoint sun = subSolarPoint(moment);
        const int width = 2797;
        const int height = 1412;
        std::vector<int> step(size_t(width) * height, 0);
        for (const DarkSpan &s : worldDarkSpans(sun, width, height)) {
            QVERIFY(s.row >= 0 && s.row < height && s.first >= 0 && s.last < width);
            QVERIFY(s.first <= s.last && s.step >= 1 && s.step <= kTwilightSteps);
            for (int x = s.first; x <= s.last; ++x) {
                int &v = step[size_t(s.row) * width + x];
                QCOMPARE(v, s.step - 1); // every shallower step was there first, once
                v = s.step;
            }
        }
        // Places on the map: the pixel they are drawn at is dark when the
        // sun is below the horizon there (away from the line itself).
        int checked = 0;
        for (double lat = -75; lat <= 75; lat += 5) {
            for (double lon = -165; lon <= 185; lon += 10) {
                const QPointF p = *drawnMapPointF(QStringLiteral("World Map"), lat, lon);
                const int x = int(std::lround(p.x()));
                const int y = int(std::lround(p.y()));
                const double altitude = solarAltitude(sun, lat, lon);
                if (std::fabs(altitude) < 1.5 || std::fabs(altitude + 18) < 1.5)
                    continue;
                const int v = step[size_t(y) * width + x];
                QVERIFY2((v > 0) == (altitude < 0), qPrintable(QString("%1 %2 altitude %3 step %4")
                                                                   .arg(lat)
                                                                   .arg(lon)
                                                                   .arg(altitude)
                                                                   .arg(v)));
                if (altitude < -19.5)
                    QCOMPARE(v, kTwilightSteps);
                ++checked;
            }
        }
        QVERIFY(checked > 500);
    }
};

TARVIK_TEST_MAIN_CORE(TestSolarPosition)
#include "TestSolarPosition.moc"
