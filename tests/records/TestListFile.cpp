/*
 * Exercises reading and writing of the list files through CallLists: text encoding, line ends,
 * field bounds, sorting, derived values, and what happens when a file is missing, unusable or
 * changed by someone else. Most tests write raw bytes with writeAll, load them through a CallLists
 * from makeLists, and compare records, row order or the bytes saved again. A second makeLists on
 * the same folder starts with empty memory, so what it shows comes from the file. Setting loading
 * before a load keeps the file's order; without it the load sorts. Small platform helpers read and
 * set file times and identities.
 */
#include "platform/TextCodec.h"
#include "records/CallLists.h"
#include "support/HostileFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace tarvik;
using Field = CallRecord::Field;

namespace
{

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folders too, which lets a test name a path such as
    // Images/Thumbs/K1ABC.jpg in a fresh temporary folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Lists the callsigns in row order, so comparing the result checks the order and the number of
// records at once.
QStringList callsigns(const CallLists &lists, int n)
{
    QStringList out;
    for (int i = 0; i < lists.recordCount(n); ++i)
        out << lists.getRecord(n, i).field(Field::Callsign);
    return out;
}

// Fields are given in file order and may stop early. Index 2 is Azimuth, 7 and 8 are latitude and
// longitude, 9 is Stamp and 10 is MapMark.
CallRecord record(const QStringList &fields)
{
    return CallRecord::fromFields(fields);
}

// The list notes which thumbnail files exist and reads none of them (the
// grid does, when it shows one), so any bytes will do.
void writeThumbnail(const QString &path)
{
    writeAll(path, "BM");
}

// The modification time of a file in nanoseconds, and setting it; the
// file's identity on its volume (the inode, on Windows the file index); a
// file put in another's place, as a rename over it does.
#ifdef Q_OS_WIN
// Windows keeps file times in 100 ns steps since 1601, a whole number of
// seconds before 1970, where these count from.
constexpr qint64 kSteps1601To1970 = 116444736000000000;

HANDLE openAttributes(const QString &path)
{
    // The handle asks for attribute rights and shares everything, so it does not get in the way of
    // other users of the file. The temporary path string lives until the end of this full
    // expression, long enough for the call. The caller closes the handle.
    return CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                       FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

qint64 modifiedNs(const QString &path)
{
    const HANDLE h = openAttributes(path);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    FILETIME written{};
    const bool ok = GetFileTime(h, nullptr, nullptr, &written);
    CloseHandle(h);
    // The two 32-bit halves are joined in 64 bits, the steps before 1970 taken off, and the rest
    // multiplied by 100. One second after the start of 1970 is 116444736010000000 steps; less the
    // constant that leaves 10000000, which gives 1000000000 ns.
    return ok ? (((qint64(written.dwHighDateTime) << 32) | written.dwLowDateTime) -
                 kSteps1601To1970) *
                    100
              : -1;
}

quint64 inodeOf(const QString &path)
{
    const HANDLE h = openAttributes(path);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return ok ? (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
}

void setModifiedNs(const QString &path, qint64 ns)
{
    const HANDLE h = openAttributes(path);
    QVERIFY(h != INVALID_HANDLE_VALUE);
    // The way back from modifiedNs. A remainder below 100 ns is cut off, so times a test wants to
    // tell apart must differ by at least one step.
    const qint64 steps = ns / 100 + kSteps1601To1970;
    FILETIME t{DWORD(steps & 0xffffffff), DWORD(steps >> 32)};
    // The null pointer leaves the creation time alone; access and write time are both set.
    const bool ok = SetFileTime(h, nullptr, &t, &t);
    // Closed before the check, because a failing QVERIFY returns from the function at once and
    // would leave the handle open.
    CloseHandle(h);
    QVERIFY(ok);
}

bool replaceFile(const QString &from, const QString &to)
{
    // Without the replace flag the move fails when the target exists. The file moved in keeps its
    // own file index, which is what the replacement test needs.
    return MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING);
}
#else
qint64 modifiedNs(const QString &path)
{
    struct stat st {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The seconds are widened to 64 bits before the multiplication, since nanoseconds since 1970
    // do not fit in 32 bits. A failed stat gives -1, because QVERIFY cannot be used in a function
    // that returns a value.
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

quint64 inodeOf(const QString &path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

void setModifiedNs(const QString &path, qint64 ns)
{
    // The first entry is the access time, the second the modification time. For example
    // 1700000000500000000 splits into 1700000000 seconds and 500000000 ns.
    const struct timespec times[2] = {{ns / 1000000000, ns % 1000000000},
                                      {ns / 1000000000, ns % 1000000000}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

bool replaceFile(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from), QFile::encodeName(to)) == 0;
}
#endif

// What another program does to a list file after this one read or wrote it.
using FileChange = std::function<void(const QString &path)>;

} // namespace

// Lets the function type travel through the QVariant columns of pickingAListAgain.
Q_DECLARE_METATYPE(FileChange)

class TestListFile : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir *m_dir = nullptr;

    CallLists makeLists() const
    {
        CallLists lists(m_dir->path());
        // A fixed own position makes the computed azimuths predictable: from 40/0 a station at
        // 40/5 lies at 88°.
        lists.ownPosition = {40, 0};
        return lists;
    }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        delete m_dir;
        m_dir = nullptr;
    }

    void roundTrip()
    {
        CallLists lists = makeLists();
        // A full record, one with a map mark and letters outside ASCII, and one without a
        // position, which must end up without an azimuth.
        const QList<QStringList> input = {
            {"W1AW", "Hiram", "", "Hiram Maxim", "225 Main St", "Newington", "USA", "41.7147",
             "-72.7272", "20240101120000", ""},
            {"DL1XYZ", "", "", "", "", "", QString::fromUtf8("Deutschland äöü €"), "52.5", "13.4",
             "20230505050505", "1"},
            {"K1ABC", "Al", "", "", "", "", "", "", "", "20220202020202", ""},
        };
        for (const QStringList &f : input) {
            const int i = lists.appendRecord(1, record(f));
            lists.refreshDerived(1, i);
        }
        QVERIFY(lists.saveList(1));

        const QByteArray bytes = readAll(m_dir->filePath("List1.dat"));
        QVERIFY(bytes.startsWith("W1AW*Hiram*"));
        // Three CR LF pairs and three LF in all mean that no bare LF was written. Eleven fields
        // need ten separators, so three records have 30, with none after the last field.
        QCOMPARE(bytes.count("\r\n"), 3);
        QCOMPARE(bytes.count('\n'), 3);
        QCOMPARE(bytes.count('*'), 30);
        // These are Windows-1252 bytes. The euro sign at 0x80 shows that the file is not Latin-1,
        // which has no such character.
        QVERIFY(bytes.contains("Deutschland \xE4\xF6\xFC \x80*"));
        QVERIFY(bytes.contains("\xB0*")); // the degree sign of the Azimuth text

        CallLists again = makeLists();
        again.loading = true; // keep the file order to compare record by record
        QVERIFY(again.loadList(1));
        QCOMPARE(again.recordCount(1), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(again.getRecord(1, i), lists.getRecord(1, i));
        QVERIFY(again.getRecord(1, 0).field(Field::Azimuth).endsWith(QChar(0xB0)));
        QCOMPARE(again.getRecord(1, 2).field(Field::Azimuth), QString());
        // Saving what was read must give the same bytes, so repeated loads and saves do not change
        // the file step by step.
        QVERIFY(again.saveList(1));
        QCOMPARE(readAll(m_dir->filePath("List1.dat")), bytes);
    }

    void azimuthIsRecomputedOnLoad()
    {
        // The stored azimuths, 123° and 7°, are wrong on purpose of the test: if they showed after
        // the load, it would have trusted the file instead of the positions.
        writeAll(m_dir->filePath("List2.dat"),
                 "A1*x*123\xB0*****40*5*20240101000000*\r\nB1*x*7\xB0*****0*5*20240101000000*\r\n");
        CallLists lists = makeLists();
        QVERIFY(lists.loadList(2));
        QCOMPARE(lists.getRecord(2, 0).field(Field::Azimuth), QString::fromUtf8("88°"));
        // A latitude of 0 counts as no position, so the stored 7° is blanked rather than kept.
        QCOMPARE(lists.getRecord(2, 1).field(Field::Azimuth), QString());
        lists.ownPosition = {};
        QVERIFY(lists.loadList(2));
        // Without an own position, a record that has one still gets a text, "0°"; the empty text
        // marks a record whose own position is missing.
        QCOMPARE(lists.getRecord(2, 0).field(Field::Azimuth), QString::fromUtf8("0°"));
    }

    void slashedZeroAndThumbnails()
    {
        // Stored with "Ø": shown with "0", thumbnail looked up under "Ø".
        writeThumbnail(m_dir->filePath(QString::fromUtf8("Images/Thumbs/DLØAB.jpg")));
        // A thumbnail under the "0" name does not count for a "Ø" callsign.
        writeThumbnail(m_dir->filePath("Images/Thumbs/DL0XY.jpg"));
        writeThumbnail(m_dir->filePath("Images/Thumbs/K1ABC.jpg"));
        // Reachable only through a path in the callsign.
        writeThumbnail(m_dir->filePath("Images/evil.jpg"));
        // A folder of the right name is not a thumbnail.
        QDir().mkpath(m_dir->filePath("Images/Thumbs/W1DIR.jpg"));
        // The byte 0xD8 is "Ø" in Windows-1252. The literal is broken after it because a hex
        // escape takes as many hex digits as follow, and the "A" and "B" of the callsign would be
        // swallowed.
        writeAll(m_dir->filePath("List1.dat"),
                 "DL\xD8"
                 "AB*x\r\nDL\xD8XY*x\r\nK1ABC*\r\n../evil*\r\nK1ABCD*\r\nW1DIR*\r\n");

        CallLists lists = makeLists();
        // Keeps the file order, on which the row numbers used below depend.
        lists.loading = true;
        QVERIFY(lists.loadList(1));
        QCOMPARE(callsigns(lists, 1),
                 QStringList({"DL0AB", "DL0XY", "K1ABC", "../evil", "K1ABCD", "W1DIR"}));
        // In order: found under "Ø"; a picture under the "0" name only; found; a path, not a name;
        // a longer callsign than the picture's; a folder in place of a file.
        const QList<bool> expected = {true, false, true, false, false, false};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(lists.list(1).display(i).hasThumbnail(), expected[i]);
        QCOMPARE(lists.list(1).display(0).thumbnailFile,
                 m_dir->filePath(QString::fromUtf8("Images/Thumbs/DLØAB.jpg")));
        QCOMPARE(lists.list(1).display(2).thumbnailFile,
                 m_dir->filePath("Images/Thumbs/K1ABC.jpg"));

        // Refreshing a row looks up the callsign as it is held now.
        lists.refreshDerived(1, 0);
        // The record now holds "DL0AB", and no picture has that name, so refreshing loses the one
        // the load had found. Row 1 goes the other way: DL0XY.jpg did not count for "DLØXY" but
        // does for the held "DL0XY".
        QVERIFY(!lists.list(1).display(0).hasThumbnail());
        lists.refreshDerived(1, 1);
        QCOMPARE(lists.list(1).display(1).thumbnailFile,
                 m_dir->filePath("Images/Thumbs/DL0XY.jpg"));
        lists.refreshDerived(1, 3);
        QVERIFY(!lists.list(1).display(3).hasThumbnail());
    }

    void sortOrder_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("mode");
        // The nickname is not a sort key. It tells records with equal callsigns apart, so that the
        // order among them can be checked.
        QTest::addColumn<QStringList>("expected"); // callsign/nickname pairs
        // clang-format off
        QTest::newRow("callsigns: case and code points") << QByteArray("w1aw*a\r\nW1AW*b\r\nK9X*c\r\nK1ABC*d\r\nk1abc*e\r\n\xC9" "A1*f\r\nZ9*g\r\n" "9A1*h\r\n") << 0 << QStringList{"9A1/h", "K1ABC/d", "K9X/c",  "W1AW/b", "Z9/g",  "k1abc/e", "w1aw/a", QString::fromUtf8("ÉA1/f")};
        // Byte order and code point order differ here: the euro sign is byte 0x80 but U+20AC, and
        // "Š" is byte 0x8A but U+0160. Comparing raw bytes would put both before "É" (0xC9) and
        // "ÿ" (0xFF).
        QTest::newRow("callsigns: code-page letters by their code points") << QByteArray("\x80" "1*a\r\n\x8A" "1*b\r\n\xFF" "1*c\r\n\xC9" "1*d\r\nZ1*e\r\n") << 0 << QStringList{"Z1/e", QString::fromUtf8("É1/d"), QString::fromUtf8("ÿ1/c"), QString::fromUtf8("Š1/b"), QString::fromUtf8("€1/a")};
        // All four agree in their first twelve letters, so a key cut off there would leave them in
        // file order. The one that ends there comes first, then "A", "ÿ" and the euro sign by code
        // point.
        QTest::newRow("callsigns: a difference past the twelfth letter") << QByteArray("ABCDEFGHIJKL\x80*a\r\nABCDEFGHIJKL\xFF*b\r\nABCDEFGHIJKL*c\r\nABCDEFGHIJKLA*d\r\n") << 0 << QStringList{"ABCDEFGHIJKL/c", "ABCDEFGHIJKLA/d", QString::fromUtf8("ABCDEFGHIJKLÿ/b"), QString::fromUtf8("ABCDEFGHIJKL€/a")};
        QTest::newRow("callsigns: equal keys keep file order") << QByteArray("K2*first\r\nK1*x\r\nK2*second\r\nK2*third\r\n") << 0 << QStringList{"K1/x", "K2/first", "K2/second", "K2/third"};
        QTest::newRow("stamps: newest first, ties keep order") << QByteArray("A*1********20200101000000\r\nB*2********20240101000000\r\n" "C*3********20200101000000\r\nD*4********20210101000000\r\n" "E*5********20240101000000\r\n") << 1 << QStringList{"B/2", "E/5", "D/4", "A/1", "C/3"};
        // clang-format on
    }
    void sortOrder()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        writeAll(m_dir->filePath("List3.dat"), file);
        CallLists lists = makeLists();
        // Set before the load, since the load sorts by the mode then in force.
        lists.setSortMode(mode);
        QVERIFY(lists.loadList(3));
        QStringList got;
        for (int i = 0; i < lists.recordCount(3); ++i)
            got << lists.getRecord(3, i).field(Field::Callsign) + u'/' +
                       lists.getRecord(3, i).field(Field::Nickname);
        QCOMPARE(got, expected);

        // Sorting again, or by the other key and back, is stable.
        lists.sortList(3, 1 - mode);
        // With the stamp rows, the detour leaves A to E by callsign, and the way back must again
        // give B, E, D, A, C: B and E tie, as do A and C, and each pair keeps its order.
        lists.sortList(3, mode);
        QStringList again;
        for (int i = 0; i < lists.recordCount(3); ++i)
            again << lists.getRecord(3, i).field(Field::Callsign) + u'/' +
                         lists.getRecord(3, i).field(Field::Nickname);
        QCOMPARE(again, expected);
    }

    void sortDoesNothingWhileLoading()
    {
        writeAll(m_dir->filePath("List1.dat"), "W1*\r\nK1*\r\n");
        CallLists lists = makeLists();
        lists.loading = true;
        // The load leaves the rows as W1, K1, and the explicit sort after it changes nothing
        // either. The same call works once the flag is cleared.
        QVERIFY(lists.loadList(1));
        lists.sortList(1, 0);
        QCOMPARE(callsigns(lists, 1), QStringList({"W1", "K1"}));
        lists.loading = false;
        lists.sortList(1, 0);
        QCOMPARE(callsigns(lists, 1), QStringList({"K1", "W1"}));
    }

    void emptyStampIsNowAndSortsFirst()
    {
        writeAll(m_dir->filePath("List1.dat"),
                 "OLD*********20991231235959\r\nNEW*\r\nMID*********20200101000000\r\n");
        CallLists lists = makeLists();
        lists.setSortMode(1);
        // Taken right before and after the load, to bracket the time it read the record. Stamps
        // are digits from year down to second, all of one length, so comparing them as text
        // compares the times.
        const QString before = stampNow();
        QVERIFY(lists.loadList(1));
        const QString after = stampNow();
        // 2099 is in the future: the stamp of a record read without one is
        // the time of reading, so here it sorts second.
        QCOMPARE(callsigns(lists, 1), QStringList({"OLD", "NEW", "MID"}));
        const QString stamp = lists.getRecord(1, 1).field(Field::Stamp);
        QVERIFY2(stamp >= before && stamp <= after, qPrintable(stamp));

        // The same with stamps in the past: B has none, gets the time of reading, and so comes
        // before the records of 2024 and 2023. The mode set above still holds.
        writeAll(m_dir->filePath("List2.dat"),
                 "A*********20240101000000*\r\nB*********\r\nC*********20230101000000*\r\n");
        QVERIFY(lists.loadList(2));
        QCOMPARE(callsigns(lists, 2), QStringList({"B", "A", "C"}));
    }

    void readForms_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines"); // each record as toLine() text
        // clang-format off
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("LF only") << QByteArray("A1*a\nB1*b\n") << QStringList{"A1*a*********", "B1*b*********"};
        QTest::newRow("no final line end") << QByteArray("A1*a\r\nB1*b") << QStringList{"A1*a*********", "B1*b*********"};
        QTest::newRow("missing trailing fields") << QByteArray("A1\r\n") << QStringList{"A1**********"};
        // The eleventh field is the last one kept, so "11" and "12" are dropped. The azimuth "2"
        // is blanked, because a latitude of "x" gives no position to compute one from.
        QTest::newRow("more than eleven fields") << QByteArray("A1*1*2*3*4*5*6*x*8*9*10*11*12\r\n") << QStringList{"A1*1**3*4*5*6*x*8*9*10"};
        QTest::newRow("blank lines are skipped") << QByteArray("\r\nA1*a\r\n\r\n\nB1*b\r\n\r\n") << QStringList{"A1*a*********", "B1*b*********"};
        QTest::newRow("lines of blanks are no records") << QByteArray("  \r\n\t \nA1*a\r \r") << QStringList{"A1*a*********"};
        // A line of separators alone is a record with empty fields, unlike a line of blanks, which
        // is skipped.
        QTest::newRow("only separators") << QByteArray("**********\r\n") << QStringList{"**********"};
        // The CR inside what looks like one line splits it, and "y" becomes the callsign of a
        // second record.
        QTest::newRow("lone CR ends a line") << QByteArray("A1*x\ry\r\n") << QStringList{"A1*x*********", "y**********"};
        // clang-format on
    }
    void readForms()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        writeAll(m_dir->filePath("List4.dat"), file);
        CallLists lists = makeLists();
        lists.loading = true;
        QVERIFY(lists.loadList(4));
        QStringList got;
        // Bounded by both counts, so a wrong number of records shows up in the comparison after
        // the loop and not as an access past the end here.
        for (int i = 0; i < lists.recordCount(4) && i < lines.size(); ++i) {
            // A copy, because the stamp is blanked before comparing. The length check before that
            // makes sure the load did fill in a full stamp of 14 digits.
            CallRecord r = lists.getRecord(4, i);
            // A record read without a Stamp gets the time of reading.
            if (lines[i].split(u'*').value(9).isEmpty()) {
                QCOMPARE(r.field(Field::Stamp).size(), 14);
                r.setField(Field::Stamp, QString());
            }
            got << r.toLine();
        }
        QCOMPARE(lists.recordCount(4), lines.size());
        QCOMPARE(got, lines);
    }

    void binaryBytesReadAndSurviveSave()
    {
        QByteArray file;
        for (int b = 0; b < 256; ++b) {
            // LF, CR and "*" are left out because they end lines and fields. The other 253 byte
            // values, NUL among them, are to stay inside one field.
            if (b != '\n' && b != '\r' && b != '*')
                file += static_cast<char>(b);
        }
        // The length 14 is given because the literal holds NUL bytes; without it the text would
        // end at the first one, after "BIN2*".
        file = "BIN1*" + file + "*\r\n" + QByteArray("BIN2*\x00\x01\xFF\x81*\x00\x00\r\n", 14);
        writeAll(m_dir->filePath("List1.dat"), file);
        CallLists lists = makeLists();
        lists.loading = true;
        QVERIFY(lists.loadList(1));
        QCOMPARE(lists.recordCount(1), 2);
        // 253 bytes, cut to the bound of a text field.
        QCOMPARE(lists.getRecord(1, 0).field(Field::Nickname).size(), CallRecord::kTextFieldLength);
        QVERIFY(lists.saveList(1));
        CallLists again = makeLists();
        again.loading = true;
        QVERIFY(again.loadList(1));
        // The first load has already cut the long field, so saving and loading again must change
        // nothing more.
        QCOMPARE(again.getRecord(1, 0), lists.getRecord(1, 0));
        QCOMPARE(again.getRecord(1, 1), lists.getRecord(1, 1));
    }

    void megabyteLine()
    {
        const QByteArray big(1024 * 1024, 'x');
        // The first line has a nickname of 1 MiB. The second is 1 MiB without a separator, so all
        // of it is the callsign.
        writeAll(m_dir->filePath("List1.dat"), "HUGE*" + big + "*\r\n" + big + "\r\nK1ABC*Al\r\n");
        CallLists lists = makeLists();
        QVERIFY(lists.loadList(1));
        QCOMPARE(lists.recordCount(1), 3);
        // The third callsign is the cut run of "x", which sorts last because small letters come
        // after capitals. It is checked by its length below.
        QCOMPARE(callsigns(lists, 1).mid(0, 2), QStringList({"HUGE", "K1ABC"}));
        // Cut to the bounds at load, so the next save writes them cut.
        QCOMPARE(lists.getRecord(1, 0).field(Field::Nickname),
                 QString(CallRecord::kTextFieldLength, u'x'));
        QCOMPARE(lists.getRecord(1, 2).field(Field::Callsign),
                 QString(CallRecord::kTextFieldLength, u'x'));
        QVERIFY(lists.saveList(1));
        QVERIFY(QFileInfo(lists.listFilePath(1)).size() < 1000);
    }

    void hugeNameFromAnotherProgramIsCut()
    {
        // A name of 12 MB in a file written by someone else.
        const QByteArray name(12 * 1024 * 1024, 'N');
        // The long text stands as full name and as city, with the address between them and five
        // more fields behind. Those short fields show that the reader steps over what it cuts and
        // does not lose its place in the line.
        writeAll(m_dir->filePath("List3.dat"), "K1ABC*Al**" + name + "*1 Main St*" + name +
                                                   "*USA*41.7*-72.7*20240101000000*\r\n");
        CallLists lists = makeLists();
        QVERIFY(lists.loadList(3));
        QCOMPARE(lists.recordCount(3), 1);
        const CallRecord &r = lists.getRecord(3, 0);
        QCOMPARE(r.field(Field::FullName), QString(CallRecord::kTextFieldLength, u'N'));
        QCOMPARE(r.field(Field::City), QString(CallRecord::kTextFieldLength, u'N'));
        QCOMPARE(r.field(Field::Address), QString("1 Main St"));
        QCOMPARE(r.field(Field::Country), QString("USA"));
        QCOMPARE(r.field(Field::Stamp), QString("20240101000000"));
        QVERIFY(!r.field(Field::Azimuth).isEmpty());
    }

    void lineEndStyles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected"); // callsigns in file order
        const QByteArray a = "A1*Al*****41*-72**";
        const QByteArray b = "B2*Bo*******";
        const QByteArray c = "C3*Cy";
        QTest::newRow("CR LF") << a + "\r\n" + b + "\r\n" + c + "\r\n"
                               << QStringList{"A1", "B2", "C3"};
        QTest::newRow("LF") << a + "\n" + b + "\n" + c + "\n" << QStringList{"A1", "B2", "C3"};
        QTest::newRow("CR") << a + "\r" + b + "\r" + c + "\r" << QStringList{"A1", "B2", "C3"};
        QTest::newRow("mixed") << a + "\r" + b + "\n" + c + "\r\n" << QStringList{"A1", "B2", "C3"};
        // Blanks and tabs between line ends, doubled CR and LF, and an unfinished last line of two
        // blanks: none of them may become a record or join a neighbour.
        QTest::newRow("blank-only lines")
            << "\r\n   \r" + a + "\r\n\t\n \t \r\n" + b + "\r\r\n\n\r" + c + "\n  "
            << QStringList{"A1", "B2", "C3"};
        QTest::newRow("trailing line without end")
            << a + "\r" + b + "\r\n" + c << QStringList{"A1", "B2", "C3"};
        QTest::newRow("CR at the very end only") << a + "\r" << QStringList{"A1"};
    }
    void lineEndStyles()
    {
        // Load, save, load: every station survives, the saved file is CR LF.
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        writeAll(m_dir->filePath("List5.dat"), file);
        CallLists lists = makeLists();
        lists.loading = true;
        QVERIFY(lists.loadList(5));
        QCOMPARE(callsigns(lists, 5), expected);
        QCOMPARE(lists.getRecord(5, 0).field(Field::Nickname), QString("Al"));
        QVERIFY(lists.saveList(5));
        const QByteArray saved = readAll(lists.listFilePath(5));
        // Equal counts of CR LF pairs, of CR and of LF mean that each CR and each LF belongs to a
        // pair, so no line end of the old style is left.
        QCOMPARE(saved.count("\r\n"), expected.size());
        QCOMPARE(saved.count('\r'), expected.size());
        QCOMPARE(saved.count('\n'), expected.size());
        CallLists again = makeLists();
        again.loading = true;
        QVERIFY(again.loadList(5));
        QCOMPARE(again.recordCount(5), lists.recordCount(5));
        // The records had no stamp in the file and got the time of the first load. The save wrote
        // that time, so the second load reads the same stamps instead of making new ones.
        for (int i = 0; i < lists.recordCount(5); ++i)
            QCOMPARE(again.getRecord(5, i), lists.getRecord(5, i));
    }

    void namesOutsideTheCodePageSurviveAReload_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Polish") << "Łukasz Żółć"
                                << "Lukasz Zólc";
        QTest::newRow("Hungarian") << "Erdős Ődön"
                                   << "Erdos Odön";
        QTest::newRow("Romanian") << "Țară Ștefan"
                                  << "Tara Stefan";
        QTest::newRow("Serbian Latin") << "Đorđe"
                                       << "Dorde";
        // "ø" and "Ø" exist in Windows-1252, so they stay as typed; in the rows above, the letters
        // it lacks are replaced by their plain forms.
        QTest::newRow("Danish stays") << "Søren Ø"
                                      << "Søren Ø";
        QTest::newRow("Cyrillic") << "Дмитрий Жуков"
                                  << "Dmitriy Zhukov";
        QTest::newRow("Greek") << "Ωμέγα"
                               << "Omega";
        QTest::newRow("Chinese") << "王小明"
                                 << "wang xiao ming";
        QTest::newRow("Cyrillic beside Latin") << "Ольга Müller"
                                               << "Ol'ga Müller";
        // The emoji takes two UTF-16 units but becomes a single "?".
        QTest::newRow("emoji") << "Jo 😀"
                               << "Jo ?";
    }
    void namesOutsideTheCodePageSurviveAReload()
    {
        // The row shows what the file holds, before and after a reload.
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        CallLists lists = makeLists();
        lists.loading = true;
        CallRecord r = record({"SP9ABC", "", "", "", "", "", "", "", "", "20240101000000"});
        r.setField(Field::FullName, typed);
        r.setField(Field::Address, typed);
        r.setField(Field::City, typed);
        r.setField(Field::Country, typed);
        const int i = lists.appendRecord(1, r);
        // The other four fields come in with the appended record, this one through setField, so
        // both ways of entering text are covered.
        lists.setField(1, i, Field::Nickname, typed);
        // Copied before the save: the replaced letters must show at once, not first after a
        // reload.
        const CallRecord shown = lists.getRecord(1, i);
        for (Field f :
             {Field::Nickname, Field::FullName, Field::Address, Field::City, Field::Country})
            QCOMPARE(shown.field(f), stored);
        QVERIFY(lists.saveList(1));
        CallLists again = makeLists();
        again.loading = true;
        QVERIFY(again.loadList(1));
        QCOMPARE(again.recordCount(1), 1);
        QCOMPARE(again.getRecord(1, 0), shown);
    }

    void longFileReadsEveryLineOnce_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("lone CR") << QByteArray("\r");
        // The CR after each LF ends an empty line, which is skipped, so the number of records
        // stays the same.
        QTest::newRow("LF CR: each an end") << QByteArray("\n\r");
    }
    void longFileReadsEveryLineOnce()
    {
        // Several megabytes: long files are read in stretches split at line
        // ends; no line may be lost, doubled or cut at a seam.
        QFETCH(QByteArray, lineEnd);
        QByteArray file;
        QStringList expected;
        for (int i = 0; i < 40000; ++i) {
            // Name lengths run from 0 to 130 and the callsigns grow, so the lines differ in length
            // and a split can fall at varying points. The stamp rises with i, which makes each
            // line checkable against its number.
            const QByteArray call = "C" + QByteArray::number(i);
            file += call + "*n" + QByteArray::number(i % 97) + "**" + QByteArray(i % 131, 'f') +
                    "******" + QByteArray::number(20000000000000LL + i) + "*" + lineEnd;
            if (i % 1000 == 0)
                file += lineEnd; // a blank line now and then
            expected << QString::fromLatin1(call);
        }
        writeAll(m_dir->filePath("List2.dat"), file);
        CallLists lists = makeLists();
        lists.loading = true;
        QVERIFY(lists.loadList(2));
        QCOMPARE(callsigns(lists, 2), expected);
        for (int i = 0; i < lists.recordCount(2); i += 997) {
            QCOMPARE(lists.getRecord(2, i).field(Field::FullName).size(), i % 131);
            QCOMPARE(lists.getRecord(2, i).field(Field::Stamp),
                     QString::number(20000000000000LL + i));
        }
        // Sorting does nothing while the flag is set. The highest stamp belongs to the last line,
        // so by stamp, newest first, C39999 moves to the top.
        lists.loading = false;
        lists.setSortMode(1);
        lists.sortList(2, 1);
        QCOMPARE(lists.getRecord(2, 0).field(Field::Callsign), QString("C39999"));
    }

    // A list long enough to be sorted in stretches and merged comes out as
    // one stable sort of the whole list would leave it.
    void longListSortsAsOneStableSort_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("by callsign") << 0;
        QTest::newRow("by date/time") << 1;
    }
    void longListSortsAsOneStableSort()
    {
        QFETCH(int, mode);
        // Capital and small letters and bytes above 0x7F, whose byte order is not their code point
        // order, so sorting by raw bytes would show.
        const char *prefixes[] = {"K", "k", "\x80", "\xC9", "\x8A", "W", "\xFF"};
        QByteArray file;
        struct Key {
            QString key;
            int index;
        };
        std::vector<Key> expected;
        constexpr int kCount = 200000;
        for (int i = 0; i < kCount; ++i) {
            // Few distinct keys, so that equal keys meet across the stretches.
            const QByteArray call =
                QByteArray(prefixes[(i / 7) % 7]) + QByteArray::number(i * 7919 % 3000);
            // Widened to 64 bits, because i * 104729 goes past the range of int well before i
            // reaches 200000. The remainder leaves 5000 different stamps, each of them on 40
            // records.
            const QByteArray stamp =
                QByteArray::number(20240000000000LL + qint64(i) * 104729 % 5000);
            // The nickname holds the line number, so after the sort each row tells where it came
            // from, also among equal keys.
            file += call + '*' + QByteArray::number(i) + "********" + stamp + "*\r\n";
            expected.push_back({decodeWindows1252(mode == 0 ? call : stamp), i});
        }
        writeAll(m_dir->filePath("List4.dat"), file);
        // Newest first is made by swapping the operands, not by reversing a sorted list; a
        // reversal would also turn round the order of equal stamps.
        std::stable_sort(expected.begin(), expected.end(), [&](const Key &a, const Key &b) {
            return mode == 0 ? a.key < b.key : b.key < a.key;
        });
        CallLists lists = makeLists();
        lists.setSortMode(mode);
        QVERIFY(lists.loadList(4));
        QCOMPARE(lists.recordCount(4), kCount);
        for (int i = 0; i < kCount; ++i) {
            const QString got = lists.getRecord(4, i).field(Field::Nickname);
            if (got != QString::number(expected[i].index))
                QFAIL(qPrintable(
                    QString("row %1 holds %2, not %3").arg(i).arg(got).arg(expected[i].index)));
        }
    }

    // Records read from a file share its bytes; copies of them (a writer's,
    // a dialog's) stay whole after their list is read again, changed or gone.
    void recordsOutliveTheirList()
    {
        writeAll(m_dir->filePath("List1.dat"),
                 "K1AA*Al*****41*-72*20240101000000*\r\nW1AW*Hiram*****41.7*-72.7*"
                 "20230101000000*\r\n");
        // Held by pointer so that the test can destroy the lists with reset() and still use the
        // copies.
        auto lists = std::make_unique<CallLists>(makeLists());
        QVERIFY(lists->loadList(1));
        std::vector<CallRecord> copies;
        for (int i = 0; i < lists->recordCount(1); ++i)
            copies.push_back(lists->getRecord(1, i));
        // The texts are taken before anything changes and are compared at the end. Editing the
        // nickname, loading another file and destroying the lists must each leave the copies
        // alone.
        const QStringList lines = {copies[0].toLine(), copies[1].toLine()};
        QVERIFY(lines[0].startsWith("K1AA*Al*"));

        lists->setField(1, 0, Field::Nickname, u"Albert");
        writeAll(m_dir->filePath("List1.dat"), "ZZ9*z\r\n");
        QVERIFY(lists->loadList(1));
        QCOMPARE(lists->getRecord(1, 0).field(Field::Callsign), QString("ZZ9"));
        lists.reset();
        QCOMPARE(copies[0].toLine(), lines[0]);
        QCOMPARE(copies[1].toLine(), lines[1]);
        QCOMPARE(copies[1].field(Field::Nickname), QString("Hiram"));
    }

    // Lines that cross the seams of the blocks a long file is read in (at
    // 16 MiB): each line is one record, as the line alone gives it, whatever
    // its line end and wherever the seam falls in it.
    void linesAcrossBlockSeams_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<int>("shift"); // moves the lines against the seam
        for (const auto &[name, end] :
             {std::pair{"CR LF", QByteArray("\r\n")}, std::pair{"LF", QByteArray("\n")},
              std::pair{"lone CR", QByteArray("\r")}}) {
            for (int shift : {0, 1, 2, 77}) {
                QTest::addRow("%s, shifted by %d", name, shift) << end << shift;
            }
        }
    }
    void linesAcrossBlockSeams()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(int, shift);
        const qint64 seam = CallLists::kListBlockBytes;
        // Lines of 100 bytes with their end: the seam falls between the CR
        // and the LF of one of them at some shift, inside a line at others.
        QByteArray file = "P*" + QByteArray(shift, 'p') + lineEnd;
        QStringList expected{"P"};
        // Runs on until the file reaches 300 bytes past the block size, so there are whole lines
        // beyond the seam to check.
        for (int i = 0; file.size() < seam + 300; ++i) {
            QByteArray line = "S" + QByteArray::number(i) + "*nick*0*";
            // Pads the line to 100 bytes; the 8 stands for "***", the digit and "****" added next.
            // With CR LF and i = 5, "S5*nick*0*" has 10 bytes, so 100 - 2 - 10 - 8 = 80 letters
            // are added.
            line += QByteArray(100 - lineEnd.size() - line.size() - 8, 'x');
            line += "***" + QByteArray::number(i % 10) + "****" + lineEnd;
            QCOMPARE(line.size(), 100);
            file += line;
            expected << QString::fromLatin1(line.left(line.indexOf('*')));
        }
        writeAll(m_dir->filePath("List1.dat"), file);
        CallLists lists = makeLists();
        lists.loading = true;
        QVERIFY(lists.loadList(1));
        QCOMPARE(lists.recordCount(1), int(expected.size()));
        QCOMPARE(callsigns(lists, 1), expected);
        // The records about the seam are whole.
        const int atSeam = int((seam - shift) / 100);
        for (int i = atSeam - 2; i <= atSeam + 2; ++i) {
            // One more than the line number, because row 0 is the record "P".
            QCOMPARE(lists.getRecord(1, i + 1).field(Field::Nickname), QString("nick"));
            QCOMPARE(lists.getRecord(1, i + 1).field(Field::Country), QString::number(i % 10));
        }
    }

    // A line longer than a block is read as the whole line gives it: its
    // fields cut to their bounds, the fields after its long ones kept, and
    // the lines after it read.
    void lineLongerThanABlock()
    {
        const QByteArray big(CallLists::kListBlockBytes + 12345, 'N');
        // Full name and city are each longer than a block, and so is a twelfth field, which lies
        // past the last one kept and must not disturb the next line.
        const QByteArray line = "K1ABC*Al**" + big + "*1 Main St*" + big +
                                "*USA*41.7*-72.7*20240101000000*1*" + big + "*extra";
        writeAll(m_dir->filePath("List1.dat"), "W1AW*Hiram\r\n" + line + "\r\nDL1XYZ*Udo\r\n");
        CallLists lists = makeLists();
        lists.loading = true;
        QVERIFY(lists.loadList(1));
        QCOMPARE(callsigns(lists, 1), QStringList({"W1AW", "K1ABC", "DL1XYZ"}));
        // The parse of the single line in memory is the measure for the line read in blocks.
        const CallRecord whole = CallRecord::fromLineBytes(line);
        for (int f = 0; f < CallRecord::kFieldCount; ++f) {
            // Azimuth is left out because the load computes it from the own position, which the
            // parse of a line alone does not have.
            if (Field(f) != Field::Azimuth)
                QCOMPARE(lists.getRecord(1, 1).field(f), whole.field(f));
        }
        QCOMPARE(lists.getRecord(1, 1).field(Field::City).size(), CallRecord::kTextFieldLength);
        QCOMPARE(lists.getRecord(1, 1).field(Field::Stamp), QString("20240101000000"));
        QCOMPARE(lists.getRecord(1, 2).field(Field::Nickname), QString("Udo"));
    }

    // What stands under a list file's name and is no list (a FIFO, a link
    // to a device, a file far larger than any list) is not read: the load
    // returns at once, the list keeps its records, and the refusal says why.
    void hostileListFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        // The exact text the refusal must give, so each kind of file has to be recognised and not
        // merely fail to open.
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a FIFO") << "fifo"
                                << "a FIFO, not a regular file";
        QTest::newRow("a link to /dev/zero") << "/dev/zero"
                                             << "a device, not a regular file";
        QTest::newRow("a link to /dev/urandom") << "/dev/urandom"
                                                << "a device, not a regular file";
        QTest::newRow("a 40 GB sparse file") << "sparse"
                                             << "larger than 1 GiB";
        QTest::newRow("a folder") << "folder"
                                  << "a folder, not a file";
    }
    void hostileListFileIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
