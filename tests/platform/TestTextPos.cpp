/*
 * Checks text functions that count positions from 1 and answer 0 where nothing is found. The
 * searches run forwards, forwards without regard to the case of A to Z, and backwards; cut takes a
 * piece by start and length. The slots bear the names of the functions they test, so the calls
 * need tarvik:: to reach the function and not the slot.
 */
#include "platform/TextPos.h"
#include "support/TestMain.h"

using namespace tarvik;

class TestTextPos : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void find()
    {
        const QString t = "abcabc";
        QCOMPARE(tarvik::find(t, 1, u"bc"), 2);
        QCOMPARE(tarvik::find(t, 3, u"bc"), 5);
        QCOMPARE(tarvik::find(t, 6, u"bc"), 0);
        // A start below 1 or past the end finds nothing; it is not moved to the nearest valid
        // position.
        QCOMPARE(tarvik::find(t, 0, u"bc"), 0);
        QCOMPARE(tarvik::find(t, -5, u"a"), 0);
        QCOMPARE(tarvik::find(t, 100, u"a"), 0);
        QCOMPARE(tarvik::find(t, 1, u"B"), 0);
    }
    // Positions count the text as it stands, also after letters whose lower
    // case is longer; only A to Z meet a to z.
    void findNoCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("x");
        QTest::addColumn<int>("at");
        // clang-format off
        QTest::newRow("lower case page") << "see www.qrzcq.com" << 1 << "QRZCQ.com" << 9;
        QTest::newRow("upper case page") << "QRZCQ.COM" << 1 << "QRZCQ.com" << 1;
        QTest::newRow("mixed case both") << "EhAm.NeT" << 1 << "eHam.net" << 1;
        // Lower-casing the whole text first would turn each U+0130 into two units and move the
        // answer from 11 to 13.
        QTest::newRow("after letters that grow in lower case") << QString::fromUtf16(u"\u0130\u0130 stra\u00dfe eham.net") << 1 << "eHam.net" << 11;
        QTest::newRow("Kelvin sign is no k") << QString::fromUtf16(u"\u212a1TVK") << 1 << "k1tvk" << 0;
        QTest::newRow("long s is no s") << QString::fromUtf16(u"\u017fee") << 1 << "see" << 0;
        QTest::newRow("from the start position") << "qrz QRZ" << 2 << "Qrz" << 5;
        QTest::newRow("start past the end") << "qrz" << 5 << "q" << 0;
        QTest::newRow("start below 1") << "qrz" << 0 << "q" << 0;
        QTest::newRow("longer than the text") << "qrz" << 1 << "qrzcq" << 0;
        QTest::newRow("empty text") << "" << 1 << "qrz" << 0;
        // clang-format on
    }
    void findNoCase()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(QString, x);
        QFETCH(int, at);
        QCOMPARE(tarvik::findNoCase(text, from, x), at);
        // containsNoCase takes no start, so the two agree only for searches from 1.
        if (from == 1)
            QCOMPARE(tarvik::containsNoCase(text, x), at > 0);
        if (at > 0)
            QCOMPARE(tarvik::cut(text, at, int(x.size())).compare(x, Qt::CaseInsensitive), 0);
    }
    void findBack()
    {
        const QString t = "abcabc";
        QCOMPARE(tarvik::findBack(t, u"bc", 6), 5);
        // From 4 the match at 5 is out of reach, which leaves the one at 2. A start of 99 counts
        // as the end, unlike in find.
        QCOMPARE(tarvik::findBack(t, u"bc", 4), 2);
        QCOMPARE(tarvik::findBack(t, u"bc", 1), 0);
        QCOMPARE(tarvik::findBack(t, u"bc", 0), 0);
        QCOMPARE(tarvik::findBack(t, u"bc", 99), 5);
    }
    void cut_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("result");
        QTest::newRow("middle") << 2 << 3 << "bcd";
        QTest::newRow("past end clipped") << 4 << 10 << "def";
        QTest::newRow("start zero") << 0 << 3 << "";
        QTest::newRow("negative length") << 2 << -1 << "";
        QTest::newRow("start past end") << 7 << 1 << "";
        // 1 plus this length does not fit a 32-bit int, so the end must not be worked out as such
        // a sum.
        QTest::newRow("huge length") << 1 << 2147483647 << "abcdef";
    }
    void cut()
    {
        QFETCH(int, a);
        QFETCH(int, n);
        QFETCH(QString, result);
        QCOMPARE(tarvik::cut(u"abcdef", a, n), result);
    }
    void trimSpaces()
    {
        // Only the space character is trimmed: the tab stops it and protects the space before it.
        QCOMPARE(tarvik::trimSpaces(u"  a b \t "), QString("a b \t"));
        QCOMPARE(tarvik::trimSpaces(u"   "), QString());
    }
};

TARVIK_TEST_MAIN_CORE(TestTextPos)
#include "TestTextPos.moc"
