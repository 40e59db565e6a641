#include "geo/SolarPosition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvik
{

namespace
{

constexpr double kDegree = std::numbers::pi / 180;

double sinDeg(double d)
{
    return std::sin(d * kDegree);
}

double cosDeg(double d)
{
    return std::cos(d * kDegree);
}

// To -180 .. 180.
double wrapLongitude(double lon)
{
    lon = std::fmod(lon + 180, 360);
    if (lon < 0)
        lon += 360;
    return lon - 180;
}

} // namespace

SubSolarPoint subSolarPoint(const QDateTime &moment)
{
    const qint64 ms = moment.toMSecsSinceEpoch();
    const double julianDay = double(ms) / 86400000.0 + 2440587.5;
    const double t = (julianDay - 2451545.0) / 36525.0; // Julian centuries since J2000.0

    // NOAA solar calculator: mean longitude and anomaly, eccentricity.
    const double l0 = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double m = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    // Equation of centre, true and apparent longitude.
    const double c = sinDeg(m) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                     sinDeg(2 * m) * (0.019993 - 0.000101 * t) + sinDeg(3 * m) * 0.000289;
    const double omega = 125.04 - 1934.136 * t;
    const double apparent = l0 + c - 0.00569 - 0.00478 * sinDeg(omega);
    // Obliquity of the ecliptic, corrected for nutation.
    const double meanObliquity =
        23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = meanObliquity + 0.00256 * cosDeg(omega);
    const double declination = std::asin(sinDeg(obliquity) * sinDeg(apparent)) / kDegree;
    // Equation of time, minutes.
    const double y = std::pow(std::tan(obliquity / 2 * kDegree), 2);
    const double eqTime =
        4 / kDegree *
        (y * sinDeg(2 * l0) - 2 * e * sinDeg(m) + 4 * e * y * sinDeg(m) * cosDeg(2 * l0) -
         0.5 * y * y * sinDeg(4 * l0) - 1.25 * e * e * sinDeg(2 * m));

    // The sun is overhead where the apparent solar time is noon.
    const double minutesOfDay = double(ms % 86400000 + (ms < 0 ? 86400000 : 0)) / 60000.0;
    return {declination, wrapLongitude((720.0 - minutesOfDay - eqTime) / 4.0)};
}

double solarAltitude(const SubSolarPoint &sun, double latitude, double longitude)
{
    const double s = sinDeg(latitude) * sinDeg(sun.latitude) +
                     cosDeg(latitude) * cosDeg(sun.latitude) * cosDeg(longitude - sun.longitude);
    return std::asin(std::clamp(s, -1.0, 1.0)) / kDegree;
}

std::optional<double> terminatorLatitude(const SubSolarPoint &sun, double longitude)
{
    // sin(lat) sin(dec) + cos(lat) cos(dec) cos(H) = 0 gives
    // tan(lat) = -cos(H) / tan(dec).
    const double tanDec = std::tan(sun.latitude * kDegree);
    if (tanDec == 0)
        return std::nullopt;
    return std::atan(-cosDeg(longitude - sun.longitude) / tanDec) / kDegree;
}

} // namespace tarvik
