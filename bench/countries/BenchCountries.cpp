// The country file: reading the shipped file into its table (done once at
// start-up and by each tarvik-cli prefix), and one answer for a callsign of
// each form the prefix rule reads. Aims: the file in under 20 ms, an answer
// in under 50 µs.
//
// Run: build/bench/bench_countries [--benchmark_repetitions=5
//      --benchmark_report_aggregates_only=true]

#include "countries/CallsignCountry.h"
#include "countries/CountryFile.h"

#include <QFile>

#include <benchmark/benchmark.h>

using namespace tarvik;

namespace
{

QByteArray shippedBytes()
{
    QFile file(kDefaultCountryFile);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void BM_ReadCountryFile(benchmark::State &state)
{
    const QByteArray bytes = shippedBytes();
    if (bytes.isEmpty()) {
        state.SkipWithError("no country file (scripts/setup installs hamradio-files)");
        return;
    }
    for (auto _ : state) {
        CountryFileRead read = readCountryFile(bytes);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadCountryFile)->Unit(benchmark::kMillisecond);

void BM_LoadCountryFile(benchmark::State &state)
{
    for (auto _ : state) {
        CountryFileLoad load = loadCountryFile(kDefaultCountryFile);
        benchmark::DoNotOptimize(load);
    }
}
BENCHMARK(BM_LoadCountryFile)->Unit(benchmark::kMillisecond);

void BM_CountryOfCallsign(benchmark::State &state, const char *callsign)
{
    const CountryFileLoad load = loadCountryFile(kDefaultCountryFile);
    if (!load.table) {
        state.SkipWithError("no country file (scripts/setup installs hamradio-files)");
        return;
    }
    const QString call = QString::fromLatin1(callsign);
    for (auto _ : state) {
        std::optional<CallsignCountry> c = countryOfCallsign(*load.table, call);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK_CAPTURE(BM_CountryOfCallsign, plain, "DL1TVK")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CountryOfCallsign, prefixBefore, "OZ/DL1TVK")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CountryOfCallsign, areaDigit, "W1ABC/6")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CountryOfCallsign, wholeCall, "VP8/LZ1UQ")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CountryOfCallsign, noEntity, "QQ1ABCDEFGH/MM")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
