#pragma once

// Both ways to turn the beam to a station: the short path (the bearing and
// distance every list shows) and the long path the other way round the same
// great ellipse.

#include "geo/DistanceAndAzimuth.h"

namespace tarvik
{

struct BeamPaths {
    // Whole degrees, 0 to 359, as the lists give them.
    double shortAzimuth = 0;
    double longAzimuth = 0; // the short path's bearing + 180
    // Statute miles, not truncated: callers show them in their unit.
    double shortMiles = 0;
    double longMiles = 0; // the rest of the great ellipse
};

// From the own station (which must be set) to the position. The long way
// runs through the own station's antipode, so it is the short way plus
// twice the distance from the station to that antipode, measured by the
// same formula.
BeamPaths beamPaths(const OwnPosition &own, double latitude, double longitude);

} // namespace tarvik
