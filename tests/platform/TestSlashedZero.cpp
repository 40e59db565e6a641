// The slashed zero as the digit it stands for, in a text and one character
// at a time.

#include "platform/SlashedZero.h"
#include "support/TestMain.h"

using namespace tarvik;

class TestSlashedZero : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void asDigit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        // clang-format off
        QTest::newRow("one") << QString::fromUtf8("DLØABC") << "DL0ABC";
        QTest::newRow("every one") << QString::fromUtf8("ØKØØ/Ø") << "0K00/0";
        QTest::newRow("the digit stays") << "DL0ABC" << "DL0ABC";
        QTest::newRow("lower case ø stays") << QString::fromUtf8("dløabc") << QString::fromUtf8("dløabc");
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }

    void asDigit()
    {
        QFETCH(QString, text);
        QTEST(slashedZeroAsDigit(text), "digits");
        QString byCharacter;
        for (QChar c : std::as_const(text))
            byCharacter += slashedZeroAsDigit(c);
        QTEST(byCharacter, "digits");
    }
};

TARVIK_TEST_MAIN_CORE(TestSlashedZero)
#include "TestSlashedZero.moc"
