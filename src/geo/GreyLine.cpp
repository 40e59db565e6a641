#include "geo/GreyLine.h"

#include "geo/MapProjection.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tarvik
{

namespace
{

constexpr double kDegree = std::numbers::pi / 180;
constexpr std::array<double, kTwilightSteps> kDepth = {0, -6, -12, -18};

const QString &worldName()
{
    static const QString name = QStringLiteral("World Map");
    return name;
}

// The drawn rows of the whole degrees of latitude north of the equator (the
// southern half mirrors them).
const std::array<double, 91> &rowsOfWholeDegrees()
{
    static const std::array<double, 91> rows = [] {
        std::array<double, 91> r{};
        for (int k = 0; k <= 90; ++k)
            r[k] = drawnMapPointF(worldName(), k, 0)->y();
        return r;
    }();
    return rows;
}

// The latitude drawn at a row, or nothing beyond the poles. The drawn
// projection runs linearly between two whole degrees, so this is exact.
std::optional<double> latitudeOfRow(double row)
{
    const std::array<double, 91> &north = rowsOfWholeDegrees();
    const double equator = north[0];
    const double up = row <= equator ? equator - row : row - equator; // distance from the equator
    const double side = row <= equator ? 1 : -1;
    for (int k = 0; k < 90; ++k) {
        const double from = equator - north[k];
        const double to = equator - north[k + 1];
        if (up >= from && up <= to)
            return side * (k + (to > from ? (up - from) / (to - from) : 0));
    }
    return std::nullopt;
}

} // namespace

std::vector<DarkSpan> worldDarkSpans(const SubSolarPoint &sun, int width, int height)
{
    std::vector<DarkSpan> spans;
    const double sinDec = std::sin(sun.latitude * kDegree);
    const double cosDec = std::cos(sun.latitude * kDegree);
    for (int row = 0; row < height; ++row) {
        const std::optional<double> lat = latitudeOfRow(row);
        if (!lat)
            continue;
        const double phi = std::clamp(*lat, -89.999, 89.999) * kDegree;
        // On one row x runs linearly in longitude on each side of 0 degrees.
        const double west = drawnMapPointF(worldName(), *lat, -170)->x();
        const double zero = drawnMapPointF(worldName(), *lat, 0)->x();
        const double east = drawnMapPointF(worldName(), *lat, 190)->x();
        const auto columnOf = [&](double lon) {
            return lon < 0 ? zero + (zero - west) * lon / 170 : zero + (east - zero) * lon / 190;
        };
        for (int s = 0; s < kTwilightSteps; ++s) {
            // The sun is below the depth where cos(lon - sun lon) < c.
            const double c =
                (std::sin(kDepth[s] * kDegree) - std::sin(phi) * sinDec) / (std::cos(phi) * cosDec);
            if (c <= -1)
                break; // daylight all along the row, and deeper steps have none either
            const double halfDay = c >= 1 ? 0 : std::acos(c) / kDegree;
            const double from = sun.longitude + halfDay;
            const double to = sun.longitude + 360 - halfDay;
            for (double shift : {-720.0, -360.0, 0.0, 360.0}) {
                const double lo = std::max(from + shift, -170.0);
                const double hi = std::min(to + shift, 190.0);
                if (lo > hi)
                    continue;
                const int first = std::max(0, int(std::ceil(columnOf(lo))));
                const int last = std::min(width - 1, int(std::floor(columnOf(hi))));
                if (first <= last)
                    spans.push_back({row, first, last, s + 1});
            }
        }
    }
    return spans;
}

} // namespace tarvik
