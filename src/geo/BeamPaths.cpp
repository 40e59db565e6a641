/*
 * Measures to the station and from there to the own antipode, then derives the long path from
 * both.
 */
#include "BeamPaths.h"

#include <cmath>

namespace tarvik
{

BeamPaths beamPaths(const OwnPosition &own, double latitude, double longitude)
{
    const DistanceAzimuth shortPath = distanceAndAzimuth(own, latitude, longitude);
    const double shortMiles = distanceAndAzimuthUntruncated(own, latitude, longitude).distance;
    // Keeps the antipode's longitude within ±180: 10 becomes -170, and 0 becomes 180.
    const double antipodeLongitude = own.longitude > 0 ? own.longitude - 180 : own.longitude + 180;
    const double toAntipode =
        distanceAndAzimuthUntruncated({latitude, longitude}, -own.latitude, antipodeLongitude)
            .distance;
    BeamPaths p;
    // Under one mile the truncated distance is 0 and the bearing is given as 0, which makes the
    // long one 180.
    p.shortAzimuth = shortPath.distance == 0 ? 0 : shortPath.azimuth;
    p.longAzimuth = std::fmod(p.shortAzimuth + 180, 360);
    p.shortMiles = shortMiles;
    p.longMiles = shortMiles + 2 * toAntipode;
    return p;
}

} // namespace tarvik
