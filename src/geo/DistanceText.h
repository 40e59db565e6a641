#pragma once

// The one place where the unit of a distance shown to the operator is
// chosen: whole statute miles, "1234 mi".

#include <QString>

namespace tarvik
{

// A distance in miles as the operator reads it: whole miles (the fraction
// dropped) and the unit.
QString distanceText(double miles);

} // namespace tarvik
