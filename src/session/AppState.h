#pragma once

// The program-wide state: made once in main and handed by reference to the
// windows that read or change it.

#include "countries/CountryFile.h"
#include "geo/MapCatalogue.h"
#include "prefs/Settings.h"
#include "records/CallLists.h"
#include "session/LanguageTexts.h"
#include "session/LookupState.h"

#include <QString>
#include <QStringList>

namespace tarvik
{

struct AppState {
    // dataFolder: the per-user folder of lists, settings and pictures;
    // programFolder: the folder of the executable; seedFolder: the shared
    // folder of Help.txt and of the shipped Maps and Languages copied into
    // the data folder at first start.
    AppState(const QString &dataFolder, const QString &programFolder, const QString &seedFolder);

    QString dataFolder;
    QString programFolder;
    QString seedFolder;

    // The settings file's values. While the program runs the list-level ones
    // (names, current list, sort mode) live in lists and the map ones in
    // maps; they are copied back before the file is written.
    Settings settings;
    LookupState lookup;
    LanguageTexts texts;
    CallLists lists;
    // The maps of the data folder's Maps folder with the current map and the
    // saved offsets; the map window shows and moves them.
    MapCatalogue maps;
    // The country file, read at start-up: the entity of any callsign
    // (countryOfCallsign); no table when it is missing or damaged.
    CountryFileLoad countries;
    // The files of the data folder that were there at start but were not
    // read, each as its name, ": " and why ("List1.dat: a FIFO, not a
    // regular file"), for the window to tell once it shows.
    QStringList unreadAtStart;
};

// The list-level values and the own position of settings into lists.
void applySettingsToLists(const Settings &settings, CallLists &lists);
// The list-level values of lists back into settings.
void collectListSettings(const CallLists &lists, Settings &settings);
// The current map and the rows with their saved offsets of settings into maps.
void applySettingsToMaps(const Settings &settings, MapCatalogue &maps);
// The current map and the rows of maps back into settings.
void collectMapSettings(const MapCatalogue &maps, Settings &settings);

} // namespace tarvik
