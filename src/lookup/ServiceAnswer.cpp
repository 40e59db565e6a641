/*
 * Cleans a service's record in place and derives the values it left out.
 */
#include "ServiceAnswer.h"

#include "StationRead.h"

namespace tarvik
{

void finishServiceStation(LookedUpStation &station)
{
    station.fullName = station.fullName.simplified();
    // Simplified before the test below, so a name of blanks alone counts as missing.
    station.firstName = station.firstName.simplified();
    if (station.firstName.isEmpty())
        station.firstName = firstNameOf(station.fullName);
    station.address = station.address.simplified();
    station.city = trimCityTail(station.city.simplified());
    station.country = station.country.simplified();
    station.gridSquare = station.gridSquare.trimmed();
    positionFromSixCharacterGrid(station);
    asStoredStation(station);
}

} // namespace tarvik
