#pragma once

// The projections of the nine known maps: a latitude and longitude become a
// pixel of the map bitmap, measured from its top-left corner (x right, y
// down). Each map's formula only fits a bitmap drawn to the same geometry;
// the shipped bitmaps are drawn through these very functions (tools/mapgen).

#include <QPointF>
#include <QString>

#include <optional>

namespace tarvik
{

// PI as the distance routine uses it, so both agree to the last digit.
constexpr double kMapPi = 3.14159265;

// True for the nine names that have a projection ("World Map", "Europe Map",
// ...), compared exactly.
bool hasMapProjection(const QString &mapName);

// The position on the named map before rounding: MapToPixel is this point
// with both coordinates rounded to the nearest integer, halves to even. The
// map generator draws with it so that outlines sit where stations land.
// Nothing for a name without a projection.
std::optional<QPointF> mapPointF(const QString &mapName, double latitude, double longitude);

// Writes the pixel of (latitude, longitude) on the named map into x and y
// and returns true; for a name without a projection writes nothing and
// returns false. Positions outside the map give pixels outside the bitmap.
bool MapToPixel(const QString &mapName, double latitude, double longitude, int &x, int &y);

// The North America map's radial correction in pixels at a longitude.
int NaMeridianOffset(double longitude);

// Rounds to the nearest integer, a value exactly halfway going to the even
// neighbour (2.5 gives 2), and clamps to the range of int.
int roundHalfEven(double value);

} // namespace tarvik
