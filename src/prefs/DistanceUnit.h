#pragma once

// The operator's choice between miles and kilometres for every distance the
// program shows (the Setup menu's "Distances in kilometres"; off: miles).
// The map window follows it; tarvik-cli takes it where no --km or --miles is
// given.

#include "prefs/Preference.h"

namespace tarvik
{

extern const Preference<bool> kDistancesInKilometres;

} // namespace tarvik
