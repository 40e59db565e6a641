// Where the program has no web views, the view and the log-in page go to
// the system's browser, and the status line says what this build cannot do.

#include "integration/StreetView.h"
#include "integration/SystemBrowser.h"
#include "support/TestMain.h"

#include <QDesktopServices>
#include <QUrl>

using namespace tarvik;

namespace
{

// Stands in for the browser: the addresses QDesktopServices hands on.
class BrowserStandIn : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestSystemBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
        m_browser.opened.clear();
    }
    void cleanup() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    // Linux builds require Qt WebEngine; Windows has none for its compiler.
    void buildSaysWhetherItHasWebViews()
    {
#ifdef Q_OS_WIN
        QVERIFY(!webViewsBuilt());
#else
        QVERIFY(webViewsBuilt());
#endif
    }

    void pageGoesToTheBrowserOnce_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("says");
        QTest::newRow("view") << int(BrowserPage::View) << QStringLiteral("EasyPal");
        QTest::newRow("login") << int(BrowserPage::Login) << QStringLiteral("lookups");
    }
    void pageGoesToTheBrowserOnce()
    {
        QFETCH(int, page);
        QFETCH(QString, says);
        const QUrl url(QStringLiteral("https://127.0.0.1:1/maps?layer=c&cbll=51.5,-0.1"));
        const QString notice = openInSystemBrowser(url, BrowserPage(page));
        QCOMPARE(m_browser.opened, QList<QUrl>{url});
        QVERIFY2(notice.contains(says), qPrintable(notice));
        QVERIFY2(notice.contains(QStringLiteral("Linux build")), qPrintable(notice));
    }

    // The address of a popup's request, without the callsign in front.
    void viewAddressLeavesTheCallsign_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("address");
        QTest::newRow("callsign") << "G4ABC*https://h/x?a=1*2"
                                  << "https://h/x?a=1*2";
        QTest::newRow("no star") << "https://h/y"
                                 << "https://h/y";
        QTest::newRow("empty callsign") << "*https://h/z"
                                        << "https://h/z";
    }
    void viewAddressLeavesTheCallsign()
    {
        QFETCH(QString, request);
        QFETCH(QString, address);
        QCOMPARE(viewRequestAddress(request), address);
    }

private:
    BrowserStandIn m_browser;
};

TARVIK_TEST_MAIN_GUI(TestSystemBrowser)
#include "TestSystemBrowser.moc"
