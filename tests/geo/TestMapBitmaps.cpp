/*
 * Checks the shipped map bitmaps against the projection formulas. For each place in kChecks,
 * mapToPixel turns latitude and longitude into a pixel, and the colours around that pixel must be
 * those of land, coast or water as the table says. The colour tests isLand, isCoast and isWater
 * come from the map generator's style, so a change of palette, formula or bitmap that is not
 * matched by the others shows up here. A second test pins the size and pixel format of each
 * bitmap.
 */
#include "geo/MapProjection.h"
#include "mapgen/MapStyle.h"
#include "support/TestMain.h"

#include <QImage>

using namespace tarvik;
using namespace tarvik::mapgen;

namespace
{

// What the surroundings of a place must look like; the switch in placesFallWhereTheyBelong sets
// how many pixels are looked at for each kind. The test rows carry the value as an int, which is
// cast back there.
enum class Place { Inland, Coast, Sea };

// One place to look up on one map. Latitudes are positive to the north and longitudes to the east,
// in degrees, so Denver has longitude -104.99.
struct Check {
    // Serves twice: as the name mapToPixel selects its formula by, and as the bitmap's file name
    // without the extension. The two must stay the same.
    const char *map;
    // Used only in the title of the test row, so that a failure names the place.
    const char *name;
    double lat;
    double lon;
    Place kind;
};

// Ten well-known places per shipped map, none of them a labelled city.
const Check kChecks[] = {
    {"World Map", "Madrid", 40.42, -3.70, Place::Inland},
    {"World Map", "Denver", 39.74, -104.99, Place::Inland},
    {"World Map", "Brasilia", -15.79, -47.88, Place::Inland},
    {"World Map", "Nairobi", -1.29, 36.82, Place::Inland},
    {"World Map", "Ulaanbaatar", 47.92, 106.92, Place::Inland},
    {"World Map", "Alice Springs", -23.70, 133.88, Place::Inland},
    {"World Map", "Almaty", 43.24, 76.89, Place::Inland},
    {"World Map", "Cape Town", -33.92, 18.42, Place::Coast},
    {"World Map", "mid-Atlantic", 30.0, -40.0, Place::Sea},
    {"World Map", "Pacific beyond 170 W", 10.0, -175.0, Place::Sea},

    {"North America Map", "Kansas City", 39.10, -94.58, Place::Inland},
    {"North America Map", "Boise", 43.62, -116.20, Place::Inland},
    {"North America Map", "Oklahoma City", 35.47, -97.52, Place::Inland},
    {"North America Map", "Calgary", 51.05, -114.07, Place::Inland},
    {"North America Map", "Nashville", 36.16, -86.78, Place::Inland},
    {"North America Map", "Minneapolis", 44.98, -93.27, Place::Inland},
    {"North America Map", "Albuquerque", 35.08, -106.65, Place::Inland},
    {"North America Map", "Halifax", 44.65, -63.57, Place::Coast},
    {"North America Map", "Gulf of Mexico", 25.5, -90.0, Place::Sea},
    {"North America Map", "Lake Superior", 47.7, -87.5, Place::Sea},

    {"Europe Map", "Vienna", 48.21, 16.37, Place::Inland},
    {"Europe Map", "Prague", 50.08, 14.44, Place::Inland},
    {"Europe Map", "Budapest", 47.50, 19.04, Place::Inland},
    {"Europe Map", "Munich", 48.14, 11.58, Place::Inland},
    {"Europe Map", "Minsk", 53.90, 27.57, Place::Inland},
    {"Europe Map", "Toulouse", 43.60, 1.44, Place::Inland},
    {"Europe Map", "Brest", 48.39, -4.49, Place::Coast},
    {"Europe Map", "Bay of Biscay", 45.5, -5.0, Place::Sea},
    {"Europe Map", "North Sea", 56.0, 3.0, Place::Sea},
    {"Europe Map", "Baltic Sea", 55.8, 17.5, Place::Sea},

    {"UK Map", "Oxford", 51.75, -1.26, Place::Inland},
    {"UK Map", "Nottingham", 52.95, -1.15, Place::Inland},
    {"UK Map", "York", 53.96, -1.08, Place::Inland},
    {"UK Map", "Stirling", 56.12, -3.94, Place::Inland},
    {"UK Map", "Aviemore", 57.19, -3.83, Place::Inland},
    {"UK Map", "Cambridge", 52.21, 0.12, Place::Inland},
    {"UK Map", "Land's End", 50.07, -5.71, Place::Coast},
    {"UK Map", "John o' Groats", 58.64, -3.07, Place::Coast},
    {"UK Map", "Irish Sea", 53.5, -5.0, Place::Sea},
    {"UK Map", "North Sea", 55.0, 1.0, Place::Sea},

    {"Asia Map", "Lhasa", 29.65, 91.13, Place::Inland},
    {"Asia Map", "Ulaanbaatar", 47.92, 106.92, Place::Inland},
    {"Asia Map", "Kabul", 34.53, 69.17, Place::Inland},
    {"Asia Map", "Chengdu", 30.66, 104.07, Place::Inland},
    {"Asia Map", "Tashkent", 41.30, 69.24, Place::Inland},
    {"Asia Map", "Hyderabad", 17.39, 78.49, Place::Inland},
    {"Asia Map", "Chennai", 13.08, 80.27, Place::Coast},
    {"Asia Map", "South China Sea", 15.0, 115.0, Place::Sea},
    {"Asia Map", "Bay of Bengal", 15.0, 88.0, Place::Sea},
    {"Asia Map", "Philippine Sea", 20.0, 135.0, Place::Sea},

    {"Australia Map", "Broken Hill", -31.95, 141.45, Place::Inland},
    {"Australia Map", "Kalgoorlie", -30.75, 121.47, Place::Inland},
    {"Australia Map", "Mount Isa", -20.73, 139.49, Place::Inland},
    {"Australia Map", "Tennant Creek", -19.65, 134.19, Place::Inland},
    {"Australia Map", "Dubbo", -32.25, 148.60, Place::Inland},
    {"Australia Map", "Uluru", -25.34, 131.04, Place::Inland},
    {"Australia Map", "Cape York", -10.69, 142.53, Place::Coast},
    {"Australia Map", "Esperance", -33.86, 121.89, Place::Coast},
    {"Australia Map", "Great Australian Bight", -36.0, 131.0, Place::Sea},
    {"Australia Map", "Coral Sea", -18.0, 152.0, Place::Sea},

    {"New Zealand Map", "Palmerston North", -40.35, 175.61, Place::Inland},
    {"New Zealand Map", "Mount Cook village", -43.73, 170.10, Place::Inland},
    {"New Zealand Map", "Hanmer Springs", -42.52, 172.83, Place::Inland},
    {"New Zealand Map", "Taihape", -39.68, 175.80, Place::Inland},
    {"New Zealand Map", "Te Kuiti", -38.33, 175.16, Place::Inland},
    {"New Zealand Map", "Alexandra", -45.25, 169.38, Place::Inland},
    {"New Zealand Map", "Cape Reinga", -34.43, 172.68, Place::Coast},
    {"New Zealand Map", "Bluff", -46.60, 168.33, Place::Coast},
    {"New Zealand Map", "Tasman Sea", -40.0, 168.0, Place::Sea},
    {"New Zealand Map", "Pacific", -38.0, 179.0, Place::Sea},

    {"Japan Map", "Matsumoto", 36.24, 137.97, Place::Inland},
    {"Japan Map", "Takayama", 36.15, 137.25, Place::Inland},
    {"Japan Map", "Nagano", 36.65, 138.19, Place::Inland},
    {"Japan Map", "Asahikawa", 43.77, 142.37, Place::Inland},
    {"Japan Map", "Yamagata", 38.26, 140.34, Place::Inland},
    {"Japan Map", "Morioka", 39.70, 141.15, Place::Inland},
    {"Japan Map", "Cape Sata", 31.00, 130.66, Place::Coast},
    {"Japan Map", "Nosappu", 43.38, 145.82, Place::Coast},
    {"Japan Map", "Sea of Japan", 40.0, 135.0, Place::Sea},
    {"Japan Map", "Pacific", 33.0, 142.0, Place::Sea},

    {"N-Nederland Map", "Drachten", 53.11, 6.10, Place::Inland},
    {"N-Nederland Map", "Heerenveen", 52.96, 5.92, Place::Inland},
    {"N-Nederland Map", "Emmen", 52.79, 6.90, Place::Inland},
    {"N-Nederland Map", "Hoogeveen", 52.72, 6.48, Place::Inland},
    {"N-Nederland Map", "Sneek", 53.03, 5.66, Place::Inland},
    {"N-Nederland Map", "Purmerend", 52.50, 4.95, Place::Inland},
    {"N-Nederland Map", "Harlingen", 53.17, 5.42, Place::Coast},
    {"N-Nederland Map", "IJsselmeer", 52.80, 5.30, Place::Sea},
    {"N-Nederland Map", "Waddenzee", 53.30, 5.20, Place::Sea},
    {"N-Nederland Map", "North Sea", 52.80, 4.20, Place::Sea},
};

// Tests the whole square around p, (2 * radius + 1) pixels on a side: 9 pixels for radius 1, 25
// for 2 and 49 for 3. There is no bounds check, so the caller must make sure that p lies at least
// radius pixels inside the image.
bool all(const QImage &image, QPoint p, int radius, bool (*test)(QRgb))
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // QImage::pixel looks an index up in the colour table, so the test gets a real colour
            // even though the bitmaps are indexed. One pixel that does not pass settles the
            // answer.
            if (!test(image.pixel(p + QPoint(dx, dy))))
                return false;
        }
    }
    return true;
}

