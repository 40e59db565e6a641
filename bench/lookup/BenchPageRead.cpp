// From the bytes of a callbook page to the station's fields: the text
// conversion plus the field reads in the lookup's order, for the fixture page
// of each source, and each half alone; and for the eHam page grown to the
// size of a live callbook page (about 300 KB of news and links before the
// result).
//
// Run: build/bench/bench_pageread [--benchmark_repetitions=5
//      --benchmark_report_aggregates_only=true]

#include "htmltext/HtmlText.h"
#include "lookup/StationRead.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

using namespace tarvik;

namespace
{

struct PageCase {
    const char *name;
    SourceIndex source;
    const char *file;
    const char *callsign;
    const char *contentType;
};

const PageCase kPages[] = {
    {"eHam", SourceIndex::EHam, "eham/K1TVK.html", "K1TVK", "text/html; charset=utf-8"},
    {"QRZ", SourceIndex::QRZ, "qrz/DL1TVK.html", "DL1TVK", "text/html; charset=utf-8"},
    {"QRZCQ", SourceIndex::QRZCQ, "qrzcq/UA3TVK.html", "UA3TVK", "text/html"},
    {"Callook", SourceIndex::Callook, "callook/N1TVK.html", "N1TVK", "text/html; charset=utf-8"},
    {"HamCall", SourceIndex::HamCall, "hamcall/W6TVK.html", "W6TVK", "text/html"},
};

QByteArray readFixture(const char *file)
{
    QFile f(QStringLiteral(TARVIK_FIXTURES "/") + QLatin1String(file));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", file);
    return f.readAll();
}

// The page with filler stories before its content, to about `size` bytes.
QByteArray grown(const QByteArray &page, qsizetype size)
{
    QByteArray filler;
    for (int i = 0; page.size() + filler.size() < size; ++i) {
        const QByteArray n = QByteArray::number(i);
        filler += "<div class=\"story\"><h3><a href=\"/article/" + n + "\">Club news number " + n +
                  "</a></h3><p>Members met on <b>Tuesday</b> to plan the antenna work &amp; the " +
                  "summer contest; <a href=\"/more/" + n + "\">read more</a>.</p></div>\n";
    }
    QByteArray out = page;
    out.insert(out.indexOf("<div id=\"content\">"), filler);
    return out;
}

void bytesToFields(benchmark::State &state, const PageCase &page, QByteArray bytes)
{
    const QString callsign = QLatin1String(page.callsign);
    for (auto _ : state) {
        const QString text = pageToText(bytes, page.contentType);
        LookupOutcome read = readStation(page.source, text, callsign, u"QRZCQ.com");
        benchmark::DoNotOptimize(read);
        if (read.kind != LookupOutcome::Kind::Found)
            state.SkipWithError("no station on the page");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void textOnly(benchmark::State &state, const PageCase &page, QByteArray bytes)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pageToText(bytes, page.contentType));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void fieldsOnly(benchmark::State &state, const PageCase &page, QByteArray bytes)
{
    const QString text = pageToText(bytes, page.contentType);
    const QString callsign = QLatin1String(page.callsign);
    for (auto _ : state) {
        LookupOutcome read = readStation(page.source, text, callsign, u"QRZCQ.com");
        benchmark::DoNotOptimize(read);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    auto add = [](const std::string &name, const PageCase &page, const QByteArray &bytes) {
        benchmark::RegisterBenchmark(("BytesToFields/" + name).c_str(), bytesToFields, page, bytes);
        benchmark::RegisterBenchmark(("TextOnly/" + name).c_str(), textOnly, page, bytes);
        benchmark::RegisterBenchmark(("FieldsOnly/" + name).c_str(), fieldsOnly, page, bytes);
    };
    for (const PageCase &page : kPages)
        add(page.name, page, readFixture(page.file));
    add("eHam_300KB", kPages[0], grown(readFixture(kPages[0].file), 300 * 1024));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
