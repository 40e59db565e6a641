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

} // namespace tarvik