// Looks for a single land or coast pixel in a disc around p, and so allows a coastal place to fall
// slightly out to sea. Unlike the helper above it skips pixels outside the image.
bool landOrCoastNear(const QImage &image, QPoint p, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // Cuts the corners off the square, comparing squares to avoid a root. With radius 3
            // the offset (2, 2) counts, as 8 is not more than 9, but (3, 1) does not, as it gives
            // 10. That leaves 29 of the 49 pixels.
            if (dx * dx + dy * dy > radius * radius)
                continue;
            const QPoint q = p + QPoint(dx, dy);
            if (image.valid(q) && (isLand(image.pixel(q)) || isCoast(image.pixel(q))))
                return true;
        }
    }
    return false;
}

} // namespace

class TestMapBitmaps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placesFallWhereTheyBelong_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("kind");
        // The map is part of the row title because a place can be on two maps, as Ulaanbaatar is
        // on the World and Asia maps.
        for (const Check &c : kChecks) {
            // clang-format off
            QTest::newRow(qPrintable(QString("%1: %2").arg(c.map, c.name))) << QString(c.map) << c.lat << c.lon << int(c.kind);
            // clang-format on
        }
    }
    void placesFallWhereTheyBelong()
    {
        QFETCH(QString, map);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(int, kind);
        // QFINDTESTDATA gives an empty string when it finds no such file. Checking that first
        // reports a missing bitmap by its map name, apart from a file that is there but does not
        // load.
        const QString path = QFINDTESTDATA("../../data/Maps/" + map + ".bmp");
        QVERIFY2(!path.isEmpty(), qPrintable(map));
        const QImage image(path);
        QVERIFY(!image.isNull());
        // Start values outside the image, so that a position which was never written cannot pass
        // the bounds check below.
        int x = -1;
        int y = -1;
        QVERIFY(mapToPixel(map, lat, lon, x, y));
        const QPoint p(x, y);
        // The margin of 3 is the largest radius used below, so the unchecked pixel reads stay
        // inside the image. On the 800 by 595 map it allows x from 3 to 796 and y from 3 to 591.
        // Raising a radius below means raising this margin too.
        QVERIFY2(image.rect().adjusted(3, 3, -3, -3).contains(p),
                 qPrintable(QString("(%1, %2) is not on the map").arg(x).arg(y)));
        switch (Place(kind)) {
        case Place::Inland:
            // The pixel and its eight neighbours must be land, so a place that falls on the edge
            // of a lake or coast fails.
            QVERIFY2(all(image, p, 1, isLand), qPrintable(QString("(%1, %2)").arg(x).arg(y)));
            break;
        case Place::Coast:
            // Coastal places get the most room, 3 pixels, since a shift of a pixel or two can
            // already put them on the other side of the shoreline.
            QVERIFY2(landOrCoastNear(image, p, 3), qPrintable(QString("(%1, %2)").arg(x).arg(y)));
            // Without this a place that lands well inland would pass as coast, because land near
            // it is all the line above asks for. One pixel other than land among the 49 is enough.
            QVERIFY(!all(image, p, 3, isLand)); // and the sea is near too
            break;
        case Place::Sea:
            // Open water needs 25 water pixels, so a position that touches land, or anything else
            // drawn there in another colour, fails.
            QVERIFY2(all(image, p, 2, isWater), qPrintable(QString("(%1, %2)").arg(x).arg(y)));
            break;
        }
    }

    // The shipped bitmaps are 8-bit indexed, of the sizes their formulas
    // were made for; the World map's equator row and zero meridian sit
    // where the formula puts them.
    void sizes_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QSize>("size");
        // A position from mapToPixel is in pixels of the bitmap, so a bitmap redrawn at another
        // size would shift its places even if it looked the same. A new size here therefore goes
        // together with a new formula.
        QTest::newRow("world") << "World Map" << QSize(2797, 1412);
        QTest::newRow("north america") << "North America Map" << QSize(1340, 1000);
        QTest::newRow("europe") << "Europe Map" << QSize(1600, 1300);
        QTest::newRow("uk") << "UK Map" << QSize(1000, 1250);
        QTest::newRow("asia") << "Asia Map" << QSize(2060, 1100);
        QTest::newRow("australia") << "Australia Map" << QSize(1360, 1280);
        QTest::newRow("new zealand") << "New Zealand Map" << QSize(1040, 1450);
        QTest::newRow("japan") << "Japan Map" << QSize(1040, 1000);
        QTest::newRow("n-nederland") << "N-Nederland Map" << QSize(800, 595);
    }
    void sizes()
    {
        QFETCH(QString, map);
        QFETCH(QSize, size);
        // A file that is missing or cannot be read gives a null image, whose size of 0 by 0 fails
        // the first comparison.
        const QImage image(QFINDTESTDATA("../../data/Maps/" + map + ".bmp"));
        QCOMPARE(image.size(), size);
        // The format is compared as loaded, so a bitmap saved again in true colour fails even if
        // it looks the same.
        QCOMPARE(image.format(), QImage::Format_Indexed8);
    }
};

TARVIK_TEST_MAIN_CORE(TestMapBitmaps)
#include "TestMapBitmaps.moc"
