/*
 * Runs single operations on a CallLists and checks which signals its events() object sends, with
 * which numbers and in which order. record() turns each signal into a line of text, and the
 * table-driven test compares those lines with the ones its row expects. The lists are filled
 * before record() connects, so the set-up leaves no lines. Further tests check that listeners
 * survive a move of the lists, that commit writes the same bytes as a sort followed by a plain
 * save, and that a failed commit reports its reason. Each data row works in a temporary folder of
 * its own.
 */
#include "records/CallLists.h"
#include "records/ListCommands.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

using namespace tarvik;
using Field = CallRecord::Field;
using Operation = std::function<void(CallLists &)>;
// QFETCH and addColumn keep values in a QVariant, which needs the function type declared as a
// metatype. The macro must stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Operation)

namespace
{

CallRecord rec(const QString &callsign, const QString &stamp = {}, const QString &latitude = {})
{
    CallRecord r;
    r.setField(Field::Callsign, callsign);
    r.setField(Field::Latitude, latitude);
    // One argument serves as latitude and longitude, so "40" gives the record a position at 40/40
    // and the empty default gives it none.
    r.setField(Field::Longitude, latitude);
    r.setField(Field::Stamp, stamp);
    return r;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // The marker text tells a file that could not be opened from one that is there but empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every announcement of lists into seen, as "name arguments" in the order
// made, while context lives.
void record(CallLists &lists, QObject *context, QStringList *seen)
{
    const ListEvents *e = &lists.events();
    // Returns a slot for the signals that carry a list number alone. The name is kept as a bare
    // pointer, so it must be a string literal or otherwise outlive the connection.
    auto one = [seen](const char *name) {
        return [seen, name](int n) { *seen << QString("%1 %2").arg(name).arg(n); };
    };
    // The same for signals with three numbers. For rows inserted or removed they are list, first
    // and last row; for a move they are list, old row and new row, so "moved 2 2 0" is row 2 of
    // list 2 going to row 0.
    auto range = [seen](const char *name) {
        return [seen, name](int n, int first, int last) {
            *seen << QString("%1 %2 %3 %4").arg(name).arg(n).arg(first).arg(last);
        };
    };
    QObject::connect(e, &ListEvents::listAboutToBeReplaced, context, one("aboutToBeReplaced"));
    QObject::connect(e, &ListEvents::listReplaced, context, one("replaced"));
    QObject::connect(e, &ListEvents::listAboutToBeSorted, context, one("aboutToBeSorted"));
    QObject::connect(e, &ListEvents::listSorted, context, one("sorted"));
    QObject::connect(e, &ListEvents::rowsAboutToBeInserted, context, range("aboutToBeInserted"));
    QObject::connect(e, &ListEvents::rowsInserted, context, range("inserted"));
    QObject::connect(e, &ListEvents::rowsAboutToBeRemoved, context, range("aboutToBeRemoved"));
    QObject::connect(e, &ListEvents::rowsRemoved, context, range("removed"));
    QObject::connect(e, &ListEvents::rowAboutToBeMoved, context, range("aboutToBeMoved"));
    QObject::connect(e, &ListEvents::rowMoved, context, range("moved"));
    QObject::connect(e, &ListEvents::rowChanged, context,
                     [seen](int n, int row) { *seen << QString("changed %1 %2").arg(n).arg(row); });
    QObject::connect(e, &ListEvents::currentListChanged, context, one("currentList"));
    QObject::connect(e, &ListEvents::sortModeChanged, context, one("sortMode"));
    // The reason is left out of the text; failedCommitSaysWhy compares it with the commit's own
    // result.
    QObject::connect(e, &ListEvents::saveFailed, context,
                     [seen](int n, const QString &) { *seen << QString("saveFailed %1").arg(n); });
}

} // namespace

class TestListEvents : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir *m_dir = nullptr;

