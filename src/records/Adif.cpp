#include "Adif.h"

#include "platform/BoundedFile.h"
#include "platform/TextCodec.h"

#include <QStringDecoder>

#include <cmath>
#include <utility>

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

namespace
{

// The bytes of an ADIF file held whole.
class HeldBytes
{
public:
    explicit HeldBytes(QByteArrayView bytes) : m_bytes(bytes) {}
    qint64 size() const { return m_bytes.size(); }
    char at(qint64 i) { return m_bytes[i]; }
    QByteArrayView slice(qint64 from, qint64 count) { return m_bytes.sliced(from, count); }

private:
    QByteArrayView m_bytes;
};

// The bytes of an ADIF file read from the file as they are needed, a page
// at a time, so a file of any length costs a page of memory. A read error,
// or a file cut while it is read, ends the bytes there.
class FileBytes
{
public:
    explicit FileBytes(BoundedFile &file) : m_file(file), m_size(file.size()) {}
    // Past a read that came short nothing more is read: the bytes end there,
    // where each byte asked for would otherwise be read again, one at a time.
    qint64 size() const { return m_size; }
    char at(qint64 i)
    {
        if (!m_failed && (i < m_pageStart || i >= m_pageStart + m_page.size()))
            load(i);
        const qint64 k = i - m_pageStart;
        return k >= 0 && k < m_page.size() ? m_page[k] : ' ';
    }
    // The bytes from from on, in the page when they lie in it (nearly
    // always), otherwise copied; valid until the next call.
    QByteArrayView slice(qint64 from, qint64 count)
    {
        if (from >= m_pageStart && from + count <= m_pageStart + m_page.size())
            return QByteArrayView(m_page).sliced(from - m_pageStart, count);
        m_slice.resize(count);
        for (qint64 k = 0; k < count; ++k)
            m_slice[k] = at(from + k);
        return m_slice;
    }
    bool failed() const { return m_failed; }

private:
    static constexpr qint64 kPageBytes = 1 << 20;
    // A little before i too: the reader looks back a few bytes at times.
    void load(qint64 i)
    {
        m_pageStart = std::max<qint64>(0, i - 4096);
        const qint64 want = std::min(kPageBytes, m_size - m_pageStart);
        m_page.resize(want);
        const qint64 got = m_file.readAt(m_page.data(), want, m_pageStart);
        if (got < want) {
            m_failed = true;
            m_page.resize(std::max<qint64>(got, 0));
            m_size = m_pageStart + m_page.size();
        }
    }

