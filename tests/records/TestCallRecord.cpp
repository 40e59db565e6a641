#include "records/CallList.h"
#include "records/CallRecord.h"
#include "support/TestMain.h"

using namespace tarvik;
using Field = CallRecord::Field;

class TestCallRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void azimuthText_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<double>("ownLat");
        QTest::addColumn<double>("ownLon");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("east at 40N") << "40" << "5" << 40.0 << 0.0 << QString::fromUtf8("88°");
        QTest::newRow("leading-number forms") << " 4 0abc" << "5°E" << 40.0 << 0.0 << QString::fromUtf8("88°");
        QTest::newRow("latitude 0") << "0" << "5" << 40.0 << 0.0 << "";
        QTest::newRow("longitude 0.0") << "40" << "0.0" << 40.0 << 1.0 << "";
        QTest::newRow("latitude empty") << "" << "5" << 40.0 << 0.0 << "";
        QTest::newRow("longitude not a number") << "40" << "east" << 40.0 << 0.0 << "";
        QTest::newRow("own not set") << "-33.9" << "151.2" << 0.0 << 0.0 << QString::fromUtf8("0°");
        QTest::newRow("at own position") << "51.5" << "-0.1" << 51.5 << -0.1 << QString::fromUtf8("0°");
        QTest::newRow("due south") << "-10" << "20" << 30.0 << 20.0 << QString::fromUtf8("180°");
        // clang-format on
    }
    void azimuthText()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(double, ownLat);
        QFETCH(double, ownLon);
        QFETCH(QString, expected);
        QCOMPARE(tarvik::azimuthText(latitude, longitude, OwnPosition{ownLat, ownLon}), expected);
    }

    void nicknameHighlight_data()
    {
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<bool>("highlight");
        // clang-format off
        QTest::newRow("one word, case differs") << "JOHN" << "John" << false;
        QTest::newRow("two words, first matches") << "John Smith" << "john" << false;
        QTest::newRow("two words, first differs") << "John Smith" << "Jack" << true;
        QTest::newRow("first word vs whole nickname") << "Mary Ann Lee" << "Mary Ann" << true;
        QTest::newRow("empty full name") << "" << "Bob" << false;
        QTest::newRow("empty full name and nickname") << "" << "" << false;
        QTest::newRow("leading space: empty first word") << " Smith" << "Bob" << false;
        QTest::newRow("nickname empty") << "Anna Berg" << "" << true;
        QTest::newRow("accented, other case") << QString::fromUtf8("ÉMILE Zola") << QString::fromUtf8("émile") << false;
        QTest::newRow("tab is not a space") << "Jo\tSmith" << "Jo" << true;
        // clang-format on
    }
    void nicknameHighlight()
    {
        QFETCH(QString, fullName);
        QFETCH(QString, nickname);
        QFETCH(bool, highlight);
        QCOMPARE(hasNicknameHighlight(fullName, nickname), highlight);
    }

    void fieldsNeverHoldSeparators()
    {
        CallRecord r;
        r.setField(Field::FullName, u"A*B\r\nC\nD\rE");
        QCOMPARE(r.field(Field::FullName), QString("A B  C D E"));
        const CallRecord f = CallRecord::fromFields({"K1*X", "Bo\nb"});
        QCOMPARE(f.field(Field::Callsign), QString("K1 X"));
        QCOMPARE(f.field(Field::Nickname), QString("Bo b"));
        QCOMPARE(f.toLine().count(u'*'), CallRecord::kFieldCount - 1);
    }

    void fromFieldsPadsAndCuts()
    {
        const CallRecord shortOne = CallRecord::fromFields({"K1ABC", "Al"});
        QCOMPARE(shortOne.toLine(), QString("K1ABC*Al*********"));
        QStringList many;
        for (int i = 0; i < 14; ++i)
            many << QString::number(i);
        const CallRecord longOne = CallRecord::fromFields(many);
        QCOMPARE(longOne.field(Field::MapMark), QString("10"));
        QCOMPARE(longOne.toLine(), QString("0*1*2*3*4*5*6*7*8*9*10"));
    }

    void stampForm()
    {
        const QDateTime t(QDate(2024, 3, 7), QTime(9, 5, 2));
        QCOMPARE(stampText(t), QString("20240307090502"));
        QCOMPARE(stampNow().size(), 14);
    }

    void coloursAreBlueGreenRed()
    {
        QCOMPARE(colourFromBgr(kNicknameColour), QColor(0xBB, 0xEE, 0xFF));
        QCOMPARE(colourFromBgr(kMarkColour), QColor(0xAA, 0xFF, 0xAA));
        QCOMPARE(colourFromBgr(kNoPositionColour), QColor(0xFF, 0xCC, 0xCC));
        QCOMPARE(bgrFromColour(QColor(0x12, 0x34, 0x56)), BgrColour(0x563412));
    }
};

TARVIK_TEST_MAIN_CORE(TestCallRecord)
#include "TestCallRecord.moc"
