#pragma once

// The field reads of a callbook page's plain text, one rule per source. Pure
// functions: the page text and the read position go in; the value, the new
// position and the event the read found come out. PageTextReader keeps the
// position between the reads of one page.
//
// Positions are 1-based, as the rules count them. A source that is not one
// of the five web callbooks reads nothing. A position outside the text or a
// length that comes out negative gives the empty text or 0, never an event.

#include "LookupSource.h"

#include <QString>

namespace tarvik
{

enum class PageEvent {
    None,
    CallNotFound,  // the page says the source has no such callsign
    LoginRequired, // a QRZ page that asks for a login
};

struct TextRead {
    QString value;
    int cursor = 0;
    PageEvent event = PageEvent::None;
};

struct NumberRead {
    double value = 0;
    int cursor = 0;
};

// The line break the text conversion puts between lines.
inline constexpr QStringView kNL = u"\r\n";

// The holder's name; leaves the cursor at the end of the name's line (for QRZ
// and HamCall at the comma that ends the name). qrzcqMarker is the domain
// name QRZCQ prints on its pages, found whatever its letter case.
TextRead readName(SourceIndex source, QStringView text, int cursor, QStringView callsign,
                  QStringView qrzcqMarker);
// The lines after the cursor: first and second address line, country.
TextRead readFirstAddressLine(SourceIndex source, QStringView text, int cursor);
TextRead readSecondAddressLine(SourceIndex source, QStringView text, int cursor);
TextRead readCountry(SourceIndex source, QStringView text, int cursor);
// Decimal degrees, north and east positive; 0 when the page gives none.
NumberRead readLatitude(SourceIndex source, QStringView text, int cursor);
NumberRead readLongitude(SourceIndex source, QStringView text, int cursor);
// Maidenhead locator (QRZ and Callook only).
TextRead readGrid(SourceIndex source, QStringView text, int cursor);

} // namespace tarvik

namespace tarvik
{

// The reads on a page text held by the caller, keeping the read position;
// the event of the last name read is kept instead of raised.
class PageTextReader
{
public:
    PageTextReader(SourceIndex source, QStringView text, QStringView qrzcqMarker, int cursor = 0)
        : m_source(source), m_text(text), m_marker(qrzcqMarker), m_cursor(cursor)
    {
    }

    // The field reads as a station's reading calls them, in this order.
    QString name(const QString &callsign);
    QString firstAddressLine();
    QString secondAddressLine();
    QString country();
    double latitude();
    double longitude();
    QString locator();

    int cursor() const { return m_cursor; }
    PageEvent event() const { return m_event; }

private:
    QString take(TextRead read);

    SourceIndex m_source;
    QStringView m_text;
    QStringView m_marker;
    int m_cursor;
    PageEvent m_event = PageEvent::None;
};

} // namespace tarvik
