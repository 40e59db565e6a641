// Pages built to keep the HTML converter busy: nesting far deeper than a
// browser nests, thousands of unclosed formatting elements, a style sheet of
// thousands of rules that all apply to one tag. Each still gives its text
// (these took from 15 s to several minutes before the parser's input was
// bounded); ordinary pages are not touched by the bound.

#include "htmltext/HtmlNesting.h"
#include "htmltext/HtmlText.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

using namespace tarvik;

class TestHostilePages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deepNestingKeepsItsText()
    {
        const QByteArray page = "<p>top</p>" + QByteArray("<div>").repeated(200'000) + "deep" +
                                QByteArray("</div>").repeated(200'000) + "<p>end</p>";
        const QString text = pageToText(page);
        QVERIFY2(text.startsWith(QStringLiteral("top")), qPrintable(text.left(40)));
        QVERIFY(text.contains(QStringLiteral("deep")));
        QVERIFY(text.endsWith(QStringLiteral("end")));
    }

    void unclosedFormattingKeepsItsText()
    {
        QByteArray page;
        for (int i = 0; i < 80'000; ++i)
            page += "<b><i>w" + QByteArray::number(i % 10);
        const QString text = pageToText(page);
        QVERIFY(text.startsWith(QStringLiteral("w0w1w2")));
        QVERIFY(text.endsWith(QStringLiteral("w8w9")));
    }

    void styleRulesBeyondTheBudget()
    {
        QByteArray page = "<style>";
        for (int i = 0; i < 10'000; ++i)
            page += "div.c" + QByteArray::number(i) + " p:not(.x) > span ~ b { display: none }\n";
        page += ".gone { display: none }</style>";
        page += "<p class=gone>hidden</p>";
        for (int i = 0; i < 10'000; ++i)
            page += "<div class=c1><p><span></span><b>x</b></p></div>";
        const QString text = pageToText(page);
        // The rule that applies to the first elements still applies.
        QVERIFY(!text.contains(QStringLiteral("hidden")));
    }

    // The bound leaves the tag that opens level 513 and deeper out, and
    // nothing else: text, void elements and closed elements stay.
    void boundDropsOnlyTheDeepTags_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("changed");
        // clang-format off
        QTest::newRow("512 levels") << QByteArray("<div>").repeated(512) + "x" << false;
        QTest::newRow("513 levels") << QByteArray("<div>").repeated(513) + "x" << true;
        QTest::newRow("closed again") << QByteArray("<div></div>").repeated(10'000) << false;
        QTest::newRow("unclosed paragraphs") << QByteArray("<p>a").repeated(10'000) << false;
        QTest::newRow("unclosed items") << "<ul>" + QByteArray("<li>a").repeated(10'000) << false;
        QTest::newRow("line breaks") << QByteArray("<br>").repeated(10'000) << false;
        QTest::newRow("script text") << "<script>" + QByteArray("<div>").repeated(10'000) + "</script>" << false;
        QTest::newRow("comment") << "<!--" + QByteArray("<div>").repeated(10'000) + "-->" << false;
        QTest::newRow("quoted >") << QByteArray("<div title=\"a>b\">").repeated(513) + "x" << true;
        // clang-format on
    }
    void boundDropsOnlyTheDeepTags()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, changed);
        const QByteArray bounded = withNestingBounded(page);
        QCOMPARE(!bounded.isEmpty(), changed);
        if (changed) {
            QCOMPARE(bounded.count("<div"), kMaxNesting);
            QVERIFY(bounded.endsWith("x"));
        }
    }

    // The pages of the fake callbooks and of the converter's corpus nest far
    // less deeply than the bound.
    void ordinaryPagesUntouched()
    {
        const QString source = qEnvironmentVariable("TARVIK_SOURCE_DIR");
        int pages = 0;
        for (const QString &folder :
             {QStringLiteral("/tests/support/fixtures"), QStringLiteral("/tests/htmltext")}) {
            QDirIterator it(source + folder, {QStringLiteral("*.html")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                QVERIFY(f.open(QIODevice::ReadOnly));
                QVERIFY2(withNestingBounded(f.readAll(), 64).isEmpty(), qPrintable(f.fileName()));
                ++pages;
            }
        }
        QVERIFY(pages > 20);
    }
};

TARVIK_TEST_MAIN_CORE(TestHostilePages)
#include "TestHostilePages.moc"
