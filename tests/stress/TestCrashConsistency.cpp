// Kills the save-loop driver (SIGKILL) at random moments while it saves the
// five lists and the settings file over and over, then checks what a kill
// leaves: every file holds exactly one whole generation, the one it held
// before or one written since, files saved later never hold a newer
// generation than files saved earlier, and every list loads with all of its
// records. The same with the lists written by the background writer, which
// gathers generations and writes the newest: every file whole, old or new
// (the order of the files is the writer's, so it is not checked). TARVIK_KILL_ROUNDS sets the
// number of rounds (20 by default); TARVIK_KILL_SEED repeats a run.

#include "SaveGenerations.h"
#include "prefs/SettingsFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <functional>

using namespace tarvik;

namespace
{

constexpr int kFileCount = kListCount + 1; // in save order; the settings last
const QRegularExpression
    kTemporaryName(QStringLiteral("^(List[1-5]\\.dat|Tarvik\\.cfg)\\.[A-Za-z0-9]{6}$"));

QString driverPath()
{
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/stress-save-driver" TARVIK_EXE_SUFFIX);
}

QString filePath(const QString &folder, int k)
{
    return k < kListCount ? CallLists(folder).listFilePath(k + 1) : settingsFilePath(folder);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestCrashConsistency : public QObject
{
    Q_OBJECT

    // The generation of each file, after checking that the file holds all
    // of it; -1 (and a failed check) otherwise.
    std::array<qint64, kFileCount> checkedGenerations(const QString &folder)
    {
        std::array<qint64, kFileCount> gens{};
        gens.fill(-1);
        for (int k = 0; k < kFileCount; ++k) {
            const QByteArray bytes = readAll(filePath(folder, k));
            const bool isList = k < kListCount;
            const std::optional<qint64> g =
                isList ? stress::listGeneration(bytes) : stress::settingsGeneration(bytes);
            if (!g) {
                qWarning("%s names no generation (%lld bytes)", qPrintable(filePath(folder, k)),
                         qlonglong(bytes.size()));
                return gens;
            }
            const QByteArray expected =
                isList ? stress::expectedListBytes(k + 1, *g) : stress::expectedSettingsBytes(*g);
            if (bytes != expected) {
                qWarning("%s is not whole generation %lld (%lld bytes, expected %lld)",
                         qPrintable(filePath(folder, k)), qlonglong(*g), qlonglong(bytes.size()),
                         qlonglong(expected.size()));
                return gens;
            }
            gens[k] = *g;
        }
        return gens;
    }

private Q_SLOTS:
    void killedWhileSaving_data()
    {
        QTest::addColumn<bool>("background");
        QTest::newRow("saved in turn") << false;
        QTest::newRow("background writer") << true;
    }

    void killedWhileSaving()
    {
        QFETCH(bool, background);
        QVERIFY2(QFile::exists(driverPath()), qPrintable(driverPath()));
        QTemporaryDir dir;
        const QString folder = dir.path();

        // Generation 0 everywhere to start from.
        {
            CallLists lists(folder);
            for (int n = 1; n <= kListCount; ++n) {
                stress::fillList(lists, n, 0);
                QVERIFY(lists.saveList(n));
            }
            QVERIFY(writeSettingsFile(settingsFilePath(folder), stress::settingsOf(0)));
        }
        const QStringList fileNames = QDir(folder).entryList(QDir::Files | QDir::Hidden);

        const int rounds = qEnvironmentVariableIsSet("TARVIK_KILL_ROUNDS")
                               ? qEnvironmentVariableIntValue("TARVIK_KILL_ROUNDS")
                               : 20;
        const quint32 seed = qEnvironmentVariableIsSet("TARVIK_KILL_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("TARVIK_KILL_SEED"))
                                 : QRandomGenerator::global()->generate();
        qInfo("%d rounds, TARVIK_KILL_SEED=%u", rounds, seed);
        QRandomGenerator random(seed);

        std::array<qint64, kFileCount> before = checkedGenerations(folder);
        int splitRounds = 0; // rounds whose kill left the files at two generations
        int strays = 0;
        qint64 written = 0;
        // Until a kill has landed inside a save, more rounds (up to ten
        // times as many): on an instrumented build the writes are a small
        // part of each generation's time and the kills find them seldom.
        int round = 0;
        for (; round < rounds || (splitRounds == 0 && round < 10 * rounds); ++round) {
            const qint64 first = *std::max_element(before.begin(), before.end()) + 1;
            QProcess driver;
            QStringList args{folder, QString::number(first)};
            if (background)
                args << QStringLiteral("background");
            QElapsedTimer startUp;
            startUp.start();
            driver.start(driverPath(), args);
            QVERIFY2(driver.waitForStarted(), qPrintable(driver.errorString()));
            while (!driver.canReadLine())
                QVERIFY2(driver.waitForReadyRead(10'000), "driver never got ready");
            QCOMPARE(driver.readLine().trimmed(), QByteArray("ready"));
            // A generation takes a few milliseconds: the kill lands anywhere
            // in the first few, mostly inside a save. The background writer
            // gets its generations from a loop that builds five lists first,
            // so on a slow or instrumented build (several times slower, as
            // its start-up shows) its window grows with that slowness.
            const qint64 window = background ? std::max<qint64>(40, 3 * startUp.elapsed()) : 40;
            QThread::usleep(random.bounded(quint32(window * 1000)));
            driver.kill();
            QVERIFY(driver.waitForFinished(10'000));
            QCOMPARE(driver.exitStatus(), QProcess::CrashExit);

            const std::array<qint64, kFileCount> after = checkedGenerations(folder);
            for (int k = 0; k < kFileCount; ++k) {
                QVERIFY2(after[k] >= 0, qPrintable(QStringLiteral("round %1").arg(round)));
                // Its old content or one written in this round.
                QVERIFY(after[k] == before[k] || after[k] >= first);
                // Saved in order: a later file is never newer than an earlier one.
                if (k > 0 && !background)
                    QVERIFY(after[k] <= after[k - 1]);
            }
            // The background writer leaves the settings file alone.
            const auto saved = after.begin() + (background ? kListCount : kFileCount);
            if (std::adjacent_find(after.begin(), saved, std::not_equal_to<>()) != saved)
                ++splitRounds;
            written += after.front() - before.front();

            // Every list reads back with every record, in order.
            CallLists lists(folder);
            for (int n = 1; n <= kListCount; ++n) {
                QVERIFY(lists.loadList(n));
                const qint64 g = after[n - 1];
                QCOMPARE(lists.recordCount(n), stress::recordCountOf(n, g));
                for (int i = 0; i < lists.recordCount(n); ++i)
                    QCOMPARE(lists.getRecord(n, i).field(CallRecord::Field::Callsign),
                             stress::callsignOf(n, g, i));
            }
            QCOMPARE(readSettingsFile(settingsFilePath(folder)).ownCallsign,
                     QStringLiteral("G%1").arg(after.back()));
            // Nothing left behind beside the six files but, rarely, the
            // temporary of a save killed between its link and its rename
            // (QSaveFile's window): named after its file, never read.
            QDir dirNow(folder);
            for (const QString &name : dirNow.entryList(QDir::Files | QDir::Hidden)) {
                if (fileNames.contains(name))
                    continue;
                QVERIFY2(kTemporaryName.match(name).hasMatch(), qPrintable(name));
                ++strays;
                QVERIFY(dirNow.remove(name));
            }
            before = after;
        }
        qInfo("%d of %d kills left the files at two generations, %d a save's temporary; %lld "
              "generations written",
              splitRounds, round, strays, qlonglong(written));
        // The kills must have landed inside saves, or the test proved nothing.
        if (rounds >= 20)
            QVERIFY(splitRounds > 0);
    }
};

TARVIK_TEST_MAIN_CORE(TestCrashConsistency)
#include "TestCrashConsistency.moc"
