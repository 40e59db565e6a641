#include "StationRead.h"

#include "Fetch.h"
#include "PageFields.h"
#include "geo/Coordinates.h"
#include "records/CallRecord.h"

#include <QUrl>

namespace tarvik
{

namespace
{

// Longer than any locator (Maidenhead's longest form has ten characters).
constexpr qsizetype kGridLength = 16;
// Longer than any picture address a callbook gives.
constexpr qsizetype kPictureAddressLength = 1024;

} // namespace

// Everything that shows a looked-up station (the first-name prompt, the row,
// the Setup window, tarvik-cli) shows what is stored, and a page with a name
// of megabytes costs no more than one of a few words.
void asStoredStation(LookedUpStation &s)
{
    using F = CallRecord::Field;
    s.fullName = CallRecord::cleanFieldText(F::FullName, s.fullName);
    s.firstName = CallRecord::cleanFieldText(F::Nickname, s.firstName);
    s.address = CallRecord::cleanFieldText(F::Address, s.address);
    s.city = CallRecord::cleanFieldText(F::City, s.city);
    s.country = CallRecord::cleanFieldText(F::Country, s.country);
    // Only cut: the locator's letters are read by their code, not spelled.
    s.gridSquare.truncate(kGridLength);
    const QUrl picture(s.pictureAddress, QUrl::StrictMode);
    if (s.pictureAddress.size() > kPictureAddressLength || !isFetchableUrl(picture))
        s.pictureAddress.clear();
}

LookupOutcome readStation(SourceIndex source, QStringView pageText, const QString &callsign,
                          QStringView qrzcqMarker)
{
    using Kind = LookupOutcome::Kind;
    PageTextReader reader(source, pageText, qrzcqMarker);
    LookupOutcome read;
    read.station = readLookedUpStation(reader, callsign);
    asStoredStation(read.station);
    switch (reader.event()) {
    case PageEvent::CallNotFound:
        read.kind = Kind::CallNotFound;
        break;
    case PageEvent::LoginRequired:
        read.kind = Kind::LoginRequired;
        break;
    case PageEvent::None:
        read.kind = read.station.found() ? Kind::Found : Kind::NoStation;
        break;
    }
    if (read.kind == Kind::NoStation) {
        const PositionRead own = readPosition(source, pageText, callsign, qrzcqMarker);
        read.station.latitude = own.latitude;
        read.station.longitude = own.longitude;
    }
    return read;
}

PositionRead readPosition(SourceIndex source, QStringView pageText, const QString &callsign,
                          QStringView qrzcqMarker, int cursor)
{
    PositionRead read;
    read.event = readName(source, pageText, cursor, callsign, qrzcqMarker).event;
    PageTextReader reader(source, pageText, qrzcqMarker, cursor);
    const Coordinates c = onEarth(reader.latitude(), reader.longitude());
    read.latitude = c.latitude;
    read.longitude = c.longitude;
    read.cursor = reader.cursor();
    return read;
}

} // namespace tarvik
