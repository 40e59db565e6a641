#include "geo/DistanceText.h"

#include <cmath>

namespace tarvik
{

QString distanceText(double miles, bool kilometres)
{
    if (kilometres)
        return QString::number(qint64(wholeKilometres(miles))) + QStringLiteral(" km");
    return QString::number(qint64(miles)) + QStringLiteral(" mi");
}

double wholeKilometres(double miles)
{
    return std::floor(miles * kKilometresPerMile);
}

WholeDistance wholeDistance(const OwnPosition &own, double latitude, double longitude)
{
    if (!own.isSet())
        return {};
    // The whole miles are the distance truncated, as distanceAndAzimuth
    // gives them; under a mile is no distance in either unit.
    const double exact = distanceAndAzimuthUntruncated(own, latitude, longitude).distance;
    const double miles = std::floor(exact);
    if (miles == 0)
        return {};
    return {miles, wholeKilometres(exact)};
}

QString distanceText(const WholeDistance &distance, bool kilometres)
{
    return QString::number(qint64(kilometres ? distance.kilometres : distance.miles)) +
           (kilometres ? QStringLiteral(" km") : QStringLiteral(" mi"));
}

} // namespace tarvik
