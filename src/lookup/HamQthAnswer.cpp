/*
 * Turns one XML reply into a ServiceAnswer. The fields are looked up by their path in the
 * document, the session id is copied out first, and then one outcome is chosen: an error text
 * outranks a record, and a record outranks a bare session id. Only a record is turned into a
 * station. XML that can't be read gives back the answer as it was constructed.
 */
#include "HamQthAnswer.h"

#include "ServiceXml.h"
#include "platform/Numbers.h"

namespace tarvik
{

namespace
{

ServiceOutcome errorOutcome(const QString &error)
{
    const auto says = [&error](const char *words) {
        return error.contains(QLatin1String(words), Qt::CaseInsensitive);
    };
    // "Session does not exist or expired" before "Callsign not found".
    if (says("session"))
        return ServiceOutcome::SessionExpired;
    // A text such as "Session not found" has already matched above, so it ends as SessionExpired
    // and not as NotFound.
    if (says("not found"))
        return ServiceOutcome::NotFound;
    if (says("wrong user name or password") || says("password"))
        return ServiceOutcome::WrongLogin;
    return ServiceOutcome::Unavailable;
}

LookedUpStation stationOf(const ServiceXmlFields &f)
{
    const auto field = [&f](const char *name) {
        return f.value(QStringLiteral("search/") + QLatin1String(name)).trimmed();
    };
    // field() trims, so a first element holding nothing but white space gives way to the second
    // just as a missing one does.
    const auto either = [&field](const char *first, const char *second) {
        const QString a = field(first);
        return a.isEmpty() ? field(second) : a;
    };
    LookedUpStation s;
    // The postal name, or what the operator calls himself when he gives no
    // postal name.
    s.fullName = either("adr_name", "nick");
    s.firstName = field("nick");
    s.address = field("adr_street1");
    s.city = either("adr_city", "qth");
    s.country = either("adr_country", "country");
    s.latitude = leadingNumber(field("latitude"));
    s.longitude = leadingNumber(field("longitude"));
    s.gridSquare = field("grid");
    s.pictureAddress = field("picture");
    finishServiceStation(s);
    return s;
}

} // namespace

ServiceAnswer readHamQthAnswer(const QByteArray &xml)
{
    ServiceAnswer answer;
    const std::optional<ServiceXmlFields> fields = readServiceXml(xml, u"HamQTH");
    if (!fields)
        return answer;
    const ServiceXmlFields &f = *fields;
    answer.sessionKey = f.value(QStringLiteral("session/session_id")).trimmed();
    // Trimmed, so a blank error element counts as no error and doesn't hide a record.
    const QString error = f.value(QStringLiteral("session/error")).trimmed();
    if (!error.isEmpty()) {
        answer.outcome = errorOutcome(error);
    } else if (f.contains(QStringLiteral("search"))) {
        answer.outcome = ServiceOutcome::Found;
        answer.station = stationOf(f);
    } else if (!answer.sessionKey.isEmpty()) {
        answer.outcome = ServiceOutcome::LoggedIn;
    } else {
        answer.outcome = ServiceOutcome::Unavailable;
    }
    return answer;
}

} // namespace tarvik
