#pragma once

// The country line of a callsign, as the main window shows it under the
// callsign box and tarvik-cli prefix prints it: the entity, its continent
// and zones and, once the own position is set, both beam headings with
// their distances in the operator's unit.

#include "countries/CountryTable.h"
#include "geo/DistanceAndAzimuth.h"

#include <QString>

namespace tarvik
{

// The entity's name, then the rest from the first separator on: a narrow
// window shortens the name, never the headings.
struct PrefixLine {
    QString entity;
    QString rest;

    QString text() const { return entity + rest; }
};

PrefixLine prefixLine(const CallsignCountry &country, const OwnPosition &own, bool kilometres);
QString prefixLineText(const CallsignCountry &country, const OwnPosition &own, bool kilometres);

} // namespace tarvik
