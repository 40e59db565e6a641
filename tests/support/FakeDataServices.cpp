/*
 * Builds the replies of three callsign lookup services in memory: two session-based XML services
 * and one JSON service without login. A request enters through answer(), which checks the path,
 * parses the query and passes it to the builder for that kind; an empty optional means the path
 * belongs to none of that service's. The XML builders need a login first: it puts a key into the
 * per-service session table, and later lookups must present that key. Accounts, records, keys and
 * counters are kept separately per kind, so a login at one service opens nothing at another.
 */
#include "FakeDataServices.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace tarvik::test
{

using Kind = FakeDataServices::Kind;

namespace
{

// HTML escaping replaces <, >, & and the double quote, which is enough for text between tags; an
// apostrophe passes unchanged. The bytes are UTF-8, as the QRZ reply declares and as XML assumes
// for the HamQTH reply, which declares no encoding.
QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Splits at the first "=" of a part, so a value may itself contain "=". Values are percent-decoded
// but names are not, and a "+" stays a plus sign. When a name occurs twice the later value wins.
QHash<QString, QString> queryOf(const QByteArray &query)
{
    QHash<QString, QString> fields;
    // One separator is chosen for the whole query: a single ";" anywhere makes "&" an ordinary
    // character. "s=K;callsign=W1PRT" and "s=K&callsign=W1PRT" both give two fields.
    for (const QByteArray &part : query.split(query.contains(';') ? ';' : '&')) {
        const qsizetype eq = part.indexOf('=');
        // Drops parts without "=" and parts with an empty name. An empty query splits into one
        // empty part, which also ends here, so the result is an empty hash.
        if (eq <= 0)
            continue;
        fields.insert(QString::fromUtf8(part.left(eq)),
                      QUrl::fromPercentEncoding(part.mid(eq + 1)));
    }
    return fields;
}

// Writes the fields in record order, an empty value still producing its element. Field names go
// out unescaped, so they must be valid XML element names.
QByteArray elements(const FakeDataServices::Record &record, const QString &picturesHost)
{
    QByteArray xml;
    for (const auto &[name, text] : record) {
        QString value = text;
        // The host is filled in per answer rather than when the record is added, so records can be
        // loaded before the picture host's address is known. Replacing before escaping means the
        // host text is escaped too.
        value.replace(QStringLiteral("{QRZFiles}"), picturesHost);
        xml += "<" + name + ">" + escaped(value) + "</" + name + ">\n";
    }
    return xml;
}

} // namespace

// The user name is stored as given, so logins match it case-sensitively. Adding the same user
// again replaces the account, and keys already issued to that user follow the new subscription
// state.
void FakeDataServices::addAccount(Kind kind, const QString &user, const Account &account)
{
    m_services[static_cast<int>(kind)].accounts.insert(user, account);
}

// Keys are upper-cased here and again at lookup, which makes callsigns case-insensitive; both
// sides must keep doing so. A second record for a callsign replaces the first whole, without
// merging fields.
void FakeDataServices::addRecord(Kind kind, const QString &callsign, const Record &record)
{
    m_services[static_cast<int>(kind)].records.insert(callsign.toUpper(), record);
}

void FakeDataServices::clear()
{
    for (ServiceData &s : m_services)
        s = ServiceData{};
    m_callookUpdating = false;
}

// Only the two counters go back to zero; accounts, records, sessions and the last password stay,
// so a test can log in first and then count just the lookups that follow.
void FakeDataServices::resetCounts()
{
    for (ServiceData &s : m_services) {
        s.logins = 0;
        s.lookups = 0;
    }
}

// Keys are moved rather than deleted so that qrz() can answer "Session Timeout" for them instead
// of "Invalid session key". Accounts are untouched, so a new login gets a working key.
void FakeDataServices::expireSessions(Kind kind)
{
    ServiceData &s = m_services[static_cast<int>(kind)];
    for (auto it = s.keys.cbegin(); it != s.keys.cend(); ++it)
        s.expiredKeys.insert(it.key(), it.value());
    s.keys.clear();
}

// The standard accounts and records. The stations are the ones the page
// fixtures show where the same callsign is on a page (DL1TVK on QRZ, K1TVK
// on eHam, N1TVK and KB1GRD on Callook), so a service's record and a page's
// read can be compared field by field.
//   QRZ XML   k1own / qrz-secret (subscribed), k1lapsed / lapsed-secret (not)
//             DL1TVK whole, W1PRT a partial record (no address, no position)
//   HamQTH    k1own / hamqth-secret
//             OK2TVK whole, K1TVK whole, OK9PRT partial (nick and locator only)
//   Callook   N1TVK whole, KB1GRD locator only, N9ZZZ and anything else INVALID
void FakeDataServices::loadStandard()
{
    // Starting from empty also discards sessions, counters and whatever a test added, so calling
    // this again restores the same accounts and records. Additions of a test's own belong after
    // this call.
    clear();
    addAccount(Kind::QrzXml, QStringLiteral("k1own"), {QStringLiteral("qrz-secret"), true});
    addAccount(Kind::QrzXml, QStringLiteral("k1lapsed"), {QStringLiteral("lapsed-secret"), false});
    addAccount(Kind::HamQth, QStringLiteral("k1own"), {QStringLiteral("hamqth-secret"), true});
    addRecord(Kind::QrzXml, QStringLiteral("DL1TVK"),
              {{"call", QStringLiteral("DL1TVK")},
               {"dxcc", QStringLiteral("230")},
               {"fname", QStringLiteral("Jürgen")},
               {"name", QStringLiteral("Hartmann")},
               {"addr1", QStringLiteral("Hauptstraße 12")},
               {"addr2", QStringLiteral("München")},
               {"zip", QStringLiteral("80331")},
               {"country", QStringLiteral("Germany")},
               {"lat", QStringLiteral("48.137154")},
               {"lon", QStringLiteral("11.576124")},
               {"grid", QStringLiteral("JN58td")},
               {"land", QStringLiteral("Germany")},
               {"image", QStringLiteral("{QRZFiles}/k/dl1tvk/dl1tvk.jpg")},
               {"geoloc", QStringLiteral("user")}});
    addRecord(Kind::QrzXml, QStringLiteral("W1PRT"),
              {{"call", QStringLiteral("W1PRT")},
               {"fname", QStringLiteral("Alice")},
               {"name", QStringLiteral("Partridge")},
               {"country", QStringLiteral("United States")}});
    // The stored callsign text is lower case and is sent back that way, while the lookup key is
    // the upper-case OK2TVK.
    addRecord(Kind::HamQth, QStringLiteral("OK2TVK"),
              {{"callsign", QStringLiteral("ok2tvk")},
               {"nick", QStringLiteral("Petr")},
               {"qth", QStringLiteral("Neratovice")},
               {"country", QStringLiteral("Czech Republic")},
               {"adif", QStringLiteral("503")},
               {"grid", QStringLiteral("jo70gg")},
               {"adr_name", QStringLiteral("Petr Hložek")},
               {"adr_street1", QStringLiteral("17. listopadu 1065")},
               {"adr_city", QStringLiteral("Neratovice")},
               {"adr_zip", QStringLiteral("27711")},
               {"adr_country", QStringLiteral("Czech Republic")},
               {"latitude", QStringLiteral("50.26")},
               {"longitude", QStringLiteral("14.51")},
               {"continent", QStringLiteral("EU")},
               {"picture", QStringLiteral("{QRZFiles}/k/ok2tvk/ok2tvk.jpg")}});
    addRecord(Kind::HamQth, QStringLiteral("K1TVK"),
              {{"callsign", QStringLiteral("k1tvk")},
               {"nick", QStringLiteral("Margaret")},
               {"qth", QStringLiteral("Glastonbury")},
               {"country", QStringLiteral("United States")},
               {"adr_name", QStringLiteral("Margaret E Holloway")},
               {"adr_street1", QStringLiteral("14 Orchard Lane")},
               {"adr_city", QStringLiteral("Glastonbury, CT 06033")},
               {"adr_country", QStringLiteral("United States")},
               {"latitude", QStringLiteral("41.7123")},
               {"longitude", QStringLiteral("-72.6081")},
               {"grid", QStringLiteral("FN31rq")}});
    addRecord(Kind::HamQth, QStringLiteral("OK9PRT"),
              {{"callsign", QStringLiteral("ok9prt")},
               {"nick", QStringLiteral("Jana")},
               {"country", QStringLiteral("Czech Republic")},
               {"grid", QStringLiteral("jo70gg")}});
    addRecord(Kind::Callook, QStringLiteral("N1TVK"),
              {{"name", QStringLiteral("DOROTHY A PRESCOTT")},
               {"line1", QStringLiteral("PO BOX 117")},
               {"line2", QStringLiteral("EAST HADDAM, CT 06423")},
               {"latitude", QStringLiteral("41.4591")},
               {"longitude", QStringLiteral("-72.4634")},
               {"gridsquare", QStringLiteral("FN31wk")}});
    // The two coordinates reach the client as empty JSON strings, whereas W1PRT's missing position
    // has no XML elements at all.
    addRecord(Kind::Callook, QStringLiteral("KB1GRD"),
              {{"name", QStringLiteral("SAMUEL T OKAFOR")},
               {"line1", QStringLiteral("88 RIVER RD")},
               {"line2", QStringLiteral("ESSEX, CT 06426")},
               {"latitude", QString()},
               {"longitude", QString()},
               {"gridsquare", QStringLiteral("FN31wh")}});
}

// The counter rises with each key, so two logins by the same user get different keys. With the
// counter at 3 and a hash remainder of 52 the key is "3f0a952". The key maps to its user because
// qrz() finds the subscription through it. With expireAtOnce set, the login succeeds but the key
// is already expired at its first lookup.
QString FakeDataServices::issueKey(ServiceData &s, const QString &user)
{
    const QString key = QStringLiteral("%1f0a9%2").arg(++s.issued).arg(qHash(user) % 100000);
    (s.expireAtOnce ? s.expiredKeys : s.keys).insert(key, user);
    return key;
}

std::optional<std::pair<QByteArray, QByteArray>>
FakeDataServices::answer(Kind kind, const QByteArray &target, const QString &picturesHost)
{
    const qsizetype q = target.indexOf('?');
    const QByteArray path = q < 0 ? target : target.left(q);
    const QHash<QString, QString> query = queryOf(q < 0 ? QByteArray() : target.mid(q + 1));
    switch (kind) {
    case Kind::QrzXml:
        if (path != "/xml/current/" && path != "/xml/current")
            return std::nullopt;
        return std::pair{qrz(query, picturesHost), QByteArrayLiteral("text/xml; charset=utf-8")};
    case Kind::HamQth:
        if (path != "/xml.php")
            return std::nullopt;
        return std::pair{hamQth(query, picturesHost), QByteArrayLiteral("text/xml")};
    case Kind::Callook: {
        // Exactly two slashes are required, so "/json" and "/a/b/json" are refused. An encoded
        // slash does not count, because decoding comes afterwards: "/N1TVK%2FP/json" asks for
        // N1TVK/P.
        if (!path.endsWith("/json") || path.count('/') != 2)
            return std::nullopt;
        // The 6 is the leading slash plus the five characters of "/json": "/W6TVK/json" has 11
        // characters, so 5 are taken from index 1, giving "W6TVK".
        const QString callsign = QUrl::fromPercentEncoding(path.mid(1, path.size() - 6));
        return std::pair{callook(callsign), QByteArrayLiteral("application/json")};
    }
    case Kind::Count:
        break;
    }
    return std::nullopt;
}

QByteArray FakeDataServices::qrz(const QHash<QString, QString> &query, const QString &picturesHost)
{
    ServiceData &s = m_services[static_cast<int>(Kind::QrzXml)];
    const auto document = [](const QByteArray &inner) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
               "<QRZDatabase version=\"1.34\" xmlns=\"http://xmldata.qrz.com\">\n" +
               inner + "</QRZDatabase>\n";
    };
    // An empty key leaves out both Key and Count, which is how a failed login or a rejected key
    // looks to the client. The extra element, an error or a message, comes last.
    const auto session = [](const QString &key, const QByteArray &more, bool subscribed) {
        QByteArray inner;
        if (!key.isEmpty())
            inner += "<Key>" + key.toUtf8() + "</Key>\n<Count>12</Count>\n";
        inner += "<SubExp>" +
                 QByteArray(subscribed ? "Wed Jan 1 12:34:03 2031" : "non-subscriber") +
                 "</SubExp>\n<GMTime>Sat Jan 2 01:02:03 2027</GMTime>\n" + more;
        return "<Session>\n" + inner + "</Session>\n";
    };
    // The presence of a username alone makes this a login, even if a session key is sent as well.
    // The password is recorded before it is checked, so a rejected one can be inspected too, and
    // failed logins are counted.
    if (query.contains(QStringLiteral("username"))) {
        ++s.logins;
        const QString user = query.value(QStringLiteral("username"));
        s.lastPassword = query.value(QStringLiteral("password"));
        const auto account = s.accounts.constFind(user);
        if (account == s.accounts.cend() || account->password != s.lastPassword)
            return document(session({}, "<Error>Username/password incorrect </Error>\n", false));
        return document(session(issueKey(s, user), {}, account->subscribed));
    }
    // Counted before the key is checked, so rejected lookups count as well. A request without "s"
    // has an empty key and ends as an invalid session.
    ++s.lookups;
    const QString key = query.value(QStringLiteral("s"));
    if (s.expiredKeys.contains(key))
        return document(session({}, "<Error>Session Timeout</Error>\n", false));
    if (!s.keys.contains(key))
        return document(session({}, "<Error>Invalid session key</Error>\n", false));
    const bool subscribed = s.accounts.value(s.keys.value(key)).subscribed;
    const QString callsign = query.value(QStringLiteral("callsign")).toUpper();
    const auto record = s.records.constFind(callsign);
    // An unknown callsign is an error inside a live session: the key is returned with it and stays
    // usable.
    if (record == s.records.cend())
        return document(
            session(key, "<Error>Not found: " + escaped(callsign) + "</Error>\n", subscribed));
    if (!subscribed) {
        // What QRZ gives anyone without a subscription: a few fields and a
        // message.
        Record few;
        // For DL1TVK this keeps 3 of the 14 fields, in their stored order.
        for (const auto &field : *record) {
            if (field.first == "call" || field.first == "fname" || field.first == "name")
                few.append(field);
        }
        return document("<Callsign>\n" + elements(few, picturesHost) + "</Callsign>\n" +
                        session(key,
                                "<Message>A subscription is required to access the complete "
                                "record.</Message>\n",
                                false));
    }
    return document("<Callsign>\n" + elements(*record, picturesHost) + "</Callsign>\n" +
                    session(key, {}, true));
}

