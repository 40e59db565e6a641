/*
 * Runs the built tarvik-cli as a child process and checks its exit status, standard output and
 * standard error. init() gives each test row an empty temporary home, writeData(), writeStore()
 * and writeNowhereHosts() put files into it, and run() points HOME and the XDG variables at that
 * same tree, so files have to be written before run() is called. Expected values are either
 * literals or come from functions such as distanceAndAzimuth() and mapToPixel(), called here in
 * the test process. Commands that change a list are checked twice over: by their own report, and
 * by reading the list back through listRecords() or as raw bytes.
 */
#include "geo/DistanceAndAzimuth.h"
#include "geo/MapProjection.h"
#include "lookup/Locator.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "records/Adif.h"
#include "support/TerminalSafe.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace tarvik;

namespace
{

// What one finished command left behind. A default-made Run, with status -1 and no output, is also
// what run() returns when the command did not finish in time.
struct Run {
    // The statuses the tests expect: 0 success, 1 a file that cannot be read or saved, 2 wrong
    // arguments, 3 no page from a lookup, 4 nothing found for a well-formed question, 5 the
    // program is running, 10 no own position. -1 stands for a crash or a timeout, so it matches
    // none of them.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Ends each line with CR LF, the last one too: {"a", ""} becomes "a\r\n\r\n". An empty element is
// therefore a blank line of its own, which settingsFile() needs because its format goes by
// position.
QByteArray crlf(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// A settings file as the program writes it, with the own position and the
// sort mode given.
QByteArray settingsFile(const QByteArray &latitude, const QByteArray &longitude,
                        const QByteArray &sortMode)
{
    return crlf({"LatLon:", latitude, longitude, "Sort:", sortMode, " 0 ",   "Startup:",
                 "0",       "W1AW",   "",        "",      " 0 ",    " 0 ",   "",
                 "",        "",       "",        "",      "1",      "Maps:", " 0 "});
}

} // namespace

// Qt Test finds the private slots by name: a slot x_data() fills the table for x(), which then
// runs once per row. initTestCase() runs once before them all, init() before each row, so no row
// sees files of another. The helpers below the slots are plain private methods and are not run as
// tests.
class TestCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // TARVIK_EXE_SUFFIX is joined to the path by literal concatenation, so it has to be a
        // string literal, if only an empty one.
        m_program = qEnvironmentVariable("TARVIK_BINARY_DIR") + "/bin/tarvik-cli" TARVIK_EXE_SUFFIX;
        // A failure here ends the run before the first test, with the path in the message, instead
        // of letting each test fail with status -1.
        QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
    }

    void init()
    {
        // Replacing the pointer deletes the previous QTemporaryDir, and with it the folder of the
        // row before.
        m_home.reset(new QTemporaryDir);
        QVERIFY(m_home->isValid());
        // Only the path is set; the folder is not made. missingListIsEmpty() and exportEmptyList()
        // rely on this when they check that the command did not create it. The path has to agree
        // with the XDG_DATA_HOME that run() sets.
        m_data = m_home->filePath(".local/share/Tarvik");
    }

