#pragma once

// The catalogue of map bitmaps found in the data folder's Maps folder, and
// the map state that goes with it: which row is shown and its saved offsets.
// Built once at start-up; the rows never change while the program runs, only
// their offset texts do.

#include <QList>
#include <QString>
#include <QStringList>

namespace tarvik
{

// One catalogue row: the three text columns that the settings file stores
// as "file*offsetX*offsetY" (the program itself keeps them as they are).
struct MapRow {
    QString fileName; // with its extension: "World Map.bmp"
    QString offsetX; // saved left of the map in its window, pixels, 0 or negative; empty until used
    QString offsetY; // saved top, the same way

    // "World Map": the file name less its last four characters.
    QString name() const;
    // "World": the file name less its last eight characters.
    QString menuCaption() const;

    bool operator==(const MapRow &other) const = default;
};

// A file is a map when its name less the last four characters ends in "Map",
// letter case counting ("Europe map.bmp" is not one).
bool isMapFileName(const QString &fileName);

class MapCatalogue
{
public:
    MapCatalogue() = default;

    // The map files of a folder, one row each, sorted by file name (plain
    // code-point order). A missing folder gives an empty catalogue.
    static MapCatalogue fromFolder(const QString &mapsFolder);
    // The same from names as a folder listing gives them.
    static MapCatalogue fromFileNames(const QStringList &fileNames);

    QList<MapRow> rows;
    // The row shown in the map window, restored from and written to the
    // settings file; may name no row (empty catalogue, stale settings).
    qint16 currentMap = 0;
    // Saved offsets of the current map: copies of its columns 1 and 2 as
    // numbers, moved by dragging.
    qint16 mapOffsetX = 0;
    qint16 mapOffsetY = 0;

    int count() const { return static_cast<int>(rows.size()); }
    bool isValidRow(int row) const { return row >= 0 && row < count(); }
    // The current row, or nullptr when currentMap names none.
    const MapRow *current() const;
    // The name of the current map ("World Map"), empty when there is none.
    QString currentName() const;

    // The free mapToPixel on the current map: writes x and y and returns true, or
    // leaves them alone for a map without projection or no current map.
    bool mapToPixel(double latitude, double longitude, int &x, int &y) const;

    // MapOffsetX and MapOffsetY from columns 1 and 2 of the current row
    // (leading-number rule, empty gives 0); 0 0 without a current row.
    void restoreCurrentOffsets();
    // Columns 1 and 2 of the current row from a map position, as text.
    void storeCurrentOffsets(int left, int top);
};

// A number read by the leading-number rule and held in 16 bits: rounded to
// the nearest integer (halves to even) and clamped to the 16-bit range.
qint16 toInt16(double value);

} // namespace tarvik
