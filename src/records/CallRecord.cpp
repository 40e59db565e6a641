#include "CallRecord.h"

#include "platform/Numbers.h"

namespace tarvik
{

namespace
{

bool isFieldBreaker(QChar c)
{
    return c == u'*' || c == u'\r' || c == u'\n';
}

} // namespace

CallRecord CallRecord::fromFields(const QStringList &fields)
{
    CallRecord r;
    const int n = std::min<int>(static_cast<int>(fields.size()), kFieldCount);
    for (int i = 0; i < n; ++i)
        r.setField(static_cast<Field>(i), QString(fields[i]));
    return r;
}

void CallRecord::setField(Field f, QStringView text)
{
    setField(f, text.toString());
}

void CallRecord::setField(Field f, QString &&text)
{
    cleanFieldText(text);
    m_fields[static_cast<int>(f)] = std::move(text);
}

QString CallRecord::toLine() const
{
    qsizetype size = kFieldCount - 1;
    for (const QString &f : m_fields)
        size += f.size();
    QString line;
    line.reserve(size);
    for (int i = 0; i < kFieldCount; ++i) {
        if (i > 0)
            line += u'*';
        line += m_fields[i];
    }
    return line;
}

QString CallRecord::cleanFieldText(QStringView text)
{
    QString s = text.toString();
    cleanFieldText(s);
    return s;
}

void CallRecord::cleanFieldText(QString &text)
{
    // Checked first so that clean text (nearly all of it) is never detached.
    if (std::none_of(text.cbegin(), text.cend(), isFieldBreaker))
        return;
    for (QChar &c : text) {
        if (isFieldBreaker(c))
            c = u' ';
    }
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
