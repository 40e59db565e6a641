// The source catalogue, the requests it builds, the login rules and the
// service addresses read from the settings store.

#include "lookup/LookupSource.h"
#include "lookup/ServiceHosts.h"
#include "support/TestMain.h"

#include <QSettings>

using namespace tarvik;

namespace
{

// The port differs for each service, so an address built from the wrong field shows up in a
// comparison. Nothing has to listen on these ports, since the tests that use them only build
// addresses. Fields not set here keep their default values.
ServiceHosts localHosts()
{
    ServiceHosts h = ServiceHosts::defaults();
    h.eHam = "http://127.0.0.1:8001";
    h.qrz = "http://127.0.0.1:8002";
    h.qrzcq = "http://127.0.0.1:8003";
    h.callook = "http://127.0.0.1:8004";
    h.hamCall = "http://127.0.0.1:8005";
    return h;
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a "_data" partner runs once per row, and
// QFETCH and QTEST find the values by column name, so a renamed column must be renamed in both.
class TestLookupSource : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The page column holds W1AW although the test passes "w1aw", so each row also checks the
    // change to upper case.
    void catalogue_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("menuText");
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<bool>("web");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("page");
        // clang-format off
        QTest::newRow("eHam") << 0 << "eHam" << "eHam" << true << false << "eHam.net" << "http://127.0.0.1:8001/" << "http://127.0.0.1:8001/callbook/W1AW";
        QTest::newRow("QRZ") << 1 << "QRZ" << "QRZ" << true << false << "QRZ" << "http://127.0.0.1:8002/" << "http://127.0.0.1:8002/db/W1AW";
        QTest::newRow("QRZCQ") << 2 << "QRZCQ" << "QRZCQ" << true << false << "QRZCQ" << "http://127.0.0.1:8003/" << "http://127.0.0.1:8003/call/W1AW";
        QTest::newRow("Callook") << 3 << "CALLOOK" << "Callook" << true << false << "callook" << "http://127.0.0.1:8004/" << "http://127.0.0.1:8004/W1AW";
        // The only source here whose home page is not the root path, and whose callsign travels in
        // the query instead of the path.
        QTest::newRow("HamCall") << 4 << "HamCall" << "HamCall" << true << false << "HamCall" << "http://127.0.0.1:8005/call" << "http://127.0.0.1:8005/call?callsign=W1AW";
        QTest::newRow("QRZ CD") << 5 << "QRZ CD" << "QRZ CD" << false << true << "" << "" << "";
        QTest::newRow("HamCall CD") << 6 << "HamCall CD" << "HamCall CD" << false << true << "" << "" << "";
        // Counts as a web source, yet both addresses are empty: looksUp() being true does not
        // promise a page address.
        QTest::newRow("HamQTH") << 7 << "HamQTH" << "HamQTH" << true << false << "HamQTH" << "" << "";
        // clang-format on
    }

    void catalogue()
    {
        QFETCH(int, index);
        const LookupSource *source = sourceAt(index);
        // A failed QVERIFY returns from the slot, so a null entry ends the row before the lines
        // below dereference it.
        QVERIFY(source);
        QCOMPARE(int(source->index), index);
        QTEST(source->menuText, "menuText");
        QTEST(source->defaultDbText, "defaultText");
        QTEST(source->looksUp(), "web");
        QTEST(source->hidden, "hidden");
        QTEST(source->identity, "identity");
        QTEST(homePageUrl(localHosts(), *source).toString(), "home");
        QTEST(callsignPageUrl(localHosts(), *source, u"w1aw").toString(), "page");
        // Compares pointers: the number and the enum must lead to the same catalogue entry, not to
        // an equal copy.
        QCOMPARE(sourceAt(SourceIndex(index)), source);
        // Index 5, for example, has a catalogue entry but looksUp() is false, so webSourceAt(5)
        // must be null while sourceAt(5) is not.
        QCOMPARE(webSourceAt(index), source->looksUp() ? source : nullptr);
        QCOMPARE(webSourceAt(SourceIndex(index)), webSourceAt(index));
    }

