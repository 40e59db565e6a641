// prefix CALL [--from LAT LON] [--km | --miles] [--json]: the country line
// of a callsign from the country file, as the main window shows it under
// the callsign box; --json gives its parts.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "countries/CallsignCountry.h"
#include "countries/CountryFile.h"
#include "countries/PrefixLine.h"
#include "geo/BeamPaths.h"
#include "geo/DistanceText.h"
#include "prefs/DistanceUnit.h"

#include <algorithm>
#include <cmath>

namespace tarvik::cli
{

int prefixCommand(const QStringList &args)
{
    const Arguments a = parseArguments(
        args, {{kFromOption, 2}, {kJsonOption, 0}, {kKmOption, 0}, {kMilesOption, 0}});
    if (!a.error.isEmpty())
        return usageError(a.error);
    if (a.words.size() != 1)
        return usageError(QStringLiteral("prefix needs one callsign"));
    int status = kOk;
    // The optional tells failure from answer: an empty one means status holds the exit code, while
    // a value of false is a good answer and means miles.
    const std::optional<bool> km = kilometresOption(a, status);
    if (!km)
        return status;
    const QString callsign = countryCallsign(a.words[0]);
    // none_of is also true for an empty text, so both nothing and a word of slashes alone, such as
    // "//", are refused before the country file is loaded.
    if (std::none_of(callsign.cbegin(), callsign.cend(), [](QChar c) { return c != u'/'; }))
        return usageError(QStringLiteral("\"%1\" is no callsign").arg(a.words[0]));

    const std::optional<OwnPosition> from = fromPosition(a, status);
    if (!from)
        return status;
    const OwnPosition own = *from;

    const CountryFileLoad countries = loadCountryFile();
    // Without a table nothing can be answered, so the command fails here; a callsign that matches
    // no entity is a separate case below, with kNoSuchPlace.
    if (!countries.table) {
        writeError(QStringLiteral("no country file %1: %2").arg(countries.path, countries.problem));
        return kFailed;
    }
    const std::optional<CallsignCountry> country = countryOfCallsign(*countries.table, callsign);
    if (!country) {
        writeError(QStringLiteral("%1: no entity").arg(callsign));
        return kNoSuchPlace;
    }
    // The chosen unit matters to the text line alone; the JSON gives both units under separate
    // keys.
    if (!a.options.contains(kJsonOption)) {
        writeOut(prefixLineText(*country, own, *km) + u'\n');
        return kOk;
    }
    // Refers into country, which lives until the function returns.
    const CountryEntity &e = country->entity;
    QJsonObject object{{QStringLiteral("callsign"), callsign},
                       {QStringLiteral("entity"), e.name},
                       {QStringLiteral("prefix"), e.primaryPrefix},
                       {QStringLiteral("matched"), country->matched},
                       {QStringLiteral("wae_only"), e.waeOnly},
                       {QStringLiteral("continent"), e.continent},
                       {QStringLiteral("cq"), e.cqZone},
                       {QStringLiteral("itu"), e.ituZone},
                       {QStringLiteral("latitude"), e.latitude},
                       {QStringLiteral("longitude"), e.longitude},
                       {QStringLiteral("utc_offset"), e.utcOffset}};
    // Without an own position the six path keys are left out of the object, not set to 0, so a
    // reader of the JSON has to test for them.
    if (own.isSet()) {
        const BeamPaths p = beamPaths(own, e.latitude, e.longitude);
        object.insert(QStringLiteral("short_path_azimuth"), p.shortAzimuth);
        // Miles are rounded down, so 1234.9 gives 1234; the kilometres are worked out from the
        // unrounded miles and can differ from a conversion of the whole number.
        object.insert(QStringLiteral("short_path_distance"), std::floor(p.shortMiles));
        object.insert(QStringLiteral("short_path_distance_km"), wholeKilometres(p.shortMiles));
        object.insert(QStringLiteral("long_path_azimuth"), p.longAzimuth);
        object.insert(QStringLiteral("long_path_distance"), std::floor(p.longMiles));
        object.insert(QStringLiteral("long_path_distance_km"), wholeKilometres(p.longMiles));
    }
    writeJson(object);
    return kOk;
}

} // namespace tarvik::cli
