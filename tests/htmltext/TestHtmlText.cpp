// pageToText against headless Chromium's document.body.innerText: the
// expected files beside each page were written by
// bench/htmltext/chromium-innertext.

#include "htmltext/HtmlText.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTest>

#include <vector>

namespace
{

// A file that cannot be opened gives a null array. expectedOf passes that on as a null string, by
// which the fixtures test recognises a missing expected file.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The Content-Type header a page is served with (its .content-type file).
QByteArray contentTypeOf(const QString &page)
{
    // Swaps the extension, so page.html looks for page.content-type. Without such a file the
    // result is empty, which stands for a page served with no header.
    QString side = page;
    side.chop(int(qstrlen(".html")));
    return readAll(side + QStringLiteral(".content-type")).trimmed();
}

QString expectedOf(const QString &page)
{
    QString path = page;
    path.chop(int(qstrlen(".html")));
    return QString::fromUtf8(readAll(path + QStringLiteral(".expected.txt")));
}

// Text without a line break, even empty text, still gives one element, so the line counts used as
// divisors below are not zero.
QStringList linesOf(const QString &text)
{
    return text.split(QStringLiteral("\r\n"));
}

// Length of the longest common subsequence of two lists of lines.
qsizetype commonLines(const QStringList &a, const QStringList &b)
{
    // Only two rows of the table are kept, so memory grows with b alone. prev[j] is the best
    // length for the lines of a handled so far against the first j lines of b; column 0 stands for
    // no lines and stays 0.
    std::vector<qsizetype> prev(size_t(b.size()) + 1, 0);
    std::vector<qsizetype> cur(prev.size(), 0);
    for (const QString &line : a) {
        for (qsizetype j = 0; j < b.size(); ++j) {
            // Equal lines extend the match that ended before both; otherwise the better result of
            // leaving out one of the two lines is carried on. For x, y, z against x, z the result
            // is 2.
            cur[size_t(j) + 1] =
                line == b[j] ? prev[size_t(j)] + 1 : std::max(prev[size_t(j) + 1], cur[size_t(j)]);
        }
        // The finished row becomes prev. The old one is reused as cur and needs no clearing,
        // because its columns from 1 on are overwritten.
        std::swap(prev, cur);
    }
    // After the last swap the finished row is in prev, not cur. If a is empty this is still the
    // initial 0.
    return prev.back();
}

// Adds one row per page, named after its file, so that a failure points to the page.
void addPages(const QString &folder)
{
    QTest::addColumn<QString>("page");
    const QString dir = QFINDTESTDATA(folder);
    QVERIFY2(!dir.isEmpty(), qPrintable(folder + QStringLiteral(" not found")));
    const QStringList pages = QDir(dir).entryList({QStringLiteral("*.html")}, QDir::Files);
    // An empty folder is a failure, so the test cannot pass without having compared a page.
    QVERIFY(!pages.isEmpty());
    for (const QString &name : pages)
        QTest::newRow(qPrintable(name)) << QDir(dir).filePath(name);
}

} // namespace

