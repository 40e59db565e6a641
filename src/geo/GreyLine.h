#pragma once

// The grey line on the World map: the pixels of its bitmap on the night
// side of the terminator, in four steps of the sun's depth below the horizon
// (0, 6, 12 and 18 degrees: the civil, nautical and astronomical twilight
// and the night), found row by row from the map's drawn projection, so the
// shading follows the drawn coastlines.

#include "geo/SolarPosition.h"

#include <vector>

namespace tarvik
{

// How many steps of darkness there are; a pixel of step s lies in every
// span of the steps 1 to s.
constexpr int kTwilightSteps = 4;

// Columns first to last (inclusive) of a bitmap row where the sun is below
// the step's depth.
struct DarkSpan {
    int row = 0;
    int first = 0;
    int last = 0;
    int step = 1; // 1 (the sun just below the horizon) to kTwilightSteps
};

// The dark spans of a World map bitmap of the given size for a sun. Pixels
// outside the map's outline (beyond 170 W and 190 E, or the poles) are in
// no span.
std::vector<DarkSpan> worldDarkSpans(const SubSolarPoint &sun, int width, int height);

} // namespace tarvik
