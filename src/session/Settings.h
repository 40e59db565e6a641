#pragma once

// The values kept in the settings file "Tarvik.cfg" between sessions.

#include "geo/MapCatalogue.h"

#include <QList>
#include <QString>

#include <array>

namespace tarvik
{

// Every value of the settings file, with the defaults of a first start.
struct Settings {
    static constexpr int kListCount = 5;

    double OwnLatitude = 0;  // degrees north; 0 0 means the own position is not set
    double OwnLongitude = 0; // degrees east
    int SortMode = 0;        // 0 by callsign, 1 by date/time
    int SpareFlag = 0;       // unused; kept and written back
    int AlwaysOnTop = 0;     // 0 or 1
    QString OwnCallsign;
    int DefaultSource = 0;                     // a SourceIndex value, as LookupState::CurrentSource
    int LanguageIndex = 0;                     // 0 English, 1 Spanish, 2 German, 3 French, 4 Dutch
    std::array<QString, kListCount> ListNames; // lists 1 to 5; empty: named at start-up
    int CurrentList = 1;                       // 1 to 5
    int CurrentMap = 0;                        // row of Maps
    QList<MapRow> Maps;                        // the map catalogue, in catalogue order

    bool operator==(const Settings &) const = default;
};

} // namespace tarvik
