/*
 * Checks what a station record keeps of the text it is given, and the helpers that turn text into
 * a bearing, a highlight or a time stamp. The same expected text is checked through several ways
 * in (setField, fromLine and fromLineBytes), so these have to clean and cut alike, and the line
 * written back must split into eleven fields again. Larger cases are tables: a function adds the
 * rows and the one it is paired with runs once per row. The checks share no state, so none depends
 * on another having run.
 */
#include "platform/TextCodec.h"
#include "records/CallList.h"
#include "records/CallRecord.h"
#include "support/TestMain.h"

#include <memory>

using namespace tarvik;
using Field = CallRecord::Field;

// Qt Test finds the rows for a check in the slot of the same name with _data added. QFETCH looks a
// column up by its name and type, so a column renamed or retyped in one of the pair must change in
// the other too.
class TestCallRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A bearing needs a latitude and a longitude that both read as numbers other than 0 and lie on
    // the earth; otherwise the text is empty. An own position of 0, 0 gives 0° even for a real
    // place far away.
    void azimuthText_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<double>("ownLat");
        QTest::addColumn<double>("ownLon");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("east at 40N") << "40" << "5" << 40.0 << 0.0 << QString::fromUtf8("88°");
        // Spaces inside the number are skipped and reading ends at the first letter, so these read
        // as 40 and 5. The bearing is that of the row above: the great circle starts a little
        // north of east, about 90 - 2.5 × sin 40° = 88.4, shown as 88.
        QTest::newRow("leading-number forms") << " 4 0abc" << "5°E" << 40.0 << 0.0 << QString::fromUtf8("88°");
        QTest::newRow("latitude 0") << "0" << "5" << 40.0 << 0.0 << "";
        // The own longitude is 1 here so that 40, 0 is a different place from the own position.
        // The empty text then comes from the longitude being 0.
        QTest::newRow("longitude 0.0") << "40" << "0.0" << 40.0 << 1.0 << "";
        QTest::newRow("latitude empty") << "" << "5" << 40.0 << 0.0 << "";
        QTest::newRow("longitude not a number") << "40" << "east" << 40.0 << 0.0 << "";
        QTest::newRow("own not set") << "-33.9" << "151.2" << 0.0 << 0.0 << QString::fromUtf8("0°");
        QTest::newRow("at own position") << "51.5" << "-0.1" << 51.5 << -0.1 << QString::fromUtf8("0°");
        QTest::newRow("due south") << "-10" << "20" << 30.0 << 20.0 << QString::fromUtf8("180°");
        // No place on the earth is no position.
        QTest::newRow("latitude 1e308") << "1e308" << "20" << 30.0 << 20.0 << "";
        // The 1e308 of the row above is a finite number, so a test for infinity would not refuse
        // it; it takes a test of the range, as for -91 here.
        QTest::newRow("latitude -91") << "-91" << "20" << 30.0 << 20.0 << "";
        QTest::newRow("longitude 181") << "-10" << "181" << 30.0 << 20.0 << "";
        QTest::newRow("longitude -1e308") << "-10" << "-1e308" << 30.0 << 20.0 << "";
        // A nan compares false with both ends of a range, so a test for "below the least or above
        // the greatest" would let it through.
        QTest::newRow("latitude nan") << "nan" << "20" << 30.0 << 20.0 << "";
        QTest::newRow("longitude inf") << "-10" << "inf" << 30.0 << 20.0 << "";
        // The limits themselves count as a place: -90 and 180 give a bearing, where -91 and 181
        // give none.
        QTest::newRow("the pole and the date line") << "-90" << "180" << 30.0 << 20.0 << QString::fromUtf8("179°");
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

    // The full name up to its first space is compared, ignoring case, with the whole nickname. The
    // highlight is on when they differ, and off when that first word is empty.
    void nicknameHighlight_data()
    {
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<bool>("highlight");
        // clang-format off
        QTest::newRow("one word, case differs") << "JOHN" << "John" << false;
        QTest::newRow("two words, first matches") << "John Smith" << "john" << false;
        QTest::newRow("two words, first differs") << "John Smith" << "Jack" << true;
        // "Mary" is compared with "Mary Ann", so they differ although the full name starts with
        // the nickname.
        QTest::newRow("first word vs whole nickname") << "Mary Ann Lee" << "Mary Ann" << true;
        QTest::newRow("empty full name") << "" << "Bob" << false;
        QTest::newRow("empty full name and nickname") << "" << "" << false;
        QTest::newRow("leading space: empty first word") << " Smith" << "Bob" << false;
        QTest::newRow("nickname empty") << "Anna Berg" << "" << true;
        QTest::newRow("accented, other case") << QString::fromUtf8("ÉMILE Zola") << QString::fromUtf8("émile") << false;
        // Without a space to end it, the first word is the whole "Jo", tab, "Smith", which is not
        // "Jo".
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

    // A star separates the fields of a line and a line break ends it, so either one inside a field
    // would shift or split the record when it is read back.
    void fieldsNeverHoldSeparators()
    {
        CallRecord r;
        r.setField(Field::FullName, u"A*B\r\nC\nD\rE");
        // Characters are replaced one for one: the CR LF pair leaves two spaces between B and C,
        // the lone breaks one each.
        QCOMPARE(r.field(Field::FullName), QString("A B  C D E"));
        const CallRecord f = CallRecord::fromFields({"K1*X", "Bo\nb"});
        QCOMPARE(f.field(Field::Callsign), QString("K1 X"));
        QCOMPARE(f.field(Field::Nickname), QString("Bo b"));
        QCOMPARE(f.toLine().count(u'*'), CallRecord::kFieldCount - 1);
    }

    // Text is brought to what the file can hold when it is stored, not when it is saved, so a
    // record in memory equals the one read back later. Letters outside Windows-1252 get a plain
    // spelling, and the length is bounded at 200 or 40 characters depending on the field.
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
        // 199 letters and two stroke Ls make 201 characters. The first stroke L becomes the 200th
        // as "L" and the second is dropped.
        QTest::newRow("spelled, then cut")
            << Field::City << QString(199, u'a') + "\u0141\u0141" << QString(199, u'a') + "L";
        QTest::newRow("stroke L") << Field::FullName << "\u0141ukasz"
                                  << "Lukasz";
        QTest::newRow("double acute") << Field::City << "Gy\u0151r"
                                      << "Gyor";
        QTest::newRow("comma below") << Field::Country << "Rom\u00E2nia \u021Bara"
                                     << "Rom\u00E2nia tara";
        // This letter is in Windows-1252, so it needs no spelling and must not turn into a plain
        // O.
        QTest::newRow("slashed O kept") << Field::Address << "\u00D8stergade"
                                        << "\u00D8stergade";
        QTest::newRow("callsign slashed zero kept") << Field::Callsign << "OZ\u00D8A"
                                                    << "OZ\u00D8A";
        // The plain spelling of this character is the separator itself. Stars must therefore be
        // replaced after the spelling; in the other order the line would hold an eleventh star and
        // the later fields would move along by one.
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
        // The list starts as eleven empty strings, so joining gives ten stars with the text in its
        // own place.
        fields[static_cast<int>(field)] = text;
        QCOMPARE(CallRecord::fromLine(fields.join(u'*')).field(field), stored);
    }

    // What a terminal would take for a command (a title, a clear screen, a
    // clipboard write) is stored as "?"; tab and the code page's letters
    // between 0x80 and 0x9F stay.
    void fieldsHoldNoControls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // clang-format off
        QTest::newRow("window title") << QString("Al\x1B]0;owned\x07Smith") << "Al?]0;owned?Smith";
        QTest::newRow("clear screen") << QString("\x1B[2J\x1B[HAl") << "?[2J?[HAl";
        QTest::newRow("hidden text") << QString("Al\x1B[8mhidden\x1B[0m") << "Al?[8mhidden?[0m";
        QTest::newRow("clipboard write") << QString("\x1B]52;c;cm0gLXJm\x1B\\") << "?]52;c;cm0gLXJm?\\";
        // The length is passed because the text holds a NUL, at which a conversion without it
        // would stop after "A".
        QTest::newRow("NUL and backspace") << QString::fromUtf16(u"A\u0000B\u0008C", 5) << "A?B?C";
        QTest::newRow("DEL") << QString("A\x7F") << "A?";
        QTest::newRow("C1 CSI and OSC") << QString("\u009B2J\u009D0;x\u009C") << "?2J?0;x?";
        // These are the five byte values Windows-1252 gives no character to. Each becomes a "?" of
        // its own, so the length stays the same.
        QTest::newRow("C1 of the unassigned bytes") << QString("\u0081\u008D\u008F\u0090\u009D") << "?????";
        QTest::newRow("tab stays") << QString("A\tB") << "A\tB";
        QTest::newRow("line breaks stay spaces") << QString("A\rB\nC") << "A B C";
        QTest::newRow("code page letters stay") << QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ") << QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
        // clang-format on
    }
    void fieldsHoldNoControls()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        for (int f = 0; f < CallRecord::kFieldCount; ++f) {
            const auto field = static_cast<Field>(f);
            // The expected text is held to the bound of the field under test, so one row can serve
            // short and long fields.
            const QString cut = stored.left(CallRecord::maxLength(field));
            CallRecord r;
            r.setField(field, text);
            QCOMPARE(r.field(field), cut);
            QStringList fields(CallRecord::kFieldCount);
            fields[f] = text;
            QCOMPARE(CallRecord::fromLine(fields.join(u'*')).field(field), cut);
            // The line's bytes as a file holds them, where the text fits the
            // code page.
            if (fitsWindows1252(text)) {
                // Text outside the code page is left out here because encoding would already have
                // changed it, and the reading would no longer be what is tested.
                const CallRecord read =
                    CallRecord::fromLineBytes(encodeWindows1252(fields.join(u'*')));
                QCOMPARE(read.field(field), cut);
            }
        }
    }

    // Two values leave nine fields empty, hence the nine stars after "Al". Of fourteen values, 0
    // to 10 fill the eleven fields and 11 to 13 are dropped.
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

    // A line's bytes as the file holds them read as the same line decoded.
    void lineBytesReadAsTheirText_data()
    {
        // The rows wrap the line in QByteArray because Qt Test stores a bare literal as a QString,
        // which would not match this column's type.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("stored"); // toLine() after reading
        const QByteArray n201(201, 'n');
        const QString n200(200, u'n');
        // clang-format off
        QTest::newRow("eleven fields") << QByteArray("K1ABC*Al*7\xB0*Al Smith*1 Main St*Town*USA*41.5*-72.5*20240101120000*1") << QString::fromUtf8("K1ABC*Al*7°*Al Smith*1 Main St*Town*USA*41.5*-72.5*20240101120000*1");
        QTest::newRow("missing fields") << QByteArray("K1ABC*Al") << "K1ABC*Al*********";
        QTest::newRow("no star at all") << QByteArray("K1ABC") << "K1ABC**********";
        QTest::newRow("empty") << QByteArray() << "**********";
        QTest::newRow("fields past the eleventh") << QByteArray("0*1*2*3*4*5*6*7*8*9*10*11*12") << "0*1*2*3*4*5*6*7*8*9*10";
        // The cut applies to the field alone: the 201st letter is dropped and the fields after it
        // keep their places.
        QTest::newRow("name past its bound") << QByteArray("K1*x**" + n201 + "*******") << QString("K1*x**" + n200 + "*******");
        QTest::newRow("last field past its bound") << QByteArray("K1**********" + QByteArray(41, '1')) << QString("K1**********" + QString(40, u'1'));
        QTest::newRow("line breaks become spaces") << QByteArray("K1*A\rB*C\nD********") << "K1*A B*C D********";
        QTest::newRow("code page letters above Latin-1") << QByteArray("K1*\x80\x8A\x9F*\x93quoted\x94********") << QString::fromUtf8("K1*€ŠŸ*“quoted”********");
        QTest::newRow("unassigned bytes are controls") << QByteArray("K1*\x81\x8D\x8F\x90\x9D*********") << QString("K1*?????*********");
        QTest::newRow("controls") << QByteArray("K1*\x1B]0;x\x07*\x7F*\x01\tA*******") << QString("K1*?]0;x?*?*?\tA*******");
        // clang-format on
    }
    void lineBytesReadAsTheirText()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, stored);
        const CallRecord fromBytes = CallRecord::fromLineBytes(line);
        QCOMPARE(fromBytes.toLine(), stored);
        // Reading bytes directly must agree with decoding first and reading the text, so a rule
        // changed in one path has to change in the other.
        QCOMPARE(fromBytes, CallRecord::fromLine(decodeWindows1252(line)));
        // The record's own bytes are those of the cleaned line, not of the input: a control byte
        // read in comes out as "?".
        QCOMPARE(fromBytes.lineBytes(), QByteArrayView(encodeWindows1252(stored)));
        for (int f = 0; f < CallRecord::kFieldCount; ++f)
            QCOMPARE(fromBytes.fieldView(f) == QStringView(stored.split(u'*')[f]), true);
    }

    void fieldTextComparesAsText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("equal");
        // clang-format off
        QTest::newRow("same") << QByteArray("K1ABC") << "K1ABC" << true;
        QTest::newRow("case counts") << QByteArray("K1ABC") << "k1abc" << false;
        QTest::newRow("prefix") << QByteArray("K1AB") << "K1ABC" << false;
        QTest::newRow("both empty") << QByteArray() << "" << true;
        QTest::newRow("euro sign") << QByteArray("\x80") << QString::fromUtf8("€") << true;
        // In Windows-1252 the byte 0x80 is the euro sign, U+20AC. Widening each byte to the
        // character of the same number would wrongly make this pair equal.
        QTest::newRow("euro byte is not U+0080") << QByteArray("\x80") << QString(QChar(0x80)) << false;
        QTest::newRow("slashed O") << QByteArray("OZ\xD8") << QString::fromUtf8("OZØ") << true;
        // clang-format on
    }
    void fieldTextComparesAsText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, equal);
        const FieldText field(bytes);
        QCOMPARE(field == QStringView(text), equal);
        QCOMPARE(field != QStringView(text), !equal);
        QCOMPARE(field.toString() == text, equal);
        QCOMPARE(FieldChars(field).view() == text, equal);
    }

    void fieldTextContains()
    {
        // The literal is split in two because a hex escape takes every hex digit that follows:
        // unsplit, the A and B would be read as part of it.
        const FieldText field(QByteArrayView("DL\xD8"
                                             "AB\x80"));
        QVERIFY(field.contains(QChar(0x00D8)));
        QVERIFY(field.contains(QChar(0x20AC)));
        QVERIFY(!field.contains(QChar(0x0080))); // not the euro sign's byte as a character
        QVERIFY(!field.contains(QChar(u'?'))); // what a character outside the code page encodes to
        // The field does hold an L, yet a stroke L is not found: the plain spelling applies when
        // text is stored, not when it is searched for.
        QVERIFY(!field.contains(QChar(0x0141)));
        QVERIFY(field.contains(QChar(u'A')));
    }

    // A copy is a record of its own: it outlives the record it was made
    // from, and a change to one leaves the other as it was.
    void copiesAreIndependent()
    {
        // The original is on the heap so that it can be destroyed while the copies live on; a copy
        // still pointing into it would then read freed memory.
        auto original = std::make_unique<CallRecord>(CallRecord::fromLine(u"K1ABC*Al"));
        CallRecord copy = *original;
        CallRecord assigned;
        assigned = *original;
        original->setField(Field::Nickname, u"Bob");
        QCOMPARE(copy.field(Field::Nickname), QString("Al"));
        original.reset();
        QCOMPARE(copy.toLine(), QString("K1ABC*Al*********"));
        // This covers assignment as well as copy construction; both were made before the nickname
        // became "Bob" and must still hold "Al".
        QCOMPARE(assigned, copy);
        CallRecord moved = std::move(copy);
        QCOMPARE(moved.field(Field::Callsign), QString("K1ABC"));
        QCOMPARE(copy, CallRecord()); // NOLINT: a moved-from record is empty
        moved = moved;                // assigning itself keeps it
        QCOMPARE(moved.field(Field::Callsign), QString("K1ABC"));
    }

    void stampForm()
    {
        // Single-digit month, day, hour, minute and second show that each is padded to two digits.
        // The fixed width of 14 makes stamps sort by time when compared as text. The current time
        // changes, so stampNow is checked for its length alone.
        const QDateTime t(QDate(2024, 3, 7), QTime(9, 5, 2));
        QCOMPARE(stampText(t), QString("20240307090502"));
        QCOMPARE(stampNow().size(), 14);
    }
};

// The class is declared in a source file, so the code moc generates for its Q_OBJECT has to be
// included below, after the class is complete.
TARVIK_TEST_MAIN_CORE(TestCallRecord)
#include "TestCallRecord.moc"
