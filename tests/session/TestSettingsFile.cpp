/*
 * Checks how settings travel between a Settings value and its text file, through settingsFromLines
 * and settingsLines in memory and through readSettingsFile and writeSettingsFile on disk. The
 * layout is positional: 21 fixed lines of headings and values, then one line per map. Many tests
 * start from kFullFile and derive their input by cutting it, replacing a line or appending map
 * lines. The reader also takes the rows of known maps, which decide which map lines count and in
 * what order they come out.
 */
#include "platform/TextCodec.h"
#include "prefs/SettingsFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>

using namespace tarvik;

namespace
{

QList<MapRow> catalogue(const QStringList &names)
{
    QList<MapRow> rows;
    for (const QString &name : names)
        rows.append({name, {}, {}});
    return rows;
}

// A file as this program writes it, with a value in every line that differs
// from its default, so a line read into the wrong value shows.
const QStringList kFullFile = {"LatLon:",
                               "41.7",
                               "-72.7",
                               "Sort:",
                               " 1 ",
                               " 1 ",
                               "Startup:",
                               "1",
                               "W1AW",
                               "",
                               "",
                               " 3 ",
                               " 2 ",
                               "Friends at home",
                               "DX",
                               "Club net",
                               "",
                               "Europe list",
                               "4",
                               "Maps:",
                               " 1 ",
                               "Europe Map.bmp*-40*-30",
                               "World Map.bmp*-1*-2"};

// The value kFullFile must parse to. The two are kept in step by hand, so a change to one needs
// the same change to the other.
Settings fullSettings()
{
    Settings s;
    s.ownLatitude = 41.7;
    s.ownLongitude = -72.7;
    s.sortMode = 1;
    s.spareFlag = 1;
    s.alwaysOnTop = 1;
    s.ownCallsign = "W1AW";
    s.defaultSource = 3;
    s.languageIndex = 2;
    s.listNames = {"Friends at home", "DX", "Club net", "", "Europe list"};
    s.currentList = 4;
    s.currentMap = 1;
    s.maps = {{"Europe Map.bmp", "-40", "-30"}, {"World Map.bmp", "-1", "-2"}};
    return s;
}

// In the order of the map lines in kFullFile. Results follow the catalogue's order, so another
// order here would break the comparisons with fullSettings().
const QStringList kMaps = {"Europe Map.bmp", "World Map.bmp"};

} // namespace

