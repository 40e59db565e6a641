// pageToText (bytes to text) on the real-world pages of tests/htmltext/corpus
// and on a generated 1 MB page, against gumbo's bare parse of the same bytes
// and against QTextDocument (setHtml + toPlainText), in the same run.
//
//   bench/bench_htmltext --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true
//   bench/htmltext/compare-bench build/bench/bench_htmltext   (medians and ratios)
//   bench/bench_htmltext --write-generated /tmp/generated-1MB.html

#include "htmltext/HtmlText.h"
#include "htmltext/PageEncoding.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <gumbo.h>
#include <string>

namespace
{

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A callbook-like listing: tables of stations, link lists, paragraphs with
// entities and line breaks, a hidden menu, repeated to about 1 MB.
QByteArray generatedPage()
{
    QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Stations</title>"
                      "<style>.menu{display:none} ul.nav li{display:inline-block}</style>"
                      "</head><body>";
    int n = 0;
    while (page.size() < 1024 * 1024) {
        const QByteArray i = QByteArray::number(n++);
        page += "<div class=\"station\"><h2>Station W" + i +
                "AW</h2>\n<ul class=\"nav\"><li><a href=\"/a" + i +
                "\">Details</a></li> <li><a href=\"/b\">Pictures</a></li></ul>\n"
                "<table class=\"data\"><tr><td>Name</td><td>Fran\xc3\xa7ois M\xc3\xbcller " +
                i +
                "</td></tr>\n<tr><td>Address</td><td>12 Main St.<br>Springfield, MA "
                "01101</td></tr>\n<tr><td>Grid</td><td>FN31pr</td></tr></table>\n"
                "<p>Licensed &amp; active since 19" +
                QByteArray::number(50 + n % 50) +
                " &ndash;&nbsp;QSL via bureau. <b>Bold</b> <i>and italic</i> text "
                "with   extra   white space.</p>\n"
                "<div class=\"menu\"><a href=\"/x\">Hidden</a> <a href=\"/y\">Menu</a></div>"
                "<script>var x" +
                i + " = 1;</script></div>\n";
    }
    page += "</body></html>";
    return page;
}

struct Page {
    std::string name;
    QByteArray bytes;
    QByteArray contentType;
};

void htmlDecode(benchmark::State &state, const Page &page)
{
    for (auto _ : state) {
        QString text = tarvik::pageToText(page.bytes, page.contentType);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.bytes.size());
}

// gumbo alone, as a program would call it: default options, parse and free.
void gumboParse(benchmark::State &state, const Page &page)
{
    const QByteArray utf8 = tarvik::decodePage(page.bytes, page.contentType).toUtf8();
    for (auto _ : state) {
        GumboOutput *out =
            gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), size_t(utf8.size()));
        benchmark::DoNotOptimize(out);
        gumbo_destroy_output(&kGumboDefaultOptions, out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.bytes.size());
}

void textDocument(benchmark::State &state, const Page &page)
{
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(tarvik::decodePage(page.bytes, page.contentType));
        QString text = doc.toPlainText();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.bytes.size());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // --write-generated FILE: the generated page, for timing other converters
    // (bench/htmltext/chromium-innertext --time) on the same bytes.
    if (argc == 3 && qstrcmp(argv[1], "--write-generated") == 0) {
        QFile out(QString::fromLocal8Bit(argv[2]));
        return out.open(QIODevice::WriteOnly) && out.write(generatedPage()) > 0 ? 0 : 1;
    }

    std::vector<Page> pages;
    const QDir corpus(QStringLiteral(TARVIK_HTMLTEXT_CORPUS));
    for (const QString &name : corpus.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QString base = name;
        base.chop(5);
        pages.push_back(
            {base.toStdString(), readFile(corpus.filePath(name)),
             readFile(corpus.filePath(base + QStringLiteral(".content-type"))).trimmed()});
    }
    pages.push_back({"generated-1MB", generatedPage(), "text/html; charset=utf-8"});

    for (const Page &page : pages) {
        benchmark::RegisterBenchmark(("pageToText/" + page.name).c_str(), htmlDecode, page)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("GumboParse/" + page.name).c_str(), gumboParse, page)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("QTextDocument/" + page.name).c_str(), textDocument, page)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
