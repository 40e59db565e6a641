// grid LOCATOR: the position a Maidenhead locator stands for; --json gives
// {"latitude": degrees, "longitude": degrees}.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "lookup/Locator.h"
#include "platform/Numbers.h"

namespace tarvik::cli
{

int gridCommand(const QStringList &args)
{
    const Arguments a = parseArguments(args, {{kJsonOption, 0}});
    if (!a.error.isEmpty())
        return usageError(a.error);
    if (a.words.size() != 1)
        return usageError(QStringLiteral("grid needs one locator"));
    // Only a locator that names a real cell has a position (the lookup's
    // formula would give one for any text), by the rule of Setup's locator
    // box: 4, 6 or 8 characters.
    const std::optional<GridPosition> position = typedLocatorPosition(a.words[0]);
    if (!position) {
        writeError(QStringLiteral("\"%1\" is not a locator (two letters A to R, two digits, "
                                  "optionally two letters A to X, then optionally two digits)")
                       .arg(a.words[0]));
        return kNoSuchPlace;
    }
    const GridPosition p = *position;
    if (a.options.contains(kJsonOption))
        writeJson(QJsonObject{{QStringLiteral("latitude"), p.latitude},
                              {QStringLiteral("longitude"), p.longitude}});
    else
        writeOut(numberText(p.latitude) + QLatin1Char(' ') + numberText(p.longitude) +
                 QLatin1Char('\n'));
    return kOk;
}

} // namespace tarvik::cli
