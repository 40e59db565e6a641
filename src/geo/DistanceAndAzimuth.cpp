#include "DistanceAndAzimuth.h"

#include <cmath>
#include <utility>

namespace tarvik
{

namespace
{

// Eight decimals of pi, not the full constant: every angle of the formula,
// and so every truncated result, depends on this value.
constexpr double kPi = 3.14159265;
constexpr double kDeg = kPi / 180;
constexpr double kA = 6378; // equatorial radius, km
constexpr double kB = 6356; // polar radius, km
constexpr double kQ = kB * kB / (kA * kA);
constexpr double kKmPerMile = 1.609;

} // namespace

double vectorAngle(double y, double x)
{
    const double ay = std::fabs(y);
    const double ax = std::fabs(x);
    if (ay == 0 && ax == 0)
        return kPi / 2;
    double g = ay > ax ? kPi / 2 - std::atan(ax / ay) : std::atan(ay / ax);
    if (x < 0)
        g = kPi - g;
    if (y < 0)
        g = -g;
    return g;
}

double scaledTangentAngle(double g, double f)
{
    return vectorAngle(f * std::sin(g), std::cos(g));
}

DistanceAzimuth distanceAndAzimuthUntruncated(const OwnPosition &own, double latitude,
                                              double longitude)
{
    const double phi0 = own.latitude * kDeg;
    const double lambda0 = own.longitude * kDeg;
    const double phi1 = latitude * kDeg;
    const double lambda1 = longitude * kDeg;

    // Geocentric latitudes.
    double psi0 = scaledTangentAngle(phi0, kQ);
    double psi1 = scaledTangentAngle(phi1, kQ);

    // Each sine and cosine is taken once and reused (same values, a third
    // of the time).
    double sinPsi0 = std::sin(psi0);
    double sinPsi1 = std::sin(psi1);
    const double cosPsi0 = std::cos(psi0);
    const double cosPsi1 = std::cos(psi1);

    // Central angle; the absolute value absorbs a cosine that rounding pushes
    // past 1 at the same point or the antipode.
    const double c = std::cos(lambda0 - lambda1) * cosPsi0 * cosPsi1 + sinPsi0 * sinPsi1;
    const double s = std::sqrt(std::fabs(1 - c * c));
    const double d = vectorAngle(s, c);
    const double sinD = std::sin(d);
    const double cosD = std::cos(d);

    double az =
        vectorAngle(std::sin(lambda1 - lambda0) * cosPsi1 * cosPsi0, sinPsi1 - sinPsi0 * cosD);
    if (az < 0)
        az += 2 * kPi;

    // Southern point first, so the distance is the same from either end.
    if (!(psi0 < psi1)) {
        std::swap(psi0, psi1);
        std::swap(sinPsi0, sinPsi1);
    }

    // Arc from the node to the southern point, then the inclination of the
    // great circle from the larger of the two sines (the better-conditioned
    // division).
    const double sigma = vectorAngle(sinPsi0 * sinD, sinPsi1 - cosD * sinPsi0);
    const double t1 = std::sin(sigma);
    const double t2 = std::sin(d + sigma);
    const double si = std::fabs(t1) > std::fabs(t2) ? sinPsi0 / t1 : sinPsi1 / t2;
    const double iota = vectorAngle(si, (kB / kA) * std::sqrt(std::fabs(1 - si * si)));

    // Great ellipse: squared eccentricity and the parametric angles of both
    // points on it.
    const double sinIota = std::sin(iota);
    const double k = (1 - kQ) * sinIota * sinIota;
    const double f = 1 / std::sqrt(1 - k);
    const double beta1 = scaledTangentAngle(sigma, f);
    const double beta2 = scaledTangentAngle(d + sigma, f);

    // The second term is divided by the polar radius B, not by 8: that is the
    // formula these results are made with, and its distances are what the
    // operator's lists already show.
    const double km =
        kA * ((1 - k / 4) * (beta2 - beta1) - k * (std::sin(2 * beta2) - std::sin(2 * beta1)) / kB);

    return {km / kKmPerMile, az / kDeg};
}

DistanceAzimuth distanceAndAzimuth(const OwnPosition &own, double latitude, double longitude)
{
    const DistanceAzimuth r = distanceAndAzimuthUntruncated(own, latitude, longitude);
    // A bearing a hair below 0 wraps to 2 PI, which truncates to 360: that is
    // north, and bearings are 0 to 359.
    double degrees = std::floor(r.azimuth);
    if (degrees >= 360)
        degrees -= 360;
    return {std::floor(r.distance), degrees};
}

void distanceAndAzimuthIfOwnSet(const OwnPosition &own, double latitude, double longitude,
                                double &distance, double &azimuth)
{
    if (!own.isSet())
        return;
    const DistanceAzimuth r = distanceAndAzimuth(own, latitude, longitude);
    distance = r.distance;
    azimuth = r.azimuth;
}

} // namespace tarvik
