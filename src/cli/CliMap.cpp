// map NAME LAT LON: the pixel of a position on the named map ("World Map"),
// as the map window places a station; --json gives {"x": x, "y": y}. A name
// without a projection is an error.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "geo/MapProjection.h"

namespace tarvik::cli
{

int mapCommand(const QStringList &args)
{
    const Arguments a = parseArguments(args, {{kJsonOption, 0}});
    if (!a.error.isEmpty())
        return usageError(a.error);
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
    if (!mapToPixel(name, *latitude, *longitude, x, y)) {
        writeError(QStringLiteral("no map \"%1\" (the maps are named as in the map window, "
                                  "\"World Map\")")
                       .arg(name));
        return kNoSuchPlace;
    }
    if (a.options.contains(kJsonOption))
        writeJson(QJsonObject{{QStringLiteral("x"), x}, {QStringLiteral("y"), y}});
    else
        writeOut(QString::number(x) + QLatin1Char(' ') + QString::number(y) + QLatin1Char('\n'));
    return kOk;
}

} // namespace tarvik::cli
