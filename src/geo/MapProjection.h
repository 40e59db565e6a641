#pragma once

// The projections of the nine known maps: a latitude and longitude become a
// pixel of the map bitmap, measured from its top-left corner (x right, y
// down). Each map's formula only fits a bitmap drawn to the same geometry;
// the shipped bitmaps are drawn through these very functions (tools/mapgen,
// drawnMapPointF).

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

// The position on the named map before rounding: mapToPixel is this point
// with both coordinates rounded to the nearest integer, halves to even.
// Nothing for a name without a projection.
std::optional<QPointF> mapPointF(const QString &mapName, double latitude, double longitude);

// The position of a place on the named map as its bitmap is drawn. The
// World map is drawn through a continuous surface that passes through
// mapPointF's points at every whole degree of latitude (for any longitude)
// and runs linearly between two whole degrees, so its coastlines carry no
// steps while a station's marker, which mapPointF places at the whole degree
// nearer the equator, lands within the 1 degree band of its latitude. The
// other maps are drawn through mapPointF itself. Nothing for a name without
// a projection.
std::optional<QPointF> drawnMapPointF(const QString &mapName, double latitude, double longitude);

// Writes the pixel of (latitude, longitude) on the named map into x and y
// and returns true; for a name without a projection writes nothing and
// returns false. Positions outside the map give pixels outside the bitmap.
bool mapToPixel(const QString &mapName, double latitude, double longitude, int &x, int &y);

// The North America map's radial correction in pixels at a longitude.
int northAmericaMeridianOffset(double longitude);

// Rounds to the nearest integer, a value exactly halfway going to the even
// neighbour (2.5 gives 2), and clamps to the range of int.
int roundHalfEven(double value);

} // namespace tarvik