    // Nearly all rows use one route, 40 N 0 E to 40 N 5 E with the answer "265 88", so a row
    // differs from its neighbours just in where the own position comes from.
    void azimuth_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("output");
        const QByteArray at40n0 = settingsFile("40", "0", " 0 ");
        // clang-format off
        QTest::newRow("own position from the settings") << QStringList{"40", "5"} << at40n0 << QByteArray("265 88\n");
        QTest::newRow("--from after the numbers") << QStringList{"40", "5", "--from", "40", "0"} << QByteArray() << QByteArray("265 88\n");
        QTest::newRow("--from before the numbers") << QStringList{"--from", "40", "0", "40", "5"} << QByteArray() << QByteArray("265 88\n");
        // The settings alone would put the start at 40 N 0 E. Starting at 30 S instead gives "299
        // 91": five degrees of longitude are longer nearer the equator, and the bearing tips to
        // the other side of east.
        QTest::newRow("--from wins over the settings") << QStringList{"--from", "-30", "0", "-30", "5"} << at40n0 << QByteArray("299 91\n");
        QTest::newRow("same place: azimuth 0") << QStringList{"40", "0"} << at40n0 << QByteArray("0 0\n");
        QTest::newRow("own position not set, --from") << QStringList{"40", "5", "--from", "40", "0"} << settingsFile("0", "0", " 0 ") << QByteArray("265 88\n");
        // An explicit 0 0 does not fall back to the settings: with 40 N 0 E from Tarvik.cfg the
        // answer would be "265 88". It is not the error of azimuthWithoutOwnPosition() either, but
        // a plain "0 0" with status 0.
        QTest::newRow("--from 0 0 is not set") << QStringList{"40", "5", "--from", "0", "0"} << at40n0 << QByteArray("0 0\n");
        // clang-format on
    }
    void azimuth()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, output);
        // An empty settings column means no Tarvik.cfg at all, not an empty one; the --from rows
        // must work without the file.
        if (!settings.isEmpty())
            writeData("Tarvik.cfg", settings);
        const Run r = run(QStringList{"azimuth"} + args);
        // Standard error is compared first, so that a refused command shows its message in the
        // test log and not just a wrong output.
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, output);
        QCOMPARE(r.status, 0);
    }

    // Without --from, an own position that is not set gives no bearing from
    // 0 0 but says so, with a status of its own.
    void azimuthWithoutOwnPosition_data()
    {
        // Position 0 0 in the file and no file at all have to end the same way.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("settings");
        // clang-format off
        QTest::newRow("own position 0 0") << QStringList{"40", "5"} << settingsFile("0", "0", " 0 ");
        QTest::newRow("no settings file") << QStringList{"40", "5"} << QByteArray();
        // With --json the refusal stays plain text on standard error, and standard output stays
        // empty, so a reader of the JSON never gets half an object.
        QTest::newRow("--json") << QStringList{"--json", "40", "5"} << settingsFile("0", "0", " 0 ");
        // clang-format on
    }
    void azimuthWithoutOwnPosition()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, settings);
        if (!settings.isEmpty())
            writeData("Tarvik.cfg", settings);
        const Run r = run(QStringList{"azimuth"} + args);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err, QByteArray("tarvik-cli: the own position is not set: set it in Tarvik's "
                                   "Setup (Lat & Lon), or give --from LAT LON\n"));
        // 10 is kept apart from the 2 of wrong arguments: a script can tell that the setup is
        // incomplete and not its own call.
        QCOMPARE(r.status, 10);
    }

    // Negative words are numbers, in the settings' own position as well as on
    // the command line; the result is the program's own computation.
    void azimuthMatchesTheProgram_data()
    {
        // These are doubles, not texts: the test method writes them with numberText() into the
        // settings file and on the command line alike, so both sides start from the same numbers.
        QTest::addColumn<double>("ownLatitude");
        QTest::addColumn<double>("ownLongitude");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("Connecticut to London") << 41.7 << -72.7 << 51.5 << -0.12;
        QTest::newRow("Sydney to Connecticut") << -33.87 << 151.21 << 41.7 << -72.7;
        QTest::newRow("to the south pole") << 41.7 << -72.7 << -90.0 << 0.0;
        // The far end of the earth: the latitude changes sign and the longitude moves by 180, 20 -
        // 180 = -160. Each bearing leads there, so just the shared computation can say which one
        // is expected.
        QTest::newRow("antipode") << 10.0 << 20.0 << -10.0 << -160.0;
    }
    void azimuthMatchesTheProgram()
    {
        QFETCH(double, ownLatitude);
        QFETCH(double, ownLongitude);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        writeData("Tarvik.cfg", settingsFile(numberText(ownLatitude).toLatin1(),
                                             numberText(ownLongitude).toLatin1(), " 0 "));
        // The expected line comes from the same function the program uses. The test thus checks
        // the way in and out, reading the numbers, choosing the own position and printing, and not
        // the formula itself.
        const DistanceAzimuth expected =
            distanceAndAzimuth({ownLatitude, ownLongitude}, latitude, longitude);
        // At distance 0 there is no bearing, and the command prints 0 whatever the formula gave;
        // the expected line has to make the same exception.
        const QByteArray line = (numberText(expected.distance) + ' ' +
                                 numberText(expected.distance == 0 ? 0 : expected.azimuth) + '\n')
                                    .toLatin1();
        const Run r = run({"azimuth", numberText(latitude), numberText(longitude)});
        QCOMPARE(r.out, line);
        QCOMPARE(r.status, 0);
    }

    // The positions are centres of cells. FN31pq: F and N give -80 and 40, the digits 3 and 1 give
    // -74 and 41, p (15 x 5') and q (16 x 2.5') give -72.75 and 41.6667, and half a cell more
    // gives -72.7083 and 41.6875. The long decimals are part of the expected text.
    void grid_data()
    {
        QTest::addColumn<QString>("locator");
        QTest::addColumn<QByteArray>("output");
        // clang-format off
        QTest::newRow("four characters") << "FN31" << QByteArray("41.52083333333334 -72.95833333333333\n");
        QTest::newRow("lower case") << "fn31" << QByteArray("41.52083333333334 -72.95833333333333\n");
        QTest::newRow("AA00aa") << "AA00aa" << QByteArray("-89.97916666666667 -179.95833333333334\n");
        QTest::newRow("six characters") << "FN31pq" << QByteArray("41.6875 -72.70833333333333\n");
        // The last pair divides a subsquare by ten each way, 0.5' of longitude and 0.25' of
        // latitude. For 43 that is 2' east and 0.75' north of the corner of JO22ok, then half a
        // cell to the centre. The trailing digits are rounding of the arithmetic.
        QTest::newRow("eight characters, as Setup takes them") << "JO22ok43" << QByteArray("52.43124999999998 5.2041666666666515\n");
        // clang-format on
    }
    void grid()
    {
        QFETCH(QString, locator);
        QFETCH(QByteArray, output);
        const Run r = run({"grid", locator});
        QCOMPARE(r.out, output);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);

        // --json: the same two doubles, exactly.
        const Run j = run({"grid", locator, "--json"});
        QCOMPARE(j.status, 0);
        const QJsonObject object = jsonObject(j.out);
        // The count is checked along with the values, so an extra member in the object fails as
        // well.
        QCOMPARE(object.size(), 2);
        // The text output is the reference for the JSON: trimmed of its newline, it splits into
        // latitude and longitude in that order.
        const QList<QByteArray> words = output.trimmed().split(' ');
        QCOMPARE(object.value("latitude").toDouble(), words[0].toDouble());
        QCOMPARE(object.value("longitude").toDouble(), words[1].toDouble());
    }

    // Text that names no cell is an error of its own, never a position.
    void invalidLocator_data()
    {
        // The rows cover each way to fail: odd lengths, lengths below four or above eight, and a
        // character outside the range of its place. R is the last field letter and X the last
        // subsquare letter.
        QTest::addColumn<QString>("locator");
        QTest::newRow("field letters beyond R") << "ZZ99";
        QTest::newRow("one character") << "F";
        QTest::newRow("two characters") << "FN";
        QTest::newRow("five characters") << "FN31p";
        QTest::newRow("subsquare beyond X") << "FN31pz";
        QTest::newRow("letters for digits") << "FNab";
        QTest::newRow("seven characters") << "FN31pqx";
        QTest::newRow("letters for the last digits") << "FN31pqxx";
        QTest::newRow("nine characters") << "FN31pq123";
    }
    void invalidLocator()
    {
        QFETCH(QString, locator);
        // The same refusal is expected with and without --json; an error is not turned into a JSON
        // object.
        for (const QStringList &args :
             {QStringList{"grid", locator}, QStringList{"grid", "--json", locator}}) {
            const Run r = run(args);
            QCOMPARE(r.status, 4);
            QCOMPARE(r.out, QByteArray());
            // The word is quoted back as typed, "ZZ99" for ZZ99. Only the start of the line is
            // fixed, which leaves the explanation after it free to change.
            QVERIFY2(r.err.startsWith("tarvik-cli: \"" + locator.toUtf8() + "\" is not a locator"),
                     r.err.constData());
            // One newline means one line, so the usage text is not printed. That sets status 4, a
            // word that names nothing, apart from status 2 in badArguments().
            QCOMPARE(r.err.count('\n'), 1);
        }
    }

    // Field letters are printed large and subsquare letters small. For 41.7 -72.7, the 0.7 degree
    // above FN31's lower edge is 16.8 steps of 2.5', letter q, and the 1.3 degrees from its
    // western edge are 15.6 steps of 5', letter p.
    void locator_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("west and north") << QStringList{"41.7", "-72.7"} << QByteArray("FN31pq\n");
        QTest::newRow("south and east") << QStringList{"-33.5", "151.5"} << QByteArray("QF56sm\n");
        // A number that begins with a minus must not be taken for an option. -90 and -180 are also
        // the inclusive lower ends of the range, unlike 90 and 180 in
        // locatorOutsideTheRange_data().
        QTest::newRow("both negative") << QStringList{"-90", "-180"} << QByteArray("AA00aa\n");
        // Exponents count as numbers in both spellings: 4.17e1 is 41.7 and -7.27E+1 is -72.7, so
        // the answer is that of the first row.
        QTest::newRow("exponent") << QStringList{"4.17e1", "-7.27E+1"} << QByteArray("FN31pq\n");
        QTest::newRow("just inside the north-east corner")
            << QStringList{"89.999", "179.999"} << QByteArray("RR99xx\n");
    }
    void locator()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, output);
        const Run r = run(QStringList{"locator"} + args);
        QCOMPARE(r.out, output);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);

        const Run j = run(QStringList{"locator", "--json"} + args);
        QCOMPARE(j.status, 0);
        const QJsonObject object = jsonObject(j.out);
        // Comparing the whole key list shows that "locator" is there and that nothing else is.
        QCOMPARE(object.keys(), QStringList{"locator"});
        QCOMPARE(object.value("locator").toString().toUtf8(), output.trimmed());
    }

    // A position no locator covers is an error, not an empty line.
    void locatorOutsideTheRange_data()
    {
        QTest::addColumn<QStringList>("args");
        // 90 and 180 belong to no cell, since a cell holds its southern and western edge but not
        // the opposite ones. The highest positions with a locator lie just below them, as the
        // RR99xx row of locator_data() shows.
        QTest::newRow("latitude 90") << QStringList{"90", "0"};
        QTest::newRow("longitude 180") << QStringList{"0", "180"};
        QTest::newRow("below -90") << QStringList{"-90.5", "0"};
        QTest::newRow("below -180") << QStringList{"0", "-180.5"};
        QTest::newRow("far away, with --json") << QStringList{"1e9", "0", "--json"};
    }
    void locatorOutsideTheRange()
    {
        QFETCH(QStringList, args);
        const Run r = run(QStringList{"locator"} + args);
        // These are well-formed numbers, so the status is 4 and not the 2 of wrong arguments.
        QCOMPARE(r.status, 4);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.startsWith("tarvik-cli: no locator covers "), r.err.constData());
        QCOMPARE(r.err.count('\n'), 1);
    }

    // A map name may arrive as one quoted word or as several; what remains after the last two
    // words, the coordinates, is joined with blanks. The third row makes sure that a negative
    // longitude after the name is not read as an option.
    void map_data()
    {
        QTest::addColumn<QStringList>("name");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // clang-format off
        QTest::newRow("one quoted word") << QStringList{"World Map"} << 52.5 << 13.4;
        QTest::newRow("several words") << QStringList{"World", "Map"} << -33.87 << 151.21;
        QTest::newRow("negative numbers after the name") << QStringList{"Europe Map"} << 41.7 << -8.6;
        // clang-format on
    }
    void map()
    {
        QFETCH(QStringList, name);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        int x = 0;
        int y = 0;
        // The expected pixel comes from the projection code itself. It returns false for a name it
        // does not know, so a misspelt row stops here and is not compared with 0 0.
        QVERIFY(mapToPixel(name.join(' '), latitude, longitude, x, y));
        const QStringList args =
            QStringList{"map"} + name + QStringList{numberText(latitude), numberText(longitude)};
        const Run r = run(args);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, QByteArray::number(x) + ' ' + QByteArray::number(y) + '\n');
        QCOMPARE(r.status, 0);

        // With --json at the very end the coordinates are no longer the last words, so the option
        // has to be taken out before the name and the numbers are told apart.
        const Run j = run(args + QStringList{"--json"});
        QCOMPARE(j.status, 0);
        const QJsonObject object = jsonObject(j.out);
        QCOMPARE(object.size(), 2);
        // Checks the type first: toInt() gives 0 for a text or a missing member, which could pass
        // where 0 is expected.
        QVERIFY(object.value("x").isDouble());
        QCOMPARE(object.value("x").toInt(), x);
        QCOMPARE(object.value("y").toInt(), y);
    }

    // Map names are compared exactly, so "world map" is unknown although "World Map" exists. This
    // differs from locators and callsigns, which are taken in either letter case.
    void unknownMap_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no such name") << QStringList{"Nowhere", "1", "2"};
        QTest::newRow("letter case counts") << QStringList{"world map", "1", "2"};
        QTest::newRow("with --json") << QStringList{"--json", "Nowhere", "1", "2"};
    }
    void unknownMap()
    {
        QFETCH(QStringList, args);
        const Run r = run(QStringList{"map"} + args);
        QCOMPARE(r.status, 4);
        QCOMPARE(r.out, QByteArray());
        // The message ends its fixed part at the opening quote, since the name that follows
        // differs from row to row.
        QVERIFY2(r.err.startsWith("tarvik-cli: no map \""), r.err.constData());
        QCOMPARE(r.err.count('\n'), 1);
    }

    // JSON carries both units side by side, whatever was asked for. The numbers are JSON numbers
    // and whole: 426.6 km becomes 426, as in the text output.
    void azimuthJson()
    {
        const Run r = run({"azimuth", "--json", "40", "5", "--from", "40", "0"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        const QJsonObject object = jsonObject(r.out);
        QCOMPARE(object.size(), 3);
        QVERIFY(object.value("distance").isDouble());
        QCOMPARE(object.value("distance_km").toDouble(), 426.0);
        QCOMPARE(object.value("distance").toDouble(), 265.0);
        QCOMPARE(object.value("azimuth").toDouble(), 88.0);
    }

    // The unit: --km, --miles, or the program's own choice without either.
    void azimuthUnits_data()
    {
        // kilometresChosen stands for the setting both programs share. The rows show the order of
        // precedence: an option on the command line, then the stored choice, then miles.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("kilometresChosen");
        QTest::addColumn<QByteArray>("output");
        // 40 N 0 E to 40 N 5 E: 265 miles, 426.6 km by the same formula.
        const QStringList route{"40", "5", "--from", "40", "0"};
        // clang-format off
        QTest::newRow("miles by default") << route << false << QByteArray("265 88\n");
        QTest::newRow("the program's kilometres") << route << true << QByteArray("426 88\n");
        QTest::newRow("--km") << route + QStringList{"--km"} << false << QByteArray("426 88\n");
        QTest::newRow("--miles over the program's choice") << route + QStringList{"--miles"} << true << QByteArray("265 88\n");
        // clang-format on
    }
    void azimuthUnits()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, kilometresChosen);
        QFETCH(QByteArray, output);
        // Without the store file the default has to hold, so false writes nothing, not
        // Kilometres=false.
        if (kilometresChosen)
            writeStore("[Units]\nKilometres=true\n");
        const Run r = run(QStringList{"azimuth"} + args);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, output);
        QCOMPARE(r.status, 0);
        // JSON keeps the miles under their old name, whatever the unit.
        const Run j = run(QStringList{"azimuth", "--json"} + args);
        const QJsonObject object = jsonObject(j.out);
        QCOMPARE(object.value("distance").toDouble(), 265.0);
        QCOMPARE(object.value("distance_km").toDouble(), 426.0);
        QCOMPARE(object.value("azimuth").toDouble(), 88.0);
    }

    // Both units at once is a usage error, the same in every command that
    // gives a distance.
    void bothUnits_data()
    {
        // prefix is in the table because it prints distances as well; a further command with --km
        // and --miles belongs here.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("azimuth") << QStringList{"azimuth", "40", "5", "--from", "40", "0"};
        QTest::newRow("prefix") << QStringList{"prefix", "OZ/DL1TVK", "--from", "40", "0"};
    }
    void bothUnits()
    {
        QFETCH(QStringList, args);
        const Run r = run(args + QStringList{"--km", "--miles"});
        QCOMPARE(r.status, 2);
        // The message has to be the first line; what follows it on standard error is left open.
        QVERIFY(r.err.startsWith("tarvik-cli: --km and --miles exclude each other\n"));
        QCOMPARE(r.out, QByteArray());
    }

    // The country line from the shipped country file.
    void prefix_data()
    {
        // The rows build on one another: no position gives the entity and zones alone, --from adds
        // the short path (SP) and the long path (LP). LP points the opposite way, 44 + 180 = 224,
        // and the two distances together go once round the earth, 5883 + 34149 = 40032 km.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("output");
        // clang-format off
        QTest::newRow("own position unset") << QStringList{"DL1ABC"} << QByteArray("Fed. Rep. of Germany · EU · CQ 14 · ITU 28\n");
        QTest::newRow("prefix before the slash") << QStringList{"oz/dl1tvk", "--from", "41.7", "-72.7"} << QByteArray("Denmark · EU · CQ 14 · ITU 18 · SP 44° 3655 mi · LP 224° 21219 mi\n");
        // The kilometres are worked out on their own: converting the printed 3655 miles would give
        // 5882, not 5883.
        QTest::newRow("--km") << QStringList{"--km", "OZ/DL1TVK", "--from", "41.7", "-72.7"} << QByteArray("Denmark · EU · CQ 14 · ITU 18 · SP 44° 5883 km · LP 224° 34149 km\n");
        // The digit between the slashes moves the call to another call area, hence the zones CQ 3
        // and ITU 6; the P behind it changes nothing.
        QTest::newRow("portable and a digit") << QStringList{"W1ABC/6/P"} << QByteArray("United States of America · NA · CQ 3 · ITU 6\n");
        // clang-format on
    }
    // No row writes a store file, so the country file used is the one shipped with the program.
    void prefix()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, output);
        const Run r = run(QStringList{"prefix"} + args);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, output);
        QCOMPARE(r.status, 0);
    }

    void prefixJson()
    {
        // Here the own position comes from the settings and not from --from; the bearings have to
        // be those of the rows in prefix_data().
        writeData("Tarvik.cfg", settingsFile("41.7", "-72.7", " 0 "));
        const Run r = run({"prefix", "--json", "OZ/DL1TVK"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        const QJsonObject o = jsonObject(r.out);
        QCOMPARE(o.value("callsign").toString(), QString("OZ/DL1TVK"));
        QCOMPARE(o.value("entity").toString(), QString("Denmark"));
        QCOMPARE(o.value("prefix").toString(), QString("OZ"));
        // "prefix" names the entity and "matched" the piece of the callsign that led to it; for
        // this call both are OZ.
        QCOMPARE(o.value("matched").toString(), QString("OZ"));
        // The default of true makes a missing member fail. The other members need no such care, as
        // their expected values differ from the empty text or 0 that a missing one gives.
        QCOMPARE(o.value("wae_only").toBool(true), false);
        QCOMPARE(o.value("continent").toString(), QString("EU"));
        QCOMPARE(o.value("cq").toDouble(), 14.0);
        QCOMPARE(o.value("itu").toDouble(), 18.0);
        QCOMPARE(o.value("latitude").toDouble(), 56.0);
        // Positive means east here, and the UTC offset is positive east of Greenwich too. Country
        // files write both with the opposite sign, as the "-10" and "-1" in the damaged row of
        // prefixFails_data() show.
        QCOMPARE(o.value("longitude").toDouble(), 10.0);
        QCOMPARE(o.value("utc_offset").toDouble(), 1.0);
        QCOMPARE(o.value("short_path_azimuth").toDouble(), 44.0);
        QCOMPARE(o.value("short_path_distance").toDouble(), 3655.0);
        // Both units are given at once, as azimuth --json does, so the reader needs no --km.
        QCOMPARE(o.value("short_path_distance_km").toDouble(), 5883.0);
        QCOMPARE(o.value("long_path_azimuth").toDouble(), 224.0);
        QCOMPARE(o.value("long_path_distance").toDouble(), 21219.0);
        QCOMPARE(o.value("long_path_distance_km").toDouble(), 34149.0);
    }

    // Three kinds of failure have three statuses: 4 for a callsign without an entity, 1 for a
    // country file that cannot be used, 2 for words that are no single callsign. %1 in an error
    // stands for the path that the test method fills in.
    void prefixFails_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("countryFile"); // "-": the shipped one; empty: none
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("error");
        // clang-format off
        QTest::newRow("maritime mobile") << QStringList{"K1TVK/MM"} << QByteArray("-") << 4 << QByteArray("tarvik-cli: K1TVK/MM: no entity\n");
        QTest::newRow("no such prefix") << QStringList{"QQ1ABC"} << QByteArray("-") << 4 << QByteArray("tarvik-cli: QQ1ABC: no entity\n");
        QTest::newRow("no file") << QStringList{"DL1ABC"} << QByteArray() << 1 << QByteArray("tarvik-cli: no country file %1: missing\n");
        // The entry stops after "OZ" without its closing semicolon. The refusal names the line and
        // the entity, so the owner of a long file can find the place.
        QTest::newRow("damaged file") << QStringList{"DL1ABC"} << QByteArray("Denmark: 14: 18: EU: 56: -10: -1: OZ:\n OZ") << 1 << QByteArray("tarvik-cli: no country file %1: line 1: Denmark: the entity does not end with \";\"\n");
        QTest::newRow("no callsign") << QStringList{"/"} << QByteArray("-") << 2 << QByteArray("tarvik-cli: \"/\" is no callsign\n");
        QTest::newRow("two callsigns") << QStringList{"DL1ABC", "K1ABC"} << QByteArray("-") << 2 << QByteArray("tarvik-cli: prefix needs one callsign\n");
        // clang-format on
    }
    void prefixFails()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, countryFile);
        QFETCH(int, status);
        QFETCH(QByteArray, error);
        const QString path = m_home->filePath("cty.dat");
        // The store file points to a path in the temporary home. With empty content that path is
        // named but not created, which is the "missing" case; with "-" there is no store file and
        // the shipped country file is used.
        if (countryFile != "-") {
            writeStore("[Countries]\nFile=" + path.toUtf8() + "\n");
            if (!countryFile.isEmpty()) {
                // The file closes at the end of this block, so its bytes are on disk before the
                // command starts.
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(countryFile);
            }
        }
        const Run r = run(QStringList{"prefix"} + args);
        QCOMPARE(r.out, QByteArray());
        // arg() puts the path in for %1 and leaves the rows without %1 as they are. The path is
        // only known here, because each row gets a new home.
        QVERIFY2(r.err.startsWith(QString::fromUtf8(error).arg(path).toUtf8()), r.err.constData());
        QCOMPARE(r.status, status);
    }

    void version()
    {
        const Run r = run({"--version"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        // TARVIK_VERSION is joined in as a string literal, so the test follows the version of the
        // build.
        QCOMPARE(r.out, QByteArray("tarvik-cli " TARVIK_VERSION "\n"));
    }

    // All of these are refused before anything is done: status 2, nothing on standard output, the
    // usage on standard error. The x.adi and page.html named in the rows do not exist, and need
    // not.
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        // clang-format off
        QTest::newRow("no command") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"bogus"};
        QTest::newRow("azimuth: one number") << QStringList{"azimuth", "40"};
        QTest::newRow("azimuth: three numbers") << QStringList{"azimuth", "40", "5", "6"};
        QTest::newRow("azimuth: not a number") << QStringList{"azimuth", "40", "east"};
        // Numbers are read with a decimal point whatever the locale; "41,7" must not be taken for
        // 41 or 417.
        QTest::newRow("azimuth: decimal comma") << QStringList{"azimuth", "41,7", "5"};
        QTest::newRow("azimuth: trailing text") << QStringList{"azimuth", "41.7N", "5"};
        QTest::newRow("azimuth: --from short") << QStringList{"azimuth", "40", "5", "--from", "1"};
        // The first --from finds an option where its second number should be. It must not reach
        // over it and take 2 as its longitude.
        QTest::newRow("azimuth: --from meets an option") << QStringList{"azimuth", "40", "5", "--from", "1", "--from", "2", "3"};
        QTest::newRow("azimuth: --from not numbers") << QStringList{"azimuth", "40", "5", "--from", "a", "b"};
        QTest::newRow("azimuth: unknown option") << QStringList{"azimuth", "40", "5", "--to"};
        QTest::newRow("grid: nothing") << QStringList{"grid"};
        QTest::newRow("grid: two words") << QStringList{"grid", "FN31", "FN32"};
        QTest::newRow("grid: option") << QStringList{"grid", "-x"};
        QTest::newRow("locator: one number") << QStringList{"locator", "41.7"};
        QTest::newRow("locator: not numbers") << QStringList{"locator", "a", "b"};
        QTest::newRow("list: nothing") << QStringList{"list"};
        QTest::newRow("list: 0") << QStringList{"list", "0"};
        // Lists are numbered 1 to 5; the rows 0, 6 and -1 lie just outside, and exportEmptyList()
        // uses 5 as a valid number.
        QTest::newRow("list: 6") << QStringList{"list", "6"};
        QTest::newRow("list: -1") << QStringList{"list", "-1"};
        QTest::newRow("list: fraction") << QStringList{"list", "1.5"};
        QTest::newRow("list: word") << QStringList{"list", "one"};
        QTest::newRow("list: two numbers") << QStringList{"list", "1", "2"};
        QTest::newRow("map: no numbers") << QStringList{"map", "World Map"};
        QTest::newRow("map: unknown option") << QStringList{"map", "World Map", "1", "2", "--pixel"};
        QTest::newRow("grid: --json twice") << QStringList{"grid", "FN31", "--json", "--json"};
        QTest::newRow("text: --json") << QStringList{"text", "--json", "page.html"};
        QTest::newRow("export: without --adif") << QStringList{"export", "2"};
        QTest::newRow("export: list 6") << QStringList{"export", "--adif", "6"};
        QTest::newRow("export: no list") << QStringList{"export", "--adif"};
        QTest::newRow("import: without a file") << QStringList{"import", "2", "--adif"};
        // Without --adif, import is refused even though file and list are both given, so the file
        // format is always stated.
        QTest::newRow("import: without --adif") << QStringList{"import", "x.adi", "2"};
        QTest::newRow("import: no list") << QStringList{"import", "--adif", "x.adi"};
        QTest::newRow("import: list 0") << QStringList{"import", "--adif", "x.adi", "0"};
        // clang-format on
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        const Run r = run(args);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("Usage: tarvik-cli"), r.err.constData());
    }

    // Help that was asked for goes to standard output with status 0; the same usage after a
    // mistake goes to standard error with status 2, as badArguments() checks.
    void help()
    {
        const Run r = run({"--help"});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.startsWith("Usage: tarvik-cli"));
        QVERIFY(r.out.contains("azimuth LAT LON"));
        QVERIFY(r.out.contains("--json"));
        QVERIFY(r.out.contains("--version"));
    }

    // By callsign the order is that of the character codes, so "k1abc" comes after "W1AW". By date
    // the newest comes first: the empty stamp that becomes the present time, then June 2024,
    // January 2024 and January 2023.
    void list_data()
    {
        QTest::addColumn<QByteArray>("sortMode");
        QTest::addColumn<QList<QByteArray>>("callsigns");
        // clang-format off
        QTest::newRow("by callsign") << QByteArray(" 0 ") << QList<QByteArray>{"DL0ABC", "K1ABC", "W1AW", "k1abc"};
        QTest::newRow("by date/time") << QByteArray(" 1 ") << QList<QByteArray>{"k1abc", "DL0ABC", "W1AW", "K1ABC"};
        // clang-format on
    }
    void list()
    {
        QFETCH(QByteArray, sortMode);
        QFETCH(QList<QByteArray>, callsigns);
        writeData("Tarvik.cfg", settingsFile("41.7", "-72.7", sortMode));
        // Written as another program might: a stale azimuth, a slashed zero,
        // a tab inside a field, a Windows-1252 letter, LF-only line ends.
        const QByteArray file = "W1AW*Hiram*999\xb0*Hiram Maxim*225 Main St*Newington*United "
                                "States*41.7147*-72.7272*20240101120000*\n"
                                "K1ABC*Bob*1\xb0*Bob M\xfcller*Street\tone*Town*Germany*51.5*-0.12*"
                                "20230101120000*1\r\n"
                                "DL\xd8"
                                "ABC*Al**Al*x*y*z*0*0*20240601000000*1\r\n"
                                "k1abc*low***********\r\n";
        writeData("List2.dat", file);
        const Run r = run({"list", "2"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        const QList<QByteArray> lines = r.out.split('\n');
        // Four records and the empty piece after the last newline.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.last(), QByteArray());
        // The fields are kept by callsign so that the checks below hold in either sort order; the
        // order itself is compared once, through the list beside it.
        QMap<QByteArray, QList<QByteArray>> byCall;
        QList<QByteArray> order;
        for (qsizetype i = 0; i < 4; ++i) {
            const QList<QByteArray> fields = lines[i].split('\t');
            // Tabs separate the fields, so a tab left inside one would make twelve. The K1ABC
            // record has one in its address for this reason.
            QCOMPARE(fields.size(), 11);
            order.append(fields[0]);
            byCall.insert(fields[0], fields);
        }
        QCOMPARE(order, callsigns);

        const QByteArray degree = "\xc2\xb0";
        const DistanceAzimuth w1aw = distanceAndAzimuth({41.7, -72.7}, 41.7147, -72.7272);
        // The file says 999 for W1AW. The printed azimuth has to be worked out anew from the own
        // position in the settings, and so does that of K1ABC.
        QCOMPARE(byCall["W1AW"][2], numberText(w1aw.azimuth).toLatin1() + degree);
        const DistanceAzimuth k1abc = distanceAndAzimuth({41.7, -72.7}, 51.5, -0.12);
        QCOMPARE(byCall["K1ABC"][2], numberText(k1abc.azimuth).toLatin1() + degree);
        QCOMPARE(byCall["K1ABC"][3], QByteArray("Bob M\xc3\xbcller"));
        QCOMPARE(byCall["K1ABC"][4], QByteArray("Street one"));
        QCOMPARE(byCall["K1ABC"][10], QByteArray("1"));
        // No position: no azimuth, and the map mark goes with it.
        QCOMPARE(byCall["DL0ABC"][2], QByteArray());
        QCOMPARE(byCall["DL0ABC"][10], QByteArray());
        // An empty stamp becomes the time of loading: newest of all.
        QCOMPARE(byCall["k1abc"][9].size(), 14);
        QVERIFY(byCall["k1abc"][9] > "20240601000000");

        // --json: the same records in the same order, each field a text
        // under its name.
        const Run j = run({"list", "--json", "2"});
        QCOMPARE(j.status, 0);
        QCOMPARE(j.out.count('\n'), 1);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(j.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(doc.isArray());
        const QJsonArray records = doc.array();
        QCOMPARE(records.size(), 4);
        // In the order of the text columns, because the loop below uses one index for both:
        // keys[f] names fields[f].
        const QStringList keys{"callsign", "nickname", "azimuth",   "fullname", "address", "city",
                               "country",  "latitude", "longitude", "stamp",    "mapmark"};
        for (qsizetype i = 0; i < 4; ++i) {
            const QJsonObject record = records[i].toObject();
            // Equal counts, together with the check of each name below, leave no room for members
            // that the text output lacks.
            QCOMPARE(record.keys().size(), keys.size());
            const QList<QByteArray> fields = lines[i].split('\t');
            for (qsizetype f = 0; f < keys.size(); ++f) {
                // The text output turns a tab into a space; JSON keeps it.
                QString expected = QString::fromUtf8(fields[f]);
                if (keys[f] == "address" && record.value("callsign") == "K1ABC")
                    expected = "Street\tone";
                // The empty stamp became the time of each run's own loading,
                // which may be a second later in the second run.
                if (keys[f] == "stamp" && record.value("callsign") == "k1abc") {
                    const QString stamp = record.value(keys[f]).toString();
                    QCOMPARE(stamp.size(), 14);
                    QVERIFY2(stamp >= expected, qPrintable(stamp + " before " + expected));
                    continue;
                }
                QCOMPARE(record.value(keys[f]).toString(), expected);
            }
        }

        // Reading never writes.
        QFile again(m_data + "/List2.dat");
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), file);
        // Apart from the two files written above the folder holds nothing, so no Tarvik.lock and
        // no half-written copy was left either.
        QCOMPARE(QDir(m_data).entryList(QDir::Files), (QStringList{"List2.dat", "Tarvik.cfg"}));
    }

    // A list file another program wrote, with terminal commands in its
    // fields: list shows them as characters, in its lines and in JSON.
    void controlsInAListFileArePrintedAsText_data()
    {
        // Each control comes out as one "?", and the printable rest of a command stays as text:
        // ESC ] 0 ; becomes "?]0;". Only the full name is compared exactly; the last row has its
        // controls elsewhere and relies on the check of the whole output.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("fullname");
        // clang-format off
        QTest::newRow("window title") << QByteArray("K1ESC*Al*0*Al\x1B]0;owned\x07 Smith*a*b*c*41*-72*20240101120000*") << "Al?]0;owned? Smith";
        QTest::newRow("clear screen") << QByteArray("K1ESC*Al*0*\x1B[2J\x1B[HAl Smith*a*b*c*41*-72*20240101120000*") << "?[2J?[HAl Smith";
        QTest::newRow("hidden text") << QByteArray("K1ESC*Al*0*Al \x1B[8mhidden\x1B[0m*a*b*c*41*-72*20240101120000*") << "Al ?[8mhidden?[0m";
        QTest::newRow("clipboard write") << QByteArray("K1ESC*Al*0*\x1B]52;c;cm0gLXJmIH4=\x07*a*b*c*41*-72*20240101120000*") << "?]52;c;cm0gLXJmIH4=?";
        // The literal is split after \x9D because the 0 that follows would be read as part of the
        // escape. In Windows-1252 9D is unassigned and becomes "?", while 9C is a letter and stays
        // one.
        QTest::newRow("unassigned bytes as C1 OSC") << QByteArray("K1ESC*Al*0*\x9D""0;owned\x9C*a*b*c*41*-72*20240101120000*") << QString::fromUtf8("?0;ownedœ");
        QTest::newRow("all five unassigned bytes") << QByteArray("K1ESC*Al*0*\x81\x8D\x8F\x90\x9D*a*b*c*41*-72*20240101120000*") << "?????";
        QTest::newRow("code page letters stay") << QByteArray("K1ESC*Al*0*\x80\x9B\x85*a*b*c*41*-72*20240101120000*") << QString::fromUtf8("€›…");
        // The length is given because a QByteArray made from a plain literal ends at the first
        // NUL. It has to be kept at 45, the number of bytes in the record, when the text is
        // changed.
        QTest::newRow("NUL, DEL, vertical tab") << QByteArray("K1ESC*Al*0*A\x00l\x7F\x0B*a*b*c*41*-72*20240101120000*", 45) << "A?l??";
        QTest::newRow("in the callsign and the stamp") << QByteArray("K1\x1B[2J*Al*0*Al*a*b*c*41*-72*2024\x07*") << "Al";
        // clang-format on
    }
    void controlsInAListFileArePrintedAsText()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, fullname);
        writeData("List1.dat", line + "\r\n");
        const Run r = run({"list", "1"});
        QCOMPARE(r.status, 0);
        // An empty answer means that no control was found. The tabs between the fields and the
        // final newline are part of the output and do not count as one.
        QCOMPARE(test::firstTerminalControl(r.out), QString());
        QCOMPARE(test::firstTerminalControl(r.err), QString());
        // Only the final newline is taken off, and empty fields are kept, so the count of 11 shows
        // that no control added or removed a column.
        const QStringList fields = QString::fromUtf8(r.out).chopped(1).split(u'\t');
        QCOMPARE(fields.size(), 11);
        QCOMPARE(fields[3], fullname);

        const Run j = run({"list", "--json", "1"});
        QCOMPARE(j.status, 0);
        QCOMPARE(test::firstTerminalControl(j.out), QString());
        const QJsonArray records = QJsonDocument::fromJson(j.out).array();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].toObject().value("fullname").toString(), fullname);
    }

    // A callsign longer than a record's callsign field holds is looked up
    // cut to the field's bound, and standard error says so.
    void lookupOfALongCallsignSaysItIsCut()
    {
        // lookup is a command that goes to the network; with the hosts at a closed port it fails
        // at once with status 3, which is all this test needs.
        writeNowhereHosts();
        // 300 characters, a hundred over the bound of 200.
        const QString typed = "K1" + QString(298, u'X');
        const Run r = run({"lookup", "--source", "eham", typed});
        QCOMPARE(r.status, 3);
        const QList<QByteArray> lines = r.err.split('\n');
        // value() gives an empty text when there are fewer lines, so a missing message fails the
        // comparison and does not end the test program.
        QCOMPARE(lines.value(0), QByteArray("tarvik-cli: the callsign is longer than 200 "
                                            "characters; it was cut to the first 200"));
        // The second line shows that the cut callsign is the one that was asked for: "K1" and 198
        // of the 298 X.
        QVERIFY2(lines.value(1).startsWith("tarvik-cli: no page for " + typed.left(200).toLatin1() +
                                           ":"),
                 r.err.constData());
    }

    // Coordinates that are no place on the earth are no position: a list
    // file's give no azimuth, an ADIF file's are not stored, azimuth and
    // prefix refuse them, and an own position of them is none.
    void offEarthIsNoPosition_data()
    {
        // Each row has one coordinate just outside the range or absurdly large and the other one
        // valid. 1e308 is still a finite double, so a test for infinity alone would let it
        // through.
        QTest::addColumn<QByteArray>("latitude");
        QTest::addColumn<QByteArray>("longitude");
        QTest::newRow("latitude 1e308") << QByteArray("1e308") << QByteArray("10");
        QTest::newRow("latitude -91") << QByteArray("-91") << QByteArray("10");
        QTest::newRow("longitude 181") << QByteArray("10") << QByteArray("181");
        QTest::newRow("longitude -1e308") << QByteArray("10") << QByteArray("-1e308");
    }
    void offEarthIsNoPosition()
    {
        QFETCH(QByteArray, latitude);
        QFETCH(QByteArray, longitude);
        // The record brings an azimuth and a map mark of its own, which both have to go once its
        // position is refused.
        writeData("List1.dat", "K1OFF*Al*5\xb0*Al*a*b*c*" + latitude + "*" + longitude +
                                   "*20240101120000*1\r\n");
        writeData("Tarvik.cfg", settingsFile("41.7", "-72.7", " 0 "));
        const QList<QStringList> records = listRecords(1);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0][2], QString());  // no azimuth
        QCOMPARE(records[0][10], QString()); // no map mark without a position

        const Run a = run({"azimuth", latitude, longitude, "--from", "41.7", "-72.7"});
        QCOMPARE(a.status, 2);
        QVERIFY2(a.err.contains("a latitude is -90 to 90, a longitude -180 to 180"),
                 a.err.constData());
        // The same numbers as the starting point: --from is held to the same range as the target.
        const Run from = run({"azimuth", "41.7", "-72.7", "--from", latitude, longitude});
        QCOMPARE(from.status, 2);
        // prefix's --from by the same rule, not bearings from beyond a pole.
        const Run prefix = run({"prefix", "OZ/DL1TVK", "--from", latitude, longitude});
        QCOMPARE(prefix.status, 2);
        QCOMPARE(prefix.out, QByteArray());
        QVERIFY2(prefix.err.contains("a latitude is -90 to 90, a longitude -180 to 180"),
                 prefix.err.constData());

        // The own position of the settings file.
        writeData("Tarvik.cfg", settingsFile(latitude, longitude, " 0 "));
        const Run own = run({"azimuth", "41.7", "-72.7"});
        QCOMPARE(own.status, 10);
        QVERIFY2(own.err.contains("the own position is not set"), own.err.constData());
    }

    // An ADIF file's position beyond the poles is not stored; the locator's
    // is.
    void importOffEarthIsNoPosition()
    {
        writeNowhereHosts();
        // K1OFF has a latitude past the pole and no locator, K2OFF a valid latitude, a longitude
        // past 180 and a locator. The number in each tag is the length of its value, so it has to
        // be changed along with the text.
        const QByteArray adif =
            "<adif_ver:5>3.1.4 <eoh>\n"
            "<CALL:5>K1OFF <NAME:2>Al <LAT:11>N091 00.000 <LON:11>W072 00.000 <eor>\n"
            "<CALL:5>K2OFF <NAME:2>Bo <LAT:11>N041 00.000 <LON:11>E999 00.000 "
            "<GRIDSQUARE:6>FN31pr <eor>\n";
        const QString file = m_home->filePath("off.adi");
        {
            // The inner block closes the file before the command reads it; otherwise the bytes
            // could still be in QFile's buffer.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(adif), adif.size());
        }
        const Run r = run({"import", "--adif", file, "1"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        const QList<QStringList> records = listRecords(1);
        QCOMPARE(records.size(), 2);
        // Columns 7 and 8 are latitude and longitude; 0 0 is how a record without a position is
        // kept, and so it has no azimuth either.
        QCOMPARE(records[0].mid(7, 2), (QStringList{"0", "0"}));
        QCOMPARE(records[0][2], QString());
        // The expected position is that of the locator for both numbers: the valid N041 is not
        // mixed with a longitude taken from elsewhere.
        const GridPosition fn31pr = *locatorPosition(u"FN31PR");
        QCOMPARE(records[1].mid(7, 2),
                 (QStringList{numberText(fn31pr.latitude), numberText(fn31pr.longitude)}));
    }

    void missingListIsEmpty()
    {
        const Run r = run({"list", "3"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QByteArray());
        // Not even the data folder is made; a command that only reads leaves the home as it found
        // it.
        QVERIFY(!QFileInfo::exists(m_data));
    }

    void unreadableList()
    {
        // A folder with the name of the list file: it exists but cannot be read as a file,
        // whatever rights the user running the test has. Unlike a missing list, this is an error.
        QVERIFY(QDir().mkpath(m_data + "/List4.dat"));
        const Run r = run({"list", "4"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY(r.err.contains("List4.dat"));
    }

    // The hand-written file holds four stations and a second record of one of
    // them; they become records as a lookup would have made them.
    void importAdif()
    {
        writeData("Tarvik.cfg", settingsFile("41.7", "-72.7", " 0 "));
        const Run r = run({"import", "--adif", fixture("stations.adi"), "2"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        // The file's second record of the same station is counted as already in the list, because
        // the first one has just been added.
        QCOMPARE(r.out, QByteArray("4 added to list 2, 1 already in it\n"));
        // The lock taken for the import has to be gone, or the program could not start afterwards.
        QVERIFY(!QFileInfo::exists(m_data + "/Tarvik.lock"));

        const QList<QStringList> records = listRecords(2);
        QCOMPARE(records.size(), 4);
        const OwnPosition own{41.7, -72.7};
        // Azimuths are stated by the shared formula plus the degree sign, as the list prints them.
        const auto azimuth = [&](double latitude, double longitude) {
            return numberText(distanceAndAzimuth(own, latitude, longitude).azimuth) + "°";
        };
        // Two of the stations are expected at the centres of these locators, the other two at
        // coordinates of their own.
        const GridPosition jn58td = *locatorPosition(u"JN58TD");
        const GridPosition io91wm = *locatorPosition(u"IO91WM");
        // clang-format off
        const QList<QStringList> expected{
            {"DL1TVK", "Jürgen", azimuth(jn58td.latitude, jn58td.longitude), "Jürgen Hartmann", "", "München", "Germany", numberText(jn58td.latitude), numberText(jn58td.longitude)},
            {"G4ABC", "", azimuth(io91wm.latitude, io91wm.longitude), "Alice", "", "", "", numberText(io91wm.latitude), numberText(io91wm.longitude)},
            {"VK2XY", "", azimuth(-33.87, 151.21), "", "", "", "", "-33.87", "151.21"},
            {"W1AW", "Hiram", azimuth(41.7147, -72.7272), "Hiram Maxim", "", "Newington, CT", "USA", "41.7147", "-72.7272"},
        };
        // clang-format on
        const QString now = QDateTime::currentDateTime().toString("yyyyMMddhh");
        for (qsizetype i = 0; i < records.size(); ++i) {
            // Columns 0 to 8, callsign to longitude. Stamp and map mark are checked on their own,
            // since the stamp is the time of the import.
            QCOMPARE(records[i].mid(0, 9), expected[i]);
            QCOMPARE(records[i][9].size(), 14);
            // Only the first eight digits, the day, can be foreseen here.
            QVERIFY(records[i][9].startsWith(now.left(8)));
            QCOMPARE(records[i][10], QString());
        }
    }

    // A list longer than the file-size limit allows (ulimit -f): the save
    // fails with its reason, not the signal that ends the program, and the
    // list file stays as it was.
    void importPastTheFileSizeLimit()
    {
#ifdef Q_OS_WIN
        QSKIP("the file-size limit (setrlimit) is POSIX's; Windows has none");
#endif
        writeData("Tarvik.cfg", settingsFile("41.7", "-72.7", " 0 "));
        QByteArray list;
        // Each record is at least 77 bytes long, so the list has more than 15 KB against the limit
        // of 4096 and the save has to fail part of the way through.
        for (int i = 0; i < 200; ++i)
            list += "W" + QByteArray::number(i) +
                    "XX*Nick**A Long Enough Name*1 Main St*Town*USA*"
                    "41.7*-72.7*20240101120000*\r\n";
        writeData("List2.dat", list);
        // The limit applies to the child alone; the list above was written by the test process
        // without one.
        const Run r = run({"import", "--adif", fixture("stations.adi"), "2"}, 4096);
        // A command ended by the signal would give -1 here, since run() counts a crash that way.
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QByteArray("tarvik-cli: cannot save list 2: file too large\n"));
        QFile file(m_data + "/List2.dat");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The records are those from before the import, byte for byte, so a failed save does not
        // cost the old list.
        QCOMPARE(file.readAll(), list);
        QVERIFY(!QFileInfo::exists(m_data + "/Tarvik.lock"));
    }

    // Names in other scripts are stored in Latin letters, which the list
    // file's code page holds; nothing becomes "?".
    void importAdifInOtherScripts()
    {
        writeNowhereHosts();
        writeData("Tarvik.cfg", settingsFile("41.7", "-72.7", " 0 "));
        const Run r = run({"import", "--adif", fixture("other-scripts.adi"), "2"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QByteArray("3 added to list 2, 0 already in it\n"));
        const QList<QStringList> records = listRecords(2);
        QCOMPARE(records.size(), 3);
        // clang-format off
        const QList<QStringList> expected{
            {"BY1WX", "", "wang xiao ming", "", "bei jing", "China"},
            {"SV1OM", "", "Omega", "", "Athena", "Greece"},
            {"UA3DMZ", "Dmitriy", "Dmitriy Alekseyevich Zhukov", "", "Moskva", "Rossiya"},
        };
        // clang-format on
        for (qsizetype i = 0; i < records.size(); ++i) {
            const QStringList &got = records[i];
            // The azimuth, column 2, is left out: this test is about the texts, and the expected
            // rows have just these six columns.
            QCOMPARE((QStringList{got[0], got[1], got[3], got[4], got[5], got[6]}), expected[i]);
        }
        QFile file(m_data + "/List2.dat");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("UA3DMZ*Dmitriy*"));
        // The raw bytes are searched, not the printed list: a letter that the code page cannot
        // hold would have become "?" on saving.
        QVERIFY2(!bytes.contains('?'), bytes.constData());
    }

    // An ADIF file whose texts hold terminal commands: the list holds them
    // as "?", so neither the list file nor what list prints holds a control.
    void importStoresNoControls()
    {
        writeNowhereHosts();
        QByteArray adif = "<adif_ver:5>3.1.4 <eoh>\n";
        // Builds one ADIF field, as in <CALL:5>K1ESC. The length counts bytes, and the lambda
        // takes it from the value, so the controls count as well.
        const auto field = [](const QByteArray &name, const QByteArray &value) {
            return "<" + name + ":" + QByteArray::number(value.size()) + ">" + value + " ";
        };
        adif += field("CALL", "K1ESC") + field("NAME", "Al\x1B]0;owned\x07 Smith") +
                field("QTH", "Town\x1B[2J, CT") + field("COUNTRY", "\x1B]52;c;cm0gLXJm\x07") +
                field("ADDRESS", "1 Main\x7F St\xC2\x9D") + field("GRIDSQUARE", "FN31pr") +
                "<eor>\n";
        const QString file = m_home->filePath("controls.adi");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(adif), adif.size());
        }
        const Run r = run({"import", "--adif", file, "1"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QByteArray("1 added to list 1, 0 already in it\n"));

        QFile list(m_data + "/List1.dat");
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QByteArray bytes = list.readAll();
        // The record's own line end is cut off for the checks that follow, since CR and LF would
        // count as controls.
        QVERIFY(bytes.endsWith("\r\n"));
        // The file's bytes decoded by its code page hold no control.
        QCOMPARE(test::firstTerminalControl(decodeWindows1252(bytes.chopped(2)).toUtf8()),
                 QString());
        // No line feed before the last one: the list is a single record, and no field has broken
        // it in two.
        QVERIFY(!bytes.chopped(2).contains('\n'));

        const Run printed = run({"list", "1"});
        QCOMPARE(test::firstTerminalControl(printed.out), QString());
        const QList<QStringList> records = listRecords(1);
        QCOMPARE(records.size(), 1);
        // Full name, address, city and country. The list keeps the address before the city, while
        // the ADIF text above names QTH first.
        QCOMPARE(records[0].mid(3, 4), (QStringList{"Al?]0;owned? Smith", "1 Main? St?",
                                                    "Town?[2J, CT", "?]52;c;cm0gLXJm?"}));
    }

    // Stations already in the list stay as they are; the others are added
    // and the list is saved sorted.
    void importSkipsCallsignsInTheList()
    {
        writeData("Tarvik.cfg", settingsFile("41.7", "-72.7", " 0 "));
        // W1AW is also in the fixture, ZL1ABC is not. The name and the stamp are unlike the
        // fixture's, so a replaced record would show.
        writeData("List3.dat", "W1AW*Old*1\xb0*Old Name*a*b*c*41*-72*20200101000000*\r\n"
                               "ZL1ABC*Z**Z*a*b*c*0*0*20200101000000*\r\n");
        // The list number stands before --adif here and after it in the other tests; both orders
        // are accepted.
        const Run r = run({"import", "3", "--adif", fixture("stations.adi")});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        // Two are counted as already there: W1AW from the old list and the second record of a
        // station within the file. In importAdif() it was just the latter.
        QCOMPARE(r.out, QByteArray("3 added to list 3, 2 already in it\n"));
        const QList<QStringList> records = listRecords(3);
        QStringList callsigns;
        for (const QStringList &record : records)
            callsigns.append(record[0]);
        QCOMPARE(callsigns, (QStringList{"DL1TVK", "G4ABC", "VK2XY", "W1AW", "ZL1ABC"}));
        // Index 3 is W1AW in the sorted order checked above.
        QCOMPARE(records[3][3], QStringLiteral("Old Name"));
        QCOMPARE(records[3][9], QStringLiteral("20200101000000"));
    }

    // While the program runs (its lock is held) nothing is written.
    void importRefusedWhileTheProgramRuns()
    {
        QVERIFY(QDir().mkpath(m_data));
        // The test process holds the lock in the program's place until the function returns, so it
        // is still held while the command runs. tryLock(0) does not wait.
        QLockFile lock(m_data + "/Tarvik.lock");
        QVERIFY(lock.tryLock(0));
        const Run r = run({"import", "--adif", fixture("stations.adi"), "1"});
        QCOMPARE(r.status, 5);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.startsWith("tarvik-cli: Tarvik is running"), r.err.constData());
        QCOMPARE(r.err.count('\n'), 1);
        // The refusal comes before the list is touched, so no new file appears either.
        QVERIFY(!QFileInfo::exists(m_data + "/List1.dat"));
    }

    // The lock is looked at before FILE is opened: a FIFO as FILE while the
    // program runs is refused with status 5 at once, never waited on.
    void importOfAFifoWhileTheProgramRuns()
    {
#ifdef Q_OS_WIN
        QSKIP("named pipes (mkfifo) are POSIX's");
#else
        QVERIFY(QDir().mkpath(m_data));
        QLockFile lock(m_data + "/Tarvik.lock");
        QVERIFY(lock.tryLock(0));
        const QString fifo = m_home->filePath("log.adi");
        // Opening a FIFO for reading waits until somebody opens it for writing, and here nobody
        // does. A command that opened it first would hang until run() gives up after 30 seconds
        // with status -1.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo), 0600), 0);
        const Run r = run({"import", "--adif", fifo, "1"});
        QCOMPARE(r.status, 5);
        QVERIFY2(r.err.startsWith("tarvik-cli: Tarvik is running"), r.err.constData());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(!QFileInfo::exists(m_data + "/List1.dat"));
#endif
    }

    // What is not a regular file, or is larger than any log, is refused in
    // one line with status 1: no hang on a FIFO, no abort on /dev/zero or a
    // sparse file; the list is not touched and the lock is given up.
    void importRefusesWhatIsNoFile_data()
    {
        // kind is either a word that the test method turns into something at log.adi, or a device
        // path that is used as it stands.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a FIFO") << "fifo"
                                << "a FIFO, not a regular file";
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "a device, not a regular file";
        QTest::newRow("/dev/urandom") << "/dev/urandom"
                                      << "a device, not a regular file";
        QTest::newRow("an 8 GB sparse file") << "sparse"
                                             << "larger than 2 GiB";
        QTest::newRow("a folder") << "folder"
                                  << "a folder, not a file";
    }
    void importRefusesWhatIsNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
#ifdef Q_OS_WIN
        if (kind == "fifo" || kind.startsWith('/'))
            QSKIP("named pipes (mkfifo) and device files are POSIX's");
#endif
        // A record cut short after two fields is enough, as only the number of records is looked
        // at in the end.
        writeData("List1.dat", "W1AW*Hiram*\r\n");
        QString file = m_home->filePath("log.adi");
        if (kind == "fifo") {
#ifndef Q_OS_WIN
            QCOMPARE(::mkfifo(QFile::encodeName(file), 0600), 0);
#endif
        } else if (kind == "sparse") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // resize() gives the file a length without writing data, so it takes up next to no
            // disk space. The cast comes before the shift because 8 << 30 does not fit into an
            // int.
            QVERIFY(f.resize(qint64(8) << 30));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else {
            file = kind;
        }
        const Run r = run({"import", "--adif", file, "1"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QByteArray());
        // The whole of standard error is compared, so the reason has to be exact and nothing may
        // follow it.
        QCOMPARE(r.err, ("tarvik-cli: cannot read " + file + ": " + refusal + "\n").toUtf8());
        QCOMPARE(listRecords(1).size(), 1);
        QVERIFY(!QFileInfo::exists(m_data + "/Tarvik.lock"));
    }

    // A CALL that is no callsign by the window's rule is not stored: each
    // such record is named on standard error (its controls shown, never
    // acted on) and counted; "K1ABC/P" is stored whole, as the window keeps
    // a compound call.
    void importRefusesWhatIsNoCallsign()
    {
        writeNowhereHosts();
        QByteArray adif = "<adif_ver:5>3.1.4 <eoh>\n";
        // The length comes from the bytes of the call, so a CALL that is a single NUL or holds
        // escapes is still a well-formed field. What is refused is the callsign, not the file.
        const auto record = [](const QByteArray &call) {
            return "<CALL:" + QByteArray::number(call.size()) + ">" + call + " <NAME:3>Bob <EOR>\n";
        };
        // The NUL is built by count, since a literal "\0" would give an empty array. The two dot
        // names and the path have the slashes of a compound call or none, so a slash alone cannot
        // decide.
        const QList<QByteArray> refusedCalls{QByteArray(1, '\0'), "\x1b",          ".", "..",
                                             "../../ETC/PASSWD",  "K1\x1b]0;x\x07"};
        // The first record is valid and shifts the numbers: the call at index i of the list above
        // is record i + 2. Its small letters are stored as DL1ABC.
        adif += record("dl1abc");
        for (const QByteArray &call : refusedCalls)
            adif += record(call);
        adif += record("K1ABC/P");
        const QString file = m_home->filePath("calls.adi");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(adif), adif.size());
        }
        const Run r = run({"import", "--adif", file, "1"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QByteArray("2 added to list 1, 0 already in it, 6 refused\n"));
        const QList<QByteArray> lines = r.err.split('\n');
        // One line for each refused call and the empty piece after the last newline; a call
        // printed raw with a line break in it would add to the count.
        QCOMPARE(lines.size(), refusedCalls.size() + 1);
        // E2 90 80 is U+2400, the visible sign for NUL, so the reader sees which character was
        // there.
        QCOMPARE(lines[0], QByteArray("tarvik-cli: record 2: CALL \"\xe2\x90\x80\" is not a "
                                      "callsign; not imported"));
        QCOMPARE(lines[4], QByteArray("tarvik-cli: record 6: CALL \"../../ETC/PASSWD\" is not a "
                                      "callsign; not imported"));
        QCOMPARE(test::firstTerminalControl(r.err), QString());
        QStringList callsigns;
        for (const QStringList &fields : listRecords(1))
            callsigns << fields[0];
        QCOMPARE(callsigns, (QStringList{"DL1ABC", "K1ABC/P"}));
    }

    void importUnreadableFile()
    {
        const Run r = run({"import", "--adif", m_home->filePath("missing.adi"), "1"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("missing.adi"), r.err.constData());
        // A failed import does not create the list it was meant for.
        QVERIFY(!QFileInfo::exists(m_data + "/List1.dat"));
    }

    // Export writes what import reads: list 2 exported and imported into
    // an empty list 4 gives the same records (positions to ADIF's thousandth
    // of a minute).
    void exportImportRoundTrip()
    {
        writeData("Tarvik.cfg", settingsFile("41.7", "-72.7", " 0 "));
        // Fills list 2 by way of the command, so its records are ones that import itself has made.
        QCOMPARE(run({"import", "--adif", fixture("stations.adi"), "2"}).status, 0);
        const Run exported = run({"export", "--adif", "2"});
        QCOMPARE(exported.err, QByteArray());
        QCOMPARE(exported.status, 0);

        // The output is read back with the program's own ADIF reader, and the fields are looked up
        // by name, so their order does not matter.
        const AdifFile file = readAdif(exported.out);
        QCOMPARE(file.header.value(u"ADIF_VER"), QStringLiteral("3.1.4"));
        QCOMPARE(file.header.value(u"PROGRAMID"), QStringLiteral("tarvik-cli"));
        QCOMPARE(file.header.value(u"PROGRAMVERSION"), QStringLiteral(TARVIK_VERSION));
        const QDateTime created =
            QDateTime::fromString(file.header.value(u"CREATED_TIMESTAMP"), "yyyyMMdd HHmmss");
        QVERIFY(created.isValid());
        QCOMPARE(file.records.size(), 4);
        const AdifRecord &w1aw = file.records[3];
        QCOMPARE(w1aw.value(u"CALL"), QStringLiteral("W1AW"));
        QCOMPARE(w1aw.value(u"NAME"), QStringLiteral("Hiram Maxim"));
        QCOMPARE(w1aw.value(u"QTH"), QStringLiteral("Newington, CT"));
        QCOMPARE(w1aw.value(u"COUNTRY"), QStringLiteral("USA"));
        // ADIF writes degrees and minutes with three decimals: 0.7147 x 60 = 42.882 and 0.7272 x
        // 60 = 43.632, with the hemisphere as a letter in place of a sign.
        QCOMPARE(w1aw.value(u"LAT"), QStringLiteral("N041 42.882"));
        QCOMPARE(w1aw.value(u"LON"), QStringLiteral("W072 43.632"));
        QCOMPARE(w1aw.value(u"GRIDSQUARE"), locatorOf(41.7147, -72.7272));
        QCOMPARE(file.records[0].value(u"NAME"), QString::fromUtf8("Jürgen Hartmann"));

        const QString path = m_home->filePath("list2.adi");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(exported.out), exported.out.size());
        // Closing writes out what is buffered; the import below opens the same file from another
        // process.
        out.close();
        const Run imported = run({"import", "--adif", path, "4"});
        QCOMPARE(imported.err, QByteArray());
        QCOMPARE(imported.out, QByteArray("4 added to list 4, 0 already in it\n"));

        const QList<QStringList> before = listRecords(2);
        const QList<QStringList> after = listRecords(4);
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            const QStringList &b = before[i];
            const QStringList &a = after[i];
            // Callsign to country are the same text, the azimuth included. The stamp, column 9, is
            // not compared, because the import sets it anew.
            QCOMPARE(a.mid(0, 7), b.mid(0, 7));
            // A thousandth of a minute is 1/60000 degree, and rounding to the nearest is off by at
            // most half of that, about 0.000008 degree.
            QVERIFY(std::abs(a[7].toDouble() - b[7].toDouble()) <= 0.5 / 60000);
            QVERIFY(std::abs(a[8].toDouble() - b[8].toDouble()) <= 0.5 / 60000);
            QCOMPARE(a[10], b[10]);
        }
    }

    // A list without a file is exported as a header without records, which is still a complete
    // ADIF file that readAdif() accepts.
    void exportEmptyList()
    {
        const Run r = run({"export", "--adif", "5"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QByteArray());
        const AdifFile file = readAdif(r.out);
        QCOMPARE(file.header.value(u"PROGRAMID"), QStringLiteral("tarvik-cli"));
        QVERIFY(file.records.isEmpty());
        QVERIFY(!QFileInfo::exists(m_data));
    }

private:
    static QString fixture(const QString &name)
    {
        // The fixtures are read from the source tree, not from the build, so TARVIK_SOURCE_DIR has
        // to be set when the test is run.
        return qEnvironmentVariable("TARVIK_SOURCE_DIR") + "/tests/cli/fixtures/" + name;
    }

    // The records of list n as tarvik-cli list prints them, fields split.
    QList<QStringList> listRecords(int n)
    {
        const Run r = run({"list", QString::number(n)});
        // QCOMPARE leaves the function with a plain return, which a function with a result does
        // not allow, so it sits in a lambda. A failure is recorded, but this method goes on and
        // returns what there is.
        [&] { QCOMPARE(r.status, 0); }();
        QList<QStringList> records;
        // Empty lines are dropped, empty fields are not: a record keeps its 11 columns, and an
        // index such as 9 for the stamp stays valid.
        for (const QString &line : QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts))
            records.append(line.split('\t'));
        return records;
    }

    // The output as one line of JSON holding an object.
    static QJsonObject jsonObject(const QByteArray &out)
    {
        // Exactly one newline, at the end, makes the output one line. The check is in a lambda for
        // the same reason as in listRecords(), and after a failure the caller gets an object that
        // may be empty.
        [&] { QVERIFY2(out.endsWith('\n') && out.count('\n') == 1, out.constData()); }();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(out, &error);
        [&] {
            QVERIFY2(error.error == QJsonParseError::NoError && doc.isObject(), out.constData());
        }();
        return doc.object();
    }

    // Nothing leaves the machine: every service at a closed port of this one.
    void writeNowhereHosts()
    {
        // The same file that writeStore() writes to, in the folder that run() gives as
        // XDG_CONFIG_HOME.
        QSettings store(m_home->filePath(".config/Tarvik/Tarvik.conf"), QSettings::IniFormat);
        store.beginGroup("Hosts");
        for (const char *key : {"eHam", "QRZ", "QRZCQ", "Callook", "HamCall", "QRZXML", "HamQTH",
                                "QRZFiles", "StreetView", "Satellite"})
            store.setValue(key, "http://127.0.0.1:1");
        store.setValue("Maker", QString());
        store.endGroup();
        // sync() writes the file now, and only then does status() tell whether that worked.
        store.sync();
        QCOMPARE(store.status(), QSettings::NoError);
    }

    // Writes a file into the program's data folder and makes the folder first if need be. An
    // existing file is replaced. A failed check ends just this helper: the test is marked as
    // failed but carries on with its next line.
    void writeData(const QString &name, const QByteArray &bytes)
    {
        QVERIFY(QDir().mkpath(m_data));
        QFile f(m_data + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

    // The per-user settings store the program and tarvik-cli share.
    void writeStore(const QByteArray &text)
    {
        const QString folder = m_home->filePath(".config/Tarvik");
        QVERIFY(QDir().mkpath(folder));
        QFile f(folder + "/Tarvik.conf");
        // Appends, so several calls add up in one test; the text therefore has to begin with its
        // own [Section] line and end with a newline.
        QVERIFY(f.open(QIODevice::Append));
        f.write(text);
    }

    // fileSizeLimit: the largest file the command may write (ulimit -f),
    // none when negative; POSIX's alone.
    Run run(const QStringList &args, qint64 fileSizeLimit = -1)
    {
        // Starts from the surrounding environment, so that the command still finds its libraries,
        // and replaces only the variables that lead to the user's own files. Without this the
        // tests would read and change the real settings and lists.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = m_home->path();
        env.insert("HOME", home);
        // The XDG variables are set as well as HOME because they take precedence over it. The
        // three folders are the usual places under HOME, and m_data and the store path are built
        // on them.
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        env.insert("XDG_CACHE_HOME", home + "/.cache");
        QProcess p;
        p.setProcessEnvironment(env);
#ifdef Q_OS_WIN
        Q_ASSERT(fileSizeLimit < 0);
#else
        if (fileSizeLimit >= 0) {
            // The modifier runs in the child before the command is loaded, so the limit binds the
            // command and not the test. It is copied into the lambda by value.
            p.setChildProcessModifier([fileSizeLimit] {
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                // Only the soft limit is lowered; the hard one stays as getrlimit() gave it.
                limit.rlim_cur = rlim_t(fileSizeLimit);
                setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
#endif
        p.start(m_program, args);
        Run r;
        // False after 30 seconds, and also when the command could not be started. The second wait
        // lets the killed process end before QProcess is destroyed, and the untouched Run with
        // status -1 makes the caller's checks fail.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        // After a crash exitCode() is not a status the command chose, so it is replaced by -1 and
        // cannot be mistaken for one.
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // The command's full path; set once in initTestCase() and the same for all tests.
    QString m_program;
    // Owns the folder of the current row; destroying it removes the folder with everything the
    // command wrote.
    std::unique_ptr<QTemporaryDir> m_home;
    // The program's data folder inside m_home. It has to be set again whenever m_home is replaced,
    // as init() does.
    QString m_data;
};

// The class with Q_OBJECT stands in a source file, so the output of moc has to be included below
// it, where the class is complete.
TARVIK_TEST_MAIN_CORE(TestCli)
#include "TestCli.moc"
