#pragma once

// The station and position reads of all five sources on one page text, as
// the page client runs them, and the check that whatever a hostile page gives can be stored
// in a list file and read back unchanged.

#include "FuzzSupport.h"
#include "lookup/StationRead.h"
#include "records/CallRecord.h"

#include <array>

namespace tarvik::fuzz
{

inline void readEverySource(QStringView text, const std::array<QString, 5> &callsigns)
{
    const OwnPosition own{41.7, -72.7};
    for (int index = 0; index < 5; ++index) {
        const SourceIndex source = SourceIndex(index);
        const QString &callsign = callsigns[index];
        const LookupOutcome read = readStation(source, text, callsign, u"QRZCQ.com");
        if ((read.kind == LookupOutcome::Kind::Found) != read.station.found())
            fail("a station found without a name, or a name without a station");
        if (readPosition(source, text, callsign, u"QRZCQ.com").cursor < 0)
            fail("negative read position");
        const LookedUpStation &station = read.station;
        for (StoreMode mode : {StoreMode::Add, StoreMode::Update}) {
            CallRecord record;
            record.setField(CallRecord::Field::Callsign, callsign);
            LookedUpStation copy = station;
            fillRecord(record, copy, own, mode);
            if (!(CallRecord::fromLine(record.toLine()) == record))
                fail("stored record does not read back", record.toLine());
        }
    }
}

} // namespace tarvik::fuzz
