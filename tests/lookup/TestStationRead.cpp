// The station and the position a callsign page gives, read in one go by the
// rules of one source: the fixture pages of every source as the lookup
// control turns them into text, and page texts that stop short of a name.

#include "htmltext/HtmlText.h"
#include "lookup/Locator.h"
#include "lookup/StationRead.h"
#include "records/CallRecord.h"
#include "support/TestMain.h"

#include <QFile>

using namespace tarvik;
using S = SourceIndex;
using O = LookupOutcome::Kind;

namespace
{

// Passed to every readStation and readPosition call, whatever the source. The match with the page
// must not depend on case: the row "QRZCQ, domain in capitals" changes the page to QRZCQ.COM,
// leaves this constant alone and still expects the position.
const QString kMarker = QStringLiteral("QRZCQ.com");

// The text of a fixture page of tests/support/fixtures, as the lookup
// control converts it (content type as the fake server sends it).
QString fixtureText(const QString &file, const char *contentType = "text/html; charset=utf-8")
{
    // QFINDTESTDATA looks the relative path up from the test's source and build directories, so
    // the test does not depend on the working directory. If nothing is found it gives an empty
    // path and the open below fails.
    QFile f(QFINDTESTDATA("../support/fixtures/" + file));
    // The data functions call this while they build their rows, so a missing page aborts the whole
    // run instead of becoming an empty text that a reader could take for a page without a station.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file));
    return pageToText(f.readAll(), contentType);
}

// Joins hand-written lines with CR LF between them and none after the last. The last entry is
// therefore an unended line, which the row "Callook name line not ended" relies on.
QString lines(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *line : l)
        out << QString::fromUtf8(line);
    return out.join(QStringLiteral("\r\n"));
}

} // namespace

