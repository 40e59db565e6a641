// map NAME LAT LON: the pixel of a position on the named map ("World Map"),
// as the map window places a station; nothing for a map without projection.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "geo/MapProjection.h"

namespace tarvik::cli
{

int mapCommand(const QStringList &args)
{
    const Arguments a = parseArguments(args);
    if (!a.error.isEmpty())
        return usageError(a.error);
    if (!a.options.isEmpty())
        return usageError(QStringLiteral("map takes no options"));
    // The name may come as one quoted word or as several.
    if (a.words.size() < 3)
        return usageError(QStringLiteral("map needs a map name, a latitude and a longitude"));
    const auto latitude = numberOf(a.words[a.words.size() - 2]);
    const auto longitude = numberOf(a.words[a.words.size() - 1]);
    if (!latitude || !longitude)
        return usageError(QStringLiteral("latitude and longitude must be numbers"));
    const QString name = a.words.mid(0, a.words.size() - 2).join(QLatin1Char(' '));
    int x = 0;
    int y = 0;
    if (MapToPixel(name, *latitude, *longitude, x, y))
        writeOut(QString::number(x) + QLatin1Char(' ') + QString::number(y) + QLatin1Char('\n'));
    return kOk;
}

} // namespace tarvik::cli