#ifdef Q_OS_WIN
        if (tarvik::test::posixOnlyKind(kind))
            QSKIP(tarvik::test::kPosixOnlyKinds);
#endif
        const QString path = m_dir->filePath("List1.dat");
        if (kind == "folder") {
            // A folder is made here; the other kinds come from the helper, which returns an empty
            // text when it succeeds.
            QVERIFY(QDir().mkpath(path));
        } else {
            const QString failed = tarvik::test::makeHostileFile(path, kind);
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
        }
        CallLists lists = makeLists();
        // A record that was never saved, to show that a refused load does not empty the list.
        lists.appendRecord(1, record({"W1AW"}));
        QElapsedTimer clock;
        clock.start();
        QString why;
        QVERIFY(!lists.loadList(1, &why));
        QCOMPARE(why, refusal);
        // Emptied so that the second call has to give the reason itself and cannot pass on the
        // text left by the first.
        why.clear();
        QVERIFY(!lists.loadListIfChanged(1, &why));
        QCOMPARE(why, refusal);
        // Covers both calls. Opening a FIFO without a writer would normally block, and /dev/zero
        // never ends, so a load that tried to read them would not come back in time.
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(callsigns(lists, 1), QStringList{"W1AW"});
    }

    // A list file that is a link to a file elsewhere: saving replaces the
    // link by the list, and the file it pointed to stays as it was.
    void savingReplacesALinkNotItsTarget()
    {
#ifdef Q_OS_WIN
        QSKIP("QFile::link makes a .lnk shortcut on Windows, not a symbolic link");
#endif
        const QString outside = m_dir->filePath("outside.txt");
        writeAll(outside, "someone else's file\n");
        const QString path = m_dir->filePath("List1.dat");
        QVERIFY(QFile::link(outside, path));
        CallLists lists = makeLists();
        // Reading through the link works, as it leads to a regular file: its one line becomes a
        // record, and the save below writes it into the new file ahead of K1ABC.
        QVERIFY(lists.loadList(1));
        lists.appendRecord(1, record({"K1ABC", "Al"}));
        QVERIFY(lists.saveList(1));
        QCOMPARE(readAll(outside), QByteArray("someone else's file\n"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(readAll(path).contains("\r\nK1ABC*Al*"));
    }

    void missingFileKeepsRecords()
    {
        CallLists lists = makeLists();
        lists.appendRecord(5, record({"K1ABC"}));
        QVERIFY(!lists.loadList(5));
        QCOMPARE(lists.recordCount(5), 1);
        // The lists are numbered 1 to 5; the numbers next to either end are refused like a missing
        // file.
        QVERIFY(!lists.loadList(0));
        QVERIFY(!lists.loadList(6));
    }

    void fieldTextIsCleanedOnTheWayIn()
    {
        CallLists lists = makeLists();
        // "*", CR and LF would split the record in the file, so each becomes one blank when the
        // text is stored. CR LF is two characters and therefore leaves two blanks in "Al  Bert".
        const int i = lists.appendRecord(1, record({"K1*A", "Al\r\nBert"}));
        lists.setField(1, i, Field::City, u"Town*\nState");
        QCOMPARE(lists.getRecord(1, i).field(Field::Callsign), QString("K1 A"));
        QCOMPARE(lists.getRecord(1, i).field(Field::Nickname), QString("Al  Bert"));
        QCOMPARE(lists.getRecord(1, i).field(Field::City), QString("Town  State"));
        QVERIFY(lists.saveList(1));
        CallLists again = makeLists();
        QVERIFY(again.loadList(1));
        QCOMPARE(again.recordCount(1), 1);
        QCOMPARE(again.getRecord(1, 0).field(Field::City), QString("Town  State"));
    }

    void marksOnLoad()
    {
        // A1 and B1 differ in callsign and full name only, which decides whether the nickname is
        // highlighted. C1 has a mark but latitude 0, and D1 has a position but no mark.
        writeAll(m_dir->filePath("List1.dat"), "A1*Bob**Robert Smith****40*5*20240101000000*1\r\n"
                                               "B1*Bob**Bob Smith****40*5*20240101000000*1\r\n"
                                               "C1*Bob**Bob****0*5*20240101000000*1\r\n"
                                               "D1*Bob**Bob****40*5*20240101000000*\r\n");
        CallLists lists = makeLists();
        QVERIFY(lists.loadList(1));
        const CallList &l = lists.list(1);
        // Marked with a position: every cell green except the highlighted nickname.
        QVERIFY(l.isMarked(0));
        QCOMPARE(l.cellColour(0, Field::Nickname), kNicknameColour);
        QCOMPARE(l.cellColour(0, Field::Country), kMarkColour);
        QCOMPARE(lists.getRecord(1, 0).field(Field::MapMark), QString("1"));
        QVERIFY(l.isMarked(1));
        QCOMPARE(l.cellColour(1, Field::Nickname), kMarkColour);
        // No position: the mark cannot stand.
        QVERIFY(!l.isMarked(2));
        // The field is blanked as well as the colour, so the next save does not write the mark
        // back to the file.
        QCOMPARE(lists.getRecord(1, 2).field(Field::MapMark), QString());
        QCOMPARE(l.cellColour(2, Field::Callsign), kPlainCellColour);
        QVERIFY(!l.isMarked(3));
        QCOMPARE(l.cellColour(3, Field::Azimuth), kPlainCellColour);
    }

    void toggleMark()
    {
        CallLists lists = makeLists();
        // The same pairing as in marksOnLoad: "Bob" beside "Robert" keeps its nickname colour when
        // the other cells turn to the mark colour.
        lists.appendRecord(1, record({"A1", "Bob", "", "Robert", "", "", "", "40", "5"}));
        lists.appendRecord(1, record({"B1", "", "", "", "", "", "", "0", "5"}));
        lists.refreshDerived(1, 0);
        lists.refreshDerived(1, 1);
        lists.toggleMapMark(1, 0);
        QVERIFY(lists.list(1).isMarked(0));
        QCOMPARE(lists.list(1).cellColour(0, Field::Nickname), kNicknameColour);
        QCOMPARE(lists.getRecord(1, 0).field(Field::MapMark), QString("1"));
        // The second call takes back both parts of the mark, the "1" in the record and the cell
        // colours.
        lists.toggleMapMark(1, 0);
        QVERIFY(!lists.list(1).isMarked(0));
        QCOMPARE(lists.list(1).cellColour(0, Field::City), kPlainCellColour);
        QCOMPARE(lists.getRecord(1, 0).field(Field::MapMark), QString());
        // The record has latitude 0 and so no position: the toggle leaves it unmarked, and its
        // field stays empty.
        lists.toggleMapMark(1, 1);
        QVERIFY(!lists.list(1).isMarked(1));
        QCOMPARE(lists.getRecord(1, 1).field(Field::MapMark), QString());
    }

    void saveIntoUnusableFolderFails()
    {
        // A regular file stands where the data folder should be, so no file can be created below
        // it, whatever rights the user has.
        writeAll(m_dir->filePath("plain"), "not a folder");
        CallLists lists(m_dir->filePath("plain"));
        lists.appendRecord(1, record({"K1ABC"}));
        QString error;
        QVERIFY(!lists.saveList(1, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(m_dir->filePath("plain")), QByteArray("not a folder"));
    }

    void failedWriteKeepsOldFile_data()
    {
        QTest::addColumn<int>("records");
        // Below and above the 16 KB write buffer of a Qt file.
        QTest::newRow("small list") << 200;
        QTest::newRow("large list") << 2000;
    }
    void failedWriteKeepsOldFile()
    {
        // A file-size limit makes the write fail the way a full disk does,
        // also for root.
#ifdef Q_OS_WIN
        QSKIP("the file-size limit (setrlimit) is POSIX's; Windows has none");
#else
        QFETCH(int, records);
        CallLists lists = makeLists();
        lists.appendRecord(1, record({"OLD"}));
        QVERIFY(lists.saveList(1));
        const QByteArray old = readAll(m_dir->filePath("List1.dat"));
        // The 50 letters alone make 10000 bytes for 200 records, past the limit of 4096 set below,
        // so both sizes must fail to write.
        for (int i = 0; i < records; ++i)
            lists.appendRecord(1, record({QStringLiteral("K%1").arg(i), QString(50, u'x')}));

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default this signal ends the process when a write goes past the limit. Ignored, it
        // lets the write fail with an error that the save can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Lowers the soft limit alone. The hard limit stays as it was, so the old value can be put
        // back without special rights.
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        const bool ok = lists.saveList(1, &error);
        // Limit and handler are restored before any check of the result, because a failing check
        // returns and would leave the limit in force for the tests that follow.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!ok);
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(m_dir->filePath("List1.dat")), old);
        // The old file is the only one in the folder, so the failed save left no partial or
        // temporary file behind.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"List1.dat"});
#endif
    }

    // A commit that cannot write keeps the change in memory and the old file
    // whole, says why, and the next commit of any list writes it.
    void failedCommitIsWrittenByTheNextCommit_data()
    {
        QTest::addColumn<bool>("sizeLimit");
        QTest::addColumn<QString>("reason");
        QTest::newRow("file-size limit, as a full disk") << true << "file too large";
        QTest::newRow("a folder where the file belongs") << false << "a folder is in the way";
    }
    void failedCommitIsWrittenByTheNextCommit()
    {
        QFETCH(bool, sizeLimit);
        QFETCH(QString, reason);
#ifdef Q_OS_WIN
        if (sizeLimit)
            QSKIP("the file-size limit (setrlimit) is POSIX's; Windows has none");
#endif
        CallLists lists = makeLists();
        lists.appendRecord(1, record({"OLD"}));
        QVERIFY(lists.commit(1).ok);
        const QByteArray old = readAll(lists.listFilePath(1));
        for (int i = 0; i < 200; ++i)
            lists.appendRecord(1, record({QStringLiteral("K%1").arg(i), QString(50, u'x')}));
        // Created after the first commit, so it counts what the failing commit and the later ones
        // announce.
        QSignalSpy failed(&lists.events(), &ListEvents::saveFailed);

        CommitResult r;
        if (sizeLimit) {
#ifndef Q_OS_WIN
            rlimit saved{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            small.rlim_cur = 4096;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            r = lists.commit(1);
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
            QCOMPARE(readAll(lists.listFilePath(1)), old);
#endif
        } else {
            // The saved file gives way to a folder of the same name, which blocks the write on
            // each platform. It is removed again right after the commit, so that the later one
            // finds the place free.
            QVERIFY(QFile::remove(lists.listFilePath(1)));
            QVERIFY(QDir().mkpath(lists.listFilePath(1)));
            r = lists.commit(1);
            QVERIFY(QDir(lists.listFilePath(1)).removeRecursively());
        }
        QVERIFY(!r.ok);
        QCOMPARE(r.error, reason);
        QCOMPARE(failed.count(), 1);
        // The announcement carries the list number and the same text as the commit's result.
        QCOMPARE(failed[0], (QVariantList{1, reason}));
        QVERIFY(lists.isUnsaved(1));
        // "OLD" and the 200 records added since: the failed write did not roll the list back.
        QCOMPARE(lists.recordCount(1), 201);

        // The next change, to another list, writes list 1 as well.
        lists.appendRecord(2, record({"W1AW"}));
        QVERIFY(lists.commit(2).ok);
        // Still one: writing list 1 late, along with list 2, succeeds and announces no failure.
        QCOMPARE(failed.count(), 1);
        QVERIFY(!lists.isUnsaved(1));
        CallLists reread = makeLists();
        QVERIFY(reread.loadList(1));
        QCOMPARE(reread.recordCount(1), 201);
        QCOMPARE(callsigns(reread, 1), callsigns(lists, 1));
    }

    // One commit tells of one failure: its own list's, or the first older
    // one that still cannot be written.
    void stillUnsavedListIsToldOnce()
    {
        CallLists lists = makeLists();
        QVERIFY(QDir().mkpath(lists.listFilePath(3)));
        lists.appendRecord(3, record({"K1ABC"}));
        QSignalSpy failed(&lists.events(), &ListEvents::saveFailed);
        QVERIFY(!lists.commit(3).ok);
        // The result speaks for the list asked for, so it is ok although list 3 was tried again
        // and failed. That failure shows in the announcement, which names list 3.
        QVERIFY(lists.commit(2).ok);
        QCOMPARE(failed.count(), 2);
        QCOMPARE(failed[1][0].toInt(), 3);
        QVERIFY(lists.isUnsaved(3));
        QVERIFY(QDir().mkpath(lists.listFilePath(4)));
        QVERIFY(!lists.commit(4).ok);
        // Lists 3 and 4 are both unwritten now, but one announcement is added and it names list 4,
        // the list being committed. Both stay marked as unsaved.
        QCOMPARE(failed.count(), 3);
        QCOMPARE(failed[2][0].toInt(), 4);
        QVERIFY(lists.isUnsaved(3) && lists.isUnsaved(4));
    }

    void selectorText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("listWord");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("named, twelve") << "List 1" << 12 << "List" << " List 1  (12)";
        QTest::newRow("empty list") << "Friends" << 0 << "List" << " Friends  (0)";
        // Without a name, the given word and the list number take its place.
        QTest::newRow("empty name") << "" << 3 << "List" << " List 2  (3)";
        QTest::newRow("empty name, other language") << "" << 1 << "Liste" << " Liste 2  (1)";
        QTest::newRow("name with parenthesis") << "DX (rare)" << 2 << "List" << " DX (rare)  (2)";
        // clang-format on
    }
    void selectorText()
    {
        QFETCH(QString, name);
        QFETCH(int, records);
        QFETCH(QString, listWord);
        QFETCH(QString, expected);
        CallLists lists = makeLists();
        // The names count from 0 while the lists count from 1, so index 1 is the name of list 2.
        lists.listNames[1] = name;
        for (int i = 0; i < records; ++i)
            lists.appendRecord(2, record({QString::number(i)}));
        QCOMPARE(lists.selectorText(2, listWord), expected);
    }

    // Picking a list again shows the kept records while its file is the one
    // the program last read or wrote, and reads a file anyone else changed.
    void pickingAListAgain_data()
    {
        QTest::addColumn<bool>("written"); // the program last wrote the file (or read it)
        QTest::addColumn<FileChange>("change");
        QTest::addColumn<bool>("readAgain");
        QTest::addColumn<QString>("firstCallsign");    // shown after the pick
        // Fourteen bytes, like "BB2*b" and "AA1*a" with their line ends, so the size alone cannot
        // give the change away.
        const QByteArray other = "ZZ9*z\r\nYY8*y\r\n"; // as long as the list's own file
        // Truncates and rewrites the same file, which keeps its inode, unlike the replacement by
        // rename.
        const auto inPlace = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(bytes), bytes.size());
        };
        // clang-format off
        QTest::newRow("unchanged since read") << false << FileChange([](const QString &) {}) << false << "AA1";
        QTest::newRow("unchanged since written") << true << FileChange([](const QString &) {}) << false << "AA1";
        // With no file to read, the kept records stay on show and the pick reports that nothing
        // was read.
        QTest::newRow("removed") << false << FileChange([](const QString &p) { QVERIFY(QFile::remove(p)); }) << false << "AA1";
        // Size and time are made equal to the old file's, so the inode is all that is left to tell
        // the two apart.
        QTest::newRow("replaced: other inode, same size and time") << false << FileChange([=](const QString &p) { const qint64 t = modifiedNs(p); const quint64 inode = inodeOf(p); writeAll(p + ".new", other); setModifiedNs(p + ".new", t); QVERIFY(replaceFile(p + ".new", p)); QVERIFY(inodeOf(p) != inode); QCOMPARE(modifiedNs(p), t); }) << true << "YY8";
        QTest::newRow("rewritten in place, a second later") << false << FileChange([=](const QString &p) { const qint64 t = modifiedNs(p); inPlace(p, other); setModifiedNs(p, t + 1000000000); }) << true << "YY8";
        // Keeps the second and shifts the fraction by half a second. A fraction of 800000000 ns
        // becomes (800000000 + 500000000) % 1000000000 = 300000000, so a comparison in whole
        // seconds would miss the change.
        QTest::newRow("rewritten in place within the same second") << false << FileChange([=](const QString &p) { const qint64 t = modifiedNs(p); inPlace(p, other); setModifiedNs(p, t - t % 1000000000 + (t + 500000000) % 1000000000); QCOMPARE(modifiedNs(p) / 1000000000, t / 1000000000); QVERIFY(modifiedNs(p) != t); }) << true << "YY8";
        QTest::newRow("grown, same time") << false << FileChange([](const QString &p) { const qint64 t = modifiedNs(p); QFile f(p); QVERIFY(f.open(QIODevice::Append)); f.write("AA0*n\r\n"); f.close(); setModifiedNs(p, t); }) << true << "AA0";
        QTest::newRow("grown after a write") << true << FileChange([](const QString &p) { QFile f(p); QVERIFY(f.open(QIODevice::Append)); f.write("AA0*n\r\n"); }) << true << "AA0";
        // A new time alone is enough for another read; the bytes are not compared.
        QTest::newRow("touched, same bytes") << false << FileChange([](const QString &p) { setModifiedNs(p, modifiedNs(p) + 1000); }) << true << "AA1";
        // clang-format on
    }
    void pickingAListAgain()
    {
        QFETCH(bool, written);
        QFETCH(FileChange, change);
        QFETCH(bool, readAgain);
        QFETCH(QString, firstCallsign);
        const QString path = m_dir->filePath("List2.dat");
        CallLists lists = makeLists();
        if (written) {
            lists.appendRecord(2, record({"BB2", "b"}));
            lists.appendRecord(2, record({"AA1", "a"}));
            lists.sortList(2, 0);
            QVERIFY(lists.saveList(2));
        } else {
            writeAll(path, "BB2*b\r\nAA1*a\r\n");
            QVERIFY(lists.loadList(2));
        }
        // Loading and saving both note the identity of the file, which is what the next pick is
        // measured against.
        QCOMPARE(lists.fileSeen(2), ListFileIdentity::of(path));
        // A change only memory holds: it shows after the pick only when the
        // kept records are shown.
        lists.setField(2, 0, Field::Nickname, u"kept");
        change(path);
        // Created after the set-up and the change, so the first load is not counted.
        QSignalSpy replaced(&lists.events(), &ListEvents::listReplaced);

        QCOMPARE(lists.loadListIfChanged(2), readAgain);
        QCOMPARE(replaced.size(), readAgain ? 1 : 0);
        QCOMPARE(lists.getRecord(2, 0).field(Field::Callsign), firstCallsign);
        // "kept" was set in memory and never saved. It survives when nothing is read and is lost
        // when the file is read again.
        QCOMPARE(lists.getRecord(2, 0).field(Field::Nickname) == u"kept", !readAgain);
        if (readAgain)
            QCOMPARE(lists.fileSeen(2), ListFileIdentity::of(path));

        // Once read again, the file is the list's own: the next pick keeps it.
        QCOMPARE(lists.loadListIfChanged(2), false);
        QCOMPARE(replaced.size(), readAgain ? 1 : 0);
    }

    // The kept records of a list read while loading (unsorted) are sorted
    // by the sort mode when the list is picked, and by a new mode at the
    // next pick; nothing is read.
    void keptRecordsAreSortedWhenPicked()
    {
        writeAll(m_dir->filePath("List1.dat"),
                 "B*1********20200101000000\r\nC*2********20240101000000\r\n"
                 "A*3********20220101000000\r\n");
        CallLists lists = makeLists();
        lists.loading = true;
        QVERIFY(lists.loadList(1));
        QCOMPARE(callsigns(lists, 1), QStringList({"B", "C", "A"}));
        lists.loading = false;
        QSignalSpy replaced(&lists.events(), &ListEvents::listReplaced);
        QSignalSpy sorted(&lists.events(), &ListEvents::listSorted);
        QSignalSpy moved(&lists.events(), &ListEvents::rowMoved);

        // False means that no file was read; the kept rows are sorted all the same.
        QVERIFY(!lists.loadListIfChanged(1));
        QCOMPARE(callsigns(lists, 1), QStringList({"A", "B", "C"}));
        QCOMPARE(sorted.size(), 1);
        QVERIFY(!lists.loadListIfChanged(1));
        // The order is known from the first pick, so the second one does not sort again.
        QCOMPARE(sorted.size(), 1);
        lists.setSortMode(1);
        QVERIFY(!lists.loadListIfChanged(1));
        // By stamp, newest first: C of 2024, A of 2022, B of 2020.
        QCOMPARE(callsigns(lists, 1), QStringList({"C", "A", "B"}));
        QCOMPARE(sorted.size(), 2);
        // A record added since stands out of place: the next pick moves it
        // to its place, and sorts nothing else.
        lists.appendRecord(1, record({"D", "", "", "", "", "", "", "", "", "20250101000000"}));
        // D was appended at row 3 but has the newest stamp, of 2025, and moves to row 0. One row
        // out of place costs a single move, not a sort.
        QVERIFY(!lists.loadListIfChanged(1));
        QCOMPARE(callsigns(lists, 1), QStringList({"D", "C", "A", "B"}));
        QCOMPARE(moved.size(), 1);
        // So does a changed key.
        lists.setField(1, 3, Field::Stamp, u"20260101000000");
        // Row 3 was B, whose new stamp of 2026 is now the newest, so it goes to the top.
        QVERIFY(!lists.loadListIfChanged(1));
        QCOMPARE(callsigns(lists, 1), QStringList({"B", "D", "C", "A"}));
        QCOMPARE(moved.size(), 2);
        QCOMPARE(sorted.size(), 2);
        QCOMPARE(replaced.size(), 0);
    }

    void listOperations()
    {
        CallLists lists = makeLists();
        lists.appendRecord(1, record({"K1ABC"}));
        lists.appendRecord(1, record({"k1abc"}));
        lists.appendRecord(1, record({"K1ABC"}));
        // The search returns the first of equal callsigns, minds the case of letters and wants the
        // whole callsign: "K1AB" does not find "K1ABC".
        QCOMPARE(lists.findCallsign(1, u"K1ABC"), std::optional<int>(0));
        QCOMPARE(lists.findCallsign(1, u"k1abc"), std::optional<int>(1));
        QCOMPARE(lists.findCallsign(1, u"K1AB"), std::nullopt);
        QCOMPARE(lists.findCallsign(2, u"K1ABC"), std::nullopt);
        lists.removeRecord(1, 0);
        QCOMPARE(callsigns(lists, 1), QStringList({"k1abc", "K1ABC"}));
        // A row past the end or a list number that does not exist is ignored by these calls, so
        // the count below stays at 2.
        lists.removeRecord(1, 7);
        lists.setField(1, 9, Field::Nickname, u"x");
        lists.setField(9, 0, Field::Nickname, u"x");
        QCOMPARE(lists.recordCount(1), 2);
        // An append has to return a row, so a list that does not exist is answered with -1.
        QCOMPARE(lists.appendRecord(6, record({"X"})), -1);
        lists.clearList(1);
        QCOMPARE(lists.recordCount(1), 0);
        QCOMPARE(lists.recordCount(0), 0);
        QCOMPARE(lists.listFilePath(3), m_dir->path() + "/List3.dat");
    }
};

TARVIK_TEST_MAIN_CORE(TestListFile)
#include "TestListFile.moc"
