#pragma once

// The field reads of all five sources on one page text, as the lookup flow
// runs them, and the check that whatever a hostile page gives can be stored
// in a list file and read back unchanged.

#include "FuzzSupport.h"
#include "lookup/LookupFlow.h"
#include "lookup/PageFields.h"
#include "records/CallRecord.h"

#include <array>

namespace tarvik::fuzz
{

inline void readEverySource(QStringView text, const std::array<QString, 5> &callsigns)
{
    const OwnPosition own{41.7, -72.7};
    for (int database = 1; database <= 5; ++database) {
        const QString &callsign = callsigns[database - 1];
        PageTextReader reader(database, text, u"QRZCQ.com");
        LookedUpStation station = readLookedUpStation(reader, callsign);
        if (reader.cursor() < 0)
            fail("negative read position");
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
