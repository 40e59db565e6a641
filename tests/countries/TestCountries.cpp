/*
 * Follows a country file all the way to the line shown for a callsign: its text is parsed into a
 * table, a callsign is looked up in that table, and the country found is combined with the
 * operator's own position into distances, azimuths and text. Tests of real data share one table,
 * loaded from the installed file on first use. Tests of single changes and of damaged input parse
 * text held in memory, so their results do not shift when the installed file is updated. Refusals
 * of missing or unsuitable files go through the loader itself.
 */
#include "countries/CallsignCountry.h"
#include "countries/CountryFile.h"
#include "countries/PrefixLine.h"
#include "geo/BeamPaths.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace tarvik;

namespace
{

// A small file in the shipped form, with every kind of change.
const char kSmallFile[] =
    "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
    "    DA,DL,DM(15)[29],=DL0XYZ<50.5/-7.25>{AF}~-3.5~;\n"
    "United States of America: 05:  08:  NA:   37.60:    91.87:     5.0:  K:\n"
    "    K,W,W6(3)[6],\n"
    "    =W1AW/MM(7);\n"
    "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
    "    IT9;\n";

// The reference stays valid for the whole run because the load result is a function static.
// Without the file the process ends through qFatal: QVERIFY returns without a value, so it cannot
// be used in a function that returns one.
const CountryTable &shippedTable()
{
    static const CountryFileLoad load = loadCountryFile(kDefaultCountryFile);
    if (!load.table)
        qFatal("%s: %s (scripts/setup installs hamradio-files)", qPrintable(kDefaultCountryFile),
               qPrintable(load.problem));
    return *load.table;
}

} // namespace

