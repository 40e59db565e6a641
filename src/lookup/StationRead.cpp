#include "StationRead.h"

#include "PageFields.h"

namespace tarvik
{

StationRead readStation(SourceIndex source, QStringView pageText, const QString &callsign,
                        QStringView qrzcqMarker, int cursor)
{
    PageTextReader reader(source, pageText, qrzcqMarker, cursor);
    StationRead read;
    read.station = readLookedUpStation(reader, callsign);
    read.cursor = reader.cursor();
    switch (reader.event()) {
    case PageEvent::CallNotFound:
        read.outcome = StationOutcome::CallNotFound;
        break;
    case PageEvent::LoginRequired:
        read.outcome = StationOutcome::LoginRequired;
        break;
    case PageEvent::None:
        read.outcome = read.station.found() ? StationOutcome::Found : StationOutcome::NoStation;
        break;
    }
    return read;
}

PositionRead readPosition(SourceIndex source, QStringView pageText, int cursor)
{
    PageTextReader reader(source, pageText, {}, cursor);
    PositionRead read;
    read.latitude = reader.Latitude();
    read.longitude = reader.Longitude();
    read.cursor = reader.cursor();
    return read;
}

} // namespace tarvik
