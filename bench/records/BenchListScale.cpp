// Lists at 1,000, 10,000, 100,000 and 1,000,000 stations:
//
//   load+sort   loadList of a list file, sorted by callsign (the old records
//               freed first, as a reload does), from the own position its
//               azimuths were saved at and from another (each derived again)
//   pick        choosing a list as the window does (the current list set,
//               then its file read again, or its kept records shown), with
//               the file touched by "another program" before each choice
//               (changed) and left alone (unchanged)
//   cell text   a field's text as the grid asks for it, per cell
//   memory      resident memory and heap per station of one loaded list,
//               each size in a process of its own
//   switches    five lists of 100,000 stations: resident memory and heap
//               once loaded, after 50 choices of changed files and after 50
//               choices of unchanged ones
//
// Times are medians. The same source builds against an older tree, where a
// choice of a list always reads the file again, for before-and-after figures.
//
// Run: build/bench/bench_list_scale            (everything)
//      build/bench/bench_list_scale --times N  (the times of one size)
//      build/bench/bench_list_scale --memory N (the memory of one size)
//      build/bench/bench_list_scale --switches (the five lists)
//      build/bench/bench_list_scale --first-picks N (the first choices)

#include "BenchFigures.h"
#include "GeneratedList.h"
#include "records/CallLists.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <vector>

#if __has_include("records/ListFileIdentity.h")
#define TARVIK_KEEPS_LISTS 1
#endif

using namespace tarvik;

