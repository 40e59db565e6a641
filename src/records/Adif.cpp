/*
 * Reads ADIF bytes into records in one forward scan, and writes single fields and locations.
 * readAdif settles the encoding once for the whole input, then gathers fields into a current
 * record, which <EOR> or the end of the input closes. The helpers before it let it weigh a length
 * as bytes against the same length as characters. The two location functions are a separate pair
 * that converts between decimal degrees and degrees with minutes. No state outlives a call.
 */
#include "Adif.h"

#include "platform/TextCodec.h"

#include <QStringDecoder>

#include <cmath>

namespace tarvik
{

namespace
{

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isContinuation(char c)
{
    // Bytes after the first of a UTF-8 character have the form 10xxxxxx, so the top two bits are
    // enough to tell.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// True when only white space stands between at and the next tag (or the
// end): where a field's data should end.
bool endsBeforeTag(QByteArrayView b, qsizetype at)
{
    while (at < b.size() && isSpace(b[at]))
        ++at;
    return at >= b.size() || b[at] == '<';
}

// The byte position after count UTF-8 characters from from.
qsizetype afterCharacters(QByteArrayView b, qsizetype from, qint64 count)
{
    qsizetype at = from;
    // Each round passes one first byte and the continuation bytes behind it; too large a count
    // stops at the end of the input.
    while (count > 0 && at < b.size()) {
        ++at;
        while (at < b.size() && isContinuation(b[at]))
            ++at;
        --count;
    }
    return at;
}

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work only when the result becomes a QString, so hasError() would have
    // nothing to report without this variable.
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

// A tag's name in upper case, or empty unless it is printable ASCII
// without spaces inside (field names are letters, digits and "_").
QString upperName(QByteArrayView name)
{
    const QByteArrayView trimmed = name.trimmed();
    for (const char c : trimmed) {
        // A byte of 0x80 or more fails whether char is signed (it is negative) or unsigned (it is
        // above "~").
        if (c <= ' ' || c > '~')
            return {};
    }
    return QString::fromLatin1(trimmed).toUpper();
}

} // namespace

QString AdifRecord::value(QStringView name) const
{
    for (const AdifField &f : fields) {
        if (f.name == name)
            return f.value;
    }
    return {};
}

AdifFile readAdif(QByteArrayView bytes)
{
    AdifFile file;
    // One invalid byte anywhere makes every field Windows-1252, and lengths are then taken as
    // bytes only.
    const bool utf8 = isValidUtf8(bytes);
    const qsizetype size = bytes.size();
    AdifRecord current;
    qsizetype i = 0;
    while (i < size) {
        if (bytes[i] != '<') {
            ++i;
            continue;
        }
        // The name runs to ":" or ">"; a "<" first starts a tag of its own.
        qsizetype j = i + 1;
        while (j < size && bytes[j] != ':' && bytes[j] != '>' && bytes[j] != '<')
            ++j;
        if (j >= size)
            break;
        if (bytes[j] == '<') {
            i = j;
            continue;
        }
        const QString name = upperName(bytes.sliced(i + 1, j - i - 1));
        if (bytes[j] == '>') {
            if (name == QLatin1String("EOR")) {
                // A second <EOR> in a row adds no empty record.
                if (!current.fields.isEmpty())
                    file.records.append(current);
                current = {};
            } else if (name == QLatin1String("EOH") && file.records.isEmpty()) {
                // Once a record is stored, a later <EOH> is passed over and the fields gathered so
                // far stay in the current record.
                file.header = current;
                current = {};
            }
            i = j + 1;
            continue;
        }
        // The length: digits only, held below any size a file can have.
        qsizetype k = j + 1;
        qint64 length = 0;
        qsizetype digits = 0;
        while (k < size && isDigit(bytes[k])) {
            // The last step leaves length below 11 * 2^40, far from overflow; further digits are
            // still passed over so that the tag's end is found.
            if (length < (qint64(1) << 40))
                length = length * 10 + (bytes[k] - '0');
            ++k;
            ++digits;
        }
        if (digits > 0 && k < size && bytes[k] == ':') {
            // A data type: letters up to ">".
            ++k;
            while (k < size && bytes[k] != '>' && bytes[k] != '<' && bytes[k] != ':')
                ++k;
        }
        if (digits == 0 || k >= size || bytes[k] != '>' || name.isEmpty()) {
            // Going on one byte later, not at k, still finds a good tag that begins inside the bad
            // one.
            i += 1;
            continue;
        }
        const qsizetype start = k + 1;
        // The minimum is taken in 64 bits before narrowing, so a length beyond the input ends the
        // field at the last byte.
        const qsizetype byteEnd = start + qsizetype(std::min<qint64>(length, size - start));
        qsizetype end = byteEnd;
        if (utf8 && !endsBeforeTag(bytes, byteEnd)) {
            // With "<NAME:6>Müller<EOR>" six bytes end before the "r", while six characters take
            // seven bytes and end at the tag, so the second reading wins. If neither fits, the
            // byte count stands.
            const qsizetype charEnd = afterCharacters(bytes, start, length);
            if (charEnd != byteEnd && endsBeforeTag(bytes, charEnd))
                end = charEnd;
        }
        qsizetype keep = std::min(end - start, kAdifMaxFieldBytes);
        // A cut keeps whole characters.
        if (utf8 && keep < end - start) {
            // The byte tested is the first one left out; while it continues a character, the cut
            // moves back to where that character starts.
            while (keep > 0 && isContinuation(bytes[start + keep]))
                --keep;
        }
        const QByteArrayView data = bytes.sliced(start, keep);
        current.fields.append({name, utf8 ? QString::fromUtf8(data) : decodeWindows1252(data)});
        // Moves past the whole data even when the value was cut, so the dropped part is not
        // searched for tags.
        i = end;
    }
    if (!current.fields.isEmpty())
        file.records.append(current);
    return file;
}

QByteArray adifField(QStringView name, QStringView value)
{
    const QByteArray data = value.toUtf8();
    return '<' + name.toLatin1() + ':' + QByteArray::number(data.size()) + '>' + data;
}

std::optional<QString> adifLocation(double degrees, bool latitude)
{
    const double limit = latitude ? 90 : 180;
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(degrees >= -limit && degrees <= limit))
        return std::nullopt;
    const char letter = latitude ? (degrees < 0 ? 'S' : 'N') : (degrees < 0 ? 'W' : 'E');
    // Counted in thousandths of a minute, so that rounding carries into the
    // degrees ("N041 60.000" never appears).
    const qint64 thousandths = std::llround(std::fabs(degrees) * 60000);
    // 41.7147 gives 2502882 thousandths: 41 whole degrees and 42882 left, written as "N041
    // 42.882".
    const qint64 whole = thousandths / 60000;
    const qint64 minutes = thousandths % 60000;
    return QString::asprintf("%c%03lld %02lld.%03lld", letter, whole, minutes / 1000,
                             minutes % 1000);
}

std::optional<double> adifLocationDegrees(QStringView text, bool latitude)
{
    const QString t = text.trimmed().toString();
    if (t.isEmpty())
        return std::nullopt;
    const QChar letter = t[0].toUpper();
    double sign = 1;
    if (latitude && (letter == u'N' || letter == u'S'))
        sign = letter == u'S' ? -1 : 1;
    else if (!latitude && (letter == u'E' || letter == u'W'))
        sign = letter == u'W' ? -1 : 1;
    else
        return std::nullopt;
    qsizetype i = 1;
    int whole = 0;
    qsizetype digits = 0;
    // A fourth digit ends the loop and then fails the test for a space.
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9' && digits < 3) {
        whole = whole * 10 + (t[i].unicode() - u'0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i >= t.size() || t[i] != u' ')
        return std::nullopt;
    while (i < t.size() && t[i] == u' ')
        ++i;
    // Minutes: one or two digits, and decimals after a full stop.
    const qsizetype minutesStart = i;
    qsizetype minuteDigits = 0;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
        ++i;
        ++minuteDigits;
    }
    if (minuteDigits == 0 || minuteDigits > 2)
        return std::nullopt;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
            ++i;
    }
    if (i != t.size())
        return std::nullopt;
    bool ok = false;
    const double minutes = QStringView(t).sliced(minutesStart).toDouble(&ok);
    if (!ok || minutes >= 60)
        return std::nullopt;
    const double value = whole + minutes / 60;
    // Tested with the minutes added, so "N090 00.000" is read but "N090 00.001" is not.
    if (value > (latitude ? 90 : 180))
        return std::nullopt;
    return sign * value;
}

} // namespace tarvik
