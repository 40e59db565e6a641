// Files of the data folder that are not what their names promise: a FIFO, a
// link to a device, a file far larger than its kind. Start-up reads none of
// them, never waits on one, and the window names each with why; a list, a
// picture or a thumbnail that is a link to a file elsewhere is replaced by
// the program's own file, and the file it pointed to stays as it was.

#include "lookup/Pictures.h"
#include "pictures/Thumbnail.h"
#include "platform/BoundedFile.h"
#include "session/LanguageFile.h"
#include "support/HostileFile.h"
#include "support/MainWindowRig.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>

using namespace tarvik;
using namespace tarvik::test;

namespace
{

// Puts the hostile kind under path: "fifo", "sparse" (40 GB, nothing
// written), or a link to the device named.
void makeHostile(const QString &path, const QString &kind)
{
    const QString failed = tarvik::test::makeHostileFile(path, kind);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

// Windows has no FIFO or device file: where a case needs only some refused
// file, it refuses one too large there.
#ifdef Q_OS_WIN
const QString kFifoOrLarge = QStringLiteral("sparse");
const QString kDeviceOrLarge = QStringLiteral("sparse");
#else
const QString kFifoOrLarge = QStringLiteral("fifo");
const QString kDeviceOrLarge = QStringLiteral("/dev/zero");
#endif

QString reasonOf(const QString &kind, const QString &bound)
{
    if (kind == "fifo")
        return "a FIFO, not a regular file";
    if (kind == "sparse")
        return "larger than " + bound;
    return "a device, not a regular file";
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startupNamesWhatItDidNotRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("bound");
        for (const char *file : {"List1.dat", "List3.dat", "Tarvik.cfg"}) {
            const QString bound = QString(file) == "Tarvik.cfg" ? "1 MiB" : "1 GiB";
            QTest::addRow("%s a FIFO", file) << file << "fifo" << bound;
            QTest::addRow("%s a link to /dev/zero", file) << file << "/dev/zero" << bound;
            QTest::addRow("%s a link to /dev/urandom", file) << file << "/dev/urandom" << bound;
            QTest::addRow("%s 40 GB sparse", file) << file << "sparse" << bound;
        }
    }
    void startupNamesWhatItDidNotRead()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, bound);
#ifdef Q_OS_WIN
        if (posixOnlyKind(kind))
            QSKIP(kPosixOnlyKinds);
#endif
        Rig rig;
        rig.seedData();
        rig.writeList(2, {recordLine("W1AW", "Hiram", "Hiram Maxim", "41.7", "-72.7")});
        makeHostile(rig.dataFile(file), kind);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(rig.start());
        // Far under the test's time-out, far over any busy machine's start.
        QVERIFY(clock.elapsed() < 20000);
        auto *status = rig.find<QLabel>("lblStatus");
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), "Not read: " + file + ": " + reasonOf(kind, bound));
        QCOMPARE(rig.state->lists.recordCount(2), 1);
        QVERIFY(rig.prompter.messages.isEmpty());
    }

    // Each file that was not read has the notice to itself in turn, so
    // each why fits the line.
    void severalRefusalsShowInTurn()
    {
        Rig rig;
        rig.seedData();
        makeHostile(rig.listFile(1), kFifoOrLarge);
        makeHostile(rig.dataFile("Tarvik.cfg"), kDeviceOrLarge);
        QVERIFY(rig.start());
        auto *status = rig.find<QLabel>("lblStatus");
        QCOMPARE(status->text(), "Not read: Tarvik.cfg: " + reasonOf(kDeviceOrLarge, "1 MiB"));
        QTRY_COMPARE_WITH_TIMEOUT(status->text(),
                                  "Not read: List1.dat: " + reasonOf(kFifoOrLarge, "1 GiB"), 20000);
        QVERIFY(status->isVisible());
    }

    void languageFileIsNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a link to /dev/zero") << "/dev/zero";
        QTest::newRow("40 GB sparse") << "sparse";
    }
    void languageFileIsNamed()
    {
        QFETCH(QString, kind);
#ifdef Q_OS_WIN
        if (posixOnlyKind(kind))
            QSKIP(kPosixOnlyKinds);
#endif
        Rig rig;
        rig.seedData();
        const QString english = rig.dataFile("Languages/" + languageFileName(0));
        QVERIFY(QFile::remove(english));
        makeHostile(english, kind);
        QVERIFY(rig.start());
        QCOMPARE(rig.prompter.messages.size(), 1);
        QCOMPARE(rig.prompter.messages[0].text, missingOrCorruptMessage(0) + '\n' +
                                                    languageFileName(0) + ": " +
                                                    reasonOf(kind, "1 MiB"));
    }

    // Choosing a list whose file became a FIFO (on Windows: too large) since
    // start-up names it too.
    void choosingARefusedListNamesIt()
    {
        Rig rig;
        rig.seedData();
        QVERIFY(rig.start());
        makeHostile(rig.listFile(4), kFifoOrLarge);
        rig.window->controller().listSelected(3);
        QCOMPARE(rig.find<QLabel>("lblStatus")->text(),
                 "List4.dat not read: " + reasonOf(kFifoOrLarge, "1 GiB"));
    }

    // The station's picture and thumbnail, and a list, as links to files
    // elsewhere: the program writes its own files in their place and the
    // outside files keep their bytes.
    void linksAreReplacedNotFollowed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the picture") << "Images/K1ABC.jpg";
        QTest::newRow("the thumbnail") << "Images/Thumbs/K1ABC.jpg";
        QTest::newRow("a list") << "List1.dat";
    }
    void linksAreReplacedNotFollowed()
    {
        QFETCH(QString, name);
#ifdef Q_OS_WIN
        QSKIP("QFile::link makes a .lnk shortcut on Windows, not a symbolic link");
#endif
        Rig rig;
        rig.seedData();
        const QString outside = rig.root() + "/outside.txt";
        writeLines(outside, {"the operator's own file"});
        const QByteArray before = readBoundedFile(outside, 1000).value_or("<unread>");
        QVERIFY(QDir().mkpath(rig.dataFile("Images/Thumbs")));
        QVERIFY(QFile::link(outside, rig.dataFile(name)));

        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray jpg;
        QBuffer buffer(&jpg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        if (name == "List1.dat") {
            QVERIFY(rig.start());
            CallLists &lists = rig.state->lists;
            lists.appendRecord(1, CallRecord::fromFields({"K1ABC", "Al"}));
            QVERIFY(lists.commit(1).ok);
        } else {
            QVERIFY(storePicture(rig.dataFolder(), u"K1ABC", jpg));
            QVERIFY(makeStoredThumbnail(rig.dataFolder(), u"K1ABC").has_value());
        }
        QCOMPARE(readBoundedFile(outside, 1000).value_or("<unread>"), before);
        QVERIFY(!QFileInfo(rig.dataFile(name)).isSymLink());
        QVERIFY(QFileInfo(rig.dataFile(name)).size() > 0);
    }
};

TARVIK_TEST_MAIN_GUI(TestHostileFiles)
#include "TestHostileFiles.moc"
