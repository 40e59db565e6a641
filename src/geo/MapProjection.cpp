#include "geo/MapProjection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tarvik
{

namespace
{

double radians(double degrees)
{
    return degrees / 180 * kMapPi;
}

// Six maps put the parallels on circles around an apex (x0, y0) in pixels;
// the angle comes from the longitude, the radius from the latitude.
QPointF conic(double x0, double y0, double thetaDegrees, double r)
{
    const double theta = radians(thetaDegrees);
    return {x0 + r * std::cos(theta), y0 + r * std::sin(theta)};
}

// The published Robinson table at 5 degree steps, held in single precision
// as the bitmap geometry was fitted to it, with the whole-pixel shift per
// band that the World bitmap needs.
constexpr std::array<float, 19> kPlen = {
    1.0000f, 0.9986f, 0.9954f, 0.9900f, 0.9822f, 0.9730f, 0.9600f, 0.9427f, 0.9216f, 0.8962f,
    0.8679f, 0.8350f, 0.7986f, 0.7597f, 0.7186f, 0.6732f, 0.6213f, 0.5722f, 0.5322f};
constexpr std::array<float, 19> kPdfe = {
    0.0000f, 0.0620f, 0.1240f, 0.1860f, 0.2480f, 0.3100f, 0.3720f, 0.4340f, 0.4958f, 0.5571f,
    0.6176f, 0.6769f, 0.7346f, 0.7903f, 0.8435f, 0.8936f, 0.9394f, 0.9761f, 1.0000f};
constexpr std::array<int, 19> kWorldShift = {0, 0,  0,  1,  2,  2,  3,  4,  5, 7,
                                             9, 11, 13, 16, 19, 22, 26, 30, 35};

QPointF world(double lat, double lon)
{
    if (lon < -170)
        lon += 360; // the map runs from 170 W to 190 E
    const double a = std::fabs(lat);
    // The band is found in single precision: a latitude a hair below a band
    // start that rounds up to it in float already belongs to the next band.
    const float af = static_cast<float>(a);
    int b = 0;
    for (int i = static_cast<int>(kPdfe.size()) - 1; i >= 0; --i) {
        if (static_cast<float>(5 * i) <= af) {
            b = i;
            break;
        }
    }
    double p;
    double l;
    if (b + 1 < static_cast<int>(kPdfe.size())) {
        // Whole-degree steps: the minutes of the latitude do not move the
        // point within its band.
        const double f = std::fmod(std::floor(a), 5.0) / 5;
        p = kPdfe[b] + f * (kPdfe[b + 1] - kPdfe[b]);
        l = kPlen[b] - f * (kPlen[b] - kPlen[b + 1]);
    } else {
        // The poles and beyond: the last row of the table.
        p = kPdfe[b];
        l = kPlen[b];
    }
    const double y = lat >= 0 ? 706 - 698 * p : 706 + 698 * p;
    const double x = lon < 0 ? 1322 - (1300 * l / 170) * std::fabs(lon) + kWorldShift[b]
                             : 1322 + (1453 * l / 190) * lon + kWorldShift[b];
    return {x, y};
}

// The World map's drawn surface: mapPointF at the two whole degrees of
// latitude around the place (on its side of the equator), mixed linearly.
QPointF worldDrawn(double lat, double lon)
{
    const double a = std::min(std::fabs(lat), 90.0);
    const double whole = std::floor(a);
    const double t = a - whole;
    const double side = lat < 0 ? -1 : 1;
    const QPointF lower = world(side * whole, lon);
    if (t == 0)
        return lower;
    const QPointF upper = world(side * (whole + 1), lon);
    return lower + t * (upper - lower);
}

} // namespace

int roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    const double r = std::nearbyint(value); // default mode: halves to even
    if (r <= lo)
        return std::numeric_limits<int>::min();
    if (r >= hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

int northAmericaMeridianOffset(double longitude)
{
    // n is held in 16 bits, as the table was made for.
    const int n = std::min(roundHalfEven(std::fabs(-95 - longitude)), 32767);
    if (n <= 9)
        return 0;
    if (n <= 15)
        return 3;
    if (n <= 20)
        return 7;
    if (n <= 25)
        return 10;
    if (n <= 35)
        return 15;
    return n;
}

std::optional<QPointF> mapPointF(const QString &mapName, double lat, double lon)
{
    if (mapName == QLatin1String("World Map"))
        return world(lat, lon);
    if (mapName == QLatin1String("North America Map"))
        return conic(666, -1400, (-lon - 65) * 0.578 + 72.82,
                     (55 - lat) * 25.27 + 1492 - northAmericaMeridianOffset(lon));
    if (mapName == QLatin1String("Europe Map"))
        return conic(800, -850, 105 - lon * 0.745, (60 - lat) * 33.12 + 1288);
    if (mapName == QLatin1String("UK Map"))
        return conic(483, -4100, 86.255 - lon * 0.827, (57 - lat) * 117 + 4412);
    if (mapName == QLatin1String("Australia Map"))
        return conic(648, 4500, (lon - 110) * 0.467 + 259.72, (lat + 36) * 35.62 + 3553);
    if (mapName == QLatin1String("New Zealand Map"))
        return conic(520, 7500, (lon - 170) * 0.6757 + 268.06, (lat + 38) * 106 + 7088);
    if (mapName == QLatin1String("Japan Map"))
        return conic(520, -4000, 90.37 - (lon - 136) * 0.555, (40 - lat) * 56.2 + 4450);
    if (mapName == QLatin1String("Asia Map")) {
        // Stretched latitude; the power is taken of the absolute value.
        const double stretch = std::pow(std::fabs(lat), 1.3);
        const double y = lat >= 0 ? 932 - 11.5 * lat - stretch : 932 - 11.5 * lat + stretch;
        return QPointF((lon - 40) * 13.72 + 130, y);
    }
    if (mapName == QLatin1String("N-Nederland Map"))
        return QPointF((lon - 3.828) * 240.16 - 14, 595 - (lat - 52.184) * 386.36 - 11);
    return std::nullopt;
}

std::optional<QPointF> drawnMapPointF(const QString &mapName, double lat, double lon)
{
    if (mapName == QLatin1String("World Map"))
        return worldDrawn(lat, lon);
    return mapPointF(mapName, lat, lon);
}

bool hasMapProjection(const QString &mapName)
{
    return mapPointF(mapName, 0, 0).has_value();
}

bool mapToPixel(const QString &mapName, double latitude, double longitude, int &x, int &y)
{
    const std::optional<QPointF> p = mapPointF(mapName, latitude, longitude);
    if (!p)
        return false;
    x = roundHalfEven(p->x());
    y = roundHalfEven(p->y());
    return true;
}

} // namespace tarvik
