#include "CallRecord.h"

#include "platform/Numbers.h"
#include "platform/TextCodec.h"

namespace tarvik
{

namespace
{

bool isFieldBreaker(QChar c)
{
    return c == u'*' || c == u'\r' || c == u'\n';
}

} // namespace

namespace
{

constexpr int kSeparatorCount = CallRecord::kFieldCount - 1;

} // namespace

CallRecord::CallRecord() : m_text(QStringLiteral("**********"))
{
    for (int i = 0; i < kSeparatorCount; ++i)
        m_separators[i] = static_cast<quint32>(i);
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

CallRecord CallRecord::fromLine(QString line)
{
    // One pass: the separators, the end of the eleventh field, line breaks.
    CallRecord r;
    int k = 0;
    bool breaks = false;
    bool ascii = true;
    const QChar *d = line.constData();
    const qsizetype size = line.size();
    qsizetype i = 0;
    for (; i < size; ++i) {
        const char16_t c = d[i].unicode();
        ascii = ascii && c < 0x80;
        if (c == u'*') {
            if (k == kSeparatorCount)
                break;
            r.m_separators[k++] = static_cast<quint32>(i);
        } else if (c == u'\r' || c == u'\n') {
            breaks = true;
        }
    }
    // Past the eleventh field nothing counts; missing fields are empty.
    if (i < size)
        line.truncate(i);
    while (k < kSeparatorCount) {
        r.m_separators[k++] = static_cast<quint32>(line.size());
        line.append(u'*');
    }
    if (breaks) {
        for (QChar &c : line) {
            if (c == u'\r' || c == u'\n')
                c = u' ';
        }
    }
    r.m_text = std::move(line);
    // Nearly every line read holds short fields in the code page: those are
    // kept as read, in one piece; any other is stored field by field.
    bool clean = ascii || fitsWindows1252(r.m_text);
    for (int f = 0; clean && f < kFieldCount; ++f)
        clean = r.fieldView(f).size() <= maxLength(static_cast<Field>(f));
    if (clean)
        return r;
    CallRecord cleaned;
    for (int f = 0; f < kFieldCount; ++f)
        cleaned.setField(static_cast<Field>(f), r.fieldView(f));
    return cleaned;
}

QStringView CallRecord::fieldView(int column) const
{
    Q_ASSERT(column >= 0 && column < kFieldCount);
    const qsizetype begin = column == 0 ? 0 : m_separators[column - 1] + 1;
    const qsizetype end = column == kSeparatorCount ? m_text.size() : m_separators[column];
    return QStringView(m_text).sliced(begin, end - begin);
}

void CallRecord::setField(Field f, QStringView text)
{
    const int column = static_cast<int>(f);
    const QStringView old = fieldView(column);
    const qsizetype begin = old.data() - m_text.constData();
    const qsizetype oldSize = old.size();
    if (text == old)
        return;
    const QString cleaned = cleanFieldText(f, text);
    if (cleaned == old)
        return;
    m_text.replace(begin, oldSize, cleaned);
    const qsizetype delta = cleaned.size() - oldSize;
    for (int k = column; k < kSeparatorCount; ++k)
        m_separators[k] = static_cast<quint32>(m_separators[k] + delta);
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
    if (std::none_of(s.cbegin(), s.cend(), isFieldBreaker))
        return s;
    for (QChar &c : s) {
        if (isFieldBreaker(c))
            c = u' ';
    }
    return s;
}

QString azimuthText(QStringView latitude, QStringView longitude, const OwnPosition &own)
{
    const double lat = leadingNumber(latitude);
    const double lon = leadingNumber(longitude);
    if (lat == 0 || lon == 0)
        return {};
    double distance = 0;
    double azimuth = 0;
    DistanceAndAzimuth(own, lat, lon, distance, azimuth);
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
