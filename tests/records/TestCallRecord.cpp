/*
 * Covers the rules a call record applies to its text, and the values derived from it. Field text
 * gets cleaned on the way in, whether through setField(), fromFields() or fromLine(), so that
 * toLine() yields a line that splits back into the same fields. The free functions for azimuth,
 * nickname highlight and time stamp are tested from plain arguments.
 */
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
        // Spaces within the number are passed over and text after it is ignored: " 4 0abc" is 40
        // and "5°E" is 5.
        QTest::newRow("leading-number forms") << " 4 0abc" << "5°E" << 40.0 << 0.0 << QString::fromUtf8("88°");
        // A coordinate of zero is treated like a missing or unreadable one: the result is empty,
        // even with a good value beside it.
        QTest::newRow("latitude 0") << "0" << "5" << 40.0 << 0.0 << "";
        QTest::newRow("longitude 0.0") << "40" << "0.0" << 40.0 << 1.0 << "";
        QTest::newRow("latitude empty") << "" << "5" << 40.0 << 0.0 << "";
        QTest::newRow("longitude not a number") << "40" << "east" << 40.0 << 0.0 << "";
        // An own position of 0, 0 means not set. The text is then 0°, not empty, although the
        // other station's place is known.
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
        // The first word is compared with the whole nickname, and "Mary" is not "Mary Ann".
        QTest::newRow("first word vs whole nickname") << "Mary Ann Lee" << "Mary Ann" << true;
        QTest::newRow("empty full name") << "" << "Bob" << false;
        QTest::newRow("empty full name and nickname") << "" << "" << false;
        // The text before the first space is empty, which counts like an empty full name.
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
        // The asterisk separates fields and line breaks separate records in the saved text, so
        // neither may stay in a value. Each such character becomes one space, hence two for the CR
        // LF pair.
        r.setField(Field::FullName, u"A*B\r\nC\nD\rE");
        QCOMPARE(r.field(Field::FullName), QString("A B  C D E"));
        const CallRecord f = CallRecord::fromFields({"K1*X", "Bo\nb"});
        QCOMPARE(f.field(Field::Callsign), QString("K1 X"));
        QCOMPARE(f.field(Field::Nickname), QString("Bo b"));
        QCOMPARE(f.toLine().count(u'*'), CallRecord::kFieldCount - 1);
    }

    void fieldsHoldWhatTheFileWill_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        const QString n200(CallRecord::kTextFieldLength, u'n');
        const QString s40(CallRecord::kShortFieldLength, u'1');
        QTest::newRow("name at the bound") << Field::FullName << n200 << n200;
        QTest::newRow("name past the bound") << Field::FullName << n200 + "tail" << n200;
        QTest::newRow("address of a megabyte") << Field::Address << QString(1 << 20, u'n') << n200;
        QTest::newRow("nickname past the bound") << Field::Nickname << n200 + "x" << n200;
        QTest::newRow("callsign past its bound") << Field::Callsign << n200 + "/MM" << n200;
        QTest::newRow("stamp past its bound") << Field::Stamp << s40 + "0" << s40;
        QTest::newRow("latitude past its bound") << Field::Latitude << s40 + "1" << s40;
        // The bound applies after spelling: 199 letters plus two L make 201, and one L is cut.
        QTest::newRow("spelled, then cut")
            << Field::City << QString(199, u'a') + "\u0141\u0141" << QString(199, u'a') + "L";
        // Ł, ő and ț are stored as plain letters, while â and Ø stay as they are.
        QTest::newRow("stroke L") << Field::FullName << "\u0141ukasz"
                                  << "Lukasz";
        QTest::newRow("double acute") << Field::City << "Gy\u0151r"
                                      << "Gyor";
        QTest::newRow("comma below") << Field::Country << "Rom\u00E2nia \u021Bara"
                                     << "Rom\u00E2nia tara";
        QTest::newRow("slashed O kept") << Field::Address << "\u00D8stergade"
                                        << "\u00D8stergade";
        QTest::newRow("callsign slashed zero kept") << Field::Callsign << "OZ\u00D8A"
                                                    << "OZ\u00D8A";
        // Spelling turns this into a plain asterisk, so separators have to be replaced after it;
        // the other order would leave an extra field in the line.
        QTest::newRow("full-width asterisk spelled, then a space") << Field::FullName << "A\uFF0AB"
                                                                   << "A B";
    }
    void fieldsHoldWhatTheFileWill()
    {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        CallRecord r;
        r.setField(field, text);
        QCOMPARE(r.field(field), stored);
        QCOMPARE(r.toLine().count(u'*'), CallRecord::kFieldCount - 1);
        // A line read from a file holds the same.
        QStringList fields(CallRecord::kFieldCount);
        // No row holds a plain asterisk, which would shift the fields when this joined line is
        // split.
        fields[static_cast<int>(field)] = text;
        QCOMPARE(CallRecord::fromLine(fields.join(u'*')).field(field), stored);
    }

    void fromFieldsPadsAndCuts()
    {
        const CallRecord shortOne = CallRecord::fromFields({"K1ABC", "Al"});
        // Two given fields are padded to eleven, which takes ten asterisks. Of the fourteen below,
        // the last three are dropped.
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
        // The present time can't be known beforehand, so just the length is checked: four digits
        // of year and five pairs.
        QCOMPARE(stampNow().size(), 14);
    }
};

TARVIK_TEST_MAIN_CORE(TestCallRecord)
#include "TestCallRecord.moc"
