#include "PageFields.h"

#include "platform/Numbers.h"
#include "platform/TextPos.h"

namespace tarvik
{

namespace
{

bool isWeb(SourceIndex source)
{
    return source >= SourceIndex::EHam && source <= SourceIndex::HamCall;
}

TextRead notFound(int cursor)
{
    return {QString(), cursor, PageEvent::CallNotFound};
}

TextRead nameEHam(QStringView t, int cursor, QStringView callsign)
{
    if (find(t, 1, u"Country") == 0)
        return notFound(cursor);
    const int q = find(t, 1, u"Search Results");
    if (q == 0)
        return notFound(cursor);
    const int r = find(t, q + 3, callsign);
    if (r == 0)
        return notFound(cursor);
    const int s = find(t, r + 3, kNL);
    if (s == 0)
        return {QString(), cursor};
    const int p = find(t, s + 3, kNL);
    if (p == 0)
        return {QString(), p};
    // The line after the one on which the callsign stands.
    QString name = trimSpaces(cut(t, s + 2, p - s - 2));
    if (name.isEmpty())
        return notFound(p);
    return {name, p};
}

TextRead nameQRZ(QStringView t, int cursor)
{
    // The no-results test comes first: such a page may also ask for a login.
    if (find(t, 1, u"produced no results") > 0)
        return notFound(cursor);
    if (find(t, 1, u"Login is required") > 0)
        return {QString(), cursor, PageEvent::LoginRequired};
    const int q = find(t, 1, u"Search QRZ");
    if (q == 0)
        return notFound(cursor);
    const int p = find(t, q, u",");
    if (p == 0)
        return {QString(), p};
    const int b = findBack(t, kNL, p);
    if (b == 0)
        return {QString(), p};
    // From the start of the comma's line up to the comma, as it stands.
    QString name = cut(t, b + 2, p - b - 2);
    if (name.isEmpty())
        return notFound(p);
    return {name, p};
}

TextRead nameQRZCQ(QStringView t, int cursor, QStringView marker)
{
    if (find(t, 1, u"Error") > 0)
        return notFound(cursor);
    // The marker is a domain name, which the page may print in any case.
    const int at = marker.isEmpty() ? 0 : findNoCase(t, 1, marker);
    if (at == 0)
        return notFound(cursor);
    // The first non-empty line after the marker's line, within ten lines.
    int x = at;
    QString line;
    for (int i = 0; i < 10; ++i) {
        const int s = find(t, x, kNL);
        if (s == 0)
            break;
        const int p = find(t, s + 2, kNL);
        cursor = p;
        if (p == 0)
            break;
        line = cut(t, s + 2, p - s - 2);
        if (!line.isEmpty())
            break;
        x = p;
    }
    return {line, cursor};
}

TextRead nameCallook(QStringView t, int cursor)
{
    const int at = find(t, 1, u"Show Map");
    if (at == 0)
        return notFound(cursor);
    const int p = find(t, at + 3, kNL);
    if (p == 0)
        return {QString(), p};
    // "Show Map" and one separator, then the name up to the end of the line.
    return {trimSpaces(cut(t, at + 9, p - at - 9)), p};
}

TextRead nameHamCall(QStringView t, int cursor)
{
    const int at = find(t, 1, u"callsign database!");
    if (at == 0)
        return notFound(cursor);
    const int s = find(t, at + 3, kNL);
    if (s == 0)
        return {QString(), cursor};
    const int p = find(t, s + 3, u",");
    if (p == 0)
        return {QString(), p};
    // The next line from its third character up to the first comma.
    return {trimSpaces(cut(t, s + 4, p - s - 4)), p};
}

// The whole line after the one the cursor stands in; `drop` characters are
// left off its end.
TextRead nextLine(QStringView t, int cursor, int drop = 0)
{
    const int s = find(t, cursor, kNL);
    if (s == 0)
        return {QString(), cursor};
    const int p = find(t, s + 2, kNL);
    return {cut(t, s + 2, p - s - 2 - drop), p};
}

struct CoordinateRule {
    int k;
    QStringView endMark;
    int dLatitude;
    int dLongitude;
};

const CoordinateRule *coordinateRule(SourceIndex source)
{
    // eHam, Callook and HamCall skip the marker and one separator; QRZ takes
    // the latitude right after its marker but skips one for the longitude.
    static const CoordinateRule rules[] = {
        {3, kNL, 9, 10},  // eHam
        {2, u" ", 8, 9},  // QRZ
        {2, u" ", 9, 10}, // QRZCQ
        {2, kNL, 9, 10},  // Callook
        {2, u",", 9, 10}, // HamCall
    };
    if (!isWeb(source))
        return nullptr;
    return &rules[static_cast<int>(source)];
}

NumberRead coordinate(SourceIndex source, QStringView t, int cursor, bool latitude)
{
    const CoordinateRule *rule = coordinateRule(source);
    if (!rule)
        return {0, cursor};
    const int m = find(t, 1, latitude ? QStringView(u"Latitude") : QStringView(u"Longitude"));
    if (m == 0)
        return {0, cursor};
    const int p = find(t, m + rule->k, rule->endMark);
    const int d = latitude ? rule->dLatitude : rule->dLongitude;
    const QString value = cut(t, m + d, p - m - d);
    double number = leadingNumber(value);
    if (source == SourceIndex::HamCall && value.endsWith(latitude ? u'S' : u'W'))
        number = -number;
    return {number, p};
}

} // namespace

TextRead readName(SourceIndex source, QStringView text, int cursor, QStringView callsign,
                  QStringView qrzcqMarker)
{
    switch (source) {
    case SourceIndex::EHam:
        return nameEHam(text, cursor, callsign);
    case SourceIndex::QRZ:
        return nameQRZ(text, cursor);
    case SourceIndex::QRZCQ:
        return nameQRZCQ(text, cursor, qrzcqMarker);
    case SourceIndex::Callook:
        return nameCallook(text, cursor);
    case SourceIndex::HamCall:
        return nameHamCall(text, cursor);
    default:
        return {QString(), cursor};
    }
}

TextRead readFirstAddressLine(SourceIndex source, QStringView text, int cursor)
{
    if (!isWeb(source))
        return {QString(), cursor};
    return nextLine(text, cursor);
}

TextRead readSecondAddressLine(SourceIndex source, QStringView text, int cursor)
{
    if (!isWeb(source))
        return {QString(), cursor};
    // HamCall ends the town's line with three characters that are not part of it.
    return nextLine(text, cursor, source == SourceIndex::HamCall ? 3 : 0);
}

TextRead readCountry(SourceIndex source, QStringView text, int cursor)
{
    if (!isWeb(source))
        return {QString(), cursor};
    // Callook holds United States licences only.
    if (source == SourceIndex::Callook)
        return {QStringLiteral("U.S.A."), cursor};
    return nextLine(text, cursor);
}

NumberRead readLatitude(SourceIndex source, QStringView text, int cursor)
{
    return coordinate(source, text, cursor, true);
}

NumberRead readLongitude(SourceIndex source, QStringView text, int cursor)
{
    return coordinate(source, text, cursor, false);
}

TextRead readGrid(SourceIndex source, QStringView text, int cursor)
{
    if (source != SourceIndex::QRZ && source != SourceIndex::Callook)
        return {QString(), cursor};
    const int m = find(text, 1, u"Grid Square");
    if (m == 0)
        return {QString(), cursor};
    const int p = find(text, m + 2, kNL);
    // QRZ puts the locator right after the marker, Callook after two separators.
    const int skip = source == SourceIndex::QRZ ? 11 : 13;
    return {cut(text, m + skip, p - m - skip), p};
}

} // namespace tarvik

namespace tarvik
{

QString PageTextReader::take(TextRead read)
{
    m_cursor = read.cursor;
    return std::move(read.value);
}

QString PageTextReader::name(const QString &callsign)
{
    TextRead read = readName(m_source, m_text, m_cursor, callsign, m_marker);
    m_event = read.event;
    return take(std::move(read));
}

QString PageTextReader::firstAddressLine()
{
    return take(readFirstAddressLine(m_source, m_text, m_cursor));
}

QString PageTextReader::secondAddressLine()
{
    return take(readSecondAddressLine(m_source, m_text, m_cursor));
}

QString PageTextReader::country()
{
    return take(readCountry(m_source, m_text, m_cursor));
}

double PageTextReader::latitude()
{
    const NumberRead read = readLatitude(m_source, m_text, m_cursor);
    m_cursor = read.cursor;
    return read.value;
}

double PageTextReader::longitude()
{
    const NumberRead read = readLongitude(m_source, m_text, m_cursor);
    m_cursor = read.cursor;
    return read.value;
}

QString PageTextReader::locator()
{
    return take(readGrid(m_source, m_text, m_cursor));
}

} // namespace tarvik
