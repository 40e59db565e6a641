/*
 * Decides whether the operator is asked for the own station, and passes the answer on to the
 * settings and the lists. The question depends on both the settings and a separately stored mark,
 * so a station left empty does not bring it back once the mark is set.
 */
#include "OwnStation.h"

#include "prefs/Preference.h"
#include "session/AppState.h"

#include <QCoreApplication>

namespace tarvik
{

namespace
{

const Preference<bool> kOwnStationAsked{QStringLiteral("Startup/OwnStationAsked"), false};

} // namespace

// Both coordinates must be exactly zero: latitude 0 with longitude 10 counts as set, but a station
// at 0, 0 cannot be told from none.
bool ownPositionUnset(const Settings &settings)
{
    return settings.ownLatitude == 0 && settings.ownLongitude == 0;
}

bool ownStationUnset(const Settings &settings)
{
    return ownPositionUnset(settings) && settings.ownCallsign.isEmpty();
}

bool asksForOwnStation(const Settings &settings)
{
    return ownStationUnset(settings) && !kOwnStationAsked.value();
}

void rememberOwnStationAsked()
{
    kOwnStationAsked.set(true);
}

void setOwnStation(AppState &state, const QString &callsign, double latitude, double longitude)
{
    state.settings.ownCallsign = callsign;
    state.settings.ownLatitude = latitude;
    state.settings.ownLongitude = longitude;
    state.lists.ownPosition = {latitude, longitude};
    // The rows shown so far read 0° (no own position): they take their
    // bearings now, once, rather than at the next reading of their list.
    CallLists &lists = state.lists;
    // Lists count from 1, records from 0. The new position must already be stored in the lists
    // here, since the bearings are computed from it.
    for (int n = 1; n <= kListCount; ++n) {
        for (int i = 0; i < lists.recordCount(n); ++i)
            lists.refreshDerived(n, i);
    }
}

QString ownPositionUnsetText(const QString &menuPath)
{
    return QCoreApplication::translate("tarvik::OwnStation",
                                       "No own position, bearings read 0°: %1")
        .arg(menuPath);
}

} // namespace tarvik
