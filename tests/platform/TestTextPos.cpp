/*
 * Exercises text search, cutting and trimming with characters counted from 1, where 0 stands for
 * no match and bad positions give 0 or empty text instead of failing.
 */
#include "platform/TextPos.h"
#include "support/TestMain.h"

using namespace tarvik;

class TestTextPos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void find()
    {
        const QString t = "abcabc";
        QCOMPARE(tarvik::find(t, 1, u"bc"), 2);
        QCOMPARE(tarvik::find(t, 3, u"bc"), 5);
        // One character is left from position 6, too few for "bc". A start of 0 is refused as
        // well, not moved up to 1, or the match at 2 would come back.
        QCOMPARE(tarvik::find(t, 6, u"bc"), 0);
        QCOMPARE(tarvik::find(t, 0, u"bc"), 0);
        QCOMPARE(tarvik::find(t, -5, u"a"), 0);
        QCOMPARE(tarvik::find(t, 100, u"a"), 0);
        QCOMPARE(tarvik::find(t, 1, u"B"), 0);
    }
    void findBack()
    {
        const QString t = "abcabc";
        QCOMPARE(tarvik::findBack(t, u"bc", 6), 5);
        // From 4 backwards the match at 5 is out of reach, which leaves the one at 2.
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
        // Start plus length would overflow int here, so the length has to be held against what is
        // left of the text.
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
        // The last space is removed, but the tab before it ends the trimming.
        QCOMPARE(tarvik::trimSpaces(u"  a b \t "), QString("a b \t"));
        QCOMPARE(tarvik::trimSpaces(u"   "), QString());
    }
};

TARVIK_TEST_MAIN_CORE(TestTextPos)
#include "TestTextPos.moc"
