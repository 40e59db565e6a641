/*
 * Turns miles into display text, converting before the fraction is dropped: 100.5 miles gives "161
 * km".
 */
#include "geo/DistanceText.h"

namespace tarvik
{

QString distanceText(double miles, bool kilometres)
{
    if (kilometres)
        return QString::number(qint64(miles * kKilometresPerMile)) + QStringLiteral(" km");
    return QString::number(qint64(miles)) + QStringLiteral(" mi");
}

} // namespace tarvik
