// The lookup rules shared by the main window and tarvik-cli: the typed
// callsign, the page's fields as a record gets them, and the position.

#include "countries/CountryTable.h"
#include "lookup/LookupFlow.h"
#include "records/CallRecord.h"
#include "support/TestMain.h"

using namespace tarvik;

// Checks the free functions of the lookup rules by calling them directly with literal texts: no
// server, no signals and no state kept between tests. The order follows a lookup: callsign texts
// are reduced to what is asked for, a page's text is read into a LookedUpStation, and fillRecord
// moves that station into a CallRecord. Several rows use the same input for two functions on
// purpose, because the rules differ in small ways, such as in what becomes of "Ø".
class TestLookupFlow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A callsign from a file is taken by the Get command's rule: a compound
    // call stays whole, a designator after "-" or a space goes, and a text
    // the rule would cut anywhere else is no callsign.
    void fileCallsign_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("callsign"); // empty: refused
        QTest::newRow("plain") << "W1AW"
                               << "W1AW";
        QTest::newRow("lower case, spaces around") << "  dl1abc "
                                                   << "DL1ABC";
        // "Ø" becomes "0" here, while "Ä" further down makes the whole text no callsign.
        QTest::newRow("slashed zero") << QString::fromUtf8("DLØABC") << "DL0ABC";
        QTest::newRow("portable suffix") << "K1ABC/P"
                                         << "K1ABC/P";
        QTest::newRow("compound call") << "oz/dl1tvk"
                                       << "OZ/DL1TVK";
        QTest::newRow("an empty part") << "K1ABC//P"
                                       << "K1ABC/P";
        QTest::newRow("SSID") << "K1ABC-2"
                              << "K1ABC";
        QTest::newRow("leading DE") << "DE K1ABC"
                                    << "K1ABC";
        // A string holding one NUL character is not an empty string, so this row tests the
        // character and not the length.
        QTest::newRow("NUL") << QString(QChar(0)) << "";
        // Put together from parts, because a NUL inside a literal would end the string there and
        // leave just "K1".
        QTest::newRow("NUL inside") << QString("K1" + QString(QChar(0)) + "ABC") << "";
        QTest::newRow("ESC") << "\x1b"
                             << "";
        // Cutting at the ESC would leave a valid K1ABC. The text is refused as a whole instead,
        // unlike "K1ABC-2", where the cut is allowed.
        QTest::newRow("ESC sequence after a call") << "K1ABC\x1b]0;x\x07"
                                                   << "";
        QTest::newRow("dot") << "."
                             << "";
        QTest::newRow("dot dot") << ".."
                                 << "";
        QTest::newRow("a path") << "../../ETC/PASSWD"
                                << "";
        QTest::newRow("a dot inside") << "K1.ABC"
                                      << "";
        QTest::newRow("a slash first") << "/P"
                                       << "";
        QTest::newRow("a letter the rule does not keep") << QString::fromUtf8("K1ÄBC") << "";
        // This row and the next fix the length limit: 200 characters are taken, 201 are refused
        // and not shortened.
        QTest::newRow("200 characters") << QString(200, u'K') << QString(200, u'K');
        QTest::newRow("201 characters") << QString(201, u'K') << "";
    }
    void fileCallsign()
    {
        QFETCH(QString, text);
        QFETCH(QString, callsign);
        // A refusal is an empty optional and is compared as an empty string, matching the data
        // column.
        QCOMPARE(tarvik::fileCallsign(text).value_or(QString()), callsign);
        // The same rule the Get command applies to a typed text.
        if (!callsign.isEmpty())
            QCOMPARE(tarvik::getCommandCallsign(text.trimmed()), callsign);
    }

    void typedCallsign_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // clang-format off
        QTest::newRow("prefix and portable suffix") << "de k1tvk/p" << "K1TVK/P";
        QTest::newRow("prefix before the slash") << "oz/dl1tvk" << "OZ/DL1TVK";
        // Empty parts between slashes are dropped, so "K1TVK//P/" keeps K1TVK and P. An empty
        // first part is different: in the next row it leaves nothing at all.
        QTest::newRow("empty parts") << "K1TVK//P/" << "K1TVK/P";
        QTest::newRow("a slash first cuts all") << "/K1TVK" << "";
        QTest::newRow("a slash and nothing") << "K1TVK/" << "K1TVK";
        QTest::newRow("compound call, dash suffix") << "K1TVK/P-2" << "K1TVK/P";
        // The space ends the callsign, so the "/P" behind it is lost, whereas "K1TVK/P" without
        // the space keeps it.
        QTest::newRow("a space before the suffix") << "K1TVK /P" << "K1TVK";
        QTest::newRow("dash suffix") << "K1TVK-2" << "K1TVK";
        QTest::newRow("after a space") << "K1TVK QRZ?" << "K1TVK";
        // "DE" goes only with a space behind it; otherwise a callsign that begins with these
        // letters would lose them.
        QTest::newRow("DE without a space stays") << "DEK1TVK" << "DEK1TVK";
        // A typed text is cut at the "Ø", while askedCallsign and fileCallsign turn it into "0".
        QTest::newRow("slashed zero is cut") << QString::fromUtf8("OZ1Ø") << "OZ1";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only DE") << "de " << "";
        // clang-format on
    }

    void typedCallsign()
    {
        QFETCH(QString, typed);
        QTEST(tarvik::typedCallsign(typed), "kept");
    }

    void askedCallsign_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("looked");
        // clang-format off
        QTest::newRow("slashed zero") << QString::fromUtf8("oz1øab") << "OZ10AB";
        QTest::newRow("DE prefix") << "DE K1TVK" << "K1TVK";
        QTest::newRow("dash") << "K1TVK-7" << "K1TVK";
        QTest::newRow("slash kept") << "K1TVK/P" << "K1TVK/P";
        QTest::newRow("empty parts dropped") << "w1//k1tvk/" << "W1/K1TVK";
        QTest::newRow("space") << "K1TVK X" << "K1TVK";
        // clang-format on
    }

    void askedCallsign()
    {
        QFETCH(QString, given);
        QTEST(tarvik::askedCallsign(given), "looked");
    }

    void homeCallsign_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("home");
        // clang-format off
        QTest::newRow("portable") << "K1TVK/P" << "K1TVK";
        QTest::newRow("maritime mobile") << "K1TVK/MM" << "K1TVK";
        QTest::newRow("low power") << "K1TVK/QRP" << "K1TVK";
        QTest::newRow("call area before") << "W1/K1TVK" << "K1TVK";
        QTest::newRow("another country before") << "OZ/DL1TVK" << "DL1TVK";
        // A lone digit is not a callsign, so the part before it is the home call.
        QTest::newRow("call area digit after") << "DL1TVK/5" << "DL1TVK";
        QTest::newRow("both sides") << "OZ/DL1TVK/P" << "DL1TVK";
        // Both parts have three characters, so length cannot decide. W1A is expected here and,
        // with the parts swapped, in the next row, so position does not decide either.
        QTest::newRow("prefix after, as long") << "W1A/KH6" << "W1A";
        QTest::newRow("prefix before, as long") << "KH6/W1A" << "W1A";
        QTest::newRow("no slash") << "K1TVK" << "K1TVK";
        // Neither part has a digit. With no home call to pick out, the text comes back whole.
        QTest::newRow("no part like a callsign") << "ABC/DEF" << "ABC/DEF";
        // clang-format on
    }

    void homeCallsign()
    {
        QFETCH(QString, callsign);
        QTEST(tarvik::homeCallsign(callsign), "home");
    }

    void countryOfCompoundCall_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QString>("stored");
        // clang-format off
        QTest::newRow("another entity's prefix") << "OZ/DL1TVK" << "Germany" << "Denmark";
        // W1 and K1TVK lead to the same entity, so the answer stays as it is. It is not rewritten
        // to the table's name "United States".
        QTest::newRow("the home call's entity") << "W1/K1TVK" << "USA" << "USA";
        QTest::newRow("portable") << "K1TVK/P" << "USA" << "USA";
        QTest::newRow("call area digit") << "DL1TVK/5" << "Germany" << "Germany";
        QTest::newRow("maritime mobile names none") << "K1TVK/MM" << "USA" << "USA";
        // Without a slash the answer is left alone, even where the table spells the country
        // differently.
        QTest::newRow("no compound call") << "DL1TVK" << "Deutschland" << "Deutschland";
        // clang-format on
    }

    // The country a compound call is stored with: the entity its form
    // names where that is not its home call's.
    void countryOfCompoundCall()
    {
        QFETCH(QString, callsign);
        // A small table with just the prefixes that the rows need. K and W point to one entity,
        // which lets W1/K1TVK come out as no change of country.
        CountryTable table;
        for (const auto &[name, prefixes] :
             {std::pair{"Denmark", QStringList{"OZ"}}, std::pair{"Germany", QStringList{"DL"}},
              std::pair{"United States", QStringList{"K", "W"}}}) {
            CountryEntity entity;
            entity.name = QString::fromLatin1(name);
            entity.primaryPrefix = prefixes.first();
            const int index = table.addEntity(entity);
            for (const QString &prefix : prefixes) {
                CountryAlias alias;
                // The alias refers to its entity by the index addEntity returned, so the entity
                // has to be added before its prefixes.
                alias.entity = index;
                table.addPrefix(prefix, alias);
            }
        }
        LookedUpStation station;
        QFETCH(QString, answered);
        station.country = answered;
        tarvik::countryOfCompoundCall(station, &table, callsign);
        QTEST(station.country, "stored");
        // Without a table, what the answer says.
        LookedUpStation alone;
        alone.country = answered;
        tarvik::countryOfCompoundCall(alone, nullptr, callsign);
        QCOMPARE(alone.country, answered);
    }

    void cityTail_data()
    {
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("kept");
        // clang-format off
        QTest::newRow("state and postal code") << "NEWINGTON, CT 06111" << "NEWINGTON, CT";
        QTest::newRow("zip plus four") << "ESSEX, CT 06426-1102" << "ESSEX, CT";
        QTest::newRow("ends in letters") << "80331 München" << "80331 München";
        QTest::newRow("four characters") << "Ay 1" << "Ay 1";
        // No letters stop the cutting here, so it ends at the minimum of four characters: 123456
        // becomes 1234.
        QTest::newRow("six digits") << "123456" << "1234";
        QTest::newRow("five, no letter pair") << "A1B2C" << "A1B2";
        QTest::newRow("trailing punctuation") << "Paris, FR." << "Paris, FR";
        // After " 90-001" has gone, "Łódź" ends in two letters. With an ASCII-only test of
        // letters, just the four-character minimum would have stopped the cut.
        QTest::newRow("non-ASCII letters count") << "Łódź 90-001" << "Łódź";
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }

    void cityTail()
    {
        QFETCH(QString, city);
        QTEST(trimCityTail(city), "kept");
    }

    void names()
    {
        QCOMPARE(firstNameOf(u"Margaret E Holloway"), QString("Margaret"));
        // The first name is the text before the first space. With no space, or with one at the
        // very start, there is none, and the result is empty rather than the full name.
        QCOMPARE(firstNameOf(u"Cher"), QString());
        QCOMPARE(firstNameOf(u" Lead"), QString());
        QCOMPARE(recordCountry(u"United States"), QString("USA"));
        QCOMPARE(recordCountry(u"uNiTeD sTaTeS"), QString("USA"));
        // The whole text has to match, in any letter case; a longer name that merely begins with
        // it is kept.
        QCOMPARE(recordCountry(u"United States of America"), QString("United States of America"));
        QCOMPARE(recordCountry(u"U.S.A."), QString("U.S.A."));
    }

    void positionFromPage_data()
    {
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("grid");
        // The opening lines of a Callook page, with the name "A B". The reader needs a name before
        // it goes on to the position.
        const QString callook = "Show Map\tA B\r\na\r\nb\r\n";
        // clang-format off
        QTest::newRow("coordinates win over the locator") << SourceIndex::Callook << callook + "Latitude: 1.5\r\nLongitude: 2.5\r\nGrid Square: FN31pr\r\nz" << 1.5 << 2.5 << "FN31pr";
        // JJ00AA begins at 0 north and 0 east and is 2.5 minutes high and 5 wide. Its middle is
        // 1.25 minutes, or 1/48 degree, north and 2.5 minutes, or 1/24 degree, east. The locator
        // is put into upper case when used.
        QTest::newRow("six-character locator without coordinates") << SourceIndex::Callook << callook + "Grid Square: jj00aa\r\nz" << 1.0 / 48 << 1.0 / 24 << "JJ00AA";
        // Coordinates of 0 and 0 count as none given, so the locator decides, here the
        // southernmost and westernmost one.
        QTest::newRow("coordinates of 0 and 0 use the locator") << SourceIndex::Callook << callook + "Latitude: 0\r\nLongitude: 0\r\nGrid Square: AA00aa\r\nz" << -90 + 1.0 / 48 << -180 + 1.0 / 24 << "AA00AA";
        // A four-character locator is passed on as printed, with the position still 0 and 0;
        // fillRecord works it out later.
        QTest::newRow("four characters wait for the store") << SourceIndex::Callook << callook + "Grid Square: fn31\r\nz" << 0.0 << 0.0 << "fn31";
        // clang-format on
    }

    void positionFromPage()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QString, text);
        PageTextReader reader(source, text, u"QRZCQ.com");
        const LookedUpStation station = readLookedUpStation(reader, "K1TVK");
        QVERIFY(station.found());
        QTEST(station.latitude, "latitude");
        QTEST(station.longitude, "longitude");
        QTEST(station.gridSquare, "grid");
    }

    // The empty name stops the reading: nothing else of the page is taken.
    void emptyNameStops()
    {
        // The latitude, longitude and locator lines are well formed, so finding them empty
        // afterwards shows that reading stopped at the name.
        const QString text = "Show Mapx\r\nLatitude: 1\r\nLongitude: 2\r\nGrid Square: FN31pr\r\n";
        PageTextReader reader(SourceIndex::Callook, text, u"");
        const LookedUpStation station = readLookedUpStation(reader, "K1TVK");
        QVERIFY(!station.found());
        QCOMPARE(station.latitude, 0.0);
        QVERIFY(station.gridSquare.isEmpty());
    }

    void fillRecord_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("latitudeText");
        QTest::addColumn<bool>("azimuth");
        // clang-format off
        QTest::newRow("add, positioned") << int(StoreMode::Add) << 41.7 << -72.6 << "" << "41.7" << true;
        // When adding, a latitude of 0 alone means no position and so no azimuth. An update with
        // the same numbers does get one, since its longitude is not 0.
        QTest::newRow("add, latitude 0") << int(StoreMode::Add) << 0.0 << -72.6 << "" << "0" << false;
        QTest::newRow("update, latitude 0") << int(StoreMode::Update) << 0.0 << -72.6 << "" << "0" << true;
        QTest::newRow("update, none") << int(StoreMode::Update) << 0.0 << 0.0 << "" << "0" << false;
        // The latitude is 41 degrees for the square, plus 12 steps of 2.5 minutes, plus half a
        // step: 41 + 0.5 + 1/48 = 41.5208333, the middle of sub-square "mm".
        QTest::newRow("four-character locator") << int(StoreMode::Add) << 0.0 << 0.0 << "fn31" << "41.52083333333334" << true;
        // clang-format on
    }

    void fillRecord()
    {
        QFETCH(int, mode);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, grid);
        QFETCH(bool, azimuth);
        // The values go in by the order of the members, so moving or inserting a member in
        // LookedUpStation calls for a change here.
        LookedUpStation station{"Margaret E Holloway",
                                "Margaret",
                                "14 Orchard Lane",
                                "Glastonbury, CT",
                                "United States",
                                grid,
                                latitude,
                                longitude,
                                {}};
        CallRecord record;
        // A value the calculation is not expected to give, so the three outcomes can be told
        // apart: computed anew, emptied, or kept.
        record.setField(CallRecord::Field::Azimuth, u"123°");
        tarvik::fillRecord(record, station, OwnPosition{51.5, -0.1}, StoreMode(mode));
        using F = CallRecord::Field;
        QCOMPARE(record.field(F::Nickname), QString("Margaret"));
        QCOMPARE(record.field(F::FullName), QString("Margaret E Holloway"));
        QCOMPARE(record.field(F::City), QString("Glastonbury, CT"));
        QCOMPARE(record.field(F::Country), QString("USA"));
        QTEST(record.field(F::Latitude), "latitudeText");
        const QString az = record.field(F::Azimuth);
        if (azimuth) {
            // Checks that a new azimuth with a degree sign was written, without fixing its number.
            QVERIFY2(az.endsWith(u'°') && az != "123°", qPrintable(az));
        } else if (StoreMode(mode) == StoreMode::Add) {
            // An added record without a position must not carry an azimuth left over from before.
            QCOMPARE(az, QString());
        } else {
            QCOMPARE(az, QString("123°")); // an update without a position keeps it
        }
        // fillRecord changes the station it is given as well as the record: "fn31" is "FN31" in
        // the station afterwards.
        if (!grid.isEmpty())
            QCOMPARE(station.gridSquare, grid.toUpper());
    }
};

// As with any Q_OBJECT class declared in a source file, the moc output has to follow below the
// class.
TARVIK_TEST_MAIN_CORE(TestLookupFlow)
#include "TestLookupFlow.moc"
