#pragma once

// The values kept in the settings file "Tarvik.cfg" between sessions.

#include "geo/MapCatalogue.h"
#include "records/ListNumbers.h"

#include <QList>
#include <QString>

#include <array>

namespace tarvik
{

// Every value of the settings file, with the defaults of a first start.
struct Settings {
    double ownLatitude = 0;  // degrees north; 0 0 means the own position is not set
    double ownLongitude = 0; // degrees east
    int sortMode = 0;        // 0 by callsign, 1 by date/time
    int spareFlag = 0;       // unused; kept and written back
    int alwaysOnTop = 0;     // 0 or 1
    QString ownCallsign;
    int defaultSource = 0;                     // a SourceIndex value, as LookupState::currentSource
    int languageIndex = 0;                     // 0 English, 1 Spanish, 2 German, 3 French, 4 Dutch
    std::array<QString, kListCount> listNames; // lists 1 to 5; empty: named at start-up
    int currentList = 1;                       // 1 to 5
    int currentMap = 0;                        // row of maps
    QList<MapRow> maps;                        // the map catalogue, in catalogue order

    bool operator==(const Settings &) const = default;
};

} // namespace tarvik