    // HamQTH stands after HamCall in the menus although its number is the
    // highest; every source is listed once.
    void menuOrder()
    {
        const auto &order = sourceMenuOrder();
        QList<int> numbers;
        for (const SourceIndex s : order)
            numbers << int(s);
        // Comparing the whole list also fixes its length, so a source left out or listed twice
        // fails as surely as a wrong order.
        QCOMPARE(numbers, (QList<int>{0, 1, 2, 3, 4, 7, 5, 6}));
    }

    // The highest index is 7, so -1 and 8 are the nearest numbers outside. QrzCd is inside the
    // catalogue and is refused only by webSourceAt.
    void outsideTheCatalogue()
    {
        QVERIFY(!sourceAt(-1));
        QVERIFY(!sourceAt(8));
        QVERIFY(!sourceAt(SourceIndex::Count));
        QVERIFY(!webSourceAt(-1));
        QVERIFY(!webSourceAt(8));
        QVERIFY(!webSourceAt(SourceIndex::QrzCd));
    }

    // Upper case, "Ø" as "0", and nothing in the callsign can leave the path.
    void callsignInTheAddress_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("qrz");
        QTest::addColumn<QString>("hamCall");
        // clang-format off
        QTest::newRow("slashed zero") << QString::fromUtf8("oz1Øab") << "/db/OZ10AB" << "/call?callsign=OZ10AB";
        // The slash becomes %2F, so the suffix stays in the same path segment instead of opening a
        // new one.
        QTest::newRow("portable suffix") << "w1aw/p" << "/db/W1AW%2FP" << "/call?callsign=W1AW%2FP";
        QTest::newRow("query and fragment") << "a?b#c&d" << "/db/A%3FB%23C%26D" << "/call?callsign=A%3FB%23C%26D";
        // With its slash escaped, "..%2FX" is one ordinary segment. A bare "../X" could be
        // resolved to the parent path and lose "/db".
        QTest::newRow("dot segments") << "../x" << "/db/..%2FX" << "/call?callsign=..%2FX";
        // The accented letter is raised to upper case first and then written as its two UTF-8
        // bytes, C3 89; the space becomes %20.
        QTest::newRow("space and accent") << QString::fromUtf8("é 1") << "/db/%C3%89%201" << "/call?callsign=%C3%89%201";
        // clang-format on
    }

    void callsignInTheAddress()
    {
        QFETCH(QString, callsign);
        const QUrl qrz = callsignPageUrl(localHosts(), *sourceAt(1), callsign);
        const QUrl hamCall = callsignPageUrl(localHosts(), *sourceAt(4), callsign);
        QCOMPARE(qrz.host(), QString("127.0.0.1"));
        // Removing scheme and authority leaves path and query. FullyEncoded matters because the
        // default form of toString() may show escapes such as %20 decoded, which would hide what
        // is really sent.
        QTEST(qrz.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded), "qrz");
        QTEST(hamCall.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded),
              "hamCall");
        QVERIFY(!qrz.hasFragment());
        QVERIFY(!qrz.hasQuery());
    }

    void noHostNoRequest()
    {
        ServiceHosts hosts = localHosts();
        // An empty host means the service is not used, so both builders must give an empty address
        // rather than a relative one such as "/db/W1AW".
        hosts.qrz.clear();
        QVERIFY(homePageUrl(hosts, *sourceAt(1)).isEmpty());
        QVERIFY(callsignPageUrl(hosts, *sourceAt(1), u"W1AW").isEmpty());
    }

    void loginRules_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("loggedIn");
        // clang-format off
        QTest::newRow("eHam Log Out") << 0 << "x Log Out y" << "" << true;
        QTest::newRow("eHam case matters") << 0 << "log out" << "" << false;
        QTest::newRow("QRZ own callsign shown") << 1 << "Welcome K1OWN" << "K1OWN" << true;
        QTest::newRow("QRZ own callsign absent") << 1 << "Welcome" << "K1OWN" << false;
        // Without an own callsign there is nothing to look for, and the QRZ rule then answers true
        // whatever the text says.
        QTest::newRow("QRZ empty own callsign") << 1 << "anything" << "" << true;
        QTest::newRow("QRZCQ logout") << 2 << "logout" << "" << true;
        QTest::newRow("QRZCQ Logout is not logout") << 2 << "Logout" << "" << false;
        // The text holds the marks that satisfy the other sources' rules, so only the source
        // itself can make the answer false.
        QTest::newRow("Callook never") << 3 << "Log Out logout K1OWN" << "" << false;
        QTest::newRow("HamCall Log Out") << 4 << "Log Out" << "" << true;
        QTest::newRow("HamCall Log In") << 4 << "Log In" << "" << false;
        // clang-format on
    }

    void loginRules()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, own);
        QTEST(isLoggedIn(*sourceAt(index), text, own), "loggedIn");
    }

    void commandLineNames()
    {
        // Letter case is ignored in names. QCOMPARE needs both sides to have the same type, hence
        // the explicit optional.
        QCOMPARE(sourceFromName(u"eham"), std::optional(SourceIndex::EHam));
        QCOMPARE(sourceFromName(u"QRZCQ"), std::optional(SourceIndex::QRZCQ));
        QCOMPARE(sourceFromName(u"hamcall"), std::optional(SourceIndex::HamCall));
        QCOMPARE(sourceFromName(u"HamQTH"), std::optional(SourceIndex::HamQth));
        QVERIFY(!sourceFromName(u"qrzcd"));
        QVERIFY(!sourceFromName(u""));
    }

    void defaultHostsAreHttps()
    {
        const ServiceHosts h = ServiceHosts::defaults();
        // Hosts are kept without a final slash because the path is added behind them.
        for (const QString &host : {h.eHam, h.qrz, h.qrzcq, h.callook, h.hamCall, h.qrzXml,
                                    h.hamQth, h.qrzFiles, h.streetView, h.satellite})
            QVERIFY2(host.startsWith("https://") && !host.endsWith('/'), qPrintable(host));
        QVERIFY(h.maker.isEmpty());
        QCOMPARE(h.qrzcqMarker, QString("QRZCQ.com"));
    }

    void hostsFromTheStore()
    {
        QSettings store(QDir::temp().filePath("tarvik-hosts-test.ini"), QSettings::IniFormat);
        // The file has a fixed name in the temp directory, so values left by an interrupted run
        // must go before new ones are written.
        store.clear();
        store.beginGroup("Hosts");
        store.setValue("eHam", "http://127.0.0.1:8080/");
        store.setValue("QRZ", "ftp://example.org");         // not http: ignored
        store.setValue("QRZCQ", "http://example.org/path"); // a path: ignored
        // An empty value differs from a missing one: Callook ends up empty, while HamCall, which
        // is not set here, keeps its default.
        store.setValue("Callook", "");                      // empty: not used
        store.setValue("Maker", "https://maker.example:8443");
        store.setValue("QRZXML", "http://127.0.0.1:8011");
        store.setValue("HamQTH", "http://127.0.0.1:8012/?u=x"); // a query: ignored
        store.setValue("QRZCQMarker", "QRZCQ.COM");
        store.endGroup();
        const ServiceHosts h = readServiceHosts(store);
        const ServiceHosts d = ServiceHosts::defaults();
        // The final slash of the stored value is dropped, unlike a real path, which makes the
        // whole value be ignored.
        QCOMPARE(h.eHam, QString("http://127.0.0.1:8080"));
        QCOMPARE(h.qrz, d.qrz);
        QCOMPARE(h.qrzcq, d.qrzcq);
        QCOMPARE(h.callook, QString());
        QCOMPARE(h.hamCall, d.hamCall);
        QCOMPARE(h.maker, QString("https://maker.example:8443"));
        QCOMPARE(h.qrzXml, QString("http://127.0.0.1:8011"));
        QCOMPARE(h.hamQth, d.hamQth);
        QCOMPARE(h.qrzcqMarker, QString("QRZCQ.COM"));
        store.clear();
    }

    // The program's own store is the file tarvik-cli reads too.
    void programStoreLocation()
    {
        // Relies on XDG_CONFIG_HOME naming the directory that the program's settings are read from
        // during the test.
        const QString path = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tarvik/Tarvik.conf";
        {
            // The inner block ends the life of this QSettings, whose destructor writes pending
            // changes to the file before readServiceHosts() reads it.
            QSettings store(path, QSettings::IniFormat);
            store.setValue("Hosts/HamCall", "http://127.0.0.1:9");
        }
        QCOMPARE(readServiceHosts().hamCall, QString("http://127.0.0.1:9"));
    }
};

TARVIK_TEST_MAIN_CORE(TestLookupSource)
#include "TestLookupSource.moc"
