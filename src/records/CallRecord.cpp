#include "CallRecord.h"

#include "geo/Coordinates.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace tarvik
{

// A station of a long list costs this much besides its line.
static_assert(sizeof(CallRecord) <= 32);

namespace
{

bool isFieldBreaker(QChar c)
{
    return c == u'*' || c == u'\r' || c == u'\n';
}

bool needsCleaning(QChar c)
{
    return isFieldBreaker(c) || isFieldControl(c.unicode());
}

// A byte that may be a line break or a control (isFieldControlByte): every
// byte below 0x20 (tab too) and 0x7F to 0x9D (the code page's letters in
// that range too). Two comparisons the compiler makes wide, where the exact
// rule is a table it cannot.
constexpr bool mayBreakOrControl(unsigned char b)
{
    return b < 0x20 || static_cast<unsigned char>(b - 0x7F) < 0x1F;
}

constexpr bool breakOrControl(char c)
{
    return c == '\r' || c == '\n' || isFieldControlByte(c);
}

constexpr bool mayIsWiderThanTheRule()
{
    for (int b = 0; b < 256; ++b) {
        if (breakOrControl(static_cast<char>(b)) &&
            !mayBreakOrControl(static_cast<unsigned char>(b)))
            return false;
    }
    return true;
}
static_assert(mayIsWiderThanTheRule());

// True when a byte before end is a line break or a control. Nearly every
// line holds none of the bytes that may be one: a plain reduction without
// an early exit (so the compiler makes it wide) finds that at about the
// speed of a search for the line breaks alone; only a line that holds one
// is gone through byte by byte.
bool holdsBreakOrControl(const char *d, qsizetype end)
{
    unsigned char may = 0;
    for (qsizetype i = 0; i < end; ++i)
        may |= static_cast<unsigned char>(mayBreakOrControl(static_cast<unsigned char>(d[i])));
    return may != 0 && std::any_of(d, d + end, breakOrControl);
}

// The line of a record with every field empty: shared by every such record,
// never freed.
constexpr char kEmptyLine[] = "**********";

} // namespace

CallRecord::TextBlock *CallRecord::TextBlock::allocate(qsizetype size)
{
    void *p = std::malloc(sizeof(TextBlock) + static_cast<size_t>(std::max<qsizetype>(size, 1)));
    if (!p)
        throw std::bad_alloc();
    auto *block = static_cast<TextBlock *>(p);
    new (&block->refs) std::atomic<qint64>(1);
    return block;
}

void CallRecord::TextBlock::retain(TextBlock *block, qint64 count)
{
    if (block)
        block->refs.fetch_add(count, std::memory_order_relaxed);
}

void CallRecord::TextBlock::release(TextBlock *block, qint64 count)
{
    if (block && block->refs.fetch_sub(count, std::memory_order_acq_rel) == count)
        std::free(block);
}

CallRecord::CallRecord() : m_bytes(kEmptyLine)
{
    clear();
}

void CallRecord::clear()
{
    TextBlock::release(m_block);
    m_block = nullptr;
    m_bytes = kEmptyLine;
    m_lengths.fill(0);
}

CallRecord::CallRecord(const CallRecord &other)
    : m_bytes(other.m_bytes), m_block(other.m_block), m_lengths(other.m_lengths)
{
    TextBlock::retain(m_block);
}

CallRecord &CallRecord::operator=(const CallRecord &other)
{
    if (this != &other)
        *this = CallRecord(other);
    return *this;
}

CallRecord::CallRecord(CallRecord &&other) noexcept
    : m_bytes(other.m_bytes), m_block(other.m_block), m_lengths(other.m_lengths)
{
    other.m_block = nullptr;
    other.clear();
}

CallRecord &CallRecord::operator=(CallRecord &&other) noexcept
{
    if (this != &other) {
        TextBlock::release(m_block);
        m_bytes = other.m_bytes;
        m_block = other.m_block;
        m_lengths = other.m_lengths;
        other.m_block = nullptr;
        other.clear();
    }
    return *this;
}

CallRecord::~CallRecord()
{
    TextBlock::release(m_block);
}

void CallRecord::adopt(QByteArrayView line, const Lengths &lengths)
{
    TextBlock *block = TextBlock::allocate(line.size());
    std::memcpy(block->bytes(), line.data(), static_cast<size_t>(line.size()));
    TextBlock::release(m_block);
    m_block = block;
    m_bytes = block->bytes();
    m_lengths = lengths;
}

CallRecord::TextBlock *CallRecord::forgetBlock()
{
    TextBlock *block = m_block;
    m_block = nullptr;
    clear();
    return block;
}

bool CallRecord::attach(TextBlock *block, const char *begin, const char *end)
{
    if (m_block || m_bytes < begin || m_bytes >= end)
        return false;
    m_block = block;
    return true;
}

int CallRecord::maxLength(Field f)
{
    switch (f) {
    case Field::Callsign:
    case Field::Nickname:
    case Field::FullName:
    case Field::Address:
    case Field::City:
    case Field::Country:
        return kTextFieldLength;
    default:
        return kShortFieldLength;
    }
}

CallRecord CallRecord::fromFields(const QStringList &fields)
{
    CallRecord r;
    const int n = std::min<int>(static_cast<int>(fields.size()), kFieldCount);
    for (int i = 0; i < n; ++i)
        r.setField(static_cast<Field>(i), fields[i]);
    return r;
}

CallRecord CallRecord::fromLine(QStringView line)
{
    QByteArray bytes;
    bytes.reserve(std::min<qsizetype>(line.size(), 2 * kTextFieldLength) + kSeparatorCount);
    Lengths lengths{};
    qsizetype from = 0;
    for (int f = 0; f < kFieldCount; ++f) {
        // Past the eleventh field nothing counts; missing fields are empty.
        const qsizetype star = from < line.size() ? line.indexOf(u'*', from) : -1;
        const qsizetype to = star < 0 ? line.size() : star;
        const QStringView text = from < to ? line.sliced(from, to - from) : QStringView();
        const QByteArray field = encodeWindows1252(cleanFieldText(static_cast<Field>(f), text));
        lengths[f] = static_cast<quint8>(field.size());
        bytes += field;
        if (f < kSeparatorCount)
            bytes += '*';
        from = star < 0 ? line.size() : star + 1;
    }
    CallRecord r;
    r.adopt(bytes, lengths);
    return r;
}

CallRecord CallRecord::fromLineBytes(QByteArrayView line)
{
    CallRecord r = sharingLine(line);
    if (!r.m_block)
        r.adopt(r.lineBytes(), r.m_lengths); // its own bytes, not the caller's
    return r;
}

CallRecord CallRecord::sharingLine(QByteArrayView line)
{
    // The separators and the end of the eleventh field, each found by a
    // search of the bytes; then whether a line break lies before that end.
    std::array<qsizetype, kSeparatorCount> stars{};
    int k = 0;
    qsizetype end = line.size();
    const char *d = line.data();
    for (qsizetype from = 0; from < line.size();) {
        const void *hit = std::memchr(d + from, '*', static_cast<size_t>(line.size() - from));
        if (!hit)
            break;
        const qsizetype i = static_cast<const char *>(hit) - d;
        if (k == kSeparatorCount) {
            end = i;
            break;
        }
        stars[k++] = i;
        from = i + 1;
    }
    const bool mends = holdsBreakOrControl(d, end);
    auto fieldOf = [&](int f) {
        if (f > k)
            return QByteArrayView();
        const qsizetype begin = f == 0 ? 0 : stars[f - 1] + 1;
        return QByteArrayView(d + begin, (f == k ? end : stars[f]) - begin);
    };
    // Nearly every line read holds eleven fields within their bounds: the
    // record then refers to the line as it is.
    bool asRead = k == kSeparatorCount && !mends;
    for (int f = 0; asRead && f < kFieldCount; ++f)
        asRead = fieldOf(f).size() <= maxLength(static_cast<Field>(f));
    CallRecord r;
    if (asRead) {
        r.m_bytes = d;
        for (int f = 0; f < kFieldCount; ++f)
            r.m_lengths[f] = static_cast<quint8>(fieldOf(f).size());
        return r;
    }
    // Any other is cut and mended field by field. Every byte is a character
    // of the code page, so only the bounds, the line breaks and the controls
    // need care.
    QByteArray bytes;
    Lengths lengths{};
    for (int f = 0; f < kFieldCount; ++f) {
        const QByteArrayView field = fieldOf(f);
        QByteArray text =
            field.first(std::min<qsizetype>(field.size(), maxLength(static_cast<Field>(f))))
                .toByteArray();
        for (char &b : text) {
            if (b == '\r' || b == '\n')
                b = ' ';
            else if (isFieldControlByte(b))
                b = static_cast<char>(kControlStandIn);
        }
        lengths[f] = static_cast<quint8>(text.size());
        bytes += text;
        if (f < kSeparatorCount)
            bytes += '*';
    }
    r.adopt(bytes, lengths);
    return r;
}

QByteArrayView CallRecord::lineBytes() const
{
    qsizetype size = kSeparatorCount;
    for (const quint8 length : m_lengths)
        size += length;
    return QByteArrayView(m_bytes, size);
}

FieldText CallRecord::fieldView(int column) const
{
    Q_ASSERT(column >= 0 && column < kFieldCount);
    qsizetype begin = column;
    for (int f = 0; f < column; ++f)
        begin += m_lengths[f];
    return FieldText(QByteArrayView(m_bytes + begin, m_lengths[column]));
}

void CallRecord::setField(Field f, QStringView text)
{
    const int column = static_cast<int>(f);
    const FieldText old = fieldView(column);
    if (old == text)
        return;
    const QByteArray cleaned = encodeWindows1252(cleanFieldText(f, text));
    if (cleaned == old.bytes())
        return;
    const QByteArrayView line = lineBytes();
    const qsizetype begin = old.bytes().data() - m_bytes;
    const qsizetype after = begin + old.size();
    QByteArray changed;
    changed.reserve(line.size() - old.size() + cleaned.size());
    changed.append(line.first(begin));
    changed.append(cleaned);
    changed.append(line.sliced(after));
    Lengths lengths = m_lengths;
    lengths[column] = static_cast<quint8>(cleaned.size());
    adopt(changed, lengths);
}

QString CallRecord::cleanFieldText(Field f, QStringView text)
{
    // Cut before the spelling is made, so megabytes of text cost no more
    // than a few times the bound, and again after it: a spelling may be
    // longer than the text it spells.
    const qsizetype bound = maxLength(f);
    QString s = nearestWindows1252(text.left(4 * bound));
    if (s.size() > bound)
        s.truncate(bound);
    // Checked first so that clean text (nearly all of it) is never detached.
    if (std::none_of(s.cbegin(), s.cend(), needsCleaning))
        return s;
    for (QChar &c : s) {
        if (isFieldBreaker(c))
            c = u' ';
        else if (isFieldControl(c.unicode()))
            c = kControlStandIn;
    }
    return s;
}

QString azimuthText(QStringView latitude, QStringView longitude, const OwnPosition &own)
{
    const auto [lat, lon] = coordinatesOf(latitude, longitude);
    if (lat == 0 || lon == 0)
        return {};
    double distance = 0;
    double azimuth = 0;
    distanceAndAzimuthIfOwnSet(own, lat, lon, distance, azimuth);
    if (distance == 0)
        azimuth = 0;
    return numberText(azimuth) + u'°';
}

bool hasNicknameHighlight(QStringView fullName, QStringView nickname)
{
    const qsizetype space = fullName.indexOf(u' ');
    const QStringView first = space < 0 ? fullName : fullName.left(space);
    return !first.isEmpty() && first.compare(nickname, Qt::CaseInsensitive) != 0;
}

QString stampText(const QDateTime &localTime)
{
    return localTime.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString stampNow()
{
    return stampText(QDateTime::currentDateTime());
}

} // namespace tarvik
