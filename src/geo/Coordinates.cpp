/*
 * Checks a latitude and longitude as a pair, given as numbers or as text.
 */
#include "Coordinates.h"

#include "platform/Numbers.h"

#include <cmath>

namespace tarvik
{

bool isOnEarth(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90 &&
           std::fabs(longitude) <= 180;
}

Coordinates onEarth(double latitude, double longitude)
{
    // One bad number drops both: (91, 10) gives (0, 0), not (0, 10).
    if (!isOnEarth(latitude, longitude))
        return {};
    return {latitude, longitude};
}

Coordinates coordinatesOf(QStringView latitude, QStringView longitude)
{
    return onEarth(leadingNumber(latitude), leadingNumber(longitude));
}

} // namespace tarvik
