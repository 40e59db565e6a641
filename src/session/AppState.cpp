/*
 * Carries the list and map values between Settings and the live objects that hold them while the
 * program runs. The apply functions run after settings are read, the collect functions before they
 * are written. The own position goes only from settings into the lists; collecting does not bring
 * it back.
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
    for (int i = 0; i < CallLists::kListCount; ++i)
        lists.listNames[i] = settings.ListNames[i];
    // Out-of-range values are replaced here: CurrentList 9 selects list 1, SortMode 5 becomes 1
    // and -2 becomes 0.
    lists.setCurrentList(CallLists::isListNumber(settings.CurrentList) ? settings.CurrentList : 1);
    lists.setSortMode(settings.SortMode > 0 ? 1 : 0);
    lists.ownPosition = OwnPosition{settings.OwnLatitude, settings.OwnLongitude};
}

void collectListSettings(const CallLists &lists, Settings &settings)
{
    for (int i = 0; i < CallLists::kListCount; ++i)
        settings.ListNames[i] = lists.listNames[i];
    settings.CurrentList = lists.currentList();
    settings.SortMode = lists.sortMode();
}

void applySettingsToMaps(const Settings &settings, MapCatalogue &maps)
{
    maps.rows = settings.Maps;
    maps.currentMap = toInt16(settings.CurrentMap);
}

void collectMapSettings(const MapCatalogue &maps, Settings &settings)
{
    settings.Maps = maps.rows;
    settings.CurrentMap = maps.currentMap;
}

} // namespace tarvik
