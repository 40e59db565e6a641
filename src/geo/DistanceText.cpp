#include "geo/DistanceText.h"

namespace tarvik
{

QString distanceText(double miles)
{
    return QString::number(qint64(miles)) + QStringLiteral(" mi");
}

} // namespace tarvik
