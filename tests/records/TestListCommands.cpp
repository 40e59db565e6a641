/*
 * Runs the commands that copy, delete, clear and rename entries across the numbered call lists. A
 * command changes the lists in memory, saves those it touched and returns a result with the
 * outcome, the number added and the lists saved or failed, so the tests look at the memory, the
 * result and the bytes on disk. Each test gets a fresh directory and store from init(). The add()
 * helper doesn't save, so a list file that exists was written by a command or by the test itself.
 */
#include "records/ListCommands.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tarvik;
using Field = CallRecord::Field;
using Outcome = ListCommandResult::Outcome;

namespace
{

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A missing file must not look like an emptied one, as clearing a list leaves a file of zero
    // bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList callsigns(const CallLists &lists, int n)
{
    QStringList out;
    for (int i = 0; i < lists.recordCount(n); ++i)
        out << lists.getRecord(n, i).field(Field::Callsign);
    return out;
}

} // namespace

class TestListCommands : public QObject
{
    Q_OBJECT
private:
    // Both are made in init() and deleted in cleanup(), which QTest calls around each test
    // function and each data row.
    QTemporaryDir *m_dir = nullptr;
    CallLists *m_lists = nullptr;

    void add(int n, const QStringList &fields)
    {
        const int i = m_lists->appendRecord(n, CallRecord::fromFields(fields));
        m_lists->refreshDerived(n, i);
    }
    QString file(int n) const { return m_dir->filePath(QStringLiteral("List%1.dat").arg(n)); }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir;
        m_lists = new CallLists(m_dir->path());
        m_lists->ownPosition = {40, 0};
        // The empty fifth name makes list 5 show its fallback name.
        m_lists->listNames = {"Main", "Friends", "DX", "Nets", ""};
    }
    void cleanup()
    {
        // The store goes before the directory that holds its files.
        delete m_lists;
        delete m_dir;
    }

    void cutCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("cut");
        // clang-format off
        QTest::newRow("selector text") << " Friends  (3)" << " Friends ";
        QTest::newRow("one space before paren") << " A (1)" << " A";
        QTest::newRow("no paren") << "Friends" << "Friends";
        QTest::newRow("paren first") << "(1)" << "";
        QTest::newRow("first paren counts") << " DX (rare)  (2)" << " DX";
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }
    void cutCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, cut);
        QCOMPARE(tarvik::cutCaption(caption), cut);
    }

    void addToListCopiesEverything()
    {
        add(1, {"K1ABC", "Al", "", "Albert Jones", "1 Road", "Town", "USA", "40", "5",
                "20200101000000", "1"});
        // Moved after the source record got its azimuth, so a value merely copied would differ
        // from the one expected in the target.
        m_lists->ownPosition = {-30, 0};
        const ListCommandResult r = addToList(*m_lists, 1, 0, 2);
        QCOMPARE(r.outcome, Outcome::Done);
        QCOMPARE(r.added, 1);
        QCOMPARE(r.savedLists, QList<int>{2});
        const CallRecord &copy = m_lists->getRecord(2, 0);
        QCOMPARE(copy.field(Field::Stamp), QString("20200101000000"));
        QCOMPARE(copy.field(Field::MapMark), QString("1"));
        QCOMPARE(copy.field(Field::Address), QString("1 Road"));
        // Derived afresh in the target: from the own position of now.
        QCOMPARE(copy.field(Field::Azimuth), azimuthText(u"40", u"5", OwnPosition{-30, 0}));
        QVERIFY(copy.field(Field::Azimuth) != m_lists->getRecord(1, 0).field(Field::Azimuth));
        QCOMPARE(m_lists->list(2).cellColour(0, Field::Nickname), kNicknameColour);
        QVERIFY(m_lists->list(2).isMarked(0));
        QVERIFY(readAll(file(2)).startsWith("K1ABC*Al*"));
        // The source is just read, so no file appears for it.
        QCOMPARE(readAll(file(1)), QByteArray("<missing>"));
        QCOMPARE(m_lists->recordCount(1), 1);
    }

    void addToListOtherCaseCopies()
    {
        add(1, {"k1abc"});
        add(2, {"K1ABC"});
        const ListCommandResult r = addToList(*m_lists, 1, 0, 2);
        QCOMPARE(r.outcome, Outcome::Done);
        // Callsigns match by exact case, so both stay. Sorting goes by character code, which puts
        // capitals first.
        QCOMPARE(callsigns(*m_lists, 2), QStringList({"K1ABC", "k1abc"}));
    }

    void addToListAlreadyIn()
    {
        add(1, {"K1ABC", "Al"});
        add(2, {"K1ABC", "Other"});
        add(2, {"W1AW"});
        const ListCommandResult r = addToList(*m_lists, 1, 0, 2);
        QCOMPARE(r.outcome, Outcome::AlreadyIn);
        // The list name is the cut selector text with its outer spaces, which gives the double
        // space.
        QCOMPARE(r.message, QString("K1ABC already in  Friends "));
        QCOMPARE(r.added, 0);
        QVERIFY(r.savedLists.isEmpty());
        QCOMPARE(m_lists->recordCount(2), 2);
        QCOMPARE(m_lists->getRecord(2, 0).field(Field::Nickname), QString("Other"));
        QCOMPARE(readAll(file(2)), QByteArray("<missing>"));

        // An unnamed target shows its fallback name.
        add(5, {"K1ABC"});
        QCOMPARE(addToList(*m_lists, 1, 0, 5, u"Liste").message,
                 QString("K1ABC already in  Liste 5 "));
    }

    void copySortsByStoredStamp()
    {
        m_lists->setSortMode(1);
        add(2, {"NEW", "", "", "", "", "", "", "", "", "20240101000000"});
        add(2, {"OLD", "", "", "", "", "", "", "", "", "20180101000000"});
        // A stamp of now would put the copy first. With its own stamp kept, 2021 falls between
        // 2024 and 2018 in this newest-first order.
        add(1, {"MID", "", "", "", "", "", "", "", "", "20210101000000"});
        QCOMPARE(addToList(*m_lists, 1, 0, 2).outcome, Outcome::Done);
        QCOMPARE(callsigns(*m_lists, 2), QStringList({"NEW", "MID", "OLD"}));
        QCOMPARE(m_lists->getRecord(2, 1).field(Field::Stamp), QString("20210101000000"));
    }

    void addAllSkipsExisting()
    {
        // A file can hold a callsign twice: the first copy counts for the second.
        QFile f(file(1));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("W1AW*a\r\nK1ABC*b\r\nDL1X*c\r\nW1AW*d\r\nk1abc*e\r\n");
        f.close();
        m_lists->loading = true;
        QVERIFY(m_lists->loadList(1));
        m_lists->loading = false;
        add(3, {"K1ABC", "kept"});

        const ListCommandResult r = addAllToList(*m_lists, 1, 3);
        QCOMPARE(r.outcome, Outcome::Done);
        // Five source records give three copies: K1ABC is in the target already, and the second
        // W1AW meets the first. The lower-case k1abc counts as another callsign.
        QCOMPARE(r.added, 3);
        QCOMPARE(r.savedLists, QList<int>{3});
        QVERIFY(r.message.isEmpty());
        QCOMPARE(callsigns(*m_lists, 3), QStringList({"DL1X", "K1ABC", "W1AW", "k1abc"}));
        QCOMPARE(m_lists->getRecord(3, 1).field(Field::Nickname), QString("kept"));
        QCOMPARE(m_lists->getRecord(3, 2).field(Field::Nickname), QString("a"));

        // A second store knows just what is on disk, so this checks the file and not the memory of
        // the first.
        CallLists reread(m_dir->path());
        QVERIFY(reread.loadList(3));
        QCOMPARE(callsigns(reread, 3), callsigns(*m_lists, 3));

        // Nothing left to copy: still one sort and one save.
        const ListCommandResult again = addAllToList(*m_lists, 1, 3);
        QCOMPARE(again.added, 0);
        QCOMPARE(again.savedLists, QList<int>{3});
    }

    void deleteRecord()
    {
        add(1, {"W1AW"});
        add(1, {"K1ABC"});
        // Adding does not sort, so K1ABC is at index 1.
        ListCommandResult r = tarvik::deleteRecord(*m_lists, 1, 1);
        QCOMPARE(r.outcome, Outcome::Done);
        QCOMPARE(callsigns(*m_lists, 1), QStringList({"W1AW"}));
        QVERIFY(readAll(file(1)).startsWith("W1AW*"));

        r = tarvik::deleteRecord(*m_lists, 1, 0);
        QCOMPARE(r.savedLists, QList<int>{1});
        QCOMPARE(m_lists->recordCount(1), 0);
        QCOMPARE(readAll(file(1)), QByteArray());
        QCOMPARE(m_lists->selectorText(1), QString(" Main  (0)"));

        QCOMPARE(tarvik::deleteRecord(*m_lists, 1, 0).outcome, Outcome::Nothing);
    }

    void clearListStaysEmpty()
    {
        add(4, {"W1AW"});
        add(4, {"K1ABC"});
        // Saved first so that the file holds two records; if clearing left it alone, loadList()
        // would bring them back.
        QVERIFY(m_lists->saveList(4));
        const ListCommandResult r = clearAllEntries(*m_lists, 4);
        QCOMPARE(r.savedLists, QList<int>{4});
        QCOMPARE(readAll(file(4)), QByteArray());
        // Choosing the list again reads it from its file.
        QVERIFY(m_lists->loadList(4));
        QCOMPARE(m_lists->recordCount(4), 0);
        // Both xxx are replaced, by the caption with its spaces and without the count.
        QCOMPARE(clearListQuestionText(u"Delete all of xxx? Really xxx?", m_lists->selectorText(4)),
                 QString("Delete all of  Nets ? Really  Nets ?"));
    }

    void setNicknameInEveryList()
    {
        m_lists->loading = true; // keeps the unsorted order visible
        add(1, {"W1AW", "Old", "", "Bob Smith"});
        add(1, {"K1ABC", "Al"});
        add(2, {"W1AW", "Old"});
        add(4, {"Z9", "z"});
        add(4, {"W1AW", "Bob", "", "Bob Smith"});
        add(5, {"w1aw", "lower"});
        m_lists->loading = false;

        const ListCommandResult r = setNickname(*m_lists, u"W1AW", u"Bob");
        QCOMPARE(r.outcome, Outcome::Done);
        // List 3 is empty and list 5 has the callsign in lower case, so neither is saved. List 4
        // is, though its nickname was already Bob.
        QCOMPARE(r.savedLists, QList<int>({1, 2, 4}));
        for (auto [n, i] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{4, 1}}) {
            QCOMPARE(m_lists->getRecord(n, i).field(Field::Nickname), QString("Bob"));
            // Forced, even where the full name agrees with the nickname.
            QCOMPARE(m_lists->list(n).cellColour(i, Field::Nickname), kNicknameColour);
            QVERIFY(readAll(file(n)).contains("W1AW*Bob*"));
        }
        QCOMPARE(callsigns(*m_lists, 1), QStringList({"W1AW", "K1ABC"}));
        // Sorting by callsign would put W1AW before Z9; the command leaves the order as it was.
        QCOMPARE(callsigns(*m_lists, 4), QStringList({"Z9", "W1AW"}));
        QCOMPARE(m_lists->getRecord(5, 0).field(Field::Nickname), QString("lower"));
        QCOMPARE(readAll(file(5)), QByteArray("<missing>"));

        const ListCommandResult none = setNickname(*m_lists, u"W1AW", u"");
        // An empty nickname changes nothing, so it can't be used to clear the old one.
        QCOMPARE(none.outcome, Outcome::Nothing);
        QCOMPARE(m_lists->getRecord(1, 0).field(Field::Nickname), QString("Bob"));
        QCOMPARE(setNickname(*m_lists, u"NOBODY", u"X").outcome, Outcome::Nothing);
    }

    void saveFailureIsReported()
    {
        QFile plain(m_dir->filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // A plain file stands where the directory should be, so no list file can be created below
        // it, whatever rights the user has.
        CallLists lists(m_dir->filePath("plain"));
        lists.appendRecord(1, CallRecord::fromFields({"K1ABC"}));
        const ListCommandResult r = addToList(lists, 1, 0, 2);
        // Done speaks for the change in memory, which stays even if saving fails; callers have to
        // ask saveFailed() as well.
        QCOMPARE(r.outcome, Outcome::Done);
        QVERIFY(r.saveFailed());
        QCOMPARE(r.failedLists, QList<int>{2});
        QVERIFY(r.savedLists.isEmpty());
        QCOMPARE(lists.recordCount(2), 1);
    }

    void badArgumentsChangeNothing()
    {
        add(1, {"K1ABC"});
        // Lists are numbered 1 to 5, so 6, 0 and 9 below are out of range, as is record 5 in a
        // list of one.
        QCOMPARE(addToList(*m_lists, 1, 5, 2).outcome, Outcome::Nothing);
        QCOMPARE(addToList(*m_lists, 1, 0, 6).outcome, Outcome::Nothing);
        QCOMPARE(addAllToList(*m_lists, 0, 2).outcome, Outcome::Nothing);
        QCOMPARE(clearAllEntries(*m_lists, 9).outcome, Outcome::Nothing);
        QCOMPARE(m_lists->recordCount(2), 0);
    }
};

TARVIK_TEST_MAIN_CORE(TestListCommands)
#include "TestListCommands.moc"
