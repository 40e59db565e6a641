// The list text: markers, measured stops, line ends, and the rows taken
// from a list with their marks.

#include "integration/ListText.h"
#include "records/CallLists.h"
#include "support/TestMain.h"

#include <QFontInfo>
#include <QFontMetrics>

using namespace tarvik;

namespace
{

QStringList bodyLines(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The text starts with an empty line and ends with a line break.
    lines.removeFirst();
    lines.removeLast();
    return lines;
}

// Where each field of a line starts, in pixels, found by the field texts.
QList<int> fieldStarts(const QFontMetrics &m, const QString &line, const QStringList &fields)
{
    QList<int> starts;
    qsizetype from = 3; // past either marker
    for (const QString &field : fields) {
        const qsizetype at = line.indexOf(field, from);
        starts.append(at < 0 ? -1 : m.horizontalAdvance(line.left(at)));
        from = at + field.size();
    }
    return starts;
}

} // namespace

class TestListText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fontIsFixedPitchCourierSubstitute()
    {
        const QFont font = listTextFont();
        const QFontInfo info(font);
        QVERIFY(info.fixedPitch());
        QVERIFY(info.bold());
        QCOMPARE(info.pointSize(), 12);
#ifdef Q_OS_WIN
        // Windows has the face itself (the tests' Wine prefix has Liberation
        // Mono under its name).
        QCOMPARE(info.family(), QStringLiteral("Courier New"));
#else
        QCOMPARE(info.family(), QStringLiteral("Liberation Mono"));
#endif
    }

    void emptyListIsLineBreakAlone()
    {
        QCOMPARE(buildListText(QList<ListTextRow>{}), QStringLiteral("\r\n"));
    }

    void markersAndStopsAlign()
    {
        const QFont font = listTextFont();
        const QFontMetrics m(font);
        const QList<ListTextRow> rows{
            {QStringLiteral("K1ABC"), QStringLiteral("Bob"), QStringLiteral("291°"),
             QStringLiteral("Hartford"), true},
            {QStringLiteral("DL0XYZ"), QStringLiteral("Jürgen"), QStringLiteral("45°"),
             QStringLiteral("Köln"), false},
            {QStringLiteral("G4"), QString(), QStringLiteral("7°"), QStringLiteral("Leeds"), true},
        };
        const QString text = buildListText(rows, font);
        QVERIFY(text.startsWith(QStringLiteral("\r\n")));
        QVERIFY(text.endsWith(QStringLiteral("\r\n")));
        const QStringList lines = bodyLines(text);
        QCOMPARE(lines.size(), rows.size());

        QList<int> firstStarts;
        for (int i = 0; i < rows.size(); ++i) {
            const QString &line = lines[i];
            QVERIFY2(!line.contains(u'\r') && !line.contains(u'\n'), qPrintable(line));
            QVERIFY(line.startsWith(rows[i].marked ? QStringLiteral("\u00BB ")
                                                   : QStringLiteral("   ")));
            // The line so far is wider than each stop once padded, and was
            // not yet wider before its last space. (An empty nickname joins
            // two runs of spaces; its row is checked by the alignment below.)
            QStringList fields{rows[i].callsign, rows[i].nickname, rows[i].azimuth};
            qsizetype from = 0;
            for (int f = 0; f < 3 && !rows[i].nickname.isEmpty(); ++f) {
                from = line.indexOf(fields[f], from) + fields[f].size();
                qsizetype end = from;
                while (end < line.size() && line[end] == u' ')
                    ++end;
                QVERIFY(end > from);
                QVERIFY(m.horizontalAdvance(line.left(end)) > kListTextStops[f]);
                if (end - from > 1)
                    QVERIFY(m.horizontalAdvance(line.left(end - 1)) <= kListTextStops[f]);
                from = end;
            }
            QVERIFY(line.endsWith(rows[i].city));
            // Fields after the callsign start at the same place on every
            // line, marked or not.
            const QList<int> starts =
                fieldStarts(m, line, {rows[i].callsign, rows[i].azimuth, rows[i].city});
            if (i == 0)
                firstStarts = starts;
            else
                QCOMPARE(starts.mid(1), firstStarts.mid(1));
        }
        // The empty nickname still leaves the azimuth at its own stop.
        QVERIFY(lines[2].contains(QStringLiteral("G4 ")));
    }

    void wideFieldGetsExactlyOneSpace_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("callsign") << 0;
        QTest::newRow("nickname") << 1;
        QTest::newRow("azimuth") << 2;
    }

    void wideFieldGetsExactlyOneSpace()
    {
        QFETCH(int, field);
        ListTextRow row{QStringLiteral("W1AW"), QStringLiteral("Hiram"), QStringLiteral("12°"),
                        QStringLiteral("Newington"), false};
        const QString wide = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QString next;
        switch (field) {
        case 0:
            row.callsign = wide;
            next = row.nickname;
            break;
        case 1:
            row.nickname = wide;
            next = row.azimuth;
            break;
        default:
            row.azimuth = wide;
            next = row.city;
            break;
        }
        const QString line = bodyLines(buildListText({row})).first();
        QVERIFY2(line.contains(wide + u' ' + next), qPrintable(line));
    }

    // A font whose characters take no room never reaches a stop: the
    // padding still ends, and the fields stay apart.
    void zeroWidthFontEnds()
    {
        QFont font = listTextFont();
        const qreal advance = QFontMetricsF(font).horizontalAdvance(u' ');
        font.setLetterSpacing(QFont::AbsoluteSpacing, -advance);
        const QString text = buildListText({{QStringLiteral("A"), QStringLiteral("B"),
                                             QStringLiteral("C"), QStringLiteral("D"), false}},
                                           font);
        const QString line = bodyLines(text).first();
        QVERIFY(line.startsWith(QStringLiteral("   A ")));
        QVERIFY(line.endsWith(QStringLiteral(" D")));
        QVERIFY(line.size() < 3 + 4 + 3 * 1000);
    }

    // The rows come from the list in display order; a row counts as marked
    // by its first cell's colour alone.
    void rowsFromCallList()
    {
        CallLists lists;
        for (const char *call : {"K1ABC", "DL0XYZ", "G4"}) {
            CallRecord r;
            r.setField(CallRecord::Field::Callsign, QString::fromLatin1(call));
            r.setField(CallRecord::Field::Nickname, QStringLiteral("Nick"));
            r.setField(CallRecord::Field::Azimuth, QStringLiteral("10°"));
            r.setField(CallRecord::Field::City, QStringLiteral("Town"));
            lists.appendRecord(1, r);
        }
        lists.setCellColour(1, 1, CallRecord::Field::Callsign, kMarkColour);
        // Mark colour on another cell does not mark the row.
        lists.setCellColour(1, 2, CallRecord::Field::Nickname, kMarkColour);
        const CallList &list = lists.list(1);

        const QList<ListTextRow> rows = listTextRows(list);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].callsign, QStringLiteral("K1ABC"));
        QCOMPARE(rows[1].callsign, QStringLiteral("DL0XYZ"));
        QCOMPARE(rows[2].callsign, QStringLiteral("G4"));
        QCOMPARE(rows[0].marked, false);
        QCOMPARE(rows[1].marked, true);
        QCOMPARE(rows[2].marked, false);
        QCOMPARE(rows[1].city, QStringLiteral("Town"));

        const QStringList lines = bodyLines(buildListText(list));
        QVERIFY(lines[1].startsWith(QStringLiteral("\u00BB DL0XYZ")));
        QVERIFY(lines[2].startsWith(QStringLiteral("   G4")));
    }
};

TARVIK_TEST_MAIN_GUI(TestListText)
#include "TestListText.moc"