    BoundedFile &m_file;
    qint64 m_size;
    qint64 m_pageStart = 0;
    QByteArray m_page;
    QByteArray m_slice;
    bool m_failed = false;
};

// A tag name longer than this is no field's: the tag is skipped as one that
// cannot be read (and its name is never copied).
constexpr qint64 kLongestTagName = 256;

// True when only white space stands between at and the next tag (or the
// end): where a field's data should end.
template <typename Bytes> bool endsBeforeTag(Bytes &b, qint64 at)
{
    while (at < b.size() && isSpace(b.at(at)))
        ++at;
    return at >= b.size() || b.at(at) == '<';
}

// The byte position after count UTF-8 characters from from.
template <typename Bytes> qint64 afterCharacters(Bytes &b, qint64 from, qint64 count)
{
    qint64 at = from;
    while (count > 0 && at < b.size()) {
        ++at;
        while (at < b.size() && isContinuation(b.at(at)))
            ++at;
        --count;
    }
    return at;
}

// The one reading of ADIF's tags, over bytes held or read from a file: the
// header's fields go to header, each record to onRecord as soon as its
// <EOR> (or the end) is read; onRecord returns false to stop the reading.
template <typename Bytes, typename OnRecord>
void readRecords(Bytes &bytes, bool utf8, AdifRecord &header, OnRecord onRecord)
{
    AdifRecord current;
    bool anyRecord = false;
    const auto endRecord = [&] {
        if (current.fields.isEmpty())
            return true;
        anyRecord = true;
        return onRecord(std::exchange(current, AdifRecord{}));
    };
    qint64 i = 0;
    while (i < bytes.size()) {
        if (bytes.at(i) != '<') {
            ++i;
            continue;
        }
        // The name runs to ":" or ">"; a "<" first starts a tag of its own.
        qint64 j = i + 1;
        while (j < bytes.size() && bytes.at(j) != ':' && bytes.at(j) != '>' && bytes.at(j) != '<')
            ++j;
        if (j >= bytes.size())
            break;
        if (bytes.at(j) == '<') {
            i = j;
            continue;
        }
        const QString name =
            j - i - 1 > kLongestTagName ? QString() : upperName(bytes.slice(i + 1, j - i - 1));
        if (bytes.at(j) == '>') {
            if (name == QLatin1String("EOR")) {
                if (!endRecord())
                    return;
            } else if (name == QLatin1String("EOH") && !anyRecord) {
                header = std::exchange(current, AdifRecord{});
            }
            i = j + 1;
            continue;
        }
        // The length: digits only, held below any size a file can have.
        qint64 k = j + 1;
        qint64 length = 0;
        qint64 digits = 0;
        while (k < bytes.size() && isDigit(bytes.at(k))) {
            if (length < (qint64(1) << 40))
                length = length * 10 + (bytes.at(k) - '0');
            ++k;
            ++digits;
        }
        if (digits > 0 && k < bytes.size() && bytes.at(k) == ':') {
            // A data type: letters up to ">".
            ++k;
            while (k < bytes.size() && bytes.at(k) != '>' && bytes.at(k) != '<' &&
                   bytes.at(k) != ':')
                ++k;
        }
        if (digits == 0 || k >= bytes.size() || bytes.at(k) != '>' || name.isEmpty()) {
            i += 1;
            continue;
        }
        const qint64 start = k + 1;
        const qint64 byteEnd = start + std::min<qint64>(length, bytes.size() - start);
        qint64 end = byteEnd;
        if (utf8 && !endsBeforeTag(bytes, byteEnd)) {
            const qint64 charEnd = afterCharacters(bytes, start, length);
            if (charEnd != byteEnd && endsBeforeTag(bytes, charEnd))
                end = charEnd;
        }
        qint64 keep = std::min<qint64>(end - start, kAdifMaxFieldBytes);
        // A cut keeps whole characters.
        if (utf8 && keep < end - start) {
            while (keep > 0 && isContinuation(bytes.at(start + keep)))
                --keep;
        }
        const QByteArrayView data = bytes.slice(start, keep);
        current.fields.append({name, utf8 ? QString::fromUtf8(data) : decodeWindows1252(data)});
        i = end;
    }
    endRecord();
}

// Whether the file's bytes are UTF-8 throughout, read a stretch at a time;
// each stretch ends before a byte that starts a character, so none is cut.
bool isUtf8File(BoundedFile &file, bool *readFailed)
{
    constexpr qint64 kStretch = 1 << 20;
    QByteArray bytes;
    qint64 offset = 0;
    qint64 carried = 0;
    while (offset < file.size() || carried > 0) {
        const qint64 want = std::min(kStretch, file.size() - offset);
        bytes.resize(carried + want);
        const qint64 got = file.readAt(bytes.data() + carried, want, offset);
        if (got < want) {
            *readFailed = true;
            return false;
        }
        offset += got;
        qint64 cut = bytes.size();
        if (offset < file.size()) {
            // Back over at most the three continuation bytes of a character.
            for (qint64 back = 1; back <= 4 && back <= bytes.size(); ++back) {
                if (!isContinuation(bytes[bytes.size() - back])) {
                    cut = bytes.size() - back;
                    break;
                }
            }
        }
        if (!isValidUtf8(QByteArrayView(bytes).first(cut)))
            return false;
        carried = bytes.size() - cut;
        bytes.remove(0, cut);
        if (offset >= file.size() && carried > 0) {
            if (!isValidUtf8(bytes))
                return false;
            break;
        }
    }
    return true;
}

} // namespace

AdifFile readAdif(QByteArrayView bytes)
{
    AdifFile file;
    HeldBytes held(bytes);
    readRecords(held, isValidUtf8(bytes), file.header, [&](AdifRecord &&record) {
        file.records.append(std::move(record));
        return true;
    });
    return file;
}

AdifFileRead readAdifFile(const QString &path, qint64 maxBytes,
                          const std::function<bool(AdifRecord &&)> &onRecord)
{
    AdifFileRead result;
    BoundedFile file(path, maxBytes);
    if (!file.isOpen()) {
        result.refusal = file.isMissing() ? QStringLiteral("no such file") : file.refusal();
        return result;
    }
    bool readFailed = false;
    const bool utf8 = isUtf8File(file, &readFailed);
    FileBytes bytes(file);
    if (!readFailed)
        readRecords(bytes, utf8, result.header, onRecord);
    if (readFailed || bytes.failed()) {
        result.refusal = file.refusal().isEmpty() ? QStringLiteral("it changed while it was read")
                                                  : file.refusal();
        return result;
    }
    result.ok = true;
    return result;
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
