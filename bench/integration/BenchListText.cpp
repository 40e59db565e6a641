// Building the list text of a full list: every padding space is measured on
// the whole line so far, so the cost grows with rows times spaces. The
// operator waits for it before every paste, copy and print. Run by hand;
// the goal is well under 100 ms for 1000 rows:
//   build/bench/bench_listtext --benchmark_repetitions=5

#include "integration/ListText.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace tarvik;

namespace
{

QList<ListTextRow> rows(int count)
{
    QList<ListTextRow> result;
    for (int i = 0; i < count; ++i)
        result.append({QStringLiteral("DX%1AB").arg(i), i % 2 ? QStringLiteral("Nick") : QString(),
                       QStringLiteral("%1°").arg(i % 360), QStringLiteral("Some Town"),
                       i % 5 == 0});
    return result;
}

void BM_BuildListText(benchmark::State &state)
{
    const QList<ListTextRow> list = rows(static_cast<int>(state.range(0)));
    const QFont font = listTextFont();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildListText(list, font));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildListText)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
