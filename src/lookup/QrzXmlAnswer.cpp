/*
 * Turns one XML answer of QRZ's service into a ServiceAnswer. readServiceXml flattens the XML into
 * "parent/child" keys, and readQrzXmlAnswer picks the outcome from the session's error and message
 * before it looks for a record. stationOf fills the station only when the outcome is Found. The
 * helpers share no state: the flat fields are handed down by reference.
 */
#include "QrzXmlAnswer.h"

#include "ServiceXml.h"
#include "platform/Numbers.h"

namespace tarvik
{

namespace
{

bool says(const QString &text, QLatin1String words)
{
    return text.contains(words, Qt::CaseInsensitive);
}

// The tests run from top to bottom and the first match wins: a text with both "not found" and
// "subscription" gives NotFound. A text that matches none gives Unavailable.
ServiceOutcome errorOutcome(const QString &error)
{
    if (says(error, QLatin1String("not found")))
        return ServiceOutcome::NotFound;
    if (says(error, QLatin1String("session timeout")) ||
        says(error, QLatin1String("invalid session key")))
        return ServiceOutcome::SessionExpired;
    if (says(error, QLatin1String("password incorrect")) ||
        says(error, QLatin1String("username/password")) ||
        says(error, QLatin1String("username incorrect")))
        return ServiceOutcome::WrongLogin;
    if (says(error, QLatin1String("subscription")))
        return ServiceOutcome::NoSubscription;
    return ServiceOutcome::Unavailable;
}

// The town's line as QRZ prints it on its page: "Phoenix, AZ 85013".
QString cityLine(const ServiceXmlFields &f)
{
    QString line = f.value(QStringLiteral("Callsign/addr2")).trimmed();
    const QString state = f.value(QStringLiteral("Callsign/state")).trimmed();
    const QString zip = f.value(QStringLiteral("Callsign/zip")).trimmed();
    // A separator goes in only after something already on the line: without a town the result is
    // "AZ 85013", with a zip alone just "85013".
    if (!state.isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral(", ")) + state;
    if (!zip.isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + zip;
    return line;
}

LookedUpStation stationOf(const ServiceXmlFields &f)
{
    const auto field = [&f](const char *name) {
        // A missing element and an empty one look the same here, since the hash gives an empty
        // string for an unknown key.
        return f.value(QStringLiteral("Callsign/") + QLatin1String(name)).trimmed();
    };
    LookedUpStation s;
    // The outer trim drops the joining space when either half is missing.
    s.fullName = (field("fname") + u' ' + field("name")).trimmed();
    s.firstName = field("nickname");
    s.address = field("addr1");
    s.city = cityLine(f);
    s.country = field("country");
    s.latitude = leadingNumber(field("lat"));
    s.longitude = leadingNumber(field("lon"));
    s.gridSquare = field("grid");
    s.pictureAddress = field("image");
    // Must come after the assignments above: it takes a missing first name from fullName and a
    // missing position from gridSquare.
    finishServiceStation(s);
    return s;
}

} // namespace

ServiceAnswer readQrzXmlAnswer(const QByteArray &xml)
{
    ServiceAnswer answer;
    const std::optional<ServiceXmlFields> fields = readServiceXml(xml, u"QRZDatabase");
    // The outcome is still Unreadable here, the default of ServiceAnswer.
    if (!fields)
        return answer;
    const ServiceXmlFields &f = *fields;
    // Taken before the outcome is known, so a key is passed on with a record or an error too.
    answer.sessionKey = f.value(QStringLiteral("Session/Key")).trimmed();
    const QString error = f.value(QStringLiteral("Session/Error")).trimmed();
    // A subscriber's record comes whole; anyone else's lookup gives a few
    // fields and this message, which must not pass for a station.
    const QString message = f.value(QStringLiteral("Session/Message"));
    if (!error.isEmpty()) {
        answer.outcome = errorOutcome(error);
    } else if (says(message, QLatin1String("subscription is required"))) {
        answer.outcome = ServiceOutcome::NoSubscription;
    } else if (f.contains(QStringLiteral("Callsign"))) {
        // The bare name is in the hash even for a record without children. This test stands before
        // the key's, so an answer with both a record and a key is Found, not LoggedIn.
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
