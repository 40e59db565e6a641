#pragma once

// The entity a callsign names, by the usual reading of its parts: a whole
// call the table lists first; a prefix before the slash names the entity
// (OZ/DL1TVK: Denmark, W1/K1TVK: United States); a suffix with a digit does
// too (K1TVK/VE3: Canada), one without (P, M, A, QRP, LH, ...) and a lone
// call-area digit (DL1TVK/5) do not; /MM and /AM name none.

#include "countries/CountryTable.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace tarvik
{

// What the prefix rule reads of typed text: upper case, "Ø" as "0", a
// leading "DE " dropped, cut before the first character that is neither a
// letter, a digit nor "/".
QString countryCallsign(QStringView typed);

// The entity of a callsign (typed text is read as countryCallsign does);
// nothing for maritime and aeronautical mobiles and for calls no prefix of
// the table covers.
std::optional<CallsignCountry> countryOfCallsign(const CountryTable &table, QStringView callsign);

// The entity's name, or empty without a table or an entity.
QString countryNameOf(const CountryTable *table, QStringView callsign);

} // namespace tarvik
