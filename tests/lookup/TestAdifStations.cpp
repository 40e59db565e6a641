/*
 * Checks the conversion between ADIF text and stations in both directions. station() sends a
 * one-record text through readAdif() and stationsFromAdif() and compares the result with a row of
 * station_data(); a further test shows which records are dropped. write() goes the other way: call
 * records become ADIF text through adifFromRecords(), the text is compared line by line and then
 * read back. The tests share no state, so their order does not matter.
 */
#include "lookup/AdifStations.h"
#include "lookup/Locator.h"
#include "platform/Numbers.h"
#include "support/TestMain.h"

using namespace tarvik;

namespace
{

CallRecord record(const QString &line)
{
    return CallRecord::fromLine(line);
}

} // namespace

class TestAdifStations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void station_data()
    {
        QTest::addColumn<QByteArray>("adif");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // clang-format off
        QTest::newRow("everything") << QByteArray("<CALL:4>w1aw <NAME:11>Hiram Maxim <ADDRESS:11>225 Main St <QTH:19>Newington, CT 06111 <LAT:11>N041 42.882 <LON:11>W072 43.632 <GRIDSQUARE:6>fn31pr <EOR>") << "W1AW" << "Hiram Maxim" << "Hiram" << "225 Main St" << "Newington, CT" << "FN31PR" << 41.7147 << -72.7272;
        // The field length counts bytes: dl, two bytes for Ø and abc-1 make 9. The callsign is
        // upper-cased, Ø becomes 0 and -1 is dropped, which leaves DL0ABC. The literal is split
        // because \x98 would otherwise take the letters a, b and c as further hex digits.
        QTest::newRow("callsign as a lookup keeps it") << QByteArray("<CALL:9>dl\xc3\x98""abc-1 <EOR>") << "DL0ABC" << "" << "" << "" << "" << "" << 0.0 << 0.0;
        QTest::newRow("one-word name: no first name") << QByteArray("<CALL:5>G4ABC <NAME:5>Alice <EOR>") << "G4ABC" << "Alice" << "" << "" << "" << "" << 0.0 << 0.0;
        // The 17 bytes end at the last \r (9 + 2 + 5 + 1), so the value closes on a line end,
        // which must not add an empty part after Leeds.
        QTest::newRow("address lines joined") << QByteArray("<CALL:5>G4ABC <ADDRESS:17>1 High St\r\nLeeds\r\n <EOR>") << "G4ABC" << "" << "" << "1 High St, Leeds" << "" << "" << 0.0 << 0.0;
        QTest::newRow("eight-character locator: its first six") << QByteArray("<CALL:5>G4ABC <GRIDSQUARE:8>IO91wm12 <EOR>") << "G4ABC" << "" << "" << "" << "" << "IO91WM" << 0.0 << 0.0;
        // The first two letters of a locator run from A to R, so ZZ99 is not one and the grid
        // stays empty.
        QTest::newRow("no locator") << QByteArray("<CALL:5>G4ABC <GRIDSQUARE:4>ZZ99 <EOR>") << "G4ABC" << "" << "" << "" << "" << "" << 0.0 << 0.0;
        QTest::newRow("one coordinate only: none") << QByteArray("<CALL:5>G4ABC <LAT:11>N041 42.882 <EOR>") << "G4ABC" << "" << "" << "" << "" << "" << 0.0 << 0.0;
        // -72.727 is a decimal number, not the hemisphere, degrees and minutes that ADIF uses. The
        // readable latitude is given up along with it.
        QTest::newRow("bad coordinate: none") << QByteArray("<CALL:5>G4ABC <LAT:11>N041 42.882 <LON:7>-72.727 <EOR>") << "G4ABC" << "" << "" << "" << "" << "" << 0.0 << 0.0;
        // clang-format on
    }
    void station()
    {
        QFETCH(QByteArray, adif);
        QFETCH(QString, callsign);
        QFETCH(QString, fullName);
        QFETCH(QString, firstName);
        QFETCH(QString, address);
        QFETCH(QString, city);
        QFETCH(QString, grid);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const QList<AdifStation> stations = stationsFromAdif(readAdif(adif));
        QCOMPARE(stations.size(), 1);
        const AdifStation &s = stations[0];
        QCOMPARE(s.callsign, callsign);
        QCOMPARE(s.station.fullName, fullName);
        QCOMPARE(s.station.firstName, firstName);
        QCOMPARE(s.station.address, address);
        QCOMPARE(s.station.city, city);
        QCOMPARE(s.station.gridSquare, grid);
        // 0.0 stands for no position. In the first row 42.882 / 60 = 0.7147, which gives 41.7147.
        QCOMPARE(s.station.latitude, latitude);
        QCOMPARE(s.station.longitude, longitude);
    }

    void recordsWithoutCallsignSkipped()
    {
        // The first record has no CALL and the second holds a single space, so just W1AW is left.
        const QList<AdifStation> stations =
            stationsFromAdif(readAdif("<NAME:3>Bob<EOR><CALL:1> <EOR><CALL:4>W1AW<EOR>"));
        QCOMPARE(stations.size(), 1);
        QCOMPARE(stations[0].callsign, QStringLiteral("W1AW"));
    }

    void write()
    {
        const QList<CallRecord> records{
            record(QString::fromUtf8(
                "DL1TVK*J\xc3\xbcrgen*37\xc2\xb0*J\xc3\xbcrgen Hartmann*Hauptstr. "
                "12*M\xc3\xbcnchen*Germany*48.137154*11.576124*20240101120000*")),
            record("K1ABC*Bob**Bob*x*y*USA*0*-72*20240101120000*"),
        };
        const QDateTime created(QDate(2026, 12, 18), QTime(22, 30, 5), Qt::UTC);
        const QByteArray text = adifFromRecords(records, created, u"3.12");
        // Lengths are UTF-8 bytes: Jürgen Hartmann has 15 characters but counts 16. Coordinates
        // are written as degrees and minutes with three decimals: 0.137154 * 60 = 8.22924 becomes
        // 08.229.
        const QByteArray expected =
            "Tarvik list written by tarvik-cli\n"
            "<ADIF_VER:5>3.1.4 <PROGRAMID:10>tarvik-cli <PROGRAMVERSION:4>3.12 "
            "<CREATED_TIMESTAMP:15>20261218 223005 <EOH>\n"
            "<CALL:6>DL1TVK <NAME:16>J\xc3\xbcrgen Hartmann <QTH:8>M\xc3\xbcnchen "
            "<ADDRESS:12>Hauptstr. 12 <COUNTRY:7>Germany <GRIDSQUARE:6>JN58sd "
            "<LAT:11>N048 08.229 <LON:11>E011 34.567 <EOR>\n"
            // Latitude 0: no position, so no locator and no coordinates.
            "<CALL:5>K1ABC <NAME:3>Bob <QTH:1>y <ADDRESS:1>x <COUNTRY:3>USA <EOR>\n";
        QCOMPARE(text.split('\n'), expected.split('\n'));
        QCOMPARE(locatorOf(48.137154, 11.576124), QStringLiteral("JN58sd"));

        // What is written reads back as the same stations.
        const AdifFile file = readAdif(text);
        QCOMPARE(file.header.value(u"PROGRAMID"), QStringLiteral("tarvik-cli"));
        const QList<AdifStation> back = stationsFromAdif(file);
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[0].callsign, QStringLiteral("DL1TVK"));
        QCOMPARE(back[0].station.fullName, QString::fromUtf8("J\xc3\xbcrgen Hartmann"));
        QCOMPARE(back[0].station.address, QStringLiteral("Hauptstr. 12"));
        QCOMPARE(back[0].station.city, QString::fromUtf8("M\xc3\xbcnchen"));
        // Minutes keep three decimals, so rounding costs at most 0.0005 minutes, which is 0.5 /
        // 60000 degrees.
        QVERIFY(std::abs(back[0].station.latitude - 48.137154) <= 0.5 / 60000);
        QVERIFY(std::abs(back[0].station.longitude - 11.576124) <= 0.5 / 60000);
        QCOMPARE(back[1].station.latitude, 0.0);
    }
};

TARVIK_TEST_MAIN_CORE(TestAdifStations)
#include "TestAdifStations.moc"
