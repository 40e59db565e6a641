#pragma once

// The main window's links to the parts of the program that live elsewhere:
// the lookup flow, the maps, the dialogs, the street view and the list
// output. A hook left empty leaves its button or menu entry disabled.

#include <QString>

#include <functional>

namespace tarvik
{

struct MainWindowHooks {
    // The Get command (cmdGet, Enter in txtCall, F8 after the clipboard text
    // was put into txtCall).
    std::function<void()> get;
    // FindSource: the lookup control fetches the home page of the source
    // whose Database value (source index + 1, 1 to 5) is given.
    std::function<void(int database)> findSource;
    // A click on a row's thumbnail at the right end of the Nickname column;
    // returns true when it showed the picture (nothing else happens then).
    std::function<bool(int list, int row)> thumbnailClicked;
    // mnuShowPic.
    std::function<void(int list, int row)> showImage;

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
    // cmdMap: opens the map window or draws it again.
    std::function<void()> showMap;
    // A mark was toggled: the map window, when open, draws the marks again.
    std::function<void()> redrawMap;
    // The language was loaded: the map window's own-station label.
    std::function<void(const QString &meText)> languageLoaded;
    // Shutdown step 2.
    std::function<void()> closeMapWindow;
    std::function<void()> closeStreetView;

    // Start-up step 20: the check for a newer version.
    std::function<void()> checkForUpdate;

    // mnuStView(0) street view and (1) satellite view of a row.
    std::function<void(int list, int row, int kind)> streetView;
    // mnuAddNew and mnuAdd: the add/edit dialog for a new callsign.
    std::function<void()> addNew;
    // mnuManUpdate: the add/edit dialog on a row's callsign.
    std::function<void(int list, int row)> editRecord;
    // mnuUpdate: the Update command on a row.
    std::function<void(int list, int row)> updateRecord;
    // mnuLatLon: the Setup dialog.
    std::function<void()> latLon;
    // mnuLogin: the log-in window on the home page of the source with this
    // Database value.
    std::function<void(int database)> login;
    // mnu4, mnu5, mnu6 on the current list.
    std::function<void()> pasteList;
    std::function<void()> copyList;
    std::function<void()> printList;
};

} // namespace tarvik