// Qt Test runs a slot once for each row its _data partner adds. QFETCH finds columns by name and
// type at run time, so a renamed or retyped column fails there, not in the compiler.
class TestCountries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row checked against the shipped file's own lines.
    void shippedFile_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("entity");
        QTest::addColumn<int>("cq");
        QTest::addColumn<int>("itu");
        QTest::addColumn<QString>("continent");

        const QString germany = QStringLiteral("Fed. Rep. of Germany");
        const QString usa = QStringLiteral("United States of America");
        QTest::newRow("DL1ABC") << "DL1ABC" << germany << 14 << 28 << "EU";
        QTest::newRow("lower case, DE and a slashed zero")
            << "de dlØabc" << germany << 14 << 28 << "EU";
        QTest::newRow("K1ABC") << "K1ABC" << usa << 5 << 8 << "NA";
        // Zones can differ inside one entity: K0ABC gives 4 and 7 where K1ABC gives 5 and 8, so
        // the matched prefix has to override the heading.
        QTest::newRow("K0ABC: the tenth area's zones") << "K0ABC" << usa << 4 << 7 << "NA";
        QTest::newRow("JA1ABC") << "JA1ABC"
                                << "Japan" << 25 << 45 << "AS";
        QTest::newRow("VK2ABC") << "VK2ABC"
                                << "Australia" << 30 << 59 << "OC";
        QTest::newRow("G4ABC") << "G4ABC"
                               << "England" << 14 << 27 << "EU";
        QTest::newRow("KH6ABC") << "KH6ABC"
                                << "Hawaii" << 31 << 61 << "OC";
        // The part before the slash decides: OZ makes this Denmark, although DL1TVK alone would be
        // Germany.
        QTest::newRow("prefix before: OZ/DL1TVK") << "OZ/DL1TVK"
                                                  << "Denmark" << 14 << 18 << "EU";
        QTest::newRow("prefix before: W1/DL1ABC") << "W1/DL1ABC" << usa << 5 << 8 << "NA";
        QTest::newRow("prefix before: W1/K1TVK") << "W1/K1TVK" << usa << 5 << 8 << "NA";
        QTest::newRow("prefix before: VP8/G4ABC") << "VP8/G4ABC"
                                                  << "Falkland Islands" << 13 << 16 << "SA";
        QTest::newRow("prefix before: F/DL1ABC/P") << "F/DL1ABC/P"
                                                   << "France" << 14 << 27 << "EU";
        // Letters and a digit after the slash count as a prefix and replace the home country.
        // Letters alone, as in /P, /QRP or /LH below, leave it as it was.
        QTest::newRow("suffix with a digit: K1TVK/VE3") << "K1TVK/VE3"
                                                        << "Canada" << 4 << 4 << "NA";
        QTest::newRow("/P") << "DL1TVK/P" << germany << 14 << 28 << "EU";
        QTest::newRow("/M") << "K1TVK/M" << usa << 5 << 8 << "NA";
        QTest::newRow("/QRP") << "K1TVK/QRP" << usa << 5 << 8 << "NA";
        QTest::newRow("/A") << "DL1TVK/A" << germany << 14 << 28 << "EU";
        QTest::newRow("letters only: /LH") << "DL1TVK/LH" << germany << 14 << 28 << "EU";
        QTest::newRow("a digit: DL1TVK/5") << "DL1TVK/5" << germany << 14 << 28 << "EU";
        // A lone digit stands for another call area, so the zones move from 5 and 8 to 3 and 6. In
        // the next row the digit must not be put into the prefix: KH4 is Midway, not Hawaii.
        QTest::newRow("a digit moves zones: W1ABC/6") << "W1ABC/6" << usa << 3 << 6 << "NA";
        QTest::newRow("a digit is no entity: KH6ABC/4") << "KH6ABC/4"
                                                        << "Hawaii" << 31 << 61 << "OC";
        QTest::newRow("whole call: 4U1UN") << "4U1UN"
                                           << "United Nations HQ" << 5 << 8 << "NA";
        QTest::newRow("whole call: 3D2CR") << "3D2CR"
                                           << "Conway Reef" << 32 << 56 << "OC";
        // The whole call has to be tried before it is split at the slash. VP8 as a prefix would
        // give the Falkland Islands, as it does for VP8/G4ABC.
        QTest::newRow("whole call with a slash: VP8/LZ1UQ")
            << "VP8/LZ1UQ"
            << "South Shetland Islands" << 13 << 73 << "SA";
        QTest::newRow("whole call's ITU zone: VP8DJB/P") << "VP8DJB/P"
                                                         << "Antarctica" << 13 << 73 << "SA";
        // A whole-call entry also comes before the rule that a station at sea has no country;
        // K1TVK/MM below has no such entry and finds nothing.
        QTest::newRow("whole call before /MM: N2NL/MM") << "N2NL/MM" << usa << 7 << 8 << "NA";
        QTest::newRow("WAE only: IT9ABC") << "IT9ABC"
                                          << "Sicily" << 15 << 28 << "EU";
        // An empty entity in a row means that no country may be found; the zeros beside it are
        // fillers that the test does not compare.
        QTest::newRow("/MM") << "K1TVK/MM" << QString() << 0 << 0 << QString();
        QTest::newRow("/AM") << "DL1TVK/AM" << QString() << 0 << 0 << QString();
        QTest::newRow("no such prefix") << "QQ1ABC" << QString() << 0 << 0 << QString();
        QTest::newRow("empty") << "" << QString() << 0 << 0 << QString();
        QTest::newRow("slashes only") << "//" << QString() << 0 << 0 << QString();
    }
    void shippedFile()
    {
        QFETCH(QString, callsign);
        QFETCH(QString, entity);
        QFETCH(int, cq);
        QFETCH(int, itu);
        QFETCH(QString, continent);
        const std::optional<CallsignCountry> c = countryOfCallsign(shippedTable(), callsign);
        QCOMPARE(c.has_value(), !entity.isEmpty());
        // The name lookup must agree with the full one, giving an empty name where the other gives
        // no value.
        QCOMPARE(countryNameOf(&shippedTable(), callsign), entity);
        if (!c)
            return;
        QCOMPARE(c->entity.name, entity);
        QCOMPARE(c->entity.cqZone, cq);
        QCOMPARE(c->entity.ituZone, itu);
        QCOMPARE(c->entity.continent, continent);
    }

    // The file counts longitude positive to the west and writes UTC offsets with the opposite
    // sign; the table holds both the usual way round. In the small file above, Germany's -10.00
    // and -1.0 become 10.0 and 1.0.
    void shippedFileNumbersTurned()
    {
        const CountryTable &t = shippedTable();
        // Lower bounds, not exact counts, let the installed file grow while still catching a parse
        // that drops most of it.
        QVERIFY(t.entities().size() > 300);
        QVERIFY(t.prefixCount() > 1000);
        QVERIFY(t.exactCallCount() > 1000);
        // Japan lies east, the United States west and behind UTC.
        const auto japan = countryOfCallsign(t, u"JA1ABC");
        QVERIFY(japan);
        QCOMPARE(japan->entity.longitude, 138.38);
        QCOMPARE(japan->entity.utcOffset, 9.0);
        QCOMPARE(japan->entity.primaryPrefix, QStringLiteral("JA"));
        const auto usa = countryOfCallsign(t, u"K1ABC");
        QVERIFY(usa);
        QCOMPARE(usa->entity.longitude, -91.87);
        QCOMPARE(usa->entity.utcOffset, -5.0);
        const auto sicily = countryOfCallsign(t, u"IT9ABC");
        QVERIFY(sicily);
        // The star before the primary prefix sets this flag and is not kept: *IT9 becomes IT9.
        QVERIFY(sicily->entity.waeOnly);
        QCOMPARE(sicily->entity.primaryPrefix, QStringLiteral("IT9"));
        QVERIFY(!japan->entity.waeOnly);
    }

    // Marks after a prefix replace single values of its heading: () the CQ zone, [] the ITU zone,
    // <> the position, {} the continent and ~~ the UTC offset. What has no mark is inherited, so
    // DM(15)[29] changes both zones and keeps EU.
    void changesOfOneLine()
    {
        const CountryFileRead read = readCountryFile(kSmallFile);
        QVERIFY2(read.table, qPrintable(read.problem));
        const CountryTable &t = *read.table;
        QCOMPARE(t.entities().size(), size_t(3));

        const auto plain = countryOfCallsign(t, u"DL1ABC");
        QVERIFY(plain);
        QCOMPARE(plain->matched, QStringLiteral("DL"));
        QCOMPARE(plain->entity.cqZone, 14);
        QCOMPARE(plain->entity.longitude, 10.0);
        QCOMPARE(plain->entity.utcOffset, 1.0);

        const auto zones = countryOfCallsign(t, u"DM5ABC");
        QVERIFY(zones);
        QCOMPARE(zones->entity.cqZone, 15);
        QCOMPARE(zones->entity.ituZone, 29);
        QCOMPARE(zones->entity.continent, QStringLiteral("EU"));

        const auto exact = countryOfCallsign(t, u"DL0XYZ");
        QVERIFY(exact);
        QVERIFY(exact->exactCall);
        QCOMPARE(exact->entity.latitude, 50.5);
        // The sign is turned for values in a change too: -7.25 is read as 7.25 and the offset -3.5
        // as 3.5. The CQ zone has no mark on this entry and stays the heading's 14.
        QCOMPARE(exact->entity.longitude, 7.25);
        QCOMPARE(exact->entity.continent, QStringLiteral("AF"));
        QCOMPARE(exact->entity.utcOffset, 3.5);
        QCOMPARE(exact->entity.cqZone, 14);
        // Only the whole call: a longer one is the prefix's.
        QVERIFY(!countryOfCallsign(t, u"DL0XYZA")->exactCall);

        QCOMPARE(countryOfCallsign(t, u"W1AW/MM")->entity.cqZone, 7);
        // W1AX/MM matches the prefix W but no whole call, so /MM leaves it without a country.
        QVERIFY(!countryOfCallsign(t, u"W1AX/MM"));
        // Entities keep the order of the file, so index 2 is Sicily.
        QVERIFY(t.entities()[2].waeOnly);
        QCOMPARE(t.entities()[2].primaryPrefix, QStringLiteral("IT9"));
    }

    void damagedFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        const QByteArray head = "Denmark: 14: 18: EU: 56.00: -10.00: -1.0: OZ:\n";
        QTest::newRow("empty") << QByteArray() << "no entities";
        QTest::newRow("white space only") << QByteArray(" \r\n\t\n") << "no entities";
        QTest::newRow("no closing ;") << head + "    OZ,OU"
                                      << "line 1: Denmark: the entity does not end";
        // The colon between -1.0 and OZ is left out, which merges two fields into one.
        QTest::newRow("seven fields")
            << QByteArray("Denmark: 14: 18: EU: 56.00: -10.00: -1.0 OZ\n OZ;")
            << "line 1: a heading needs eight fields";
        QTest::newRow("second entity broken") << head + " OZ;\nNorway: 14: 18: EU: 61: -8: -1\n LA;"
                                              << "line 3: a heading needs";
        QTest::newRow("CQ zone 0") << QByteArray("Denmark: 0: 18: EU: 56: -10: -1: OZ: OZ;")
                                   << "line 1: Denmark: a zone out of range";
        QTest::newRow("ITU zone text") << QByteArray("Denmark: 14: x: EU: 56: -10: -1: OZ: OZ;")
                                       << "line 1: Denmark: a zone out of range";
        QTest::newRow("no such continent")
            << QByteArray("Denmark: 14: 18: XX: 56: -10: -1: OZ: OZ;")
            << "line 1: Denmark: no such continent";
        QTest::newRow("latitude 91") << QByteArray("Denmark: 14: 18: EU: 91: -10: -1: OZ: OZ;")
                                     << "line 1: Denmark: a position out of range";
        // Qt's number conversion accepts nan, and NaN compares false with any bound, so a test for
        // "too small or too large" alone would let it pass.
        QTest::newRow("longitude not a number")
            << QByteArray("Denmark: 14: 18: EU: 56: nan: -1: OZ: OZ;")
            << "line 1: Denmark: a position out of range";
        QTest::newRow("offset 25") << QByteArray("Denmark: 14: 18: EU: 56: -10: 25: OZ: OZ;")
                                   << "line 1: Denmark: a UTC offset out of range";
        QTest::newRow("no name") << QByteArray(" : 14: 18: EU: 56: -10: -1: OZ: OZ;")
                                 << "line 1: an entity without a name";
        // Once the star is taken off, nothing is left of the primary prefix.
        QTest::newRow("no prefix") << QByteArray("Denmark: 14: 18: EU: 56: -10: -1: *: OZ;")
                                   << "line 1: Denmark: no prefix";
        QTest::newRow("unclosed change") << head + "    OZ(14,OU;"
                                         << "line 2: Denmark: \"(\" is not closed";
        // CQ zones run from 1 to 40, so 41 is the first value above the range.
        QTest::newRow("zone change out of range")
            << head + "    OZ(41);"
            << "line 2: Denmark: OZ has a change out of range";
        // Callsigns are accepted in lower case, as "de dlØabc" shows, but prefixes in the file are
        // not.
        QTest::newRow("lower case prefix") << head + "    oz;"
                                           << "line 2: Denmark: a prefix holds \"o\"";
        QTest::newRow("stray character") << head + "    OZ#,OU;"
                                         << "line 2: Denmark: a prefix holds \"#\"";
        // The length must be given because the first byte is zero: without it the array would be
        // empty and repeat the first row.
        QTest::newRow("binary") << QByteArray("\x00\xff\x01:", 4) << "line 1: a heading needs";
    }
    void damagedFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const CountryFileRead read = readCountryFile(bytes);
        // One bad entity refuses the whole file; even the good Denmark before a broken Norway
        // yields no table.
        QVERIFY(!read.table);
        // Rows may give just the start of a message, so its tail can change without touching them.
        QVERIFY2(read.problem.startsWith(problem), qPrintable(read.problem));
    }

    void missingFile()
    {
        const CountryFileLoad load = loadCountryFile(QStringLiteral("/nonexistent/cty.dat"));
        QVERIFY(!load.table);
        QCOMPARE(load.problem, QStringLiteral("missing"));
    }

    // A country file that is no file is refused at once, with why: start-up
    // never waits on a FIFO or reads a device whole.
    void hostileFile_data()
    {
        // "fifo" and "sparse" name files the test makes in its temporary directory; any other
        // value is used as the path itself.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a FIFO") << "fifo"
                                << "a FIFO, not a regular file";
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "a device, not a regular file";
        // This is a regular file, so the check of the file type lets it through and the size has
        // to stop it.
        QTest::newRow("a 40 GB sparse file") << "sparse"
                                             << "larger than 16 MiB";
    }
    void hostileFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