// Qt Test runs the private slots as tests, and a slot with a _data partner once per row. A failed
// QVERIFY or QCOMPARE returns from its slot, so later lines may rely on earlier checks. Q_OBJECT
// in a .cpp file needs the .moc include at its end.
class TestSettingsFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsEveryLine()
    {
        QCOMPARE(settingsFromLines(kFullFile, catalogue(kMaps)), fullSettings());
    }

    void readsEveryLineEnd_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("lone CR") << QByteArray("\r");
    }
    void readsEveryLineEnd()
    {
        // A file saved by an older editor: every value stays on its line.
        QFETCH(QByteArray, lineEnd);
        QTemporaryDir dir;
        const QString path = settingsFilePath(dir.path());
        QFile f(path);
        // Opened without QIODevice::Text, so lineEnd reaches the disk as it is. On Windows, text
        // mode would turn LF into CR LF.
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (const QString &line : kFullFile)
            f.write(line.toLatin1() + lineEnd);
        f.close();
        QCOMPARE(readSettingsFile(path, catalogue(kMaps)), fullSettings());
    }

    void roundTrip()
    {
        Settings s = fullSettings();
        s.ownLatitude = -33.868820000000001;
        s.ownLongitude = 151.20929;
        // Blanks at the start, middle and end of a name must survive, unlike those around numbers,
        // and an empty name must come back empty.
        s.listNames = {" leading space", "two  spaces ", "List 3", "", "x"};
        s.ownCallsign = "DL1ABC/P";
        QStringList lines = settingsLines(s);
        // 21 fixed lines, the last being the map number, plus one per map: 23 here.
        QCOMPARE(lines.size(), 21 + s.maps.size());
        QCOMPARE(settingsFromLines(lines, catalogue(kMaps)), s);

        QTemporaryDir dir;
        const QString path = settingsFilePath(dir.path());
        QVERIFY(writeSettingsFile(path, s));
        QCOMPARE(readSettingsFile(path, catalogue(kMaps)), s);
    }

    void exactBytes()
    {
        Settings s;
        s.ownLatitude = 41.52083333333334;
        s.ownLongitude = -72.7;
        // The sign takes the place of the leading blank: 0 is written as " 0 " and -1 as "-1 ".
        // The always-on-top flag and the current list are written without blanks.
        s.spareFlag = -1;
        s.ownCallsign = "W1AW";
        s.defaultSource = 1;
        // Windows-1252 has é as byte E9 and € as byte 80, but no Cyrillic, so the third name comes
        // out as Zhuk. CR and LF inside the last name each become a blank; a real line break would
        // push the later values off their lines.
        s.listNames = {QString::fromUtf8("Café"), QString::fromUtf8("€uro"),
                       QString::fromUtf8("Жук"), "", "Two\r\nlines"};
        s.currentList = 2;
        s.currentMap = 12;
        s.maps = {{"Asia Map.bmp", "", ""}, {"World Map.bmp", "0", "-120"}};
        QTemporaryDir dir;
        const QString path = settingsFilePath(dir.path());
        QVERIFY(writeSettingsFile(path, s));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A hex escape runs on for as long as hex digits follow. \x80 ends at the u, but a letter
        // from a to f there would be taken into the escape.
        const QByteArray expected =
            "LatLon:\r\n41.52083333333334\r\n-72.7\r\nSort:\r\n 0 \r\n-1 \r\n"
            "Startup:\r\n0\r\nW1AW\r\n\r\n\r\n 1 \r\n 0 \r\n"
            "Caf\xe9\r\n\x80uro\r\nZhuk\r\n\r\nTwo  lines\r\n2\r\n"
            "Maps:\r\n 12 \r\nAsia Map.bmp**\r\nWorld Map.bmp*0*-120\r\n";
        QCOMPARE(f.readAll(), expected);
    }

    // Each value is read from its own line only: a file cut after any line
    // keeps the defaults of every later value.
    void endsAfterAnyLine_data()
    {
        QTest::addColumn<int>("lineCount");
        for (int n = 0; n <= kFullFile.size(); ++n)
            QTest::addRow("%d lines", n) << n;
    }
    void endsAfterAnyLine()
    {
        QFETCH(int, lineCount);
        const Settings full = fullSettings();
        Settings expected;
        expected.maps = catalogue(kMaps);
        const std::vector<std::pair<int, std::function<void(Settings &)>>> byLine = {
            {2, [&](Settings &s) { s.ownLatitude = full.ownLatitude; }},
            {3, [&](Settings &s) { s.ownLongitude = full.ownLongitude; }},
            {5, [&](Settings &s) { s.sortMode = full.sortMode; }},
            {6, [&](Settings &s) { s.spareFlag = full.spareFlag; }},
            {8, [&](Settings &s) { s.alwaysOnTop = full.alwaysOnTop; }},
            {9, [&](Settings &s) { s.ownCallsign = full.ownCallsign; }},
            {12, [&](Settings &s) { s.defaultSource = full.defaultSource; }},
            {13, [&](Settings &s) { s.languageIndex = full.languageIndex; }},
            {14, [&](Settings &s) { s.listNames[0] = full.listNames[0]; }},
            {15, [&](Settings &s) { s.listNames[1] = full.listNames[1]; }},
            {16, [&](Settings &s) { s.listNames[2] = full.listNames[2]; }},
            {17, [&](Settings &s) { s.listNames[3] = full.listNames[3]; }},
            {18, [&](Settings &s) { s.listNames[4] = full.listNames[4]; }},
            {19, [&](Settings &s) { s.currentList = full.currentList; }},
            {21, [&](Settings &s) { s.currentMap = full.currentMap; }},
            {22, [&](Settings &s) { s.maps[0] = full.maps[0]; }},
            {23, [&](Settings &s) { s.maps[1] = full.maps[1]; }},
        };
        for (const auto &[line, apply] : byLine) {
            if (line <= lineCount)
                apply(expected);
        }
        QCOMPARE(settingsFromLines(kFullFile.mid(0, lineCount), catalogue(kMaps)), expected);
    }

    void numbers_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("latitude with comma stops at it") << 2 << "41,7" << 41.0;
        QTest::newRow("latitude with trailing text") << 2 << "  -72.5 deg" << -72.5;
        QTest::newRow("latitude garbage") << 2 << "north" << 0.0;
        QTest::newRow("latitude too large for a double") << 2 << "1e400" << 0.0;
        QTest::newRow("sort garbage") << 5 << "by call" << 0.0;
        QTest::newRow("sort above 1") << 5 << " 7 " << 1.0;
        QTest::newRow("sort negative") << 5 << "-3 " << 0.0;
        QTest::newRow("sort rounds") << 5 << "0.6" << 1.0;
        // The number must saturate before it is limited to 0 or 1. Cut to its low 16 bits it would
        // be -6145, which would end as 0 instead of 1.
        QTest::newRow("sort beyond 16 bits") << 5 << "99999999999" << 1.0;
        QTest::newRow("spare above 1") << 6 << " 5 " << 1.0;
        QTest::newRow("spare negative kept") << 6 << "-1 " << -1.0;
        QTest::newRow("on top above 1") << 8 << "5" << 1.0;
        QTest::newRow("on top negative") << 8 << "-2" << 0.0;
        // Sources run from 0 to 7, and a number outside falls back to 0 instead of the nearest
        // end: 8 gives 0, not 7.
        QTest::newRow("source -1") << 12 << "-1 " << 0.0;
        QTest::newRow("source 6") << 12 << " 6 " << 6.0;
        QTest::newRow("source 7, HamQTH") << 12 << " 7 " << 7.0;
        QTest::newRow("source above 7") << 12 << " 8 " << 0.0;
        QTest::newRow("source far above") << 12 << " 9 " << 0.0;
        QTest::newRow("source -3") << 12 << "-3 " << 0.0;
        QTest::newRow("source with blanks") << 12 << " \t 2 " << 2.0;
        // The language is bounded only by the 16-bit range, not by the languages that exist.
        QTest::newRow("language out of range kept") << 13 << " 12 " << 12.0;
        QTest::newRow("language beyond 16 bits saturates") << 13 << "-1e9" << -32768.0;
        // Lists count from 1 to 5, and here the nearest end is taken: 0 and -3 give 1, 7 gives 5.
        QTest::newRow("current list 0") << 19 << "0" << 1.0;
        QTest::newRow("current list 7") << 19 << "7" << 5.0;
        QTest::newRow("current list -3") << 19 << "-3" << 1.0;
        QTest::newRow("current list garbage") << 19 << "five" << 1.0;
        // A half goes to the even neighbour, so 3.5 gives 4 but 2.5 gives 2; rounding halves up
        // would give 3 for the latter.
        QTest::newRow("current list half rounds to even") << 19 << "3.5" << 4.0;
        QTest::newRow("current list half rounds to even, down") << 19 << "2.5" << 2.0;
        QTest::newRow("current map garbage") << 21 << "x" << 0.0;
        QTest::newRow("current map") << 21 << " 7 , ignored" << 7.0;
    }
    void numbers()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(double, value);
        QStringList lines = kFullFile;
        lines[line - 1] = text;
        const Settings s = settingsFromLines(lines, catalogue(kMaps));
        // at() throws for a line without an entry, so a row in numbers_data for a further line
        // needs an entry here too.
        const std::map<int, double> got = {
            {2, s.ownLatitude},    {5, s.sortMode},       {6, s.spareFlag},    {8, s.alwaysOnTop},
            {12, s.defaultSource}, {13, s.languageIndex}, {19, s.currentList}, {21, s.currentMap}};
        QCOMPARE(got.at(line), value);
    }

    // "Maps:" ends the value lines wherever it stands; a later line of values
    // then belongs to the map section.
    void mapsHeadingEndsValuesEarly()
    {
        // The heading stands where the longitude belongs, so that keeps its default of 0. The line
        // after the heading is the map number, and 2 is accepted although no map rows are passed
        // in.
        const QStringList lines = {"LatLon:", "41.7", "Maps:", " 2 ", "-72.7"};
        const Settings s = settingsFromLines(lines);
        QCOMPARE(s.ownLatitude, 41.7);
        QCOMPARE(s.ownLongitude, 0.0);
        QCOMPARE(s.currentMap, 2);
        QCOMPARE(s.currentList, 1);
    }

    // The expected offsets have one entry per catalogue row, not per section line. A row that got
    // no offsets reads as a single blank.
    void mapSection_data()
    {
        QTest::addColumn<QStringList>("section");
        QTest::addColumn<QStringList>("catalogueNames");
        QTest::addColumn<QStringList>("offsets"); // "x y" per catalogue row
        const QStringList two = {"Europe Map.bmp", "World Map.bmp"};
        // clang-format off
        QTest::newRow("plain") << QStringList{"Europe Map.bmp*-1*-2", "World Map.bmp*-3*-4"} << two << QStringList{"-1 -2", "-3 -4"};
        QTest::newRow("other letter case applies") << QStringList{"EUROPE MAP.BMP*-1*-2", "world map.bmp*-3*-4"} << two << QStringList{"-1 -2", "-3 -4"};
        QTest::newRow("removed map skipped") << QStringList{"Asia Map.bmp*-5*-6", "World Map.bmp*-3*-4"} << two << QStringList{" ", "-3 -4"};
        QTest::newRow("blanks around items dropped") << QStringList{"  Europe Map.bmp*-1*-2 \t"} << two << QStringList{"-1 -2", " "};
        QTest::newRow("items end at a comma") << QStringList{"Europe Map.bmp*-1*-2, World Map.bmp*-3*-4"} << two << QStringList{"-1 -2", "-3 -4"};
        // The comma splits the line into "Sea" and "Land Map.bmp*-1*-2", and neither is a name in
        // the catalogue.
        QTest::newRow("a comma in a name loses the offsets") << QStringList{"Sea, Land Map.bmp*-1*-2"} << QStringList{"Sea, Land Map.bmp", "World Map.bmp"} << QStringList{" ", " "};
        QTest::newRow("NickNames: stops") << QStringList{"Europe Map.bmp*-1*-2", "NickNames:", "World Map.bmp*-3*-4"} << two << QStringList{"-1 -2", " "};
        QTest::newRow("later line wins") << QStringList{"World Map.bmp*-3*-4", "World Map.bmp*-7*-8"} << two << QStringList{" ", "-7 -8"};
        QTest::newRow("missing offsets read as empty") << QStringList{"Europe Map.bmp", "World Map.bmp*-3"} << two << QStringList{" ", "-3 "};
        QTest::newRow("blank and garbage lines") << QStringList{"", "***", "garbage", "World Map.bmp*-3*-4"} << two << QStringList{" ", "-3 -4"};
        QTest::newRow("empty catalogue") << QStringList{"World Map.bmp*-3*-4"} << QStringList{} << QStringList{};
        // clang-format on
    }
    void mapSection()
    {
        QFETCH(QStringList, section);
        QFETCH(QStringList, catalogueNames);
        QFETCH(QStringList, offsets);
        const QStringList lines = kFullFile.mid(0, 21) + section;
        const Settings s = settingsFromLines(lines, catalogue(catalogueNames));
        QCOMPARE(s.currentMap, 1);
        QStringList got;
        for (const MapRow &row : s.maps)
            got.append(row.offsetX + QLatin1Char(' ') + row.offsetY);
        QCOMPARE(got, offsets);
        // A line such as "EUROPE MAP.BMP*-1*-2" sets the offsets, but the row must keep the
        // catalogue's spelling. The comparison above has already settled the number of rows, so
        // the index stays in range.
        for (qsizetype i = 0; i < s.maps.size(); ++i)
            QCOMPARE(s.maps[i].fileName, catalogueNames[i]);
    }

    void longMapSection()
    {
        QStringList lines = kFullFile.mid(0, 21);
        // Lines such as "Gone 7 Map.bmp*-7*-7" match no row. The one that counts comes after 10000
        // of them, so a limit on the lines read would show.
        for (int i = 0; i < 10000; ++i)
            lines.append(QStringLiteral("Gone %1 Map.bmp*-%1*-%1").arg(i));
        lines.append("World Map.bmp*-3*-4");
        const Settings s = settingsFromLines(lines, catalogue(kMaps));
        QCOMPARE(s.maps[0], (MapRow{"Europe Map.bmp", "", ""}));
        QCOMPARE(s.maps[1], (MapRow{"World Map.bmp", "-3", "-4"}));
    }

    // The catalogue's rows as a folder gives them, through the file and back.
    void catalogueRowsRoundTrip()
    {
        // World goes in first, yet the checks below find Europe in row 0: the order of the rows is
        // not the order given.
        const MapCatalogue c = MapCatalogue::fromFileNames({"World Map.bmp", "Europe Map.bmp"});
        const QStringList lines =
            kFullFile.mid(0, 21) +
            QStringList{"world map.BMP*-120*-40", "Removed Map.bmp*-5*-5", "Europe Map.bmp"};
        const Settings s = settingsFromLines(lines, c.rows);
        QCOMPARE(s.maps[1], (MapRow{"World Map.bmp", "-120", "-40"}));
        QCOMPARE(s.maps[0], (MapRow{"Europe Map.bmp", "", ""}));
        const QStringList written = settingsLines(s);
        // Lines are written from the rows, so the catalogue's spelling replaces "world map.BMP",
        // the removed map is gone, and the map without offsets still gets both stars.
        QCOMPARE(written.mid(21), QStringList({"Europe Map.bmp**", "World Map.bmp*-120*-40"}));

        const MapCatalogue fresh = MapCatalogue::fromFileNames({"Europe Map.bmp", "World Map.bmp"});
        QCOMPARE(settingsFromLines(written, fresh.rows).maps, s.maps);
    }

    void withoutMapsHeading()
    {
        const Settings s = settingsFromLines(kFullFile.mid(0, 19), catalogue(kMaps));
        QCOMPARE(s.currentMap, 0);
        QCOMPARE(s.maps, catalogue(kMaps));
        QCOMPARE(s.currentList, 4);
    }

    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        Settings expected;
        expected.maps = catalogue(kMaps);
        QCOMPARE(readSettingsFile(settingsFilePath(dir.path()), catalogue(kMaps)), expected);
        // The expected value is built from the defaults themselves, so the comparison above cannot
        // notice a changed default; these checks pin two of them.
        QCOMPARE(expected.currentList, 1);
        QCOMPARE(expected.defaultSource, 0);
    }

    void lfOnlyAndBinaryFile()
    {
        QTemporaryDir dir;
        const QString path = settingsFilePath(dir.path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("LatLon:\n41.7\n-72.7\nSort:\n\x01\xff\x00garbage\n");
        f.close();
        const Settings s = readSettingsFile(path);
        QCOMPARE(s.ownLatitude, 41.7);
        QCOMPARE(s.ownLongitude, -72.7);
        QCOMPARE(s.sortMode, 0);
    }

    void unwritableFolderFails()
    {
        QTemporaryDir dir;
        // Nothing creates this folder. The write must fail with a reason and must not create the
        // folder to succeed.
        const QString missing = dir.filePath("no such folder");
        QString error;
        QVERIFY(!writeSettingsFile(settingsFilePath(missing), fullSettings(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFileInfo::exists(missing));
    }
};

TARVIK_TEST_MAIN_CORE(TestSettingsFile)
#include "TestSettingsFile.moc"