// Qt Test pairs each slot with the slot of the same name plus _data, and runs it once for every
// row made there. station checks readStation, position checks readPosition, and
// offEarthIsNoPosition gives one page to both, because they differ in what they do when the
// coordinates are unusable.
class TestStationRead : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void station_data()
    {
        // The columns are filled by position: each row streams twelve values in this order and
        // with these types. QFETCH and QTEST then find them by name, so a renamed column must be
        // renamed in station() too.
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<LookupOutcome::Kind>("outcome");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("country");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("grid");

        // Converted once and used by several rows, so that only the callsign or the source differs
        // between a row that finds the station and one that must not.
        const QString eham = fixtureText("eham/K1TVK.html");
        const QString qrz = fixtureText("qrz/DL1TVK.html");
        const QString qrzcq = fixtureText("qrzcq/UA3TVK.html", "text/html");
        const QString callook = fixtureText("callook/N1TVK.html");
        const QString hamcall = fixtureText("hamcall/W6TVK.html", "text/html");
        // clang-format off
        QTest::newRow("eHam found") << S::EHam << eham << "K1TVK" << O::Found << "Margaret E Holloway" << "Margaret" << "14 Orchard Lane" << "Glastonbury, CT" << "United States" << 41.7123 << -72.6081 << "";
        QTest::newRow("eHam not found") << S::EHam << fixtureText("eham/K1ZZZ-notfound.html") << "K1ZZZ" << O::CallNotFound << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        QTest::newRow("eHam, another callsign") << S::EHam << eham << "K2TVK" << O::CallNotFound << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        QTest::newRow("QRZ found") << S::QRZ << qrz << "DL1TVK" << O::Found << "Jürgen Hartmann" << "Jürgen" << "Hauptstraße 12" << "80331 München" << "Germany" << 48.137154 << 11.576124 << "JN58td";
        QTest::newRow("QRZ no results") << S::QRZ << fixtureText("qrz/K9ZZZ-noresults.html") << "K9ZZZ" << O::CallNotFound << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        QTest::newRow("QRZ login required") << S::QRZ << fixtureText("qrz/DL9LOG-login.html") << "DL9LOG" << O::LoginRequired << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        QTest::newRow("QRZCQ found") << S::QRZCQ << qrzcq << "UA3TVK" << O::Found << "Ivan Sergeyevich Petrov" << "Ivan" << "ul. Tverskaya 7, kv. 12" << "Moskva" << "Russian Federation" << 55.7558 << 37.6173 << "";
        QTest::newRow("QRZCQ error page") << S::QRZCQ << fixtureText("qrzcq/UA9ZZZ-error.html", "text/html") << "UA9ZZZ" << O::CallNotFound << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        // The name stands on the eleventh line after the marker, behind ten empty ones, and is no
        // longer taken. The outcome is NoStation, not CallNotFound, as the page does not say that
        // the call is unknown.
        QTest::newRow("QRZCQ ten empty lines") << S::QRZCQ << lines({"QRZCQ.com", "", "", "", "", "", "", "", "", "", "", "Name", "a"}) << "X" << O::NoStation << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        QTest::newRow("Callook found") << S::Callook << callook << "N1TVK" << O::Found << "DOROTHY A PRESCOTT" << "DOROTHY" << "PO BOX 117" << "EAST HADDAM, CT" << "U.S.A." << 41.4591 << -72.4634 << "FN31wk";
        // The position is the centre of the locator's subsquare. In FN31WH, F, 3 and W give -180 +
        // 100 + 6 + 22 x 5' = -72.1667, and half of 5' more makes -72.125. N, 1 and H give -90 +
        // 130 + 1 + 7 x 2.5' = 41.2917, and half of 2.5' more makes 41.3125.
        QTest::newRow("Callook locator only") << S::Callook << fixtureText("callook/KB1GRD.html") << "KB1GRD" << O::Found << "SAMUEL T OKAFOR" << "SAMUEL" << "88 RIVER RD" << "ESSEX, CT" << "U.S.A." << 41.3125 << -72.125 << "FN31WH";
        QTest::newRow("Callook not found") << S::Callook << fixtureText("callook/N9ZZZ-notfound.html") << "N9ZZZ" << O::CallNotFound << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        QTest::newRow("Callook name line not ended") << S::Callook << lines({"N1TVK", "Show Map DOROTHY"}) << "N1TVK" << O::NoStation << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        QTest::newRow("HamCall found") << S::HamCall << hamcall << "W6TVK" << O::Found << "Robert L Fennimore" << "Robert" << "2200 Cañon Rd" << "La Cañada Flintridge, CA" << "United States" << 34.1625 << -118.0912 << "";
        QTest::newRow("HamCall not found") << S::HamCall << fixtureText("hamcall/W9ZZZ-notfound.html", "text/html") << "W9ZZZ" << O::CallNotFound << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        // The callsign asked for is nowhere in this text, yet NoStation is expected: for HamCall,
        // a missing callsign alone does not make the outcome CallNotFound.
        QTest::newRow("HamCall no comma after the marker") << S::HamCall << lines({"callsign database!", "1 Robert"}) << "W9ZZZ" << O::NoStation << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        // A page is only ever read by the rules of the source asked.
        QTest::newRow("eHam page by the QRZ rules") << S::QRZ << eham << "K1TVK" << O::CallNotFound << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        QTest::newRow("Callook page by the eHam rules") << S::EHam << callook << "N1TVK" << O::CallNotFound << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        // The CD entries have no rules for web pages, so even a page that names a station gives
        // NoStation.
        QTest::newRow("QRZ page by the QRZ CD entry") << S::QrzCd << qrz << "DL1TVK" << O::NoStation << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        QTest::newRow("HamCall page by the HamCall CD entry") << S::HamCallCd << hamcall << "W6TVK" << O::NoStation << "" << "" << "" << "" << "" << 0.0 << 0.0 << "";
        // clang-format on
    }

    void station()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QString, text);
        QFETCH(QString, callsign);
        const LookupOutcome read = readStation(source, text, callsign, kMarker);
        // QTEST leaves the function at the first mismatch, so the outcome is compared first; a
        // wrong kind is then reported as such and not as an empty name.
        QTEST(read.kind, "outcome");
        // Checked in both directions: a found station has the outcome Found, and every other
        // outcome leaves the station not found.
        QCOMPARE(read.station.found(), read.kind == O::Found);
        const LookedUpStation &s = read.station;
        QTEST(s.fullName, "fullName");
        QTEST(s.firstName, "firstName");
        QTEST(s.address, "address");
        QTEST(s.city, "city");
        QTEST(s.country, "country");
        // Doubles are compared with a relative tolerance, which shrinks to nothing at zero: a row
        // that expects 0.0 accepts exactly 0.0.
        QTEST(s.latitude, "latitude");
        QTEST(s.longitude, "longitude");
        QTEST(s.gridSquare, "grid");
    }

    // Every text comes cut to its field's bound and in the list file's
    // spelling, as the row will hold it.
    void longFieldsComeCutAndSpelled()
    {
        const LookupOutcome read =
            readStation(S::Callook, fixtureText("callook/N1BIG-longfields.html"), "N1BIG", kMarker);
        QCOMPARE(read.kind, O::Found);
        const LookedUpStation &s = read.station;
        // left() returns a shorter string whole, so the checks below prove a cut only while the
        // bound is less than the expected text. The shortest of these, the city, has 5 + 300 = 305
        // characters.
        const int bound = CallRecord::kTextFieldLength;
        QCOMPARE(s.fullName, ("Lukasz " + QString("Ozdoba").repeated(100)).left(bound));
        QCOMPARE(s.firstName, QString("Lukasz"));
        QCOMPARE(s.address, ("ul. Z\u00F3lta 7 " + QString(400, u'x')).left(bound));
        QCOMPARE(s.city, ("L\u00F3dz " + QString(300, u'y')).left(bound));
        QCOMPARE(s.country, QString("U.S.A."));
        QCOMPARE(s.gridSquare, "FN31wk" + QString(10, u'z'));
        // The page's own latitude, not the locator's: the centre of FN31wk would be 41.4375.
        QCOMPARE(s.latitude, 41.4591);
    }

    void twelveMegabyteName_data()
    {
        // "before" must end exactly where the name begins, and "after" must begin with the line
        // break that ends it. TOWN is a placeholder that the test replaces with the huge text.
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("before"); // the page up to the name
        QTest::addColumn<QString>("after");  // the page after it
        QTest::newRow("Callook") << S::Callook << "N1TVK\r\nShow Map\t"
                                 << "\r\nPO BOX 1\r\nTOWN, CT 06423\r\n";
        QTest::newRow("eHam") << S::EHam << "Country\r\nSearch Results\r\nN1TVK\r\n"
                              << "\r\nPO BOX 1\r\nTOWN, CT\r\nUSA\r\n";
        // This page holds no callsign, though the test asks for N1TVK and expects Found: the QRZCQ
        // rules do not look for the callsign on the page.
        QTest::newRow("QRZCQ") << S::QRZCQ << "QRZCQ.com\r\n"
                               << "\r\nPO BOX 1\r\nTOWN\r\n";
    }
    void twelveMegabyteName()
    {
        // Generated here: 12 MB of name, and a city line as long.
        QFETCH(SourceIndex, source);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString huge(12 * 1024 * 1024, u'N');
        // replace() changes the local copy that QFETCH made, not the row. The page grows to over
        // 25 million characters, with the space after "Al" as the only one in the name.
        const QString text = before + "Al " + huge + after.replace("TOWN", huge);
        const LookupOutcome read = readStation(source, text, "N1TVK", kMarker);
        QCOMPARE(read.kind, O::Found);
        QCOMPARE(read.station.fullName, ("Al " + huge).left(CallRecord::kTextFieldLength));
        QCOMPARE(read.station.firstName, QString("Al"));
        QCOMPARE(read.station.address, QString("PO BOX 1"));
        // The bound falls inside the run of N, so the ", CT" that follows it in two of the rows is
        // cut away as well.
        QCOMPARE(read.station.city.size(), CallRecord::kTextFieldLength);
        QVERIFY(read.station.city.startsWith("NNN"));
    }

    void position_data()
    {
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // PageEvent has no value for a found station: None goes with pages that give a position
        // and with pages that give none.
        QTest::addColumn<PageEvent>("event");
        const PageEvent none = PageEvent::None;
        const PageEvent notFound = PageEvent::CallNotFound;
        const PageEvent login = PageEvent::LoginRequired;
        // clang-format off
        QTest::newRow("eHam") << S::EHam << fixtureText("eham/K1TVK.html") << "K1TVK" << 41.7123 << -72.6081 << none;
        QTest::newRow("QRZ") << S::QRZ << fixtureText("qrz/DL1TVK.html") << "DL1TVK" << 48.137154 << 11.576124 << none;
        QTest::newRow("QRZCQ") << S::QRZCQ << fixtureText("qrzcq/UA3TVK.html", "text/html") << "UA3TVK" << 55.7558 << 37.6173 << none;
        QTest::newRow("QRZCQ, domain in capitals") << S::QRZCQ << fixtureText("qrzcq/UA3TVK.html", "text/html").replace("QRZCQ.com", "QRZCQ.COM") << "UA3TVK" << 55.7558 << 37.6173 << none;
        QTest::newRow("Callook") << S::Callook << fixtureText("callook/N1TVK.html") << "N1TVK" << 41.4591 << -72.4634 << none;
        QTest::newRow("HamCall, hemisphere letters") << S::HamCall << fixtureText("hamcall/W6TVK.html", "text/html") << "W6TVK" << 34.1625 << -118.0912 << none;
        // The position alone: no locator's position.
        QTest::newRow("Callook locator only") << S::Callook << fixtureText("callook/KB1GRD.html") << "KB1GRD" << 0.0 << 0.0 << none;
        // What the page says instead of a station comes with it.
        QTest::newRow("eHam not-found page") << S::EHam << fixtureText("eham/K1ZZZ-notfound.html") << "K1ZZZ" << 0.0 << 0.0 << notFound;
        // The coordinates and the event are independent. The page has no name and counts as not
        // found, but its position is still returned.
        QTest::newRow("eHam page without a name") << S::EHam << lines({"Latitude: 1.5", "Longitude: -2.5", "z"}) << "K1TVK" << 1.5 << -2.5 << notFound;
        QTest::newRow("QRZ no results") << S::QRZ << fixtureText("qrz/K9ZZZ-noresults.html") << "K9ZZZ" << 0.0 << 0.0 << notFound;
        // A login page keeps its coordinates too. The number follows the label directly, and the
        // letter in brackets gives the hemisphere: N and E leave the values positive.
        QTest::newRow("QRZ login page") << S::QRZ << lines({"Login is required", "Latitude1.5 (N)", "Longitude2.5 (E)"}) << "DL9LOG" << 1.5 << 2.5 << login;
        QTest::newRow("QRZ login fixture") << S::QRZ << fixtureText("qrz/DL9LOG-login.html") << "DL9LOG" << 0.0 << 0.0 << login;
        QTest::newRow("QRZCQ error page") << S::QRZCQ << fixtureText("qrzcq/UA9ZZZ-error.html", "text/html") << "UA9ZZZ" << 0.0 << 0.0 << notFound;
        QTest::newRow("HamCall not-found page") << S::HamCall << fixtureText("hamcall/W9ZZZ-notfound.html", "text/html") << "W9ZZZ" << 0.0 << 0.0 << notFound;
        QTest::newRow("QRZ CD entry") << S::QrzCd << fixtureText("qrz/DL1TVK.html") << "DL1TVK" << 0.0 << 0.0 << none;
        // clang-format on
    }

    // A page's coordinates that are no place on the earth are no position:
    // the locator's position takes their place, as when the page gives
    // none; the Setup window's reading gets none.
    void offEarthIsNoPosition_data()
    {
        // Text, not numbers, since the values are written into the page and must pass through the
        // reader's own conversion.
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<double>("stationLatitude");
        QTest::addColumn<double>("stationLongitude");
        QTest::addColumn<double>("ownLatitude"); // the Setup window's reading
        QTest::addColumn<double>("ownLongitude");
        // The dereference needs a valid locator, which this constant is. Its centre, 41.4375 and
        // -72.125, differs from the fixture's 41.4591 and -72.4634, so a row shows which of the
        // two positions was used.
        const GridPosition fn31wk = *locatorPosition(u"FN31WK");
        // clang-format off
        QTest::newRow("latitude 1e308") << "1e308" << "-72.463400" << fn31wk.latitude << fn31wk.longitude << 0.0 << 0.0;
        // The longitude is valid here but is dropped with the latitude: one coordinate off the
        // earth discards the pair, so a page value is never combined with a locator value.
        QTest::newRow("latitude -91") << "-91" << "-72.463400" << fn31wk.latitude << fn31wk.longitude << 0.0 << 0.0;
        QTest::newRow("longitude 181") << "41.459100" << "181" << fn31wk.latitude << fn31wk.longitude << 0.0 << 0.0;
        QTest::newRow("both 1e308") << "1e308" << "-1e308" << fn31wk.latitude << fn31wk.longitude << 0.0 << 0.0;
        // Not numbers: read as 0, a coordinate the list rule takes for none.
        QTest::newRow("latitude nan") << "nan" << "-72.463400" << 0.0 << -72.4634 << 0.0 << -72.4634;
        // Unlike an out-of-range number, this one does not discard the pair: the latitude stays
        // and the locator is not used.
        QTest::newRow("longitude inf") << "41.459100" << "inf" << 41.4591 << 0.0 << 41.4591 << 0.0;
        // The limits themselves, 90 and -180, still count as places on the earth.
        QTest::newRow("the pole and the date line") << "90" << "-180" << 90.0 << -180.0 << 90.0 << -180.0;
        // clang-format on
    }
    void offEarthIsNoPosition()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QString page = fixtureText("callook/N1TVK.html");
        // Without this check, a fixture with other digits would leave the replacements below
        // without effect, and the rows would fail as if the reader were wrong.
        QVERIFY(page.contains("41.459100") && page.contains("-72.463400"));
        page.replace("41.459100", latitude).replace("-72.463400", longitude);
        const LookupOutcome read = readStation(S::Callook, page, "N1TVK", kMarker);
        QCOMPARE(read.kind, O::Found);
        QTEST(read.station.latitude, "stationLatitude");
        QTEST(read.station.longitude, "stationLongitude");
        // The same page again: readStation may fall back on the locator, readPosition must not.
        const PositionRead own = readPosition(S::Callook, page, "N1TVK", kMarker);
        QTEST(own.latitude, "ownLatitude");
        QTEST(own.longitude, "ownLongitude");
    }

    void position()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QString, text);
        QFETCH(QString, callsign);
        const PositionRead read = readPosition(source, text, callsign, kMarker);
        QTEST(read.latitude, "latitude");
        QTEST(read.longitude, "longitude");
        QTEST(read.event, "event");
        // The cursor stays within the text whatever the page says, also on not-found and login
        // pages; the position just past the last character is allowed.
        QVERIFY(read.cursor >= 0 && read.cursor <= text.size());
    }
};

// The class is defined in this source file and not in a header, so the output of moc for its
// Q_OBJECT has to be included here, after the class.
TARVIK_TEST_MAIN_CORE(TestStationRead)
#include "TestStationRead.moc"