    // List 2 holds A1A, K1K, Z1Z in callsign order, their stamps in another
    // order; List2.dat holds one record, F1F; list 5's file place is taken
    // by a folder, so it cannot be written.
    void fill(CallLists &lists)
    {
        // Row 0 is the one record of list 2 with a position. By stamp, newest first, the order
        // would be K1K, Z1Z, A1A.
        lists.appendRecord(2, rec("A1A", "20240101000000", "40"));
        lists.appendRecord(2, rec("K1K", "20240303000000"));
        lists.appendRecord(2, rec("Z1Z", "20240202000000"));
        lists.appendRecord(5, rec("Q5Q"));
        QFile file(lists.listFilePath(2));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Nine separators after the callsign put the stamp at field index 9, where Stamp belongs.
        file.write("F1F*********20240101000000*\r\n");
        file.close();
        QVERIFY(QDir().mkpath(lists.listFilePath(5)));
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test calls init and cleanup around each data row, so files written by one row are
        // gone before the next starts.
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        delete m_dir;
        m_dir = nullptr;
    }

    void announcements_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QStringList>("expected");
        // clang-format off
        QTest::newRow("append") << Operation([](CallLists &l) { QCOMPARE(l.appendRecord(2, rec("N1N")), 3); }) << QStringList{"aboutToBeInserted 2 3 3", "inserted 2 3 3"};
        QTest::newRow("append to no list") << Operation([](CallLists &l) { l.appendRecord(6, rec("N1N")); }) << QStringList{};
        // The callsigns happen to be in order, but the rows were only appended and never sorted,
        // so the list does not count as sorted and B1B goes to the end, row 3.
        QTest::newRow("insert into a list of no known order") << Operation([](CallLists &l) { QCOMPARE(l.insertRecord(2, rec("B1B")), 3); }) << QStringList{"aboutToBeInserted 2 3 3", "inserted 2 3 3"};
        // This sort moves nothing and so announces nothing, yet from then on the order is known:
        // B1B goes between A1A and K1K, at row 1.
        QTest::newRow("insert into a sorted list") << Operation([](CallLists &l) { l.sortList(2, 0); QCOMPARE(l.insertRecord(2, rec("B1B")), 1); }) << QStringList{"aboutToBeInserted 2 1 1", "inserted 2 1 1"};
        QTest::newRow("insert while loading") << Operation([](CallLists &l) { l.sortList(2, 0); l.loading = true; QCOMPARE(l.insertRecord(2, rec("B1B")), 3); }) << QStringList{"aboutToBeInserted 2 3 3", "inserted 2 3 3"};
        QTest::newRow("insert into no list") << Operation([](CallLists &l) { QCOMPARE(l.insertRecord(0, rec("B1B")), -1); }) << QStringList{};
        // Sorted by stamp, A1A stands last at row 2. Its new stamp of 2025 is the newest, so
        // placing it moves it to row 0. The field change is announced before the move.
        QTest::newRow("place a re-stamped row") << Operation([](CallLists &l) { l.setSortMode(1); l.sortList(2, 1); l.setField(2, 2, Field::Stamp, u"20250101000000"); QCOMPARE(l.placeRecord(2, 2), 0); }) << QStringList{"sortMode 1", "aboutToBeSorted 2", "sorted 2", "changed 2 2", "aboutToBeMoved 2 2 0", "moved 2 2 0"};
        QTest::newRow("place a row in place") << Operation([](CallLists &l) { l.sortList(2, 0); QCOMPARE(l.placeRecord(2, 1), 1); }) << QStringList{};
        // Changing the mode leaves the rows unsorted for it, so placing one record sorts the whole
        // list. The result is the row where the record ended up: A1A, with the oldest stamp, at
        // row 2.
        QTest::newRow("place in a list of no known order sorts it") << Operation([](CallLists &l) { l.setSortMode(1); QCOMPARE(l.placeRecord(2, 0), 2); }) << QStringList{"sortMode 1", "aboutToBeSorted 2", "sorted 2"};
        QTest::newRow("place while loading") << Operation([](CallLists &l) { l.setSortMode(1); l.loading = true; QCOMPARE(l.placeRecord(2, 0), 0); }) << QStringList{"sortMode 1"};
        QTest::newRow("remove") << Operation([](CallLists &l) { l.removeRecord(2, 1); }) << QStringList{"aboutToBeRemoved 2 1 1", "removed 2 1 1"};
        QTest::newRow("remove past the end") << Operation([](CallLists &l) { l.removeRecord(2, 3); }) << QStringList{};
        QTest::newRow("clear") << Operation([](CallLists &l) { l.clearList(2); }) << QStringList{"aboutToBeRemoved 2 0 2", "removed 2 0 2"};
        // An empty list has no first and last row to name, so no removal is announced.
        QTest::newRow("clear an empty list") << Operation([](CallLists &l) { l.clearList(3); }) << QStringList{};
        QTest::newRow("set a field") << Operation([](CallLists &l) { l.setField(2, 1, Field::City, u"Town"); }) << QStringList{"changed 2 1"};
        QTest::newRow("set a field of no row") << Operation([](CallLists &l) { l.setField(2, 7, Field::City, u"Town"); }) << QStringList{};
        QTest::newRow("refresh derived") << Operation([](CallLists &l) { l.refreshDerived(2, 0); }) << QStringList{"changed 2 0"};
        QTest::newRow("apply a map mark") << Operation([](CallLists &l) { l.applyMapMark(2, 2); }) << QStringList{"changed 2 2"};
        QTest::newRow("toggle a map mark") << Operation([](CallLists &l) { l.toggleMapMark(2, 0); }) << QStringList{"changed 2 0"};
        QTest::newRow("colour a cell") << Operation([](CallLists &l) { l.setCellColour(2, 1, Field::Nickname, kNicknameColour); }) << QStringList{"changed 2 1"};
        QTest::newRow("change the display") << Operation([](CallLists &l) { l.changeDisplay(2, 2, [](RowDisplay &d) { d.thumbnailFile = QStringLiteral("T.jpg"); }); }) << QStringList{"changed 2 2"};
        QTest::newRow("sort that moves rows") << Operation([](CallLists &l) { l.sortList(2, 1); }) << QStringList{"aboutToBeSorted 2", "sorted 2"};
        QTest::newRow("sort in order already") << Operation([](CallLists &l) { l.sortList(2, 0); }) << QStringList{};
        QTest::newRow("sort while loading") << Operation([](CallLists &l) { l.loading = true; l.sortList(2, 1); }) << QStringList{};
        QTest::newRow("load, sorted inside") << Operation([](CallLists &l) { QVERIFY(l.loadList(2)); }) << QStringList{"aboutToBeReplaced 2", "replaced 2"};
        QTest::newRow("load without a file") << Operation([](CallLists &l) { QVERIFY(!l.loadList(3)); }) << QStringList{};
        QTest::newRow("current list") << Operation([](CallLists &l) { l.setCurrentList(3); }) << QStringList{"currentList 3"};
        QTest::newRow("current list as it is") << Operation([](CallLists &l) { l.setCurrentList(1); }) << QStringList{};
        QTest::newRow("current list out of range") << Operation([](CallLists &l) { l.setCurrentList(6); QCOMPARE(l.currentList(), 1); }) << QStringList{};
        QTest::newRow("sort mode, nothing sorted") << Operation([](CallLists &l) { l.setSortMode(1); }) << QStringList{"sortMode 1"};
        QTest::newRow("sort mode as it is") << Operation([](CallLists &l) { l.setSortMode(0); }) << QStringList{};
        // List 5 also holds a record that was never written, yet no "saveFailed 5" is expected:
        // appending alone does not make a commit of another list try to write it.
        QTest::newRow("commit in order") << Operation([](CallLists &l) { QVERIFY(l.commit(2).ok); }) << QStringList{};
        QTest::newRow("commit sorts by the sort mode") << Operation([](CallLists &l) { l.setSortMode(1); QVERIFY(l.commit(2).ok); }) << QStringList{"sortMode 1", "aboutToBeSorted 2", "sorted 2"};
        QTest::newRow("commit as is") << Operation([](CallLists &l) { l.setSortMode(1); QVERIFY(l.commit(2, CommitOrder::AsIs).ok); }) << QStringList{"sortMode 1"};
        QTest::newRow("commit that cannot write") << Operation([](CallLists &l) { QVERIFY(!l.commit(5).ok); }) << QStringList{"saveFailed 5"};
        QTest::newRow("plain save announces nothing") << Operation([](CallLists &l) { QVERIFY(!l.saveList(5)); }) << QStringList{};
        QTest::newRow("delete command") << Operation([](CallLists &l) { deleteRecord(l, 2, 0); }) << QStringList{"aboutToBeRemoved 2 0 0", "removed 2 0 0"};
        // The record leaves memory before the write is tried, so a failed save comes last and does
        // not bring the row back.
        QTest::newRow("delete command, file not written") << Operation([](CallLists &l) { QVERIFY(deleteRecord(l, 5, 0).saveFailed()); }) << QStringList{"aboutToBeRemoved 5 0 0", "removed 5 0 0", "saveFailed 5"};
        // The command gets a callsign, not a row, and finds Z1Z in list 2 while list 1 is current.
        // Row 2 is announced twice, and no sort follows although the mode is by stamp.
        QTest::newRow("nickname command, not sorted") << Operation([](CallLists &l) { l.setSortMode(1); setNickname(l, u"Z1Z", u"Zed"); }) << QStringList{"sortMode 1", "changed 2 2", "changed 2 2"};
        // clang-format on
    }

    void announcements()
    {
        QFETCH(Operation, operation);
        QFETCH(QStringList, expected);
        CallLists lists(m_dir->path());
        fill(lists);
        QStringList seen;
        // Declared after seen, so it is destroyed first and its connections end while the string
        // list they write to still exists.
        QObject context;
        record(lists, &context, &seen);
        operation(lists);
        QCOMPARE(seen, expected);
    }

    // The listeners hang on events(), which a move takes along.
    void movingKeepsTheListeners()
    {
        CallLists lists(m_dir->path());
        // The spy is tied to the address of the events object. It can count the append below only
        // if the move hands over that same object instead of making a new one.
        QSignalSpy inserted(&lists.events(), &ListEvents::rowsInserted);
        CallLists moved(std::move(lists));
        moved.appendRecord(1, rec("W1AW"));
        QCOMPARE(inserted.count(), 1);
    }

    // commit writes exactly what a sort and a plain save write.
    void commitWritesTheSortedList_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("order");
        QTest::newRow("by callsign") << 0 << int(CommitOrder::Sorted);
        QTest::newRow("by stamp") << 1 << int(CommitOrder::Sorted);
        QTest::newRow("by stamp, as is") << 1 << int(CommitOrder::AsIs);
    }

    void commitWritesTheSortedList()
    {
        QFETCH(int, mode);
        QFETCH(int, order);
        CallLists lists(m_dir->path());
        fill(lists);
        lists.setSortMode(mode);
        const CommitResult result = lists.commit(2, CommitOrder(order));
        QVERIFY(result.ok);
        QCOMPARE(result.error, QString());
        const QByteArray committed = readAll(lists.listFilePath(2));

        // A second set of lists in a subfolder, so that its save cannot overwrite the file the
        // commit wrote. The folder must exist before fill() opens a file in it.
        CallLists plain(m_dir->filePath("plain"));
        QVERIFY(QDir().mkpath(plain.dataFolder));
        fill(plain);
        if (CommitOrder(order) == CommitOrder::Sorted)
            plain.sortList(2, mode);
        QVERIFY(plain.saveList(2));
        QCOMPARE(committed, readAll(plain.listFilePath(2)));
        // A check by content besides the comparison, as two unreadable files would compare equal
        // too. By stamp K1K of March 2024 comes first; by callsign, or as filled, A1A does.
        QVERIFY(committed.startsWith(
            mode == 1 && CommitOrder(order) == CommitOrder::Sorted ? "K1K*" : "A1A*"));
    }

    // A failed commit says why, in its result and in the one announcement,
    // and keeps the change in memory.
    void failedCommitSaysWhy()
    {
        CallLists lists(m_dir->path());
        fill(lists);
        QSignalSpy failed(&lists.events(), &ListEvents::saveFailed);
        lists.appendRecord(5, rec("A5A"));
        const CommitResult result = lists.commit(5);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed[0][0].toInt(), 5);
        QCOMPARE(failed[0][1].toString(), result.error);
        // Q5Q from fill() and the new A5A are both still held. A5A was appended last but stands at
        // row 0 below, so the commit sorted before its write failed.
        QCOMPARE(lists.recordCount(5), 2);
        QCOMPARE(lists.getRecord(5, 0).field(Field::Callsign), QString("A5A")); // sorted in memory
        QVERIFY(QFileInfo(lists.listFilePath(5)).isDir());
    }
};

// The class is defined in a source file, so the moc output has to be included after it, as the
// next line does.
TARVIK_TEST_MAIN_CORE(TestListEvents)
#include "TestListEvents.moc"
