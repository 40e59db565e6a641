// List files at scale: LoadList + SortList of a 100,000-record file (both
// sort modes, and with a thumbnail for one station in ten), SaveList of it,
// distanceAndAzimuthIfOwnSet per call, a name's nearest spelling in the code page,
// and the resident memory of 100,000 loaded records, without and with the
// thumbnails (printed before the benchmarks run).
//
// Run: build/bench/bench_records [--benchmark_repetitions=5
// --benchmark_report_aggregates_only=true]

#include "GeneratedList.h"
#include "geo/DistanceAndAzimuth.h"
#include "platform/TextCodec.h"
#include "records/CallLists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <random>

using namespace tarvik;

namespace
{

constexpr int kRecords = 100000;

QTemporaryDir *g_dir = nullptr;
// The same list file, with a thumbnail for every tenth record.
QTemporaryDir *g_thumbsDir = nullptr;

// Kilobytes of a /proc/self/status line (VmRSS: now, VmHWM: peak).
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

void writeListFile(const QString &path)
{
    writeGeneratedList(path, kRecords);
}

// A thumbnail (a 21 x 16 bitmap named ".jpg", as stored) for every tenth
// callsign of the list file in folder.
void writeThumbnails(const QString &folder)
{
    CallLists lists(folder);
    lists.loading = true;
    lists.loadList(1);
    QImage thumb(21, 16, QImage::Format_RGB32);
    thumb.fill(Qt::darkCyan);
    const QString thumbs = folder + QStringLiteral("/Images/Thumbs/");
    QDir().mkpath(thumbs);
    for (int i = 0; i < lists.recordCount(1); i += 10) {
        const QString call = lists.getRecord(1, i).field(CallRecord::Field::Callsign);
        thumb.save(thumbs + call + QStringLiteral(".jpg"), "BMP");
    }
}

CallLists makeLists(QTemporaryDir *dir = g_dir)
{
    CallLists lists(dir->path());
    lists.ownPosition = {41.7, -72.7};
    return lists;
}

void BM_LoadAndSort(benchmark::State &state)
{
    CallLists lists = makeLists();
    lists.setSortMode(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!lists.loadList(1))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(lists.recordCount(1));
    }
    state.counters["records"] = lists.recordCount(1);
}
BENCHMARK(BM_LoadAndSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadAndSortWithThumbnails(benchmark::State &state)
{
    CallLists lists = makeLists(g_thumbsDir);
    for (auto _ : state) {
        if (!lists.loadList(1))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(lists.recordCount(1));
    }
    state.counters["records"] = lists.recordCount(1);
}
BENCHMARK(BM_LoadAndSortWithThumbnails)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State &state)
{
    CallLists lists = makeLists();
    lists.loading = true;
    lists.loadList(1);
    lists.loading = false;
    for (auto _ : state) {
        state.PauseTiming();
        lists.loading = true;
        lists.loadList(1); // unsorted again
        lists.loading = false;
        state.ResumeTiming();
        lists.sortList(1, static_cast<int>(state.range(0)));
    }
}
BENCHMARK(BM_Sort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &state)
{
    CallLists lists = makeLists();
    lists.loadList(1);
    // Save into list 2's file so the source stays as generated.
    for (int i = 0; i < lists.recordCount(1); ++i)
        lists.appendRecord(2, lists.getRecord(1, i));
    for (auto _ : state) {
        if (!lists.saveList(2))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_DistanceAndAzimuth(benchmark::State &state)
{
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    std::vector<std::pair<double, double>> far(4096);
    for (auto &p : far)
        p = {lat(rng), lon(rng)};
    const OwnPosition own{41.7, -72.7};
    size_t i = 0;
    for (auto _ : state) {
        double distance = 0;
        double azimuth = 0;
        const auto &p = far[i++ & 4095];
        distanceAndAzimuthIfOwnSet(own, p.first, p.second, distance, azimuth);
        benchmark::DoNotOptimize(distance);
        benchmark::DoNotOptimize(azimuth);
    }
}
BENCHMARK(BM_DistanceAndAzimuth);

// A name as a record stores it: in the code page already (nothing to
// spell), a Latin letter the code page lacks, and a name in Cyrillic and
// in Chinese (ICU's transliteration).
void BM_NearestSpelling(benchmark::State &state)
{
    static const QString names[] = {
        QStringLiteral("Jürgen Hartmann"), QStringLiteral("Łukasz Wałęsa"),
        QStringLiteral("Дмитрий Алексеевич Жуков"), QStringLiteral("王小明")};
    const QString &name = names[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(nearestWindows1252(name));
    state.SetLabel(name.toStdString());
}
BENCHMARK(BM_NearestSpelling)->DenseRange(0, 3);

// Lets VmHWM measure the load alone, not the generation of the file.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Bytes of the heap in use: unlike the resident size, it does not depend on
// what earlier work left mapped.
double heapMB()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

void reportMemory(QTemporaryDir *dir, const char *what)
{
    resetPeak();
    const long before = statusKb("VmRSS");
    const double heapBefore = heapMB();
    {
        auto lists = std::make_unique<CallLists>(makeLists(dir));
        lists->loadList(1);
        const long loaded = statusKb("VmRSS");
        std::printf("resident memory: %.1f MB before loading, %.1f MB with %d records%s loaded and "
                    "sorted (peak while loading %.1f MB); the lists hold %.1f MB of heap\n",
                    before / 1024.0, loaded / 1024.0, lists->recordCount(1), what,
                    statusKb("VmHWM") / 1024.0, heapMB() - heapBefore);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // --write-list=PATH: only write the 100,000-record file, for trying it
    // with tarvik-cli or by hand.
    if (argc > 1 && qstrncmp(argv[1], "--write-list=", 13) == 0) {
        writeListFile(QString::fromLocal8Bit(argv[1] + 13));
        return 0;
    }
    QTemporaryDir dir;
    g_dir = &dir;
    writeListFile(dir.filePath(QStringLiteral("List1.dat")));
    std::printf("list file: %lld bytes, %d records\n",
                static_cast<long long>(QFile(dir.filePath(QStringLiteral("List1.dat"))).size()),
                kRecords);
    QTemporaryDir thumbsDir;
    g_thumbsDir = &thumbsDir;
    QFile::copy(dir.filePath(QStringLiteral("List1.dat")),
                thumbsDir.filePath(QStringLiteral("List1.dat")));
    writeThumbnails(thumbsDir.path());
    reportMemory(g_dir, "");
    reportMemory(g_thumbsDir, " (a thumbnail for one in ten)");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
