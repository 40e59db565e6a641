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

namespace
{

const QString kOffEarth = QStringLiteral("a latitude is -90 to 90, a longitude -180 to 180");

} // namespace

int azimuthCommand(const QStringList &args)
{
    const QString from = QStringLiteral("--from");
    const Arguments a =
        parseArguments(args, {{from, 2}, {kJsonOption, 0}, {kKmOption, 0}, {kMilesOption, 0}});
    if (!a.error.isEmpty())
        return usageError(a.error);
    const std::optional<bool> km = kilometresOption(a);
    if (!km)
        return usageError(QStringLiteral("--km and --miles exclude each other"));
    if (a.words.size() != 2)
        return usageError(QStringLiteral("azimuth needs a latitude and a longitude"));
    const auto latitude = numberOf(a.words[0]);
    const auto longitude = numberOf(a.words[1]);
    if (!latitude || !longitude)
        return usageError(QStringLiteral("latitude and longitude must be numbers"));
    if (!isOnEarth(*latitude, *longitude))
        return usageError(kOffEarth);

    OwnPosition own;
    if (a.options.contains(from)) {
        const auto ownLatitude = numberOf(a.options[from][0]);
        const auto ownLongitude = numberOf(a.options[from][1]);
        if (!ownLatitude || !ownLongitude)
            return usageError(QStringLiteral("--from needs a latitude and a longitude"));
        if (!isOnEarth(*ownLatitude, *ownLongitude))
            return usageError(kOffEarth);
        own = {*ownLatitude, *ownLongitude};
    } else {
        const std::optional<Settings> settings = programSettings();
        if (!settings)
            return kFailed;
        own = {settings->OwnLatitude, settings->OwnLongitude};
        if (!own.isSet()) {
            writeError(QStringLiteral("the own position is not set: set it in Tarvik's Setup "
                                      "(Lat & Lon), or give --from LAT LON"));
            return kNoOwnPosition;
        }
    }

    // As every list caller does: start at 0 0 (what an unset own position
    // leaves), and no bearing without a distance.
    double distance = 0;
    double azimuth = 0;
    DistanceAndAzimuth(own, *latitude, *longitude, distance, azimuth);
    if (distance == 0)
        azimuth = 0;
    // Kilometres from the distance before its truncation to miles.
    const double kilometres =
        distance == 0
            ? 0
            : wholeKilometres(distanceAndAzimuthUntruncated(own, *latitude, *longitude).distance);
    if (a.options.contains(kJsonOption))
        writeJson(QJsonObject{{QStringLiteral("distance"), distance},
                              {QStringLiteral("distance_km"), kilometres},
                              {QStringLiteral("azimuth"), azimuth}});
    else
        writeOut(numberText(*km ? kilometres : distance) + QLatin1Char(' ') + numberText(azimuth) +
                 QLatin1Char('\n'));
    return kOk;
}

} // namespace tarvik::cli
