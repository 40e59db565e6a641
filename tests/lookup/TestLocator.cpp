/*
 * Checks the conversions between grid locator text and latitude and longitude, in both directions,
 * along with the checks on the text itself. locatorPosition is held to a lenient reading that
 * still places odd letters and missing digits, while isGridLocator and typedLocatorPosition accept
 * only the real form. Expected positions are built from cell indices, and locatorOf then closes
 * the loop by turning positions back into text. The tests share no state, so they can run in any
 * order.
 */
#include "lookup/Locator.h"
#include "platform/Numbers.h"
#include "support/TestMain.h"

#include <cmath>

using namespace tarvik;

// Qt Test calls a slot once for each row that the slot of the same name ending in _data has added.
// The name and type in each QFETCH must match an addColumn there, or the fetch fails at run time.
class TestLocator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void positionFromGrid_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // Expected values are the formula's sums over the indices each row
        // names, so the exact doubles are checked, not an approximation.
        auto lat = [](int b, int d, int f) { return 10.0 * b + d + f / 24.0 + 1 / 48.0 - 90; };
        // Longitude takes the first character of each pair and latitude the second. The last
        // fraction is half a subsquare, which moves the point from the cell's corner to its
        // centre. FN31 with MM gives 100 + 6 + 1 + 1/24 - 180, about -72.958. Adding the terms in
        // another order can change the last bit, and the rows are compared exactly.
        auto lon = [](int a, int c, int e) {
            return 20.0 * a + 2.0 * c + e / 12.0 + 1 / 24.0 - 180;
        };
        // clang-format off
        QTest::newRow("four characters: subsquare MM") << "FN31" << lat(13, 1, 12) << lon(5, 3, 12);
        QTest::newRow("six characters") << "FN31pq" << lat(13, 1, 16) << lon(5, 3, 15);
        QTest::newRow("lower case") << "fn31PQ" << lat(13, 1, 16) << lon(5, 3, 15);
        QTest::newRow("AA00aa") << "AA00aa" << lat(0, 0, 0) << lon(0, 0, 0);
        QTest::newRow("JJ00aa") << "JJ00aa" << lat(9, 0, 0) << lon(9, 0, 0);
        // Index 25 is past the 24 subsquares of a square: 25/12 + 1/24 is 2.125 degrees east, and
        // a square is only 2 degrees wide.
        QTest::newRow("ZZ subsquare lands in the next square") << "JJ00zz" << lat(9, 0, 25) << lon(9, 0, 25);
        QTest::newRow("? subsquare counts as M") << "JJ00??" << lat(9, 0, 12) << lon(9, 0, 12);
        QTest::newRow("subsquare letter beyond Z counts as M") << "JJ00[a" << lat(9, 0, 0) << lon(9, 0, 12);
        // Z is index 25, so the latitude comes out near 160.5 and the longitude near 321. A
        // position from locatorPosition is therefore no proof that it lies on the globe.
        QTest::newRow("field letters beyond R are not clamped") << "ZZ00" << lat(25, 0, 12) << lon(25, 0, 12);
        // The character's distance from A is used even when negative: '1' is code 49 and 'A' is
        // 65, which gives -16.
        QTest::newRow("field character below A") << "1J00" << lat(9, 0, 12) << lon(-16, 0, 12);
        QTest::newRow("non-digit square counts as 0") << "JJx5" << lat(9, 5, 12) << lon(9, 0, 12);
        QTest::newRow("two characters: digits 0") << "JJ" << lat(9, 0, 12) << lon(9, 0, 12);
        // The third character is the longitude digit, so 7 adds 14 degrees there, and the missing
        // latitude digit counts as 0.
        QTest::newRow("three characters") << "JJ7" << lat(9, 0, 12) << lon(9, 7, 12);
        QTest::newRow("seventh character ignored") << "JJ00abX" << lat(9, 0, 1) << lon(9, 0, 0);
        // clang-format on
    }
    void positionFromGrid()
    {
        QFETCH(QString, grid);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const auto p = locatorPosition(grid);
        QVERIFY(p);
        // QCOMPARE on two doubles allows a small relative difference. Comparing their texts is
        // stricter.
        QCOMPARE(numberText(p->latitude), numberText(latitude));
        QCOMPARE(numberText(p->longitude), numberText(longitude));
    }

    // Field and square at 0 0: the first subsquare's centre lies east and north.
    void jj00aaIsEastAndNorthOfZero()
    {
        const auto p = locatorPosition(u"JJ00aa");
        QVERIFY(p);
        // 90 + 1/48 - 90 loses low bits on the way, so the result is held to a tolerance rather
        // than to 1/48 exactly.
        QVERIFY(p->latitude > 0 && std::abs(p->latitude - 1 / 48.0) < 1e-9);
        QVERIFY(p->longitude > 0 && std::abs(p->longitude - 1 / 24.0) < 1e-9);
    }

    void fn31AsShortestText()
    {
        const auto p = locatorPosition(u"FN31");
        QVERIFY(p);
        // Literal digits pin the result independently of the formula repeated in
        // positionFromGrid_data.
        QCOMPARE(numberText(p->latitude), QStringLiteral("41.52083333333334"));
        QCOMPARE(numberText(p->longitude), QStringLiteral("-72.95833333333333"));
    }

    void noPosition_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::newRow("empty") << "";
        QTest::newRow("one character") << "F";
        // Half a subsquare pair gives no position, although a missing square digit is tolerated
        // and a seventh character is ignored.
        QTest::newRow("five characters") << "FN31p";
    }
    void noPosition()
    {
        QFETCH(QString, grid);
        QVERIFY(!locatorPosition(grid));
    }

    void isGridLocator_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("valid");
        // clang-format off
        QTest::newRow("four characters") << "FN31" << true;
        QTest::newRow("six characters") << "FN31pq" << true;
        QTest::newRow("lower-case field, upper-case subsquare") << "fn31PQ" << true;
        QTest::newRow("last cell") << "RR99xx" << true;
        QTest::newRow("first cell") << "AA00aa" << true;
        QTest::newRow("field letter beyond R") << "ZZ99" << false;
        QTest::newRow("field letter S") << "FS31" << false;
        QTest::newRow("subsquare letter beyond X") << "FN31py" << false;
        QTest::newRow("subsquare not a letter") << "JJ00??" << false;
        QTest::newRow("letter for a digit") << "FNx1" << false;
        QTest::newRow("digit for a letter") << "1N31" << false;
        QTest::newRow("two characters") << "FN" << false;
        QTest::newRow("five characters") << "FN31p" << false;
        // Eight characters are refused here but accepted by typedLocatorPosition.
        QTest::newRow("eight characters") << "FN31pq12" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("\u00c4N31") << false;
        // clang-format on
    }
    void isGridLocator()
    {
        QFETCH(QString, grid);
        QFETCH(bool, valid);
        // The namespace is spelled out because this slot has the same name and would hide the
        // function. The same holds in typedLocatorPosition below.
        QCOMPARE(tarvik::isGridLocator(grid), valid);
        // Every valid locator has a position, and the cell it names gives the
        // locator back.
        if (valid) {
            const std::optional<GridPosition> p = locatorPosition(grid);
            QVERIFY(p);
            // locatorOf gives six characters, so a four-character grid is compared with the first
            // four only. Upper-casing both sides leaves letter case out of the comparison.
            QCOMPARE(locatorOf(p->latitude, p->longitude).left(grid.size()).toUpper(),
                     grid.toUpper());
        }
    }

    void upperCaseKeepsLength_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("upper");
        // clang-format off
        QTest::newRow("ascii") << "fn31pq" << "FN31PQ";
        QTest::newRow("mixed") << "Fn31Pq" << "FN31PQ";
        // "ß" has no single upper-case letter; it must not grow into "SS".
        QTest::newRow("sharp s") << QString::fromUtf8("fn3ß") << QString::fromUtf8("FN3ß");
        // clang-format on
    }
    void upperCaseKeepsLength()
    {
        QFETCH(QString, grid);
        QFETCH(QString, upper);
        QCOMPARE(upperGridSquare(grid), upper);
    }

    void gridLocator_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("locator");
        // clang-format off
        QTest::newRow("Connecticut") << 41.7 << -72.7 << "FN31pq";
        QTest::newRow("square corner belongs to the cell east and north") << 40.0 << -74.0 << "FN30aa";
        QTest::newRow("London, west of Greenwich") << 51.5 << -0.5 << "IO91sm";
        QTest::newRow("Sydney, south of the equator") << -33.5 << 151.5 << "QF56sm";
        QTest::newRow("Greenwich on the equator") << 0.0 << 0.0 << "JJ00aa";
        QTest::newRow("south-west corner") << -90.0 << -180.0 << "AA00aa";
        // lon + 180 and lat + 90 round up to 360 and 180 here.
        QTest::newRow("just inside the north-east corner") << 89.99999999999999 << 179.99999999999997 << "RR99xx";
        // The south and west limits belong to the grid, but 90 and 180 do not: they would need
        // field index 18, one past R. Longitude 180 is not wrapped round to -180 either.
        QTest::newRow("latitude 90") << 90.0 << 0.0 << "";
        QTest::newRow("longitude 180") << 0.0 << 180.0 << "";
        QTest::newRow("below -90") << -90.5 << 0.0 << "";
        QTest::newRow("below -180") << 0.0 << -180.5 << "";
        // Comparisons such as < and >= are false for NaN, so a check that only looks for values
        // too low or too high would let it through.
        QTest::newRow("not a number") << qQNaN() << 0.0 << "";
        // clang-format on
    }
    void gridLocator()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, locator);
        QCOMPARE(locatorOf(latitude, longitude), locator);
    }

    // What the operator may type: 4, 6 or 8 characters of the real form only;
    // 4 and 6 land where the lookup places them, 8 on its extended square's
    // centre.
    void typedLocatorPosition_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // An extended square is a tenth of a subsquare each way, 1/240 degree of latitude and
        // 1/120 of longitude, and half of that reaches its centre. In FN31pq45 the 4 counts east
        // and the 5 north, giving about 41.6896 and -72.7125.
        auto lat = [](int b, int d, int f, int h) {
            return 10.0 * b + d + f / 24.0 + h / 240.0 + 1 / 480.0 - 90;
        };
        auto lon = [](int a, int c, int e, int g) {
            return 20.0 * a + 2.0 * c + e / 12.0 + g / 120.0 + 1 / 240.0 - 180;
        };
        // These expected values come from locatorPosition itself, so the two rows using them check
        // that both functions agree. The numbers are pinned in positionFromGrid.
        const auto fn31 = locatorPosition(u"FN31");
        const auto fn31pq = locatorPosition(u"FN31pq");
        // clang-format off
        QTest::newRow("4 as the lookup places it") << "FN31" << true << fn31->latitude << fn31->longitude;
        QTest::newRow("6 as the lookup places it") << "fn31PQ" << true << fn31pq->latitude << fn31pq->longitude;
        QTest::newRow("8: extended square centre") << "FN31pq45" << true << lat(13, 1, 16, 5) << lon(5, 3, 15, 4);
        QTest::newRow("8, lower case") << "jo62qm07" << true << lat(14, 2, 12, 7) << lon(9, 6, 16, 0);
        QTest::newRow("8: first extended square") << "AA00aa00" << true << lat(0, 0, 0, 0) << lon(0, 0, 0, 0);
        QTest::newRow("8: last extended square") << "RR99xx99" << true << lat(17, 9, 23, 9) << lon(17, 9, 23, 9);
        QTest::newRow("empty") << "" << false << 0.0 << 0.0;
        QTest::newRow("2 characters") << "FN" << false << 0.0 << 0.0;
        QTest::newRow("5 characters") << "FN31p" << false << 0.0 << 0.0;
        QTest::newRow("7 characters") << "FN31pq4" << false << 0.0 << 0.0;
        QTest::newRow("9 characters") << "FN31pq45a" << false << 0.0 << 0.0;
        QTest::newRow("field letter beyond R") << "SN31" << false << 0.0 << 0.0;
        QTest::newRow("subsquare letter beyond X") << "FN31py" << false << 0.0 << 0.0;
        QTest::newRow("letters for digits") << "FNAB" << false << 0.0 << 0.0;
        QTest::newRow("8: letters at the end") << "FN31pqab" << false << 0.0 << 0.0;
        QTest::newRow("8: bad subsquare") << "FN31p?45" << false << 0.0 << 0.0;
        QTest::newRow("space inside") << "FN 31" << false << 0.0 << 0.0;
        // clang-format on
    }
    void typedLocatorPosition()
    {
        QFETCH(QString, grid);
        QFETCH(bool, valid);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const auto p = tarvik::typedLocatorPosition(grid);
        QCOMPARE(p.has_value(), valid);
        // Rows marked invalid carry 0.0 only to fill the columns, and p holds nothing to read for
        // them.
        if (!valid)
            return;
        QCOMPARE(numberText(p->latitude), numberText(latitude));
        QCOMPARE(numberText(p->longitude), numberText(longitude));
        // The locator of the position begins as the one typed.
        const qsizetype n = std::min<qsizetype>(grid.size(), 6);
        QCOMPARE(locatorOf(p->latitude, p->longitude).left(n).toUpper(), grid.left(n).toUpper());
    }

    // The locator of a subsquare's centre must name that subsquare again.
    void centreRoundTrip()
    {
        // A centre lies half a cell from every edge, so a rounding error in the last bits cannot
        // tip it into a neighbouring subsquare. The list includes the first and last cells of the
        // grid.
        for (const char *grid : {"FN31pq", "AA00aa", "RR99xx", "JJ00aa", "IO91sm", "QF56sm"}) {
            const auto p = locatorPosition(QString::fromLatin1(grid));
            QVERIFY(p);
            QCOMPARE(locatorOf(p->latitude, p->longitude).toUpper(),
                     QString::fromLatin1(grid).toUpper());
        }
    }
};

// The class is defined in a .cpp file, so the moc output with its meta-object has to be included
// here, after the definition.
TARVIK_TEST_MAIN_CORE(TestLocator)
#include "TestLocator.moc"
