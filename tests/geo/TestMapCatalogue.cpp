/*
 * Checks how map files are recognised by name, listed from a folder and used as the current map.
 * Each row of a catalogue holds a file name and two scroll offsets as text; currentMap is the
 * index that decides which row the offsets are stored to, restored from and projected with. The
 * tests also cover an empty catalogue and an index past the end, which must give neutral results.
 * The folder test uses a temporary directory that is removed when the test ends.
 */
#include "geo/MapCatalogue.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tarvik;

class TestMapCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void namingRule_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("isMap");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // clang-format off
        QTest::newRow("europe") << "Europe Map.bmp" << true << "Europe Map" << "Europe";
        // The rule goes by the file name alone: a map without a known projection still counts.
        QTest::newRow("moon") << "Moon Map.bmp" << true << "Moon Map" << "Moon";
        QTest::newRow("other extension") << "Asia Map.png" << true << "Asia Map" << "Asia";
        // With no blank before the word, the caption is empty rather than X.
        QTest::newRow("no blank") << "XMap.bmp" << true << "XMap" << "";
        QTest::newRow("bare") << "Map.bmp" << true << "Map" << "";
        QTest::newRow("lower case") << "Europe map.bmp" << false << "" << "";
        QTest::newRow("no word") << "Europe.bmp" << false << "" << "";
        QTest::newRow("legend") << "Map legend.txt" << false << "" << "";
        // An extension of four letters does not fit the rule, although the rest of the name does.
        QTest::newRow("long extension") << "World Map.jpeg" << false << "" << "";
        QTest::newRow("too short") << "Map" << false << "" << "";
        // clang-format on
    }
    void namingRule()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, isMap);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(isMapFileName(fileName), isMap);
        // The name and caption columns are left empty for files that are no maps, and are not
        // compared for them.
        if (isMap) {
            const MapRow row{fileName, {}, {}};
            QCOMPARE(row.name(), name);
            QCOMPARE(row.menuCaption(), caption);
        }
    }

    void folderIsFilteredAndSorted()
    {
        QTemporaryDir dir;
        const QStringList files = {"World Map.bmp",  "Europe map.bmp", "Asia Map.bmp",
                                   "Map legend.txt", "Moon Map.bmp",   "N-Nederland Map.bmp",
                                   "asia Map.bmp"};
        for (const QString &f : files) {
            QFile file(dir.filePath(f));
            // Opening for writing creates the file and leaves it empty, so the listing cannot
            // depend on the contents.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The name fits the rule, extension included, so its absence from the result shows that
        // folders are left out.
        QVERIFY(QDir(dir.path()).mkdir("Sub Map.dir"));
        const MapCatalogue c = MapCatalogue::fromFolder(dir.path());
        QStringList names;
        for (const MapRow &row : c.rows) {
            names << row.fileName;
            QVERIFY(row.offsetX.isEmpty() && row.offsetY.isEmpty());
        }
        // Plain code-point order: upper case before lower case.
        QCOMPARE(names, QStringList({"Asia Map.bmp", "Moon Map.bmp", "N-Nederland Map.bmp",
                                     "World Map.bmp", "asia Map.bmp"}));
    }

    void missingFolderIsEmpty()
    {
        QTemporaryDir dir;
        QCOMPARE(MapCatalogue::fromFolder(dir.filePath("Maps")).count(), 0);
        QCOMPARE(MapCatalogue::fromFolder(QString()).count(), 0);
        MapCatalogue c;
        QVERIFY(c.current() == nullptr);
        QVERIFY(c.currentName().isEmpty());
        // A failed projection must leave these values as they are.
        int x = 5;
        int y = 6;
        QVERIFY(!c.mapToPixel(10, 10, x, y));
        QCOMPARE(QPoint(x, y), QPoint(5, 6));
    }

    void currentOffsets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("negative") << "-120" << -120;
        QTest::newRow("leading blank") << " -7 " << -7;
        QTest::newRow("fraction halves to even") << "-12.5" << -12;
        QTest::newRow("junk") << "abc" << 0;
        // The offset is held at the lowest 16-bit value. Wrapped round instead, -40000 would turn
        // into 25536.
        QTest::newRow("too large") << "-40000" << -32768;
    }
    void currentOffsets()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        MapCatalogue c = MapCatalogue::fromFileNames({"Asia Map.bmp", "World Map.bmp"});
        c.currentMap = 1;
        c.rows[1].offsetX = text;
        c.rows[1].offsetY = text;
        // A different offset in the other row, so that restoring from the wrong row shows.
        c.rows[0].offsetX = "-99";
        c.restoreCurrentOffsets();
        QCOMPARE(int(c.mapOffsetX), value);
        QCOMPARE(int(c.mapOffsetY), value);
    }

    void storeAndProjectOnCurrent()
    {
        MapCatalogue c = MapCatalogue::fromFileNames({"Moon Map.bmp", "World Map.bmp"});
        c.currentMap = 1;
        // The numbers are kept as text, and a 0 is stored as "0", not as the empty text of a fresh
        // row.
        c.storeCurrentOffsets(-300, 0);
        QCOMPARE(c.rows[1], (MapRow{"World Map.bmp", "-300", "0"}));
        QCOMPARE(c.currentName(), QString("World Map"));
        int x = 0;
        int y = 0;
        QVERIFY(c.mapToPixel(45, -90, x, y));
        QCOMPARE(QPoint(x, y), QPoint(712, 317));

        // A map without projection is listed but projects nothing.
        c.currentMap = 0;
        // The position below is still the one from the World Map, since a failed call writes
        // nothing.
        QVERIFY(!c.mapToPixel(45, -90, x, y));
        QCOMPARE(QPoint(x, y), QPoint(712, 317));
        // A stale currentMap stores nothing and restores 0 0.
        c.currentMap = 7;
        // With two rows, index 7 is out of range, so both calls must do without a row.
        c.storeCurrentOffsets(-1, -1);
        c.restoreCurrentOffsets();
        QCOMPARE(QPoint(c.mapOffsetX, c.mapOffsetY), QPoint(0, 0));
        // The offset stored earlier is still there, so the call with the stale index did not reach
        // this row.
        QCOMPARE(c.rows[1].offsetX, QString("-300"));
    }
};

TARVIK_TEST_MAIN_CORE(TestMapCatalogue)
#include "TestMapCatalogue.moc"
