#pragma once

// The operator's own station at start-up: whether the first start asks for
// it, and storing what the operator gave where the Setup window stores it.

#include <QString>

namespace tarvik
{

struct AppState;
struct Settings;

// No own position (0 0) and no own callsign.
bool ownStationUnset(const Settings &settings);
bool ownPositionUnset(const Settings &settings);

// The first start asks for the own station while it is unset, once: asked
// and skipped (or answered), it is not asked again. The mark lives in the
// settings store (group "Startup", key "OwnStationAsked"), beside the
// window geometry, since the settings file has no line for it.
bool asksForOwnStation(const Settings &settings);
void rememberOwnStationAsked();

// The own callsign and position into the settings (written at shutdown, as
// the Setup window's are) and into the lists' own position, which the
// azimuths are computed from; the rows of the lists take their azimuths
// from it at once.
void setOwnStation(AppState &state, const QString &callsign, double latitude, double longitude);

// The status line while the own position is not set: what it means, and
// where to set it (menuPath: "Setup > Lat & Lon" as the menus read).
QString ownPositionUnsetText(const QString &menuPath);

} // namespace tarvik
