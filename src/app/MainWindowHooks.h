#pragma once

// The main window's links to the map catalogue at start-up and shutdown,
// which the wiring holds. An empty hook leaves the maps out of the settings.

#include <QStringList>

#include <functional>

namespace tarvik
{

struct MainWindowHooks {
    // Start-up step 9: the map catalogue from the data folder's Maps folder;
    // returns its rows' file names in catalogue order.
    std::function<QStringList()> buildMapCatalogue;
    // The settings file's map lines were read (file*offsetX*offsetY, catalogue
    // order, CurrentMap): the maps keep them.
    std::function<void(const QStringList &mapLines, int currentMap)> restoreMaps;
    // Before the settings file is written: the map lines and CurrentMap as the
    // maps hold them now.
    std::function<QStringList(int &currentMap)> collectMaps;
    // Start-up step 18: MapOffsetX and MapOffsetY from the current map's row.
    std::function<void()> restoreMapOffsets;
};

} // namespace tarvik
