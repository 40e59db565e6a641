// locator LAT LON: the six-character locator of a position.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "lookup/Locator.h"

namespace tarvik::cli
{

int locatorCommand(const QStringList &args)
{
    const Arguments a = parseArguments(args);
    if (!a.error.isEmpty())
        return usageError(a.error);
    if (a.words.size() != 2)
        return usageError(QStringLiteral("locator needs a latitude and a longitude"));
    const auto latitude = numberOf(a.words[0]);
    const auto longitude = numberOf(a.words[1]);
    if (!latitude || !longitude)
        return usageError(QStringLiteral("latitude and longitude must be numbers"));
    writeOut(GridLocator(*latitude, *longitude) + QLatin1Char('\n'));
    return kOk;
}

} // namespace tarvik::cli
