#pragma once

// The one place where the unit of a distance shown to the operator is
// chosen: whole statute miles, "1234 mi", or, with the Setup menu's
// "Distances in kilometres" on, whole kilometres, "1985 km".

#include "geo/DistanceAndAzimuth.h"

#include <QString>

namespace tarvik
{

// Kilometres in one statute mile.
inline constexpr double kKilometresPerMile = 1.609344;

// A distance in miles as the operator reads it: the whole number (the
// fraction dropped, as the miles are) and the unit.
QString distanceText(double miles, bool kilometres = false);

// The same distance in whole kilometres (the fraction dropped), for the
// "distance_km" of tarvik-cli's JSON.
double wholeKilometres(double miles);

// The distance from the own station to a position as every window and
// tarvik-cli give it: whole miles and whole kilometres, both from the
// distance before its truncation. 0 and 0 while the own position is unset.
struct WholeDistance {
    double miles = 0;
    double kilometres = 0;
};

WholeDistance wholeDistance(const OwnPosition &own, double latitude, double longitude);

// The distance in the operator's unit, as distanceText gives it.
QString distanceText(const WholeDistance &distance, bool kilometres);

} // namespace tarvik