class TestHtmlText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixturesMatchBrowserLineForLine_data() { addPages(QStringLiteral("fixtures")); }
    void fixturesMatchBrowserLineForLine()
    {
        QFETCH(QString, page);
        const QString expected = expectedOf(page);
        QVERIFY2(!expected.isNull(), "expected file missing");
        const QString ours = tarvik::pageToText(readAll(page), contentTypeOf(page));
        // Line lists first: a failure then names the first differing line.
        QCOMPARE(linesOf(ours), linesOf(expected));
        // Splitting loses nothing, so this agrees with the line comparison; it states the full
        // requirement on the text itself.
        QCOMPARE(ours, expected);
    }

    void corpusPagesAgreeWithBrowser_data() { addPages(QStringLiteral("corpus")); }
    void corpusPagesAgreeWithBrowser()
    {
        QFETCH(QString, page);
        const QStringList browser = linesOf(expectedOf(page));
        const QStringList ours = linesOf(tarvik::pageToText(readAll(page), contentTypeOf(page)));
        // Counts lines that occur in both texts in the same order, so one missing or added line
        // does not throw off the lines after it.
        const qsizetype common = commonLines(browser, ours);
        // The share is taken of the browser's lines: with 100 of them, 97 found in order pass and
        // 96 fail. The extra lines on our side are only logged and do not decide the result.
        const double share = double(common) / double(browser.size());
        const double extra = double(ours.size() - common) / double(ours.size());
        qInfo("%s: %lld of %lld browser lines in order (%.1f %%); %.1f %% of our %lld lines not "
              "the browser's",
              qPrintable(QFileInfo(page).fileName()), qlonglong(common), qlonglong(browser.size()),
              100 * share, 100 * extra, qlonglong(ours.size()));
        QVERIFY2(share >= 0.97, "fewer than 97 % of the browser's lines");
    }

    void lineBreaksAreCrLf()
    {
        // Covers the different sources of a break: block edges, paragraph spacing, br, a bare line
        // feed inside pre, and table rows.
        const QString text = tarvik::pageToText(
            "<div>a</div><p>b</p>c<br>d<pre>e\nf</pre><table><tr><td>g<tr><td>h</table>");
        QCOMPARE(text, QStringLiteral("a\r\n\r\nb\r\n\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh"));
        // Looks for a line feed without a carriage return before it, or the reverse. The pattern
        // needs a neighbouring character, so a stray one at the very start or end is caught only
        // by the comparison above.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[^\r]\n|\r[^\n]"))));
    }

    void pagesWithoutText_data()
    {
        QTest::addColumn<QByteArray>("page");
        // clang-format off
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("white space") << QByteArray(" \r\n\t ");
        QTest::newRow("frameset, no body") << QByteArray("<html><frameset><frame src=a.html></frameset></html>");
        QTest::newRow("only hidden parts") << QByteArray("<title>t</title><script>x</script><div hidden>h</div>");
        // Blocks without text must not leave their line breaks behind.
        QTest::newRow("only breaks of blocks") << QByteArray("<div><p></p><div></div></div>");
        // clang-format on
    }
    void pagesWithoutText()
    {
        QFETCH(QByteArray, page);
        QCOMPARE(tarvik::pageToText(page), QString());
    }

    // Text inside half a million nested elements (3 MB): the tree is walked
    // and freed without recursion, which would overflow the stack here.
    void deepNesting()
    {
        constexpr int kDepth = 500000;
        QByteArray page = "<body>";
        // Each <span> is 6 bytes, so this reserves 3,000,032; the spare 32 hold <body> and the
        // closing word. The spans are left open, so the parser has to close them at the end of
        // input.
        page.reserve(kDepth * 6 + 32);
        for (int i = 0; i < kDepth; ++i)
            page += "<span>";
        page += "deep";
        QCOMPARE(tarvik::pageToText(page), QStringLiteral("deep"));
    }

    void decodedTextAndInvalidUtf8()
    {
        // This entry point takes text that is already UTF-16, so no charset is worked out; the one
        // below takes UTF-8 bytes.
        QCOMPARE(tarvik::htmlToText(u"<p>Ærø &amp; Čapek</p>"), QStringLiteral("Ærø & Čapek"));
        // Invalid bytes in a page that says it is UTF-8 become U+FFFD, never
        // anything that might pass for text.
        QCOMPARE(tarvik::htmlUtf8ToText("<p>a\xff"
                                        "b</p>"),
                 QStringLiteral("a\uFFFDb"));
    }

    // Accented names must survive: the page's own declaration decides, and
    // only a page that declares nothing is read as Windows-1252.
    void accentedNames_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("text");
        // The same names in two encodings: the c with cedilla is the two bytes C3 A7 here and the
        // single byte E7 in the next line.
        const QByteArray utf8 = "<p>Fran\xc3\xa7ois M\xc3\xbcller, S\xc3\xa3o Paulo</p>";
        const QByteArray cp1252 = "<p>Fran\xe7ois M\xfcller, S\xe3o Paulo</p>";
        const QString good = QStringLiteral("François Müller, São Paulo");
        // clang-format off
        QTest::newRow("UTF-8 by header") << utf8 << QByteArray("text/html; charset=UTF-8") << good;
        // The header names no charset, so the page's meta element has to decide.
        QTest::newRow("UTF-8 by meta") << QByteArray("<meta charset=utf-8>" + utf8) << QByteArray("text/html") << good;
        // The byte order mark settles the encoding without header or meta, and must not show up in
        // the text.
        QTest::newRow("UTF-8 by BOM") << QByteArray("\xef\xbb\xbf" + utf8) << QByteArray() << good;
        QTest::newRow("Windows-1252 by header") << cp1252 << QByteArray("text/html; charset=windows-1252") << good;
        QTest::newRow("Latin-1 by meta means Windows-1252") << QByteArray("<meta http-equiv=Content-Type content='text/html; charset=ISO-8859-1'>" + cp1252) << QByteArray() << good;
        QTest::newRow("Windows-1252 undeclared") << cp1252 << QByteArray() << good;
        // A browser does the same wrong thing with an undeclared UTF-8 page.
        QTest::newRow("UTF-8 undeclared reads as Windows-1252") << utf8 << QByteArray() << QStringLiteral("FranÃ§ois MÃ¼ller, SÃ£o Paulo");
        // The declaration wins even when the bytes contradict it. Each stray byte becomes one
        // U+FFFD, and the letter after it is kept.
        QTest::newRow("Windows-1252 declared as UTF-8") << cp1252 << QByteArray("text/html; charset=utf-8") << QStringLiteral("Fran\uFFFDois M\uFFFDller, S\uFFFDo Paulo");
        // clang-format on
    }
    void accentedNames()
    {
        QFETCH(QByteArray, page);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, text);
        QCOMPARE(tarvik::pageToText(page, contentType), text);
    }
};

TARVIK_TEST_MAIN_CORE(TestHtmlText)
#include "TestHtmlText.moc"
