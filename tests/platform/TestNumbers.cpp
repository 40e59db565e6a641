/*
 * Checks reading a number from the start of a text, writing a number as text, and that the two
 * undo each other. The tables fix where reading stops and that a text without a usable number
 * gives 0 rather than an error.
 */
#include "platform/Numbers.h"
#include "support/TestMain.h"

#include <limits>

using namespace tarvik;

class TestNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("word") << "abc" << 0.0;
        QTest::newRow("plain") << "41.7" << 41.7;
        QTest::newRow("negative") << "-72.7" << -72.7;
        QTest::newRow("plus") << "+5" << 5.0;
        // Blanks are skipped even between digits, so two numbers run together: 41 and 42 read as
        // 4142.
        QTest::newRow("spaces inside") << "41 42" << 4142.0;
        QTest::newRow("tabs and lf") << " \t4\n1.5" << 41.5;
        QTest::newRow("sign then space") << "- 3" << -3.0;
        QTest::newRow("stops at letter") << "12.5 N" << 12.5;
        QTest::newRow("second point") << "1.2.3" << 1.2;
        QTest::newRow("exponent") << "1.5e2" << 150.0;
        QTest::newRow("exponent sign") << "15E-1x" << 1.5;
        QTest::newRow("bare e") << "7e" << 7.0;
        QTest::newRow("e then letter") << "7eq" << 7.0;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("comma stops") << "51,5" << 51.0;
        // Unlike tab and line feed, a carriage return is not skipped, so reading ends before the
        // 5.
        QTest::newRow("cr stops") << "\r5" << 0.0;
        QTest::newRow("overflow") << "1e999" << 0.0;
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("degree sign") << QString::fromUtf8("47°") << 47.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        // Qualified because the test slot of the same name hides the function.
        QCOMPARE(tarvik::leadingNumber(text), value);
    }
    void longInputIsBounded()
    {
        // Too large for a double, so 0 as for 1e999; the long fraction below still gives its
        // nearest double.
        QCOMPARE(tarvik::leadingNumber(QString(100000, u'9')), 0.0);
        QCOMPARE(tarvik::leadingNumber("1." + QString(100000, u'5')), 1.5555555555555556);
    }
    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        // The sign of a negative zero must not show in the text.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("whole") << 51.0 << "51";
        QTest::newRow("fraction") << -72.7 << "-72.7";
        QTest::newRow("grid") << 41.52083333333334 << "41.52083333333334";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(tarvik::numberText(value), text);
    }
    void roundTrip()
    {
        for (double v : {0.1, 1.0 / 3, -179.99999999, 1e-7, 123456.789})
            QCOMPARE(tarvik::leadingNumber(tarvik::numberText(v)), v);
    }
};

TARVIK_TEST_MAIN_CORE(TestNumbers)
#include "TestNumbers.moc"
