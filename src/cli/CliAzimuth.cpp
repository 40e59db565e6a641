// azimuth LAT LON [--from LAT LON] [--km | --miles]: distance in whole
// miles (or kilometres: --km, or the program's unit without either option)
// and azimuth in whole degrees from the own station, as the list shows them;
// --json gives {"distance": miles, "distance_km": kilometres, "azimuth":
// degrees} whatever the unit. Without --from and without an own
// position in the settings it says so instead of giving a bearing from 0 0.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "geo/Coordinates.h"
#include "geo/DistanceAndAzimuth.h"
#include "geo/DistanceText.h"
#include "platform/Numbers.h"

namespace tarvik::cli
{

int azimuthCommand(const QStringList &args)
{
    const Arguments a = parseArguments(
        args, {{kFromOption, 2}, {kJsonOption, 0}, {kKmOption, 0}, {kMilesOption, 0}});
    if (!a.error.isEmpty())
        return usageError(a.error);
    int status = kOk;
    const std::optional<bool> km = kilometresOption(a, status);
    if (!km)
        return status;
    if (a.words.size() != 2)
        return usageError(QStringLiteral("azimuth needs a latitude and a longitude"));
    const auto latitude = numberOf(a.words[0]);
    const auto longitude = numberOf(a.words[1]);
    if (!latitude || !longitude)
        return usageError(QStringLiteral("latitude and longitude must be numbers"));
    if (!isOnEarth(*latitude, *longitude))
        return usageError(kOffEarth);

    const std::optional<OwnPosition> own = fromPosition(a, status);
    if (!own)
        return status;
    if (!a.options.contains(kFromOption) && !own->isSet()) {
        writeError(QStringLiteral("the own position is not set: set it in Tarvik's Setup "
                                  "(Lat & Lon), or give --from LAT LON"));
        return kNoOwnPosition;
    }

    // As every list caller does: start at 0 0 (what an unset own position
    // leaves), and no bearing without a distance.
    const WholeDistance distance = wholeDistance(*own, *latitude, *longitude);
    const double azimuth =
        distance.miles == 0 ? 0 : distanceAndAzimuth(*own, *latitude, *longitude).azimuth;
    if (a.options.contains(kJsonOption))
        writeJson(QJsonObject{{QStringLiteral("distance"), distance.miles},
                              {QStringLiteral("distance_km"), distance.kilometres},
                              {QStringLiteral("azimuth"), azimuth}});
    else
        writeOut(numberText(*km ? distance.kilometres : distance.miles) + QLatin1Char(' ') +
                 numberText(azimuth) + QLatin1Char('\n'));
    return kOk;
}

} // namespace tarvik::cli