#ifdef Q_OS_WIN
        if (kind == "fifo" || kind.startsWith('/'))
            QSKIP("named pipes (mkfifo) and device files are POSIX's");
#endif
        QTemporaryDir dir;
        QString path = dir.filePath("cty.dat");
        if (kind == "fifo") {
#ifndef Q_OS_WIN
            // Nothing opens the other end, so an ordinary blocking open for reading would hang
            // here; the type has to be found out without one.
            QCOMPARE(::mkfifo(QFile::encodeName(path), 0600), 0);
#endif
        } else if (kind == "sparse") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The cast comes before the shift because 40 << 30 does not fit an int. Resizing
            // writes no data, so file systems with sparse files use hardly any space.
            QVERIFY(f.resize(qint64(40) << 30));
        } else {
            path = kind;
        }
        const CountryFileLoad load = loadCountryFile(path);
        QVERIFY(!load.table);
        QCOMPARE(load.problem, problem);
    }

    void beamPaths_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::newRow("Denmark") << 56.0 << 10.0;
        QTest::newRow("Japan") << 36.4 << 138.38;
        QTest::newRow("Falklands") << -51.63 << -58.72;
        // The exact antipode of the own position is -41.7, 107.3. This close to it, the short and
        // long ways are almost equally long, which makes mixing them up easiest.
        QTest::newRow("near the antipode") << -41.0 << 108.0;
    }
    void beamPaths()
    {
        QFETCH(double, lat);
        QFETCH(double, lon);
        const OwnPosition own{41.7, -72.7};
        const BeamPaths p = tarvik::beamPaths(own, lat, lon);
        const DistanceAzimuth listed = distanceAndAzimuth(own, lat, lon);
        QCOMPARE(p.shortAzimuth, listed.azimuth);
        // The listed distance is in whole miles, rounded down, while the beam paths keep the
        // fraction.
        QCOMPARE(std::floor(p.shortMiles), listed.distance);
        // The long way starts in the opposite direction, and fmod keeps it below 360: 44 gives
        // 224, and 300 gives 480, then 120.
        QCOMPARE(p.longAzimuth, std::fmod(listed.azimuth + 180, 360));
        // Both ways make one great ellipse: between the meridian's and the
        // equator's length (24860 and 24901 statute miles by this formula's
        // radii, within its series' error).
        const double round = p.shortMiles + p.longMiles;
        QVERIFY2(round > 24800 && round < 24950, qPrintable(QString::number(round)));
        QVERIFY(p.longMiles >= p.shortMiles);
    }

    void line_data()
    {
        QTest::addColumn<double>("ownLat");
        QTest::addColumn<bool>("km");
        QTest::addColumn<QString>("line");
        // Without an own position the line ends after the zones, with no azimuth or distance.
        QTest::newRow("own position unset") << 0.0 << false << "Denmark · EU · CQ 14 · ITU 18";
        // Hartford to Denmark's centre: 5871 km at 44.1° on a sphere of the
        // mean radius.
        QTest::newRow("miles")
            << 41.7 << false << "Denmark · EU · CQ 14 · ITU 18 · SP 44° 3655 mi · LP 224° 21219 mi";
        // Kilometres come from the unrounded miles: 3655 whole miles would be 5882 km, but the
        // fraction dropped from the miles line brings it to 5883.
        QTest::newRow("kilometres")
            << 41.7 << true << "Denmark · EU · CQ 14 · ITU 18 · SP 44° 5883 km · LP 224° 34149 km";
    }
    void line()
    {
        QFETCH(double, ownLat);
        QFETCH(bool, km);
        QFETCH(QString, line);
        const auto c = countryOfCallsign(shippedTable(), u"OZ/DL1TVK");
        QVERIFY(c);
        // Latitude and longitude both at zero stand for an unset position, so the row with
        // latitude 0 must clear the longitude as well.
        const OwnPosition own{ownLat, ownLat == 0 ? 0 : -72.7};
        QCOMPARE(prefixLineText(*c, own, km), line);
    }
};

TARVIK_TEST_MAIN_CORE(TestCountries)
#include "TestCountries.moc"
