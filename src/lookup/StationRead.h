#pragma once

// What a callsign page gives, read in one go by the rules of the source it
// came from. Pure functions from the page's text to a result: the page
// client fetches a page, calls readStation and passes on what it returns.

#include "LookupFlow.h"
#include "LookupOutcome.h"
#include "LookupSource.h"
#include "PageFields.h"

#include <QString>

namespace tarvik
{

// The station on a page by readLookedUpStation's order of reads: Found (the
// station, with all its fields), NoStation (the page holds no name and says
// nothing of why; the station then holds only the page's own coordinates,
// which the own position's lookup takes), CallNotFound (the page says the
// source has no such callsign) or LoginRequired (a QRZ page that asks for
// a login). callsign is the one looked up; qrzcqMarker the domain name as
// QRZCQ prints it. Its texts come as a record stores them: cut to
// CallRecord::maxLength of their field (the locator to 16 characters) and
// in their nearest Windows-1252 spelling. The login state and the reason
// are the page client's to add.
LookupOutcome readStation(SourceIndex source, QStringView pageText, const QString &callsign,
                          QStringView qrzcqMarker);

// The station's texts as a record holds them: each cut to its field's bound
// and in the list file's spelling (the locator cut to 16 characters); a
// picture address that is not http or https is dropped.
void asStoredStation(LookedUpStation &station);

struct PositionRead {
    double latitude = 0; // 0 0: the page gives none
    double longitude = 0;
    int cursor = 0;
    // What the page says instead of a station: no such callsign, or a log-in
    // page (the name read's event; the name itself is not kept).
    PageEvent event = PageEvent::None;
};

// The page's own coordinates alone (Latitude, then Longitude): the own
// station's reading of its operator's page, with no position from the
// locator. The page's event comes from the name read, which leaves the
// coordinates' reads where they would be without it.
PositionRead readPosition(SourceIndex source, QStringView pageText, const QString &callsign,
                          QStringView qrzcqMarker, int cursor = 0);

} // namespace tarvik
