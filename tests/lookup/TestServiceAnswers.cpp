// The readers of the data services' answers: every kind of answer each
// service gives, and the station a record becomes, compared with what the
// page rules give for the same fields.

#include "lookup/CallookAnswer.h"
#include "lookup/HamQthAnswer.h"
#include "lookup/QrzXmlAnswer.h"
#include "support/TestMain.h"

#include <QTest>

using namespace tarvik;

// Lets the enum travel through QVariant, which the columns of a test table use. The macro belongs
// outside any namespace and so takes the qualified name.
Q_DECLARE_METATYPE(tarvik::ServiceOutcome)

namespace
{

// Names the reader a row is meant for, so that one table can hold rows of all three services.
enum class Format { Qrz, HamQth, Callook };

ServiceAnswer readAs(Format format, const QByteArray &text)
{
    switch (format) {
    case Format::Qrz:
        return readQrzXmlAnswer(text);
    case Format::HamQth:
        return readHamQthAnswer(text);
    case Format::Callook:
        return readCallookAnswer(text);
    }
    // Reached only by a value that is none of the three formats, and gives a default answer.
    return {};
}

// Puts the inner elements into QRZ's root element, so a row spells out just what differs. QRZ's
// element names start with capitals, as in Session and Key, while HamQTH's are in lower case.
QByteArray qrz(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<QRZDatabase version=\"1.34\" "
           "xmlns=\"http://xmldata.qrz.com\">" +
           inner + "</QRZDatabase>";
}

// Gives a whole document with its own XML declaration. Two results joined together therefore make
// a text with two roots, which one row below relies on.
QByteArray hamQth(const QByteArray &inner)
{
    return "<?xml version=\"1.0\"?>\n<HamQTH version=\"2.8\" xmlns=\"https://www.hamqth.com\">" +
           inner + "</HamQTH>";
}

// JSON written with ' for ", so that it reads in a table row.
QByteArray json(const char *text)
{
    // Replaces each single quote, so a value in such a row cannot hold an apostrophe.
    return QByteArray(text).replace('\'', '"');
}

} // namespace

Q_DECLARE_METATYPE(Format)