// Follows the same login-then-lookup order as qrz(), with "u" and "p" for the login and "id" for
// the key. The account's subscription flag plays no part here, and a successful lookup carries no
// session element.
QByteArray FakeDataServices::hamQth(const QHash<QString, QString> &query,
                                    const QString &picturesHost)
{
    ServiceData &s = m_services[static_cast<int>(Kind::HamQth)];
    const auto document = [](const QByteArray &inner) {
        return "<?xml version=\"1.0\"?>\n<HamQTH version=\"2.8\" "
               "xmlns=\"https://www.hamqth.com\">\n" +
               inner + "</HamQTH>\n";
    };
    const auto error = [&document](const char *text) {
        return document(QByteArray("<session>\n<error>") + text + "</error>\n</session>\n");
    };
    if (query.contains(QStringLiteral("u"))) {
        ++s.logins;
        const QString user = query.value(QStringLiteral("u"));
        s.lastPassword = query.value(QStringLiteral("p"));
        const auto account = s.accounts.constFind(user);
        if (account == s.accounts.cend() || account->password != s.lastPassword)
            return error("Wrong user name or password");
        return document("<session>\n<session_id>" + issueKey(s, user).toUtf8() +
                        "</session_id>\n</session>\n");
    }
    ++s.lookups;
    const QString id = query.value(QStringLiteral("id"));
    // Expired and unknown keys get the same text, so the table of expired keys is not consulted.
    if (!s.keys.contains(id))
        return error("Session does not exist or expired");
    const auto record = s.records.constFind(query.value(QStringLiteral("callsign")).toUpper());
    if (record == s.records.cend())
        return error("Callsign not found");
    return document("<search>\n" + elements(*record, picturesHost) + "</search>\n");
}

