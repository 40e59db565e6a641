// grid LOCATOR: the position a Maidenhead locator stands for.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "lookup/Locator.h"
#include "platform/Numbers.h"

namespace tarvik::cli
{

int gridCommand(const QStringList &args)
{
    const Arguments a = parseArguments(args);
    if (!a.error.isEmpty())
        return usageError(a.error);
    if (a.words.size() != 1)
        return usageError(QStringLiteral("grid needs one locator"));
    // A locator without a position leaves the position as the lookup starts
    // it: 0 0.
    const GridPosition p = PositionFromGrid(a.words[0]).value_or(GridPosition{});
    writeOut(numberText(p.latitude) + QLatin1Char(' ') + numberText(p.longitude) +
             QLatin1Char('\n'));
    return kOk;
}

} // namespace tarvik::cli
