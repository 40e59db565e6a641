#pragma once

// Where the sun stands, for the grey line on the World map: the sub-solar
// point (the place where the sun is overhead) at a moment, the sun's
// altitude above the horizon at a place, and the terminator, the line where
// it is on the horizon.
//
// The sun's position comes from NOAA's solar calculator formulas (Meeus,
// "Astronomical Algorithms", low-precision solar coordinates with the
// equation of time): good to about 0.01 degree in declination and a few
// seconds of time, for years around 2000 +- a few centuries.

#include <QDateTime>

#include <optional>

namespace tarvik
{

struct SubSolarPoint {
    double latitude = 0;  // the sun's declination, degrees, north positive
    double longitude = 0; // degrees, east positive, -180 to 180
};

// The sub-solar point at a moment (read as UTC whatever time zone the QDateTime carries).
SubSolarPoint subSolarPoint(const QDateTime &moment);

// The sun's geometric altitude above the horizon at a place, degrees
// (-90 to 90; no refraction): 0 on the terminator, negative on the night side.
double solarAltitude(const SubSolarPoint &sun, double latitude, double longitude);

// The latitude at which the sun is on the horizon at a longitude, or
// nothing when the sun is over the equator, where the terminator runs along
// two meridians and meets every other meridian only at the poles.
std::optional<double> terminatorLatitude(const SubSolarPoint &sun, double longitude);

} // namespace tarvik
