// A record added to a sorted list, or re-keyed in it, lands exactly where a
// full stable sort of the list would put it: checked against a stable sort
// done here, on lists with equal keys and empty Stamps, in both sort modes,
// and over long runs of random changes, in which the search for a callsign
// (the first, and every one) also finds what a pass over the list finds.

#include "records/CallLists.h"
#include "support/TestMain.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace tarvik;
using Field = CallRecord::Field;

namespace
{

// A row as the check sees it: its two keys and a name of its own (kept in
// Nickname), so rows with equal keys can be told apart.
struct Row {
    QString callsign;
    QString stamp;
    QString name;
    bool operator==(const Row &) const = default;
};

CallRecord recordOf(const Row &row)
{
    CallRecord r;
    r.setField(Field::Callsign, row.callsign);
    r.setField(Field::Stamp, row.stamp);
    r.setField(Field::Nickname, row.name);
    return r;
}

std::vector<Row> rowsOf(const CallLists &lists, int n)
{
    std::vector<Row> rows;
    for (int i = 0; i < lists.recordCount(n); ++i) {
        const CallRecord &r = lists.getRecord(n, i);
        rows.push_back({r.field(Field::Callsign), r.field(Field::Stamp), r.field(Field::Nickname)});
    }
    return rows;
}

// What a full stable sort makes of rows: callsigns ascending, stamps
// descending, code-unit order (the keys here are ASCII), equal keys as they
// stood.
std::vector<Row> stablySorted(std::vector<Row> rows, int mode)
{
    std::stable_sort(rows.begin(), rows.end(), [mode](const Row &a, const Row &b) {
        return mode == 0 ? a.callsign < b.callsign : a.stamp > b.stamp;
    });
    return rows;
}

// "K1A/20240101" and so on: a row per word, named r0, r1, ...
std::vector<Row> parseRows(const QString &text)
{
    std::vector<Row> rows;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(u'/');
        rows.push_back({parts.value(0), parts.value(1), QStringLiteral("r%1").arg(rows.size())});
    }
    return rows;
}

QString describe(const std::vector<Row> &rows)
{
    QStringList words;
    for (const Row &r : rows)
        words << r.callsign + u'/' + r.stamp + u'/' + r.name;
    return words.join(u' ');
}

} // namespace

class TestSortedPlace : public QObject
{
    Q_OBJECT