namespace
{

using tarvik::bench::median;

long statusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

double residentMiB()
{
    return statusKb("VmRSS") / 1024.0;
}

double heapMiB()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// What another program does: the same bytes, a later modification time.
void touch(const QString &path)
{
    static long long step = 0;
    ++step;
    const struct timespec times[2] = {{1700000000 + step, 0}, {1700000000 + step, 0}};
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

// Choosing list n as the window does.
void pick(CallLists &lists, int n)
{
    lists.setCurrentList(n);
#ifdef TARVIK_KEEPS_LISTS
    if (!lists.isUnsaved(n))
        lists.loadListIfChanged(n);
#else
    if (!lists.isUnsaved(n) && QFile::exists(lists.listFilePath(n)))
        lists.loadList(n);
#endif
}

CallLists makeLists(const QString &folder)
{
    CallLists lists(folder);
    lists.ownPosition = kGeneratedOwn;
    return lists;
}

void times(int size)
{
    QTemporaryDir dir;
    for (int n = 1; n <= 2; ++n)
        writeGeneratedList(dir.filePath(QStringLiteral("List%1.dat").arg(n)), size);
    const int runs = size >= 1000000 ? 5 : size >= 100000 ? 9 : 21;

    std::vector<double> load;
    {
        CallLists lists = makeLists(dir.path());
        for (int r = 0; r < runs; ++r) {
            const auto t0 = std::chrono::steady_clock::now();
            lists.loadList(1);
            load.push_back(msSince(t0));
        }
    }
    // The same file read from another own position: every azimuth differs.
    std::vector<double> loadElsewhere;
    {
        CallLists lists = makeLists(dir.path());
        lists.ownPosition = OwnPosition{52.37, 4.89};
        for (int r = 0; r < runs; ++r) {
            const auto t0 = std::chrono::steady_clock::now();
            lists.loadList(1);
            loadElsewhere.push_back(msSince(t0));
        }
    }

    CallLists lists = makeLists(dir.path());
    lists.loadList(1);
    lists.loadList(2);

    // What the grid asks for each cell it paints: the field's text.
    std::vector<double> cells;
    for (int r = 0; r < 3; ++r) {
        qsizetype chars = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < lists.recordCount(1); ++i) {
            for (int c = 0; c < CallRecord::kFieldCount; ++c)
                chars += lists.getRecord(1, i).field(c).size();
        }
        cells.push_back(msSince(t0) * 1e6 /
                        (double(lists.recordCount(1)) * CallRecord::kFieldCount));
        if (chars == 0)
            std::printf("no text\n");
    }
    std::vector<double> changed;
    std::vector<double> unchanged;
    for (int r = 0; r < runs; ++r) {
        pick(lists, 2);
        touch(lists.listFilePath(1));
        auto t0 = std::chrono::steady_clock::now();
        pick(lists, 1);
        changed.push_back(msSince(t0));
        pick(lists, 2);
        t0 = std::chrono::steady_clock::now();
        pick(lists, 1);
        unchanged.push_back(msSince(t0));
    }
    std::printf("%9d stations: load+sort %8.2f ms (azimuths differ %8.2f ms)   pick, file "
                "changed %8.2f ms   pick, file unchanged %8.3f ms   cell text %5.1f ns\n",
                size, median(load), median(loadElsewhere), median(changed), median(unchanged),
                median(cells));
    std::fflush(stdout);
}

void memory(int size)
{
    QTemporaryDir dir;
    writeGeneratedList(dir.filePath(QStringLiteral("List1.dat")), size);
    const qint64 fileBytes = QFile(dir.filePath(QStringLiteral("List1.dat"))).size();
    malloc_trim(0);
    const double rss0 = residentMiB();
    const double heap0 = heapMiB();
    CallLists lists = makeLists(dir.path());
    lists.loadList(1);
    malloc_trim(0);
    const double rss = residentMiB() - rss0;
    const double heap = heapMiB() - heap0;
    std::printf("%9d stations (file %5.1f bytes a line): resident +%7.1f MiB = %5.0f bytes a "
                "station, heap +%7.1f MiB = %5.0f bytes a station\n",
                size, double(fileBytes) / size, rss, rss * 1048576.0 / size, heap,
                heap * 1048576.0 / size);
    std::fflush(stdout);
}

void switches()
{
    constexpr int kSize = 100000;
    QTemporaryDir dir;
    for (int n = 1; n <= kListCount; ++n)
        writeGeneratedList(dir.filePath(QStringLiteral("List%1.dat").arg(n)), kSize);
    malloc_trim(0);
    const double rss0 = residentMiB();
    const double heap0 = heapMiB();
    CallLists lists = makeLists(dir.path());
    // As start-up: every list read while loading, then the current one picked.
    lists.loading = true;
    for (int n = 1; n <= kListCount; ++n)
        lists.loadList(n);
    lists.loading = false;
    pick(lists, 1);
    auto report = [&](const char *when) {
        std::printf("5 x %d stations, %-42s resident %6.1f MiB (process %6.1f MiB), heap %6.1f "
                    "MiB\n",
                    kSize, when, residentMiB() - rss0, residentMiB(), heapMiB() - heap0);
        std::fflush(stdout);
    };
    report("loaded:");
    for (int k = 1; k <= 50; ++k) {
        const int n = k % kListCount + 1;
        touch(lists.listFilePath(n));
        pick(lists, n);
        if (k == 10)
            report("after 10 picks of changed files:");
    }
    report("after 50 picks of changed files:");
    for (int k = 1; k <= 50; ++k)
        pick(lists, k % kListCount + 1);
    report("after 50 more picks, files unchanged:");
}

// The first choice of each other list after start-up: five lists of size
// read as start-up reads them (unsorted), list 1 picked and the window's
// event loop started; list 2 picked at once, list 3 after the loop has run
// for a second.
void firstPicks(int size)
{
    QTemporaryDir dir;
    for (int n = 1; n <= kListCount; ++n)
        writeGeneratedList(dir.filePath(QStringLiteral("List%1.dat").arg(n)), size);
    CallLists lists = makeLists(dir.path());
    lists.loading = true;
    for (int n = 1; n <= kListCount; ++n)
        lists.loadList(n);
    lists.loading = false;
    pick(lists, 1);
    lists.sortInBackground();
    auto t0 = std::chrono::steady_clock::now();
    pick(lists, 2);
    const double atOnce = msSince(t0);
    QElapsedTimer loop;
    loop.start();
    while (loop.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    t0 = std::chrono::steady_clock::now();
    pick(lists, 3);
    const double later = msSince(t0);
    std::printf("%9d stations: first pick of list 2 at once %8.2f ms, of list 3 a second later "
                "%8.3f ms\n",
                size, atOnce, later);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2 && args[1] == QStringLiteral("--memory")) {
        memory(args[2].toInt());
        return 0;
    }
    if (args.size() > 2 && args[1] == QStringLiteral("--first-picks")) {
        firstPicks(args[2].toInt());
        return 0;
    }
    if (args.size() > 2 && args[1] == QStringLiteral("--times")) {
        times(args[2].toInt());
        return 0;
    }
    if (args.size() > 1 && args[1] == QStringLiteral("--switches")) {
        switches();
        return 0;
    }
    const int sizes[] = {1000, 10000, 100000, 1000000};
    for (int size : sizes)
        times(size);
    // Each in a fresh process, so nothing an earlier run left mapped counts.
    for (int size : sizes) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(app.applicationFilePath(), {QStringLiteral("--memory"), QString::number(size)});
        p.waitForFinished(-1);
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(app.applicationFilePath(), {QStringLiteral("--switches")});
    p.waitForFinished(-1);
    return 0;
}
