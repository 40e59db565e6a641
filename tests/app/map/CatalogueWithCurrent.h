#pragma once

// The maps of a folder with the one called `current` ("World Map") as the
// current map, as the settings would have chosen it; a name that is no map
// leaves the first row current.

#include "geo/MapCatalogue.h"

namespace tarvik::test
{

inline MapCatalogue catalogueWithCurrent(const QString &mapsFolder, const QString &current)
{
    MapCatalogue c = MapCatalogue::fromFolder(mapsFolder);
    for (int i = 0; i < c.count(); ++i) {
        if (c.rows[i].name() == current)
            c.currentMap = qint16(i);
    }
    return c;
}

} // namespace tarvik::test
