// Storing one station in a long list and getting it to the file, as the
// window does it (the record at its place, then CallLists::commit), for
// lists of 1,000 to 1,000,000 stations, sorted by callsign or by date (the
// second argument). The new station sorts first, so its row goes where the
// most rows move. Per store three figures, medians over the iterations:
//   store_ms:    the window's thread from the record added to commit's
//                return (a build that writes on that thread writes here);
//   handover_ms: the window's thread's processor time when the background
//                writer takes the list (its records shared, not copied);
//   written_ms:  from the commit to the file written, by whichever thread.
// The file is in a temporary folder (tmpfs or disk, wherever TMPDIR is).
//
// Run by hand: build/bench/bench_list_save

#include "BenchFigures.h"
#include "records/CallLists.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

using namespace tarvik;

namespace
{

using bench::median;
using bench::threadCpuMs;

// A list file of records with a callsign after "K" and stamps older than
// now, so a new "K1..." station with the time of now sorts first either way.
bool writeList(const QString &path, int records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray lines;
    for (int i = 0; i < records; ++i) {
        lines += "W" + QByteArray::number(i).rightJustified(7, '0') +
                 "XY*Name*0\xB0*Name Surname*1 Road*Town, CT*USA*41.5*-72.5*2024" +
                 QByteArray::number(1000000000 + i % 999999999).right(10) + "*\r\n";
        if (lines.size() > (1 << 20) || i + 1 == records) {
            file.write(lines);
            lines.clear();
        }
    }
    return true;
}

void StoreAndSave(benchmark::State &state)
{
    const int records = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    CallLists lists(dir.path());
    lists.setSortMode(static_cast<int>(state.range(1)));
    if (!writeList(lists.listFilePath(1), records) || !lists.loadList(1) ||
        lists.recordCount(1) != records) {
        state.SkipWithError("the list did not load");
        return;
    }
#if __has_include("records/ListFileWriter.h")
    lists.writeInBackground();
#endif
    std::vector<double> store;
    std::vector<double> handover;
    std::vector<double> written;
    int made = 0;
    for (auto _ : state) {
        CallRecord r;
        r.setField(CallRecord::Field::Callsign, QStringLiteral("K1T%1").arg(made++));
        r.setField(CallRecord::Field::FullName, QStringLiteral("New Station"));
        r.setField(CallRecord::Field::Stamp, stampNow());
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = threadCpuMs();
#if __has_include("records/ListFileWriter.h")
        const int row = lists.insertRecord(1, r);
#else
        const int row = lists.appendRecord(1, r);
#endif
        lists.refreshDerived(1, row);
        const CommitResult result = lists.commit(1);
        const double cpu1 = threadCpuMs();
        store.push_back(cpu1 - cpu0);
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
#if __has_include("records/ListFileWriter.h")
        lists.flushWrites(1);
        handover.push_back(threadCpuMs() - cpu1);
#else
        handover.push_back(0);
#endif
        written.push_back(double(clock.nsecsElapsed()) * 1e-6);
        if (!result.ok ||
            lists.getRecord(1, 0).fieldView(CallRecord::Field::FullName) != u"New Station") {
            state.SkipWithError("not stored first, or not saved");
            break;
        }
        state.PauseTiming();
        lists.removeRecord(1, 0);
        state.ResumeTiming();
    }
    state.counters["store_ms"] = median(store);
    state.counters["handover_ms"] = median(handover);
    state.counters["written_ms"] = median(written);
}

} // namespace

BENCHMARK(StoreAndSave)
    ->ArgNames({"stations", "by_date"})
    ->ArgsProduct({{1000, 10000, 100000, 1000000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

int main(int argc, char **argv)
{
    // The writer's word that a write ended comes through the event loop;
    // the flush above collects it without one.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
