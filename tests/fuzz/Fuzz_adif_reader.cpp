// readAdif and the stations of what it reads, on any bytes: field names are
// upper case and never empty, no field holds more than the limit, every
// field written again reads back the same, the file read as a stream gives
// the same records, a station's callsign is one the window's rule keeps
// whole, and its position is a real place.

#include "FuzzSupport.h"
#include "lookup/AdifStations.h"
#include "platform/AtomicFile.h"
#include "records/Adif.h"

#include <cmath>

using namespace tarvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUpOnce();
    const AdifFile file = readAdif(fuzz::bytesOf(data, size));
    QList<AdifRecord> all = file.records;
    all.append(file.header);
    for (const AdifRecord &record : all) {
        for (const AdifField &field : record.fields) {
            if (field.name.isEmpty() || field.name != field.name.toUpper())
                fuzz::fail("field name not upper case", field.name);
            if (field.value.size() > kAdifMaxFieldBytes)
                fuzz::fail("field beyond the limit", field.name);
            const AdifFile again = readAdif(adifField(field.name, field.value) + "<EOR>");
            if (again.records.size() != 1 || again.records[0].fields.size() != 1 ||
                again.records[0].fields[0] != field)
                fuzz::fail("field does not read back", field.name + u'=' + field.value);
        }
    }
    // Read from a file as a stream, the same records come out.
    static const QString path = fuzz::scratchFolder() + QStringLiteral("/log.adi");
    if (!writeFileAtomically(path, fuzz::bytesOf(data, size)))
        fuzz::fail("cannot write the ADIF file");
    qsizetype k = 0;
    const AdifFileRead read = readAdifFile(path, kAdifFileMaxBytes, [&](AdifRecord &&r) {
        if (k >= file.records.size() || !(r == file.records[k]))
            fuzz::fail("a streamed record differs", QString::number(k));
        ++k;
        return true;
    });
    if (!read.ok || k != file.records.size() || !(read.header == file.header))
        fuzz::fail("the stream read another file");
    for (const AdifStation &s : stationsFromAdif(file)) {
        // A stored callsign is one the Get command would keep whole.
        for (const QChar c : s.callsign) {
            if ((c.unicode() < '0' || c.unicode() > 'z') && c != u'/')
                fuzz::fail("callsign holds what the window's rule cuts", s.callsign);
        }
        const double latitude = s.station.latitude;
        const double longitude = s.station.longitude;
        if (!(std::fabs(latitude) <= 90) || !(std::fabs(longitude) <= 180))
            fuzz::fail("position not on the earth", s.callsign);
        if (s.callsign.isEmpty())
            fuzz::fail("station without a callsign");
        // A position written as ADIF reads back to a thousandth of a minute.
        const std::optional<QString> lat = adifLocation(latitude, true);
        const std::optional<double> back = lat ? adifLocationDegrees(*lat, true) : std::nullopt;
        if (!back || std::fabs(*back - latitude) > 1.0 / 60000)
            fuzz::fail("latitude does not come back", lat.value_or(QString()));
    }
    return 0;
}
