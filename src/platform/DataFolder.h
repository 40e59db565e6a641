#pragma once

// Where the program's files live.

#include <QString>

namespace tarvik {

// The per-user data folder (~/.local/share/Tarvik): lists, settings,
// pictures, maps and language files. Not created here.
QString dataFolder();

// The folder of the running program (bin/), home of Help.txt.
QString programFolder();

// The shipped seed data (<prefix>/share/tarvik), copied into the data
// folder at first start.
QString seedDataFolder();

} // namespace tarvik
