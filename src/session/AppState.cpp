/*
 * Copies values between the settings and the live lists and maps: the apply functions bring them
 * in, the collect functions take them back.
 */
#include "AppState.h"

namespace tarvik
{

AppState::AppState(const QString &dataFolder, const QString &programFolder,
                   const QString &seedFolder)
    : dataFolder(dataFolder), programFolder(programFolder), seedFolder(seedFolder),
      lists(dataFolder)
{
}

void applySettingsToLists(const Settings &settings, CallLists &lists)
{
    for (int i = 0; i < kListCount; ++i)
        lists.listNames[i] = settings.listNames[i];
    // A list number outside 1 to kListCount falls back to list 1, so 0 or 7 selects the first
    // list.
    lists.setCurrentList(isListNumber(settings.currentList) ? settings.currentList : 1);
    // Modes are narrowed to 0 or 1: -1 gives 0, 2 gives 1.
    lists.setSortMode(settings.sortMode > 0 ? 1 : 0);
    // The position travels only this way; collectListSettings does not copy it back.
    lists.ownPosition = OwnPosition{settings.ownLatitude, settings.ownLongitude};
}

void collectListSettings(const CallLists &lists, Settings &settings)
{
    for (int i = 0; i < kListCount; ++i)
        settings.listNames[i] = lists.listNames[i];
    settings.currentList = lists.currentList();
    settings.sortMode = lists.sortMode();
}

void applySettingsToMaps(const Settings &settings, MapCatalogue &maps)
{
    maps.rows = settings.maps;
    maps.currentMap = toInt16(settings.currentMap);
}

void collectMapSettings(const MapCatalogue &maps, Settings &settings)
{
    settings.maps = maps.rows;
    settings.currentMap = maps.currentMap;
}

} // namespace tarvik
