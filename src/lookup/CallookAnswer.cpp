#include "CallookAnswer.h"

#include "platform/Numbers.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tarvik
{

namespace
{

// Callook gives its numbers as texts; a number is taken as it stands.
QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().trimmed();
    if (value.isDouble())
        return numberText(value.toDouble());
    return {};
}

} // namespace

ServiceAnswer readCallookAnswer(const QByteArray &json)
{
    ServiceAnswer answer;
    if (json.size() > kMaxServiceAnswerBytes)
        return answer;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return answer;
    const QJsonObject o = document.object();
    const QString status = o.value(QLatin1String("status")).toString();
    if (status.compare(QLatin1String("INVALID"), Qt::CaseInsensitive) == 0) {
        answer.outcome = ServiceOutcome::NotFound;
        return answer;
    }
    if (status.compare(QLatin1String("UPDATING"), Qt::CaseInsensitive) == 0) {
        answer.outcome = ServiceOutcome::Unavailable;
        return answer;
    }
    if (status.compare(QLatin1String("VALID"), Qt::CaseInsensitive) != 0)
        return answer;
    const QJsonObject address = o.value(QLatin1String("address")).toObject();
    const QJsonObject location = o.value(QLatin1String("location")).toObject();
    LookedUpStation &s = answer.station;
    s.fullName = textOf(o.value(QLatin1String("name")));
    s.address = textOf(address.value(QLatin1String("line1")));
    s.city = textOf(address.value(QLatin1String("line2")));
    // Callook holds United States licences only, and its page reads say so
    // in these words.
    s.country = QStringLiteral("U.S.A.");
    s.latitude = leadingNumber(textOf(location.value(QLatin1String("latitude"))));
    s.longitude = leadingNumber(textOf(location.value(QLatin1String("longitude"))));
    s.gridSquare = textOf(location.value(QLatin1String("gridsquare")));
    finishServiceStation(s);
    answer.outcome = ServiceOutcome::Found;
    return answer;
}

} // namespace tarvik
