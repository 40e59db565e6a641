// The field reads of every source on page texts laid out as the sources
// present them, including pages that end early or lack their markers.

#include "lookup/PageFields.h"
#include "support/TestMain.h"

using namespace tarvik;

namespace
{

// Puts CR LF between the lines and none after the last, so the last line of a page is never ended.
// Rows use this for pages that break off: page({"x", "QRZCQ.com"}) is "x\r\nQRZCQ.com", with no
// line after the marker.
QString page(std::initializer_list<const char *> lines)
{
    // The literals are UTF-8. Decoding them makes "ü" one character, so positions in the page
    // count characters and not bytes.
    QStringList l;
    for (const char *line : lines)
        l << QString::fromUtf8(line);
    return l.join(QStringLiteral("\r\n"));
}

const QString kMarker = QStringLiteral("QRZCQ.com");

using S = SourceIndex;

} // namespace

// Qt Test calls a slot's _data partner first and then the slot once for each row. PageTextReader
// keeps the cursor between its reads, while the free functions such as readName take a cursor and
// return the next one beside the value, which lets the later tests check single steps.
class TestPageFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row holds a source, a page, the callsign asked for and what each read must return. An
    // empty string or 0.0 means that the read finds nothing.
    void readsInOrder_data()
    {
        // The values after newRow are matched to these columns by position and must have the
        // column's type, so the coordinates are written 0.0 and not 0.
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("add1");
        QTest::addColumn<QString>("add2");
        QTest::addColumn<QString>("country");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("event");

        // The events are held as int to fit the int column, and readsInOrder casts the reader's
        // event the same way.
        const int none = int(PageEvent::None);
        const int notFound = int(PageEvent::CallNotFound);
        const int login = int(PageEvent::LoginRequired);

        // eHam: the name is the line after the callsign's line below "Search Results".
        const QString eham =
            page({"eHam.net | Log In", "Callsign:", "Callbook Search Results", "K1TVK",
                  "  Margaret E Holloway ", "14 Orchard Lane", "Glastonbury, CT 06033",
                  "United States", "Latitude: 41.712300", "Longitude:-72.608100",
                  "DXCC Country: United States (291)", "end"});
        // clang-format off
        QTest::newRow("eHam found") << S::EHam << eham << "K1TVK" << "Margaret E Holloway" << "14 Orchard Lane" << "Glastonbury, CT 06033" << "United States" << 41.7123 << -72.6081 << "" << none;
        // Works on a copy, because replace changes the string in place. The name and address lines
        // are untouched, yet without "Country" the page counts as one without the callsign. The
        // coordinates are still expected, as they are found by their own markers.
        QTest::newRow("eHam without Country") << S::EHam << QString(eham).replace("Country", "Land") << "K1TVK" << "" << "" << "" << "" << 41.7123 << -72.6081 << "" << notFound;
        QTest::newRow("eHam without Search Results") << S::EHam << QString(eham).replace("Search Results", "Results") << "K1TVK" << "" << "" << "" << "" << 41.7123 << -72.6081 << "" << notFound;
        // Trimming leaves nothing of the name, which counts as not found, but the cursor still
        // moves to the end of that line. So "x" is the first address line, and "y" is not read
        // because its line is not ended.
        QTest::newRow("eHam name of spaces") << S::EHam << page({"Country", "Search Results", "K1TVK", "    ", "x", "y"}) << "K1TVK" << "" << "x" << "" << "" << 0.0 << 0.0 << "" << notFound;
        // A name line without its line break gives an empty name but no event, so a page that
        // broke off is told apart from one that lacks the callsign.
        QTest::newRow("eHam name line not ended") << S::EHam << page({"Country", "Search Results", "K1TVK", "Margaret"}) << "K1TVK" << "" << "" << "" << "" << 0.0 << 0.0 << "" << none;

        // QRZ: the name runs from the start of the first comma's line to the
        // comma; values follow their markers without a separator.
        const QString qrz =
            page({"QRZ.com", "K1OWN Logout", "Search QRZ", "DL1TVK", "Jürgen Hartmann, Class A",
                  "Hauptstraße 12", "80331 München", "Germany", "Email: login to view",
                  "Latitude48.137154 (48° 8' 13.75\" N)", "Longitude11.576124 (11° 34' 34.05\" E)",
                  "Grid SquareJN58td", "CountryGermany"});
        // The comma in "Hartmann, Class A" ends the name, and the rest of that line is skipped. A
        // latitude of "48.137154 (48° ..." stops at the number.
        QTest::newRow("QRZ found") << S::QRZ << qrz << "DL1TVK" << "Jürgen Hartmann" << "Hauptstraße 12" << "80331 München" << "Germany" << 48.137154 << 11.576124 << "JN58td" << none;
        // The sign comes from the number itself and not from the (S) behind it. "Grid Square" ends
        // the page with nothing after it, which gives an empty locator.
        QTest::newRow("QRZ value after a tab") << S::QRZ << page({"Search QRZ", "A B, c", "a1", "a2", "c", "Latitude\t-33.5 (S)", "Longitude\t151.25 (E)", "Grid Square"}) << "X" << "A B" << "a1" << "a2" << "c" << -33.5 << 151.25 << "" << none;
        QTest::newRow("QRZ name kept untrimmed") << S::QRZ << page({"Search QRZ", " Jo Doe , x", "a", "b", "c", "d"}) << "X" << " Jo Doe " << "a" << "b" << "c" << 0.0 << 0.0 << "" << none;
        // The page holds both messages, and the one about no results must win. Otherwise an
        // unknown callsign would be reported as a missing login.
        QTest::newRow("QRZ no results before login") << S::QRZ << page({"Search QRZ", "The search for K9ZZZ produced no results.", "Login is required for additional detail."}) << "K9ZZZ" << "" << "" << "" << "" << 0.0 << 0.0 << "" << notFound;
        // "Smith, J" below the message would pass as a name, but the login message stops the read
        // before it is taken.
        QTest::newRow("QRZ login required") << S::QRZ << page({"Search QRZ", "DL9LOG", "Login is required for additional detail.", "Smith, J"}) << "DL9LOG" << "" << "" << "" << "" << 0.0 << 0.0 << "" << login;
        QTest::newRow("QRZ without Search QRZ") << S::QRZ << page({"DL1TVK", "Jürgen Hartmann, A", "x"}) << "DL1TVK" << "" << "" << "" << "" << 0.0 << 0.0 << "" << notFound;
        // The marker is there but no comma follows, so the name is empty and no event is raised.
        // The row above lacks the marker and does raise one.
        QTest::newRow("QRZ no comma after the marker") << S::QRZ << page({"Search QRZ", "Jürgen Hartmann", "x"}) << "DL1TVK" << "" << "" << "" << "" << 0.0 << 0.0 << "" << none;
        // The comma is found at the start of its line, so the name has no characters and counts as
        // not found. The cursor stands on that comma all the same, and the reads go on with x, y
        // and z.
        QTest::newRow("QRZ comma opens its line") << S::QRZ << page({"Search QRZ", ", Class A", "x", "y", "z", "w"}) << "DL1TVK" << "" << "x" << "y" << "z" << 0.0 << 0.0 << "" << notFound;

        // QRZCQ: the first non-empty line after the domain name's line.
        const QString qrzcq =
            page({"login · register", "UA3TVK", "Callbook data from QRZCQ.com", "", "",
                  "Ivan Sergeyevich Petrov", "ul. Tverskaya 7, kv. 12", "Moskva 125009",
                  "Russian Federation", "Latitude\t55.755800 (55° 45' 21\" N)",
                  "Longitude\t37.617300 (37° 37' 2\" E)", "Locator\tKO85us", "© QRZCQ.com"});
        // The first "QRZCQ.com" counts, not the one in the last line, and the two empty lines
        // after it are skipped. The page shows KO85us, but no locator is read for this source.
        QTest::newRow("QRZCQ found") << S::QRZCQ << qrzcq << "UA3TVK" << "Ivan Sergeyevich Petrov" << "ul. Tverskaya 7, kv. 12" << "Moskva 125009" << "Russian Federation" << 55.7558 << 37.6173 << "" << none;
        QTest::newRow("QRZCQ domain as www.qrzcq.com") << S::QRZCQ << QString(qrzcq).replace("QRZCQ.com", "www.qrzcq.com") << "UA3TVK" << "Ivan Sergeyevich Petrov" << "ul. Tverskaya 7, kv. 12" << "Moskva 125009" << "Russian Federation" << 55.7558 << 37.6173 << "" << none;
        QTest::newRow("QRZCQ domain as QRZCQ.COM") << S::QRZCQ << QString(qrzcq).replace("QRZCQ.com", "QRZCQ.COM") << "UA3TVK" << "Ivan Sergeyevich Petrov" << "ul. Tverskaya 7, kv. 12" << "Moskva 125009" << "Russian Federation" << 55.7558 << 37.6173 << "" << none;
        // U+0130 becomes two characters in full lower-casing. The three of them before the marker
        // would shift a position found in a lower-cased copy by three against the page itself, so
        // the match must give a position in the page as it stands.
        QTest::newRow("QRZCQ domain after letters longer in lower case") << S::QRZCQ << page({"\u0130stanbul \u0130\u0130", "UA3TVK", "Stra\u00dfe qrzcq.COM", "Ivan", "a", "b", "c", "Latitude\t1.5 (x)", "Longitude\t2.5 (y)"}) << "UA3TVK" << "Ivan" << "a" << "b" << "c" << 1.5 << 2.5 << "" << none;
        // "Error" stands near the end, in place of "Locator", and the name lines are whole. The
        // word alone turns the page into one without the callsign.
        QTest::newRow("QRZCQ Error anywhere") << S::QRZCQ << QString(qrzcq).replace("Locator", "Error") << "UA3TVK" << "" << "" << "" << "" << 55.7558 << 37.6173 << "" << notFound;
        QTest::newRow("QRZCQ without the domain name") << S::QRZCQ << QString(qrzcq).replace("QRZCQ.com", "qrzcq") << "UA3TVK" << "" << "" << "" << "" << 55.7558 << 37.6173 << "" << notFound;
        // The search for a non-empty line gives up after ten lines. The cursor is then at the
        // tenth, so "Name" is read as the first address line and the other reads move along by
        // one.
        QTest::newRow("QRZCQ ten empty lines") << S::QRZCQ << page({"QRZCQ.com", "", "", "", "", "", "", "", "", "", "", "Name", "a", "b", "c"}) << "X" << "" << "Name" << "a" << "b" << 0.0 << 0.0 << "" << none;
        // With nine empty lines "Name" is the tenth line after the marker, the last one the search
        // still looks at.
        QTest::newRow("QRZCQ nine empty lines") << S::QRZCQ << page({"QRZCQ.com", "", "", "", "", "", "", "", "", "", "Name", "a", "b", "c", "d"}) << "X" << "Name" << "a" << "b" << "c" << 0.0 << 0.0 << "" << none;
        QTest::newRow("QRZCQ marker on the last line") << S::QRZCQ << page({"x", "QRZCQ.com"}) << "X" << "" << "" << "" << "" << 0.0 << 0.0 << "" << none;

        // Callook: the rest of the "Show Map" line; the country is fixed.
        const QString callook =
            page({"callook.info", "N1TVK", "Show Map\tDOROTHY A PRESCOTT ", "PO BOX 117",
                  "EAST HADDAM, CT 06423", "Licence: ACTIVE, Class: EXTRA", "Latitude: 41.459100",
                  "Longitude: -72.463400", "Grid Square: FN31wk", "Granted 2015-06-11"});
        // The tab after "Show Map" and the space at the end are trimmed off the name. Unlike
        // QRZ's, these values have a colon and a space after their markers.
        QTest::newRow("Callook found") << S::Callook << callook << "N1TVK" << "DOROTHY A PRESCOTT" << "PO BOX 117" << "EAST HADDAM, CT 06423" << "U.S.A." << 41.4591 << -72.4634 << "FN31wk" << none;
        // The changed line, "Canada: ACTIVE, ...", follows the second address line, where other
        // sources have their country. The result must not depend on it.
        QTest::newRow("Callook country whatever the page says") << S::Callook << QString(callook).replace("Licence", "Canada") << "N1TVK" << "DOROTHY A PRESCOTT" << "PO BOX 117" << "EAST HADDAM, CT 06423" << "U.S.A." << 41.4591 << -72.4634 << "FN31wk" << none;
        // The country needs no text from the page, so it is given even when the callsign is not
        // found.
        QTest::newRow("Callook without Show Map") << S::Callook << page({"N9ZZZ", "This callsign is not a valid, current licence."}) << "N9ZZZ" << "" << "" << "" << "U.S.A." << 0.0 << 0.0 << "" << notFound;
        QTest::newRow("Callook Show Map line not ended") << S::Callook << page({"N1TVK", "Show Map DOROTHY"}) << "N1TVK" << "" << "" << "" << "U.S.A." << 0.0 << 0.0 << "" << none;

        // HamCall: the next line from its third character to the first comma;
        // the town line loses its last three characters; hemisphere letters.
        const QString hamcall = page(
            {"HamCall Log In", "Results from the HamCall callsign database!",
             "1\tRobert L Fennimore, W6TVK", "2200 Cañon Rd", "La Cañada Flintridge, CA 91011 US",
             "United States", "Latitude: 34.162500N, Longitude: 118.091200W, Grid: DM04xd",
             "County: Los Angeles"});
        // Starting at the third character drops "1" and the tab, and cutting three characters off
        // the town line drops " US". The W makes 118.0912 negative. The locator DM04xd is on the
        // page but is not read for this source.
        QTest::newRow("HamCall found") << S::HamCall << hamcall << "W6TVK" << "Robert L Fennimore" << "2200 Cañon Rd" << "La Cañada Flintridge, CA 91011" << "United States" << 34.1625 << -118.0912 << "" << none;
        QTest::newRow("HamCall south and east") << S::HamCall << QString(hamcall).replace("34.162500N", "33.9S").replace("118.091200W", "151.2E") << "W6TVK" << "Robert L Fennimore" << "2200 Cañon Rd" << "La Cañada Flintridge, CA 91011" << "United States" << -33.9 << 151.2 << "" << none;
        // Without a hemisphere letter the number keeps its own sign, so -12.5 stays south and 7
        // stays east.
        QTest::newRow("HamCall sign as written without a letter") << S::HamCall << QString(hamcall).replace("34.162500N", "-12.5").replace("118.091200W", "7") << "W6TVK" << "Robert L Fennimore" << "2200 Cañon Rd" << "La Cañada Flintridge, CA 91011" << "United States" << -12.5 << 7.0 << "" << none;
        QTest::newRow("HamCall without the marker") << S::HamCall << page({"No match for W9ZZZ.", "x"}) << "W9ZZZ" << "" << "" << "" << "" << 0.0 << 0.0 << "" << notFound;
        QTest::newRow("HamCall no comma after the marker") << S::HamCall << page({"callsign database!", "1 Robert"}) << "W9ZZZ" << "" << "" << "" << "" << 0.0 << 0.0 << "" << none;

        // The page is one that eHam reads in full, so the empty results, coordinates included,
        // come from the source and not from the text. No event is raised either.
        QTest::newRow("QRZ CD reads nothing") << S::QrzCd << eham << "K1TVK" << "" << "" << "" << "" << 0.0 << 0.0 << "" << none;
        QTest::newRow("HamCall CD reads nothing") << S::HamCallCd << qrz << "DL1TVK" << "" << "" << "" << "" << 0.0 << 0.0 << "" << none;
        // clang-format on
    }

    void readsInOrder()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QString, text);
        QFETCH(QString, callsign);
        // One reader serves the whole row, because each address read starts where the read before
        // it left the cursor.
        PageTextReader reader(source, text, kMarker);
        // The name has to be read first: it places the cursor for the address lines and sets the
        // event checked next.
        QTEST(reader.name(callsign), "name");
        QTEST(int(reader.event()), "event");
        // The host stops at an empty name; the rest is read here all the same
        // to show that it reads on from wherever the name left the cursor.
        QTEST(reader.firstAddressLine(), "add1");
        QTEST(reader.secondAddressLine(), "add2");
        QTEST(reader.country(), "country");
        // From here on the reads look for their markers, so they give values even in rows where
        // the name was not found.
        QTEST(reader.latitude(), "latitude");
        QTEST(reader.longitude(), "longitude");
        QTEST(reader.locator(), "grid");
    }

    // The name read leaves the cursor on the line break that ends the name's line,
    // or on the comma that ends the name.
    void cursorAfterName_data()
    {
        // In each row "Name" is the name and "a" the line below it. The final "z" makes sure that
        // the line of "a" is ended, without which it could not be read.
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stopsAt");
        // clang-format off
        QTest::newRow("eHam") << S::EHam << page({"Country", "Search Results", "K1TVK", "Name", "a", "z"}) << "\r\n";
        QTest::newRow("QRZ") << S::QRZ << page({"Search QRZ", "Name, b", "a", "z"}) << ",";
        QTest::newRow("QRZCQ") << S::QRZCQ << page({"QRZCQ.com", "Name", "a", "z"}) << "\r\n";
        QTest::newRow("Callook") << S::Callook << page({"Show Map Name", "a", "z"}) << "\r\n";
        QTest::newRow("HamCall") << S::HamCall << page({"callsign database!", "1 Name, b", "a", "z"}) << ",";
        // clang-format on
    }

    void cursorAfterName()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QString, text);
        QFETCH(QString, stopsAt);
        // Calls the free function with a cursor of 0, the start of a page, to see the cursor it
        // returns.
        const TextRead read = readName(source, text, 0, u"K1TVK", kMarker);
        QCOMPARE(read.value.trimmed(), QString("Name"));
        // The cursor counts from one, so the character it stands on has the index cursor - 1. In
        // "Show Map Name" the name fills the indexes 9 to 12 and the line break is at 13, which
        // makes the cursor 14.
        QCOMPARE(text.mid(read.cursor - 1, stopsAt.size()), stopsAt);
        QCOMPARE(text.mid(read.cursor - 1 - 4, 4), QString("Name"));
        // And the first address line is the line after it.
        QCOMPARE(readFirstAddressLine(source, text, read.cursor).value, QString("a"));
    }

    // Latitude, Longitude and Grid find their own markers wherever the cursor
    // stands, but move it; Callook's country does not.
    void markerReadsIgnoreTheCursor()
    {
        const QString t = page({"Latitude: 1.5", "Longitude: 2.5", "Grid Square: AB12cd", "z"});
        // The text has 53 characters. 0 is the start value, 30 lies behind the latitude and the
        // longitude, and 1000 is far past the end, so a search that began at the cursor would miss
        // its marker.
        for (int cursor : {0, 1, 30, 1000}) {
            QCOMPARE(readLatitude(S::Callook, t, cursor).value, 1.5);
            QCOMPARE(readLongitude(S::Callook, t, cursor).value, 2.5);
            QCOMPARE(readGrid(S::Callook, t, cursor).value, QString("AB12cd"));
            QCOMPARE(readCountry(S::Callook, t, cursor).cursor, cursor);
        }
        // The first line has 13 characters, so the cursor goes back from 50 to 14, the line break
        // after the latitude.
        QCOMPARE(readLatitude(S::Callook, t, 50).cursor, t.indexOf("\r\n") + 1);
        // Without the marker the cursor comes back as it was given.
        QCOMPARE(readLatitude(S::Callook, u"nothing", 7).cursor, 7);
    }

    // Whatever part of a page arrives, every read stays inside the text: its
    // value is a piece of the page (or the fixed country) and its cursor a
    // position in it. Only the name read raises events.
    void truncatedPagesNeverReadOutside()
    {
        // The order of the pages must follow the SourceIndex values 0 to 4, as the loop turns the
        // index into the source. The "x" at the end of each keeps the line before it ended.
        const QString pages[] = {
            page({"Country", "Search Results", "K1TVK", "Margaret", "a", "b", "c", "Latitude: 1",
                  "Longitude: 2", "x"}),
            page({"Search QRZ", "Jo, A", "a", "b", "c", "Latitude1 ", "Longitude2 ",
                  "Grid SquareFN31pr", "x"}),
            page({"QRZCQ.com", "", "Ivan", "a", "b", "c", "Latitude\t1 x", "Longitude\t2 y", "x"}),
            page({"Show Map\tDOT", "a", "b", "Latitude: 1", "Longitude: 2", "Grid Square: FN31",
                  "x"}),
            page({"callsign database!", "1 Rob, W", "a", "b US", "c",
                  "Latitude: 1N, Longitude: 2W,", "x"}),
        };
        for (int index = 0; index < 5; ++index) {
            const SourceIndex source = SourceIndex(index);
            const QString &full = pages[index];
            // Runs from the empty page to the whole one, so that cuts fall inside markers, inside
            // numbers and between CR and LF.
            for (qsizetype n = 0; n <= full.size(); ++n) {
                const QString t = full.left(n);
                PageTextReader reader(source, t, kMarker);
                // The elements of a braced list are evaluated from left to right, which keeps the
                // three reads in the order the cursor needs.
                QStringList texts{reader.name(QStringLiteral("K1TVK")), reader.firstAddressLine(),
                                  reader.secondAddressLine()};
                // Kept out of the list, because Callook's fixed "U.S.A." is not a piece of its
                // page.
                const QString country = reader.country();
                QVERIFY(reader.cursor() >= 0 && reader.cursor() <= t.size());
                // The number is not compared, as a cut can shorten it. What matters here is where
                // the cursor ends up.
                reader.latitude();
                QVERIFY(reader.cursor() >= 0 && reader.cursor() <= t.size());
                reader.longitude();
                texts << reader.locator();
                QVERIFY2(reader.cursor() >= 0 && reader.cursor() <= t.size(),
                         qPrintable(QString("source %1, %2 characters").arg(index).arg(n)));
                // An empty value passes, since each text contains the empty string.
                for (const QString &value : std::as_const(texts))
                    QVERIFY2(t.contains(value), qPrintable(value));
                QVERIFY(source == S::Callook ? country == "U.S.A." : t.contains(country));
            }
        }
    }
};

// Q_OBJECT is used in a .cpp file, so the moc output has to be included below the class it belongs
// to.
TARVIK_TEST_MAIN_CORE(TestPageFields)
#include "TestPageFields.moc"