    // A list of rows, sorted by mode through the program's own sort.
    void fill(CallLists &lists, const std::vector<Row> &rows, int mode)
    {
        lists.setSortMode(mode);
        for (const Row &r : rows)
            lists.appendRecord(1, recordOf(r));
        lists.sortList(1, mode);
    }

private Q_SLOTS:
    void insertsWhereAStableSortPutsIt_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("added");
        // Stamps are short here: only their text order counts.
        // clang-format off
        QTest::newRow("empty list") << "" << 0 << "K1A/5";
        QTest::newRow("first by callsign") << "K1B/1 K1C/2" << 0 << "K1A/9";
        QTest::newRow("last by callsign") << "K1B/1 K1C/2" << 0 << "K1D/0";
        QTest::newRow("middle by callsign") << "K1B/1 K1D/2" << 0 << "K1C/0";
        QTest::newRow("after equal callsigns") << "K1A/1 K1B/2 K1B/3 K1B/4 K1C/5" << 0 << "K1B/0";
        QTest::newRow("letter case counts") << "K1A/1 k1a/2" << 0 << "K1a/3";
        QTest::newRow("W after K") << "K9Z/1 W1A/2" << 0 << "N1A/3";
        QTest::newRow("newest first by date") << "K1A/3 K1B/2 K1C/1" << 1 << "K1D/4";
        QTest::newRow("oldest last by date") << "K1A/3 K1B/2 K1C/1" << 1 << "K1D/0";
        QTest::newRow("after equal stamps") << "K1A/3 K1B/2 K1C/2 K1D/2 K1E/1" << 1 << "K1F/2";
        QTest::newRow("all stamps equal") << "K1A/2 K1B/2 K1C/2" << 1 << "K1D/2";
        QTest::newRow("empty stamps sort last") << "K1A/3 K1B/ K1C/" << 1 << "K1D/";
        QTest::newRow("a stamp before the empty ones") << "K1A/3 K1B/ K1C/" << 1 << "K1D/1";
        QTest::newRow("longer stamp of the same start") << "K1A/2024 K1B/202" << 1 << "K1C/20240";
        // clang-format on
    }

    void insertsWhereAStableSortPutsIt()
    {
        QFETCH(QString, rows);
        QFETCH(int, mode);
        QFETCH(QString, added);
        QTemporaryDir dir;
        CallLists lists(dir.path());
        std::vector<Row> expected = parseRows(rows);
        fill(lists, expected, mode);
        Row extra = parseRows(added).front();
        extra.name = QStringLiteral("new");

        const int index = lists.insertRecord(1, recordOf(extra));
        expected.push_back(extra);
        expected = stablySorted(expected, mode);
        QCOMPARE(describe(rowsOf(lists, 1)), describe(expected));
        QCOMPARE(lists.getRecord(1, index).field(Field::Nickname), QStringLiteral("new"));
    }

    void reKeyedRowGoesWhereAStableSortPutsIt_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("key");
        // clang-format off
        QTest::newRow("newest moves to the top") << "K1A/5 K1B/4 K1C/3 K1D/2" << 1 << 3 << "9";
        QTest::newRow("oldest moves to the bottom") << "K1A/5 K1B/4 K1C/3 K1D/2" << 1 << 0 << "1";
        QTest::newRow("same stamp stays") << "K1A/5 K1B/4 K1C/3" << 1 << 1 << "4";
        QTest::newRow("into equal stamps, from above") << "K1A/5 K1B/3 K1C/3 K1D/3 K1E/1" << 1 << 0 << "3";
        QTest::newRow("into equal stamps, from below") << "K1A/5 K1B/3 K1C/3 K1D/3 K1E/1" << 1 << 4 << "3";
        QTest::newRow("within equal stamps") << "K1A/3 K1B/3 K1C/3 K1D/3" << 1 << 2 << "3";
        QTest::newRow("to an empty stamp") << "K1A/5 K1B/4 K1C/ K1D/" << 1 << 0 << "";
        QTest::newRow("from an empty stamp") << "K1A/5 K1B/4 K1C/ K1D/" << 1 << 3 << "45";
        QTest::newRow("callsign moves up") << "K1A/1 K1C/1 K1E/1 K1G/1" << 0 << 3 << "K1B";
        QTest::newRow("callsign moves down") << "K1A/1 K1C/1 K1E/1 K1G/1" << 0 << 0 << "K1F";
        QTest::newRow("callsign into equals") << "K1A/1 K1B/1 K1B/1 K1C/1" << 0 << 3 << "K1B";
        QTest::newRow("only row") << "K1A/1" << 1 << 0 << "2";
        // clang-format on
    }

    void reKeyedRowGoesWhereAStableSortPutsIt()
    {
        QFETCH(QString, rows);
        QFETCH(int, mode);
        QFETCH(int, row);
        QFETCH(QString, key);
        QTemporaryDir dir;
        CallLists lists(dir.path());
        fill(lists, parseRows(rows), mode);
        std::vector<Row> expected = rowsOf(lists, 1);
        const Field keyField = mode == 0 ? Field::Callsign : Field::Stamp;
        const QString name = lists.getRecord(1, row).field(Field::Nickname);

        lists.setField(1, row, keyField, key);
        const int index = lists.placeRecord(1, row);
        (mode == 0 ? expected[size_t(row)].callsign : expected[size_t(row)].stamp) = key;
        expected = stablySorted(expected, mode);
        QCOMPARE(describe(rowsOf(lists, 1)), describe(expected));
        QCOMPARE(lists.getRecord(1, index).field(Field::Nickname), name);
    }

    // Any mix of changes, and every sort (a commit's too) leaves what a full
    // stable sort of the rows as they stood would: the list's knowledge of
    // its own order never goes stale.
    void randomChangesSortAsAFullSortWould_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 2") << 2u;
        QTest::newRow("seed 3") << 3u;
        QTest::newRow("seed 4") << 4u;
    }

    void randomChangesSortAsAFullSortWould()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        QTemporaryDir dir;
        CallLists lists(dir.path());
        // Few distinct keys, so equal keys are everywhere.
        auto callsign = [&] { return QStringLiteral("K%1").arg(random.bounded(6)); };
        auto stamp = [&] {
            const int k = random.bounded(7);
            return k == 0 ? QString() : QString::number(k);
        };
        int named = 0;
        auto newRow = [&] { return Row{callsign(), stamp(), QStringLiteral("r%1").arg(named++)}; };
        for (int step = 0; step < 3000; ++step) {
            const int count = lists.recordCount(1);
            const std::vector<Row> before = rowsOf(lists, 1);
            const int what = random.bounded(100);
            const int row = count > 0 ? random.bounded(count) : 0;
            if (what < 25) {
                lists.insertRecord(1, recordOf(newRow()));
            } else if (what < 35) {
                lists.appendRecord(1, recordOf(newRow()));
            } else if (what < 50 && count > 0) {
                lists.setField(1, row, Field::Stamp, stamp());
            } else if (what < 60 && count > 0) {
                lists.setField(1, row, Field::Callsign, callsign());
            } else if (what < 65 && count > 0) {
                lists.setField(1, row, Field::City, QStringLiteral("Town"));
            } else if (what < 72 && count > 0) {
                lists.removeRecord(1, row);
            } else if (what < 74) {
                lists.clearList(1);
            } else if (what < 78) {
                lists.setSortMode(random.bounded(2));
            } else if (what < 84 && count > 0) {
                const std::vector<Row> changed = rowsOf(lists, 1);
                const int index = lists.placeRecord(1, row);
                // Only the row asked for may have been out of place.
                QVERIFY(index >= 0 && index < count);
                QCOMPARE(lists.getRecord(1, index).field(Field::Nickname),
                         changed[size_t(row)].name);
            } else {
                const int mode = what < 92 ? lists.sortMode() : random.bounded(2);
                if (what < 88)
                    QVERIFY(lists.commit(1).ok);
                else
                    lists.sortList(1, mode);
                QCOMPARE(describe(rowsOf(lists, 1)), describe(stablySorted(before, mode)));
            }
            // The search finds the first record of each callsign, as a
            // pass over the list does, in whatever order the list stands.
            const std::vector<Row> now = rowsOf(lists, 1);
            for (int k = 0; k <= 6; ++k) {
                const QString c = QStringLiteral("K%1").arg(k);
                const auto first = std::find_if(now.begin(), now.end(),
                                                [&](const Row &r) { return r.callsign == c; });
                const std::optional<int> expected =
                    first == now.end() ? std::nullopt
                                       : std::optional<int>(int(first - now.begin()));
                QCOMPARE(lists.findCallsign(1, c), expected);
                std::vector<int> all;
                for (size_t i = 0; i < now.size(); ++i) {
                    if (now[i].callsign == c)
                        all.push_back(int(i));
                }
                QCOMPARE(lists.rowsOfCallsign(1, c), all);
            }
        }
    }
};

TARVIK_TEST_MAIN_CORE(TestSortedPlace)
#include "TestSortedPlace.moc"