class TestServiceAnswers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Besides the outcome, each row gives the session key the answer must carry, which is empty
    // where the service sent none.
    void outcomes_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<ServiceOutcome>("outcome");
        QTest::addColumn<QString>("key");
        using O = ServiceOutcome;
        // A session without an error. Alone it is a successful log-in, and beside a record it just
        // supplies the key.
        const QByteArray session = "<Session><Key>k77</Key><Count>3</Count></Session>";
        // clang-format off
        QTest::newRow("QRZ log-in") << Format::Qrz << qrz(session) << O::LoggedIn << "k77";
        // The record decides the outcome even though the session alone would mean LoggedIn, and
        // the key is still passed on.
        QTest::newRow("QRZ record") << Format::Qrz << qrz("<Callsign><call>AA7BQ</call><name>LLOYD</name></Callsign>" + session) << O::Found << "k77";
        // The service's text ends with a space here, which must not keep it from being recognised.
        QTest::newRow("QRZ wrong password") << Format::Qrz << qrz("<Session><Error>Username/password incorrect </Error></Session>") << O::WrongLogin << "";
        QTest::newRow("QRZ session timeout") << Format::Qrz << qrz("<Session><Error>Session Timeout</Error></Session>") << O::SessionExpired << "";
        QTest::newRow("QRZ invalid key") << Format::Qrz << qrz("<Session><Error>Invalid session key</Error></Session>") << O::SessionExpired << "";
        // The key is still given along with the error, so it must be kept: the session goes on
        // although the callsign is unknown.
        QTest::newRow("QRZ not found") << Format::Qrz << qrz("<Session><Key>k77</Key><Error>Not found: XX1XX</Error></Session>") << O::NotFound << "k77";
        // There is a record, but the message about the subscription outweighs it. The outcome is
        // not Found, so outcomes also expects no station from it.
        QTest::newRow("QRZ without subscription") << Format::Qrz << qrz("<Callsign><call>AA7BQ</call><fname>FRED</fname></Callsign><Session><Key>k77</Key><Message>A subscription is required to access the complete record.</Message></Session>") << O::NoSubscription << "k77";
        // An error text that matches none of the known ones counts as the service being
        // unavailable, not as an unreadable answer.
        QTest::newRow("QRZ another error") << Format::Qrz << qrz("<Session><Error>Connection refused</Error></Session>") << O::Unavailable << "";
        QTest::newRow("QRZ neither key nor record") << Format::Qrz << qrz("<Session><Count>1</Count></Session>") << O::Unavailable << "";
        // This is well-formed markup, but its root is not QRZDatabase, so it is no answer of the
        // service at all.
        QTest::newRow("QRZ a web page") << Format::Qrz << QByteArray("<html><body>Maintenance</body></html>") << O::Unreadable << "";
        // The first 60 bytes end inside the root's start tag, right after the word "version".
        QTest::newRow("QRZ broken off") << Format::Qrz << qrz(session).left(60) << O::Unreadable << "";
        QTest::newRow("QRZ HamQTH's answer") << Format::Qrz << hamQth("<session><session_id>x</session_id></session>") << O::Unreadable << "";
        QTest::newRow("HamQTH log-in") << Format::HamQth << hamQth("<session><session_id>09b0ae90</session_id></session>") << O::LoggedIn << "09b0ae90";
        QTest::newRow("HamQTH record") << Format::HamQth << hamQth("<search><callsign>ok2cqr</callsign><nick>Petr</nick></search>") << O::Found << "";
        QTest::newRow("HamQTH wrong password") << Format::HamQth << hamQth("<session><error>Wrong user name or password</error></session>") << O::WrongLogin << "";
        QTest::newRow("HamQTH session expired") << Format::HamQth << hamQth("<session><error>Session does not exist or expired</error></session>") << O::SessionExpired << "";
        QTest::newRow("HamQTH not found") << Format::HamQth << hamQth("<session><error>Callsign not found</error></session>") << O::NotFound << "";
        QTest::newRow("HamQTH another error") << Format::HamQth << hamQth("<session><error>Database down</error></session>") << O::Unavailable << "";
        // The root is the right one but holds neither session nor record. That is Unavailable,
        // whereas a text that is no HamQTH document is Unreadable.
        QTest::newRow("HamQTH empty document") << Format::HamQth << hamQth("") << O::Unavailable << "";
        QTest::newRow("HamQTH two roots") << Format::HamQth << hamQth("") + hamQth("") << O::Unreadable << "";
        QTest::newRow("HamQTH nothing") << Format::HamQth << QByteArray() << O::Unreadable << "";
        QTest::newRow("Callook valid") << Format::Callook << json("{'status':'VALID','name':'JOHN Q DOE'}") << O::Found << "";
        QTest::newRow("Callook invalid") << Format::Callook << json("{'status':'INVALID'}") << O::NotFound << "";
        // UPDATING is a known status and means that the service cannot answer now. The unknown
        // status in the next row makes the answer Unreadable instead.
        QTest::newRow("Callook updating") << Format::Callook << json("{'status':'UPDATING'}") << O::Unavailable << "";
        QTest::newRow("Callook another status") << Format::Callook << json("{'status':'MAINTENANCE'}") << O::Unreadable << "";
        QTest::newRow("Callook an array") << Format::Callook << json("['VALID']") << O::Unreadable << "";
        QTest::newRow("Callook broken off") << Format::Callook << json("{'status':'VALID','na") << O::Unreadable << "";
        // clang-format on
    }

    void outcomes()
    {
        QFETCH(Format, format);
        QFETCH(QByteArray, text);
        // The station is checked along with the outcome, so a reader that filled it in for an
        // error or a bare log-in would fail here.
        const ServiceAnswer answer = readAs(format, text);
        QTEST(answer.outcome, "outcome");
        QTEST(answer.sessionKey, "key");
        // Only a record gives a station.
        QCOMPARE(answer.station.found(), answer.outcome == ServiceOutcome::Found);
    }

    void stations_data()
    {
        // Each row takes two lines, with the answer on the first and the expected fields on the
        // second, in the order of these columns. Empty strings and 0.0 stand for what the record
        // does not give.
        QTest::addColumn<Format>("format");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("country");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("picture");
        // clang-format off
        QTest::newRow("QRZ United States") << Format::Qrz << qrz("<Callsign><call>AA7BQ</call><fname>FRED L</fname><name>LLOYD</name><addr1>101 Radio Wave Lane</addr1><addr2>Phoenix</addr2><state>AZ</state><zip>85013</zip><country>United States</country><lat>33.0</lat><lon>-112.0</lon><grid>DM33xm</grid><image>https://cdn-xml.qrz.com/q/aa7bq/fred1962.jpg</image></Callsign><Session><Key>k</Key></Session>")
            << "FRED L LLOYD" << "FRED" << "101 Radio Wave Lane" << "Phoenix, AZ" << "United States" << 33.0 << -112.0 << "DM33xm" << "https://cdn-xml.qrz.com/q/aa7bq/fred1962.jpg";
        // The nickname is preferred to "Jürgen" as the first name. Without coordinates the
        // position is the centre of the locator's square: jn58 starts at 10° E 48° N, td adds 19 x
        // 5' and 3 x 2.5', and half a square more gives 11.625 and 48.14583. The locator is then
        // given in capitals.
        QTest::newRow("QRZ nickname, locator only") << Format::Qrz << qrz("<Callsign><fname>Jürgen</fname><name>Hartmann</name><nickname>Jogi</nickname><addr2>München</addr2><zip>80331</zip><country>Germany</country><grid>jn58td</grid></Callsign>")
            << "Jürgen Hartmann" << "Jogi" << "" << "München" << "Germany" << 48.14583333333334 << 11.625 << "JN58TD" << "";
        // The address is dropped because it is a file and not a web address. The rest of the
        // record is kept.
        QTest::newRow("QRZ a picture that is no web address") << Format::Qrz << qrz("<Callsign><name>ROE</name><image>file:///etc/passwd</image></Callsign>")
            << "ROE" << "" << "" << "" << "" << 0.0 << 0.0 << "" << "";
        // Ł and ą are not in Windows-1252 and are reduced to their base letters. The ü of "Jürgen"
        // above is in it and stays.
        QTest::newRow("QRZ a name outside Windows-1252") << Format::Qrz << qrz("<Callsign><fname>Łukasz</fname><name>Wąs</name><country>Poland</country></Callsign>")
            << "Lukasz Was" << "Lukasz" << "" << "" << "Poland" << 0.0 << 0.0 << "" << "";
        // The full name comes from adr_name and the first name from nick. The record has its own
        // coordinates, so they are used and the locator keeps its lower case.
        QTest::newRow("HamQTH whole") << Format::HamQth << hamQth("<search><callsign>ok2cqr</callsign><nick>Petr</nick><qth>Neratovice</qth><country>Czech Republic</country><grid>jo70gg</grid><adr_name>Petr Hlozek</adr_name><adr_street1>17. listopadu 1065</adr_street1><adr_city>Neratovice</adr_city><adr_zip>27711</adr_zip><adr_country>Czech Republic</adr_country><latitude>50.07</latitude><longitude>14.42</longitude><picture>https://www.hamqth.com/userfiles/o/ok/ok2cqr/_profile/ok2cqr.jpg</picture></search>")
            << "Petr Hlozek" << "Petr" << "17. listopadu 1065" << "Neratovice" << "Czech Republic" << 50.07 << 14.42 << "jo70gg" << "https://www.hamqth.com/userfiles/o/ok/ok2cqr/_profile/ok2cqr.jpg";
        // With no adr_name the nick serves as both the full and the first name. The centre of
        // jo70gg is 14° + 6 x 5' + 2.5' east and 50° + 6 x 2.5' + 1.25' north.
        QTest::newRow("HamQTH nick and locator only") << Format::HamQth << hamQth("<search><callsign>ok9prt</callsign><nick>Jana</nick><country>Czech Republic</country><grid>jo70gg</grid></search>")
            << "Jana" << "Jana" << "" << "" << "Czech Republic" << 50.27083333333334 << 14.541666666666657 << "JO70GG" << "";
        // The record gives no name, and all name fields stay empty. The four-character locator is
        // passed on as written and yields no position.
        QTest::newRow("HamQTH no name") << Format::HamQth << hamQth("<search><callsign>ok9abc</callsign><grid>jo70</grid></search>")
            << "" << "" << "" << "" << "" << 0.0 << 0.0 << "jo70" << "";
        // The first word of the name becomes the first name, and the zip code is cut off the
        // second address line to give the city. The answer names no country, so U.S.A. is filled
        // in.
        QTest::newRow("Callook whole") << Format::Callook << json("{'status':'VALID','type':'PERSON','name':'DOROTHY A PRESCOTT','address':{'line1':'PO BOX 117','line2':'EAST HADDAM, CT 06423','attn':''},'location':{'latitude':'41.4591','longitude':'-72.4634','gridsquare':'FN31wk'}}")
            << "DOROTHY A PRESCOTT" << "DOROTHY" << "PO BOX 117" << "EAST HADDAM, CT" << "U.S.A." << 41.4591 << -72.4634 << "FN31wk" << "";
        // Empty strings as coordinates count as none, so the position is the centre of FN31wh.
        QTest::newRow("Callook locator only") << Format::Callook << json("{'status':'VALID','name':'SAMUEL T OKAFOR','address':{'line1':'88 RIVER RD','line2':'ESSEX, CT 06426'},'location':{'latitude':'','longitude':'','gridsquare':'FN31wh'}}")
            << "SAMUEL T OKAFOR" << "SAMUEL" << "88 RIVER RD" << "ESSEX, CT" << "U.S.A." << 41.3125 << -72.125 << "FN31WH" << "";
        // No place on the earth is no position; a locator's takes its place.
        QTest::newRow("Callook latitude 1e308, a locator") << Format::Callook << json("{'status':'VALID','name':'A B','location':{'latitude':'1e308','longitude':'-72.25','gridsquare':'FN31wh'}}")
            << "A B" << "A" << "" << "" << "U.S.A." << 41.3125 << -72.125 << "FN31WH" << "";
        // A longitude above 180 voids the whole position, so the valid latitude of 41.5 is dropped
        // with it. There is no locator to take its place.
        QTest::newRow("Callook longitude 181 as a number") << Format::Callook << json("{'status':'VALID','name':'A B','location':{'latitude':41.5,'longitude':181}}")
            << "A B" << "A" << "" << "" << "U.S.A." << 0.0 << 0.0 << "" << "";
        QTest::newRow("QRZ latitude -91") << Format::Qrz << qrz("<Callsign><name>ROE</name><lat>-91</lat><lon>10</lon></Callsign>")
            << "ROE" << "" << "" << "" << "" << 0.0 << 0.0 << "" << "";
        // The number is finite and parses, so it is the range check that has to refuse it, and the
        // latitude of 50 goes with it.
        QTest::newRow("HamQTH longitude -1e308") << Format::HamQth << hamQth("<search><callsign>ok9abc</callsign><nick>Jana</nick><latitude>50</latitude><longitude>-1e308</longitude></search>")
            << "Jana" << "Jana" << "" << "" << "" << 0.0 << 0.0 << "" << "";
        // The other Callook rows mostly write coordinates as JSON strings. Plain numbers must be
        // read as well.
        QTest::newRow("Callook numbers as numbers") << Format::Callook << json("{'status':'VALID','name':'A B','location':{'latitude':41.5,'longitude':-72.25}}")
            << "A B" << "A" << "" << "" << "U.S.A." << 41.5 << -72.25 << "" << "";
        // clang-format on
    }

    void stations()
    {
        QFETCH(Format, format);
        QFETCH(QByteArray, text);
        // The outcome is not looked at here: a refused answer shows up as empty fields.
        const LookedUpStation s = readAs(format, text).station;
        QTEST(s.fullName, "fullName");
        QTEST(s.firstName, "firstName");
        QTEST(s.address, "address");
        QTEST(s.city, "city");
        QTEST(s.country, "country");
        // QTEST compares doubles with a small relative tolerance, so a computed centre may differ
        // in its last digits. Against an expected 0.0 that tolerance is nothing, and the value
        // must be exactly zero.
        QTEST(s.latitude, "latitude");
        QTEST(s.longitude, "longitude");
        QTEST(s.gridSquare, "grid");
        QTEST(s.pictureAddress, "picture");
    }

    // A long name is cut to the record's bound, as a page's is; a field far
    // longer than any record holds makes the answer no answer.
    void boundedFields()
    {
        // 200,000 bytes of name also exceed the 64 KiB that a whole answer may have, whereas the
        // 5000 used further down stay well below.
        const QByteArray name(200'000, 'N');
        const ServiceAnswer answer =
            readHamQthAnswer(hamQth("<search><adr_name>" + name + "</adr_name></search>"));
        QCOMPARE(answer.outcome, ServiceOutcome::Unreadable);
        // A refused answer must not leave a partly filled station behind.
        QVERIFY(answer.station.fullName.isEmpty());
        const ServiceAnswer longName = readHamQthAnswer(
            hamQth("<search><adr_name>" + name.left(5000) + "</adr_name></search>"));
        QCOMPARE(longName.outcome, ServiceOutcome::Found);
        QVERIFY(!longName.station.fullName.isEmpty());
        // Checks that the name was cut without fixing the exact bound, so the bound can change as
        // long as it stays below 1000.
        QVERIFY(longName.station.fullName.size() < 1000);
    }

    // An answer that nests without end is no answer, and costs little.
    void deepNesting()
    {
        // 5000 tags of three bytes make 15,000 bytes, so the size is not what rules this out. The
        // tags are never closed either; the rows made with nested below close theirs and so test
        // the depth alone.
        QByteArray deep;
        for (int i = 0; i < 5000; ++i)
            deep += "<a>";
        QCOMPARE(readQrzXmlAnswer(qrz(deep)).outcome, ServiceOutcome::Unreadable);
    }

    // More than a record can be is no answer: thousands of attributes on
    // one element (which the XML reader takes in a time that grows with
    // their square), more bytes than a record has, nesting deeper than a
    // record's, a document type. What merely looks like an attribute in a
    // value, a comment or a character section counts for nothing.
    void beyondARecord_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<ServiceOutcome>("outcome");
        using O = ServiceOutcome;
        // The names are numbered because XML forbids the same attribute twice on one element. A
        // repeated name would make the text unreadable for another reason than the count.
        const auto attributes = [](int n) {
            QByteArray a;
            for (int i = 0; i < n; ++i)
                a += " a" + QByteArray::number(i) + "=\"\"";
            return a;
        };
        // The extra text goes straight behind the tag's name, so it has to begin with a space, as
        // the result of attributes does.
        const auto session = [](const QByteArray &extra) {
            return "<session" + extra + "><session_id>k9</session_id></session>";
        };
        // Closes each level it opens, so the text stays well-formed and its depth is the only
        // thing that can be refused.
        const auto nested = [](int levels) {
            return QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels);
        };
        const QByteArray record = "<search><callsign>ok2cqr</callsign><nick>Petr</nick></search>";
        // Fills up with spaces inside the root until the whole document has exactly the given
        // size. The bare document has 145 bytes, so 64 KiB takes 65,391 spaces. The size must not
        // be below the bare one.
        const auto padded = [&](qsizetype size) {
            const QByteArray bare = hamQth(record);
            return hamQth(record + QByteArray(size - bare.size(), ' '));
        };
        // Hides the function json in this slot. The text already has its double quotes.
        const QByteArray json = R"({"status":"VALID","name":"A B"})";
        // clang-format off
        QTest::newRow("HamQTH 20000 attributes") << Format::HamQth << hamQth(session(attributes(20000))) << O::Unreadable;
        // The attributes take 52,890 bytes, so the answer is within the size limit and must fail
        // by their number.
        QTest::newRow("QRZ 6000 attributes, under 64 KiB") << Format::Qrz << qrz("<Session" + attributes(6000) + "><Key>k</Key></Session>") << O::Unreadable;
        // 33 attributes are refused and the 30 of the next row accepted. The rows leave open what
        // happens with 31 and 32.
        QTest::newRow("HamQTH 33 attributes") << Format::HamQth << hamQth(session(attributes(33))) << O::Unreadable;
        QTest::newRow("HamQTH 30 attributes") << Format::HamQth << hamQth(session(attributes(30))) << O::LoggedIn;
        // There are 400 equals signs in this text but just two attributes on the session. The >
        // inside the quoted value of b must not be taken for the end of the tag either.
        QTest::newRow("= in values, comments, sections") << Format::HamQth << hamQth("<!--" + QByteArray(100, '=') + "-->" + session(" note=\"" + QByteArray(100, '=') + "\" b='>" + QByteArray(100, '=') + "'") + "<x><![CDATA[" + QByteArray(100, '=') + "]]></x>") << O::LoggedIn;
        QTest::newRow("HamQTH record of 64 KiB") << Format::HamQth << padded(64 * 1024) << O::Found;
        // One space more than the row above, which shows that exactly 65,536 bytes are still
        // accepted.
        QTest::newRow("HamQTH record of 64 KiB and a byte") << Format::HamQth << padded(64 * 1024 + 1) << O::Unreadable;
        // The root is the first level, so 15 nested elements reach level 16, the deepest one
        // accepted.
        QTest::newRow("QRZ 16 levels deep") << Format::Qrz << qrz("<Session><Key>k</Key></Session>" + nested(15)) << O::LoggedIn;
        QTest::newRow("QRZ 17 levels deep") << Format::Qrz << qrz("<Session><Key>k</Key></Session>" + nested(16)) << O::Unreadable;
        // Written out in full, because the document type has to stand before the root that hamQth
        // would add. Expanding the entity would give the key k9 and a log-in, but the answer is
        // refused.
        QTest::newRow("HamQTH document type") << Format::HamQth << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE HamQTH [<!ENTITY k \"k9\">]><HamQTH><session><session_id>&k;</session_id></session></HamQTH>") << O::Unreadable;
        // The spaces go in behind the opening brace, where JSON allows them. The text stays valid
        // and only its size rules it out.
        QTest::newRow("Callook over 64 KiB") << Format::Callook << QByteArray(json).insert(1, QByteArray(64 * 1024, ' ')) << O::Unreadable;
        // Goes in before the closing brace as one more member. The brackets are balanced and take
        // 4000 bytes, so the depth is what is refused.
        QTest::newRow("Callook nested 2000 deep") << Format::Callook << QByteArray(json).insert(json.size() - 1, ",\"x\":" + QByteArray(2000, '[') + QByteArray(2000, ']')) << O::Unreadable;
        // Each member ends in a comma and is followed by another or by "status", so the object
        // stays valid. The members take 48,890 bytes: many of them are no reason to refuse an
        // answer that keeps within the size.
        QTest::newRow("Callook 5000 members") << Format::Callook << QByteArray(json).insert(1, [] { QByteArray m; for (int i = 0; i < 5000; ++i) m += "\"m" + QByteArray::number(i) + "\":1,"; return m; }()) << O::Found;
        // clang-format on
    }

    void beyondARecord()
    {
        QFETCH(Format, format);
        QFETCH(QByteArray, text);
        // Only the outcome is compared, since these rows are about whether an answer is accepted
        // and not about its fields.
        QTEST(readAs(format, text).outcome, "outcome");
    }
};

TARVIK_TEST_MAIN_CORE(TestServiceAnswers)
#include "TestServiceAnswers.moc"
