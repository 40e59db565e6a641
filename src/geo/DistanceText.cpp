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
    double miles = 0;
    double azimuth = 0;
    DistanceAndAzimuth(own, latitude, longitude, miles, azimuth);
    if (miles == 0)
        return {};
    return {miles,
            wholeKilometres(distanceAndAzimuthUntruncated(own, latitude, longitude).distance)};
}

QString distanceText(const WholeDistance &distance, bool kilometres)
{
    return QString::number(qint64(kilometres ? distance.kilometres : distance.miles)) +
           (kilometres ? QStringLiteral(" km") : QStringLiteral(" mi"));
}

} // namespace tarvik
