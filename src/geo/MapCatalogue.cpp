/*
 * Builds a sorted list of map files from a folder's names and answers for the row currentMap
 * selects: its name, its pixel positions and its window offsets. While currentMap is no valid row,
 * the name is empty, no pixel is given and the offsets are 0.
 */
#include "geo/MapCatalogue.h"

#include "geo/MapProjection.h"
#include "platform/Numbers.h"

#include <QDir>

#include <algorithm>

namespace tarvik
{

QString MapRow::name() const
{
    // Cuts a four-character ending: "World Map.bmp" gives "World Map". The lower bound of 0
    // matters because left() returns the whole string for a negative length.
    return fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
}

QString MapRow::menuCaption() const
{
    // Cuts " Map" as well as the ending, so "World Map.bmp" gives "World".
    return fileName.left(std::max<qsizetype>(0, fileName.size() - 8));
}

bool isMapFileName(const QString &fileName)
{
    if (fileName.size() < 4)
        return false;
    // Whatever the last four characters are, "Map" must stand right before them, in this case:
    // "World map.bmp" is refused.
    return fileName.left(fileName.size() - 4).endsWith(QLatin1String("Map"), Qt::CaseSensitive);
}

MapCatalogue MapCatalogue::fromFileNames(const QStringList &fileNames)
{
    MapCatalogue catalogue;
    for (const QString &name : fileNames) {
        if (isMapFileName(name))
            catalogue.rows.append(MapRow{name, {}, {}});
    }
    // The folder is read unsorted, and currentMap is an index into these rows, so the order has to
    // be fixed here.
    std::sort(catalogue.rows.begin(), catalogue.rows.end(),
              [](const MapRow &a, const MapRow &b) { return a.fileName < b.fileName; });
    return catalogue;
}

MapCatalogue MapCatalogue::fromFolder(const QString &mapsFolder)
{
    const QDir dir(mapsFolder);
    // An empty path is refused first because QDir would take it as the current directory.
    if (mapsFolder.isEmpty() || !dir.exists())
        return {};
    return fromFileNames(dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted));
}

const MapRow *MapCatalogue::current() const
{
    return isValidRow(currentMap) ? &rows[currentMap] : nullptr;
}

QString MapCatalogue::currentName() const
{
    const MapRow *row = current();
    return row ? row->name() : QString();
}

bool MapCatalogue::mapToPixel(double latitude, double longitude, int &x, int &y) const
{
    const MapRow *row = current();
    return row && tarvik::mapToPixel(row->name(), latitude, longitude, x, y);
}

void MapCatalogue::restoreCurrentOffsets()
{
    const MapRow *row = current();
    mapOffsetX = row ? toInt16(leadingNumber(row->offsetX)) : 0;
    mapOffsetY = row ? toInt16(leadingNumber(row->offsetY)) : 0;
}

void MapCatalogue::storeCurrentOffsets(int left, int top)
{
    if (!isValidRow(currentMap))
        return;
    rows[currentMap].offsetX = QString::number(left);
    rows[currentMap].offsetY = QString::number(top);
}

qint16 toInt16(double value)
{
    // Clamped before the cast, so 40000 becomes 32767 instead of wrapping to a negative number.
    return static_cast<qint16>(std::clamp(roundHalfEven(value), -32768, 32767));
}

} // namespace tarvik
