#pragma once

// The one place where the unit of a distance shown to the operator is
// chosen: whole statute miles, "1234 mi", or, with the Setup menu's
// "Distances in kilometres" on, whole kilometres, "1985 km".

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

} // namespace tarvik
