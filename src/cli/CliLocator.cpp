// locator LAT LON: the six-character locator of a position; --json gives
// {"locator": text}.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "lookup/Locator.h"
#include "platform/Numbers.h"

namespace tarvik::cli
{

// Unreadable words end in a usage error, readable numbers outside the grid in kNoSuchPlace.
int locatorCommand(const QStringList &args)
{
    const Arguments a = parseArguments(args, {{kJsonOption, 0}});
    if (!a.error.isEmpty())
        return usageError(a.error);
    if (a.words.size() != 2)
        return usageError(QStringLiteral("locator needs a latitude and a longitude"));
    // Both results are tested for presence, not value, so 0 is a good coordinate; "-33.9" arrives
    // here as a plain word because parseArguments does not take a number for an option.
    const auto latitude = numberOf(a.words[0]);
    const auto longitude = numberOf(a.words[1]);
    if (!latitude || !longitude)
        return usageError(QStringLiteral("latitude and longitude must be numbers"));
    const QString locator = locatorOf(*latitude, *longitude);
    // An empty text is how locatorOf reports a position outside the grid; a latitude of 90 or a
    // longitude of 180 already ends here.
    if (locator.isEmpty()) {
        writeError(QStringLiteral("no locator covers %1 %2 (latitude -90 to below 90, "
                                  "longitude -180 to below 180)")
                       .arg(numberText(*latitude), numberText(*longitude)));
        return kNoSuchPlace;
    }
    if (a.options.contains(kJsonOption))
        writeJson(QJsonObject{{QStringLiteral("locator"), locator}});
    else
        writeOut(locator + QLatin1Char('\n'));
    return kOk;
}

} // namespace tarvik::cli
