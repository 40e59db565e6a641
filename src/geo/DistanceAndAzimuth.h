#pragma once

// Distance and bearing from the operator's own station: a great-ellipse
// approximation on an ellipsoidal earth (radii 6378 and 6356 km), the arc
// measured along the great ellipse with a first-order series.
//
// Positions are decimal degrees, latitude north positive, longitude east
// positive. Results are whole numbers held in doubles: statute miles and
// degrees clockwise from true north (0 to 359), both truncated, not rounded.

namespace tarvik
{

// The operator's own station. (0, 0) means "not set".
struct OwnPosition {
    double latitude = 0;
    double longitude = 0;

    bool isSet() const { return latitude != 0 || longitude != 0; }
};

struct DistanceAzimuth {
    double distance = 0; // whole statute miles
    double azimuth = 0;  // whole degrees, initial bearing at the own station
};

// The angle of the vector (x, y) in radians, -PI to PI, from the plain
// arctangent only (no division by a cosine). (0, 0) gives PI / 2.
double vectorAngle(double y, double x);

// The angle whose tangent is f * tan(g), kept in the quadrant of g.
double scaledTangentAngle(double g, double f);

// The formula's values before truncation: statute miles and degrees. For
// comparisons with other methods; everything else uses the whole numbers.
DistanceAzimuth distanceAndAzimuthUntruncated(const OwnPosition &own, double latitude,
                                              double longitude);

// Pure form: always computes, also from (0, 0). Never fails; the distance
// does not depend on which end is the own station.
DistanceAzimuth distanceAndAzimuth(const OwnPosition &own, double latitude, double longitude);

// The form every list, dialog and map caller uses: while the own position is
// not set it writes neither output, so callers that start both at 0 see 0 0.
void distanceAndAzimuthIfOwnSet(const OwnPosition &own, double latitude, double longitude,
                                double &distance, double &azimuth);

} // namespace tarvik
