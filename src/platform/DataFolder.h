#pragma once

// Where the program's files live.

#include <QString>

namespace tarvik
{

// The per-user data folder (~/.local/share/Tarvik, on Windows the roaming
// %APPDATA%\Tarvik): lists, settings, pictures, maps and language files.
// Not created here.
QString dataFolder();

// The folder of the running program (bin/).
QString programFolder();

// The shipped files (<prefix>/share/tarvik): Help.txt, and the seed data
// copied into the data folder at first start.
QString seedDataFolder();

} // namespace tarvik
