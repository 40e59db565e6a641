#pragma once

// A list as an ADIF file, and the stations of an ADIF file as the lookup
// would have read them from callsign pages: tarvik-cli's export and import.

#include "LookupFlow.h"
#include "records/Adif.h"
#include "records/CallRecord.h"

#include <QDateTime>
#include <QList>

namespace tarvik
{

struct AdifStation {
    QString callsign; // as a lookup asks for a callsign ("DL0ABC", upper case)
    LookedUpStation station;
};

// The stations of the file's records whose CALL is a callsign (by
// fileCallsign's rule, so "K1ABC-2" is "K1ABC"), in file order. NAME is the
// full name, its first word the first name; ADDRESS the address (its lines
// joined by ", "); QTH the city, its tail trimmed as a page's town line;
// COUNTRY the country. The position is LAT and LON when
// both read as locations (to a millionth of a degree), otherwise none, and
// GRIDSQUARE the locator when it is one (of eight characters, the first
// six), which gives the position where the coordinates do not.
QList<AdifStation> stationsFromAdif(const AdifFile &file);

// The station of one record, as stationsFromAdif reads it. Nothing for a
// record without a CALL, or an empty one (it names no station), and for one
// whose CALL is no callsign by fileCallsign's rule: then refusedCallsign (if
// given) holds the CALL as written.
std::optional<AdifStation> stationFromAdif(const AdifRecord &record,
                                           QString *refusedCallsign = nullptr);

// The records as an ADIF file: a header line, the header fields ADIF_VER
// 3.1.4, PROGRAMID tarvik-cli, PROGRAMVERSION and CREATED_TIMESTAMP (created,
// in UTC), then one line per record: CALL, NAME (the full name), QTH (the
// city), ADDRESS, COUNTRY, and for a record with a position (the list rule)
// GRIDSQUARE (its six-character locator), LAT and LON. Empty fields are left
// out; data is UTF-8, lengths count its bytes.
QByteArray adifFromRecords(const QList<CallRecord> &records, const QDateTime &created,
                           QStringView programVersion);

} // namespace tarvik
