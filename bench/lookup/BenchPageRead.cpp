// From the bytes of a callbook page to the station's fields: the text
// conversion plus the field reads in the lookup's order, for the fixture page
// of each source, and each half alone.
//
// Run: build/bench/bench_pageread [--benchmark_repetitions=5
//      --benchmark_report_aggregates_only=true]

#include "lookup/HtmlText.h"
#include "lookup/LookupFlow.h"
#include "lookup/PageFields.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

using namespace tarvik;

namespace
{

struct PageCase {
    const char *name;
    int database;
    const char *file;
    const char *callsign;
    const char *contentType;
};

const PageCase kPages[] = {
    {"eHam", 1, "eham/K1TVK.html", "K1TVK", "text/html; charset=utf-8"},
    {"QRZ", 2, "qrz/DL1TVK.html", "DL1TVK", "text/html; charset=utf-8"},
    {"QRZCQ", 3, "qrzcq/UA3TVK.html", "UA3TVK", "text/html"},
    {"Callook", 4, "callook/N1TVK.html", "N1TVK", "text/html; charset=utf-8"},
    {"HamCall", 5, "hamcall/W6TVK.html", "W6TVK", "text/html"},
};

QByteArray readFixture(const char *file)
{
    QFile f(QStringLiteral(TARVIK_FIXTURES "/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", file);
    return f.readAll();
}

void bytesToFields(benchmark::State &state, const PageCase &page)
{
    const QByteArray bytes = readFixture(page.file);
    const QString callsign = QLatin1String(page.callsign);
    for (auto _ : state) {
        const QString text = HTMLDecode(bytes, page.contentType);
        PageTextReader reader(page.database, text, u"QRZCQ.com");
        LookedUpStation station = readLookedUpStation(reader, callsign);
        benchmark::DoNotOptimize(station);
        if (!station.found())
            state.SkipWithError("no station on the page");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void textOnly(benchmark::State &state, const PageCase &page)
{
    const QByteArray bytes = readFixture(page.file);
    for (auto _ : state)
        benchmark::DoNotOptimize(HTMLDecode(bytes, page.contentType));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void fieldsOnly(benchmark::State &state, const PageCase &page)
{
    const QString text = HTMLDecode(readFixture(page.file), page.contentType);
    const QString callsign = QLatin1String(page.callsign);
    for (auto _ : state) {
        PageTextReader reader(page.database, text, u"QRZCQ.com");
        LookedUpStation station = readLookedUpStation(reader, callsign);
        benchmark::DoNotOptimize(station);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (const PageCase &page : kPages) {
        benchmark::RegisterBenchmark((std::string("BytesToFields/") + page.name).c_str(),
                                     bytesToFields, page);
        benchmark::RegisterBenchmark((std::string("TextOnly/") + page.name).c_str(), textOnly,
                                     page);
        benchmark::RegisterBenchmark((std::string("FieldsOnly/") + page.name).c_str(), fieldsOnly,
                                     page);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
