// Lists sorted on worker threads after start-up: each is swapped in through
// the event loop, a pick of a list still being sorted waits for that list
// alone, and a change made meanwhile is kept (the sort then counts for
// nothing and the list sorts again when asked).

#include "records/CallLists.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;
using Field = CallRecord::Field;

namespace
{

// Callsigns descending and stamps ascending down the file, so a sort by
// either mode turns the list round.
constexpr int kRows = 20000;

QString callsignOf(int i)
{
    return QStringLiteral("K%1A").arg(99999 - i, 5, 10, QLatin1Char('0'));
}

bool writeList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (int i = 0; i < kRows; ++i)
        bytes += callsignOf(i).toLatin1() + "*Nick*0\xB0*Name*Road*Town*Land*41.5*-72.5*" +
                 QByteArray::number(20240101000000LL + i) + "*\r\n";
    return file.write(bytes) == bytes.size();
}

QStringList callsigns(const CallLists &lists, int n)
{
    QStringList out;
    for (int i = 0; i < lists.recordCount(n); ++i)
        out << lists.getRecord(n, i).field(Field::Callsign);
    return out;
}

QStringList sortedCallsigns()
{
    QStringList out;
    for (int i = kRows - 1; i >= 0; --i)
        out << callsignOf(i);
    return out;
}

bool anySorting(const CallLists &lists)
{
    for (int n = 1; n <= kListCount; ++n) {
        if (lists.isSortingInBackground(n))
            return true;
    }
    return false;
}

} // namespace

class TestBackgroundSort : public QObject
{
    Q_OBJECT
    QTemporaryDir *m_dir = nullptr;
    CallLists *m_lists = nullptr;

    // The five lists read as start-up reads them (unsorted), list 1 current
    // and sorted.
    bool startUp(int mode)
    {
        m_lists = new CallLists(m_dir->path());
        m_lists->loading = true;
        for (int n = 1; n <= kListCount; ++n) {
            if (!writeList(m_lists->listFilePath(n)) || !m_lists->loadList(n))
                return false;
        }
        m_lists->loading = false;
        m_lists->setSortMode(mode);
        m_lists->sortList(1, mode);
        return callsigns(*m_lists, 2) != sortedCallsigns();
    }

private Q_SLOTS:
    void init() { m_dir = new QTemporaryDir; }
    void cleanup()
    {
        delete m_lists;
        m_lists = nullptr;
        delete m_dir;
        m_dir = nullptr;
    }

    void otherListsAreSortedThroughTheEventLoop_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("by callsign") << 0;
        QTest::newRow("by date") << 1;
    }
    void otherListsAreSortedThroughTheEventLoop()
    {
        QFETCH(int, mode);
        QVERIFY(startUp(mode));
        CallLists &lists = *m_lists;
        QSignalSpy sorted(&lists.events(), &ListEvents::listSorted);
        lists.sortInBackground();
        QVERIFY(!lists.isSortingInBackground(1));
        QVERIFY(lists.isSortingInBackground(2));
        QTRY_VERIFY(!anySorting(lists));
        for (int n = 1; n <= kListCount; ++n)
            QCOMPARE(callsigns(lists, n), sortedCallsigns());
        QCOMPARE(sorted.size(), 4);
        // Known to be in order now: a pick sorts nothing.
        lists.sortList(4, mode);
        QCOMPARE(sorted.size(), 4);
        // A list in order already is not sorted again.
        lists.sortInBackground();
        QVERIFY(!anySorting(lists));
    }

    // The operator picks list 3 at once: only its sort is waited for, the
    // others arrive later.
    void aPickWaitsForItsOwnList()
    {
        QVERIFY(startUp(0));
        CallLists &lists = *m_lists;
        QSignalSpy sorted(&lists.events(), &ListEvents::listSorted);
        lists.sortInBackground();
        lists.setCurrentList(3);
        lists.sortList(3, 0);
        QVERIFY(!lists.isSortingInBackground(3));
        QCOMPARE(callsigns(lists, 3), sortedCallsigns());
        QCOMPARE(sorted.size(), 1);
        QCOMPARE(sorted[0][0].toInt(), 3);
        QTRY_VERIFY(!anySorting(lists));
        QCOMPARE(sorted.size(), 4);
        for (int n : {2, 4, 5})
            QCOMPARE(callsigns(lists, n), sortedCallsigns());
    }

    // A station added and a callsign changed while the lists are sorted
    // stay; those lists are then sorted when asked, with the change in.
    void aChangeDuringTheSortIsKept()
    {
        QVERIFY(startUp(0));
        CallLists &lists = *m_lists;
        lists.sortInBackground();
        CallRecord added;
        added.setField(Field::Callsign, u"AA1AA");
        lists.appendRecord(4, added);
        lists.setField(5, 0, Field::Callsign, u"ZZ9ZZ");
        QTRY_VERIFY(!anySorting(lists));
        QCOMPARE(lists.recordCount(4), kRows + 1);
        QCOMPARE(lists.getRecord(4, kRows).field(Field::Callsign), QStringLiteral("AA1AA"));
        QCOMPARE(lists.getRecord(5, 0).field(Field::Callsign), QStringLiteral("ZZ9ZZ"));
        lists.sortList(4, 0);
        lists.sortList(5, 0);
        QCOMPARE(callsigns(lists, 4), QStringList{"AA1AA"} + sortedCallsigns());
        QStringList five = sortedCallsigns();
        five.removeLast();
        QCOMPARE(callsigns(lists, 5), five + QStringList{"ZZ9ZZ"});
        QCOMPARE(callsigns(lists, 2), sortedCallsigns());
    }

    // The lists may end while their sorts are under way.
    void endWhileSorting()
    {
        QVERIFY(startUp(1));
        m_lists->sortInBackground();
        delete m_lists;
        m_lists = nullptr;
        QCoreApplication::processEvents();
    }
};

TARVIK_TEST_MAIN_CORE(TestBackgroundSort)
#include "TestBackgroundSort.moc"