// Needs no session. The lookup is counted first, and the updating state outranks the records, so
// even a known callsign answers UPDATING while it is set.
QByteArray FakeDataServices::callook(const QString &callsign)
{
    ServiceData &s = m_services[static_cast<int>(Kind::Callook)];
    ++s.lookups;
    if (m_callookUpdating)
        return QByteArrayLiteral("{\"status\":\"UPDATING\"}");
    const auto record = s.records.constFind(callsign.toUpper());
    if (record == s.records.cend())
        return QByteArrayLiteral("{\"status\":\"INVALID\"}");
    // The flat record is indexed by name because its fields are spread over nested objects. A name
    // the record lacks yields an empty string, so the reply has the same shape for every record.
    QHash<QByteArray, QString> f;
    for (const auto &[name, text] : *record)
        f.insert(name, text);
    QJsonObject o;
    o.insert(QLatin1String("status"), QLatin1String("VALID"));
    o.insert(QLatin1String("type"), QLatin1String("PERSON"));
    // The callsign comes from the request, upper-cased, since the standard Callook records hold no
    // such field.
    o.insert(QLatin1String("current"),
             QJsonObject{{QLatin1String("callsign"), callsign.toUpper()},
                         {QLatin1String("operClass"), QLatin1String("EXTRA")}});
    o.insert(QLatin1String("name"), f.value("name"));
    o.insert(QLatin1String("address"), QJsonObject{{QLatin1String("line1"), f.value("line1")},
                                                   {QLatin1String("line2"), f.value("line2")},
                                                   {QLatin1String("attn"), QString()}});
    o.insert(QLatin1String("location"),
             QJsonObject{{QLatin1String("latitude"), f.value("latitude")},
                         {QLatin1String("longitude"), f.value("longitude")},
                         {QLatin1String("gridsquare"), f.value("gridsquare")}});
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace tarvik::test
