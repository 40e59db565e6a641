// The lookup control against the fake callbook server: the fixture pages of
// every source, the home-page check, and every way a download can fail.

#include "FakeCallbookServer.h"
#include "HostsOf.h"
#include "lookup/Fetch.h"
#include "lookup/LookupFlow.h"
#include "lookup/ServiceHosts.h"
#include "lookup/ucLookUp.h"
#include "support/TestMain.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSignalSpy>
#include <QTcpServer>

using namespace tarvik;
using tarvik::test::FakeCallbookServer;
using tarvik::test::hostsOf;
using Service = FakeCallbookServer::Service;
using Behaviour = FakeCallbookServer::Behaviour;
using S = SourceIndex;

namespace
{

// Every signal of the control, in the order raised.
struct EventLog {
    // A flag is written as a number, so a logged-in home page of QRZ reads "GotSite QRZ 1". The
    // tests compare this list as a whole, so an event too many fails them just as a missing one
    // does.
    QStringList events;
    // The reason of each PageNotFound.
    QStringList reasons;

    // The lambdas keep the log's address and are connected without a context object, so they last
    // as long as the control does. The log has to stay where it is, and has to be alive whenever
    // the control can still raise a signal.
    void watch(ucLookUp &control)
    {
        // The bool goes through arg() as an integer, which gives the 1 or 0 at the end of the
        // event.
        QObject::connect(&control, &ucLookUp::GotSite, [this](const QString &id, bool in) {
            events << QStringLiteral("GotSite %1 %2").arg(id).arg(in);
        });
        QObject::connect(&control, &ucLookUp::SiteNotFound,
                         [this](const QString &id) { events << "SiteNotFound " + id; });
        // The station itself is dropped here. A test that needs its fields connects a slot of its
        // own to GotPage beside this one.
        QObject::connect(&control, &ucLookUp::GotPage,
                         [this](const QString &id, const LookedUpStation &, bool in) {
                             events << QStringLiteral("GotPage %1 %2").arg(id).arg(in);
                         });
        // The reason goes into its own list, so the two lists do not run in step: a failed home
        // page followed by a failed callsign page gives two events but one reason.
        QObject::connect(&control, &ucLookUp::PageNotFound,
                         [this](const QString &id, const QString &reason) {
                             events << "PageNotFound " + id;
                             reasons << reason;
                         });
        QObject::connect(&control, &ucLookUp::CallNotFound,
                         [this](const QString &id) { events << "CallNotFound " + id; });
        QObject::connect(&control, &ucLookUp::LoginRequired,
                         [this](const QString &id) { events << "LoginRequired " + id; });
    }
};

} // namespace

// Runs a real ucLookUp over HTTP against one local server that all the tests share. A test sets up
// routes or behaviours on the server, connects an EventLog, calls GetPage or GetSite, and lets the
// event loop run in waitForEvents until the expected signals are in. The server, the limits and
// the request counts outlive a single test, so init() puts them back before each one; a test that
// changes them needs no clean-up of its own.
class TestLookupControl : public QObject
{
    Q_OBJECT

    FakeCallbookServer m_server;
    // Shared by most tests, along with its cookie jar. The redirect tests plant a login cookie and
    // therefore make a manager of their own, which keeps the cookie out of the other tests'
    // requests.
    QNetworkAccessManager m_manager;
    // The limits as they stood before any test changed them; tests that need shorter ones start
    // from a copy of this.
    NetworkLimits m_defaults;

    // Waits until the log holds n events, then a little longer so that a
    // second, unwanted completion would show.
    bool waitForEvents(const EventLog &log, int n, int timeoutMs = 5000)
    {
        // The count is of the whole log, not of new events. A test that makes a second request
        // either clears the list and waits for 1 again, or leaves it and waits for 2.
        if (!QTest::qWaitFor([&] { return log.events.size() >= n; }, timeoutMs))
            return false;
        // This wait runs the event loop as well, so a late signal still reaches the log before the
        // caller compares it.
        QTest::qWait(100);
        return true;
    }

private Q_SLOTS:
    // When a check in here fails, Qt Test runs none of the test functions, so the tests can take a
    // listening server with its routes loaded for granted.
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.loadRoutes());
        // Has to be read before the first setForTests(), or init() would restore a test's
        // shortened limits as if they were the defaults.
        m_defaults = NetworkLimits::current();
    }

    // Qt Test calls this before every data row as well as before every plain test function, so one
    // row's stalls, replaced pages and limits do not reach the next row.
    void init()
    {
        m_server.clearBehaviours();
        // Tests replace fixture pages with serve() and serveFile(). Loading the routes again
        // brings the fixtures back, such as the eHam home page that another test swaps for
        // "Welcome".
        QVERIFY(m_server.loadRoutes());
        // Tests compare request counts with exact numbers, so the counting has to start from zero
        // each time.
        m_server.resetCounts();
        NetworkLimits::setForTests(m_defaults);
    }

    // The names and addresses hold letters outside ASCII, such as "Jürgen" and "Cañon", so the
    // rows also check that a page's text is decoded properly on its way into the station.
    void fixturePages_data()
    {
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("ownCallsign");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("country");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("grid");
        // clang-format off
        QTest::newRow("eHam") << S::EHam << "K1TVK" << "" << false << "Margaret E Holloway" << "Margaret" << "14 Orchard Lane" << "Glastonbury, CT" << "United States" << 41.7123 << -72.6081 << "";
        // This row and the next one read the same page. Just the own callsign differs, and with it
        // the login flag: K1OWN counts as logged in, G4OWN does not.
        QTest::newRow("QRZ") << S::QRZ << "DL1TVK" << "K1OWN" << true << "Jürgen Hartmann" << "Jürgen" << "Hauptstraße 12" << "80331 München" << "Germany" << 48.137154 << 11.576124 << "JN58td";
        QTest::newRow("QRZ other operator") << S::QRZ << "DL1TVK" << "G4OWN" << false << "Jürgen Hartmann" << "Jürgen" << "Hauptstraße 12" << "80331 München" << "Germany" << 48.137154 << 11.576124 << "JN58td";
        QTest::newRow("QRZCQ") << S::QRZCQ << "UA3TVK" << "" << false << "Ivan Sergeyevich Petrov" << "Ivan" << "ul. Tverskaya 7, kv. 12" << "Moskva" << "Russian Federation" << 55.7558 << 37.6173 << "";
        // This page has coordinates of its own, so the locator plays no part in the position and
        // keeps the letter case "FN31wk".
        QTest::newRow("Callook") << S::Callook << "N1TVK" << "" << false << "DOROTHY A PRESCOTT" << "DOROTHY" << "PO BOX 117" << "EAST HADDAM, CT" << "U.S.A." << 41.4591 << -72.4634 << "FN31wk";
        // The position is the middle of the locator's field. FN31 starts at 41 north and 74 west;
        // H adds 7 steps of 2.5 minutes and half a step, giving 41.3125; W adds 22 steps of 5
        // minutes and half a step, giving -72.125.
        QTest::newRow("Callook locator only") << S::Callook << "KB1GRD" << "" << false << "SAMUEL T OKAFOR" << "SAMUEL" << "88 RIVER RD" << "ESSEX, CT" << "U.S.A." << 41.3125 << -72.125 << "FN31WH";
        QTest::newRow("HamCall") << S::HamCall << "W6TVK" << "" << false << "Robert L Fennimore" << "Robert" << "2200 Cañon Rd" << "La Cañada Flintridge, CA" << "United States" << 34.1625 << -118.0912 << "";
        // clang-format on
    }

    // The pages give the fields they were laid out with, through the
    // control's reads in the lookup's order.
    void fixturePages()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QString, callsign);
        QFETCH(QString, ownCallsign);
        ucLookUp control(m_manager, hostsOf(m_server));
        control.setDatabase(source);
        control.setOwnCallsign(ownCallsign);
        EventLog log;
        log.watch(control);
        LookedUpStation station;
        // Both slots run within the same emission, the log's first. When waitForEvents sees the
        // event after its turn of the event loop, the station has been copied too.
        connect(&control, &ucLookUp::GotPage, this,
                [&](const QString &, const LookedUpStation &read, bool) { station = read; });
        control.GetPage(pageDownloadName(callsign));
        // The download's name is the callsign with "2" behind it. The event loop has not run since
        // GetPage, so the download is still certain to be pending here.
        QCOMPARE(control.PendingDownloads(), QStringList{callsign + "2"});
        QVERIFY(waitForEvents(log, 1));
        QFETCH(bool, loggedIn);
        QCOMPARE(log.events,
                 QStringList{QStringLiteral("GotPage %1 %2").arg(callsign).arg(loggedIn)});
        // On failure the page's text is printed, which shows what the reader had to work with.
        QVERIFY2(station.found(), qPrintable(control.PageText()));
        QTEST(station.fullName, "fullName");
        QTEST(station.firstName, "firstName");
        QTEST(station.address, "address");
        QTEST(station.city, "city");
        QTEST(station.country, "country");
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        // QCOMPARE allows doubles a tiny relative difference, so a position worked out from a
        // locator can be compared with a rounded literal.
        QCOMPARE(station.latitude, latitude);
        QCOMPARE(station.longitude, longitude);
        QTEST(station.gridSquare, "grid");
        QVERIFY(control.PendingDownloads().isEmpty());
        // The sum over the five sources is 1: the page was fetched once, and no home page or
        // second source was asked along the way.
        QCOMPARE(m_server.requestCount(Service::EHam) + m_server.requestCount(Service::QRZ) +
                     m_server.requestCount(Service::QRZCQ) +
                     m_server.requestCount(Service::Callook) +
                     m_server.requestCount(Service::HamCall),
                 1);
    }

    // QRZ has two rows because its pages can refuse in two ways: no such callsign gives
    // CallNotFound, a page asking for a log-in gives LoginRequired.
    void notFoundPages_data()
    {
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("event");
        // clang-format off
        QTest::newRow("eHam") << S::EHam << "K1ZZZ" << "CallNotFound K1ZZZ";
        QTest::newRow("QRZ no results") << S::QRZ << "K9ZZZ" << "CallNotFound K9ZZZ";
        QTest::newRow("QRZ login") << S::QRZ << "DL9LOG" << "LoginRequired DL9LOG";
        QTest::newRow("QRZCQ") << S::QRZCQ << "UA9ZZZ" << "CallNotFound UA9ZZZ";
        QTest::newRow("Callook") << S::Callook << "N9ZZZ" << "CallNotFound N9ZZZ";
        QTest::newRow("HamCall") << S::HamCall << "W9ZZZ" << "CallNotFound W9ZZZ";
        // clang-format on
    }

    // A page that says the source has no such station reports why, once,
    // in place of the page.
    void notFoundPages()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QString, callsign);
        ucLookUp control(m_manager, hostsOf(m_server));
        control.setDatabase(source);
        EventLog log;
        log.watch(control);
        control.GetPage(pageDownloadName(callsign));
        QVERIFY(waitForEvents(log, 1));
        QFETCH(QString, event);
        // Comparing the full list also rules out a GotPage or PageNotFound raised beside the
        // specific event.
        QCOMPARE(log.events, QStringList{event});
        QVERIFY(control.PendingDownloads().isEmpty());
    }

    // The event carries the source's own name for its site, which is not always the host name or
    // the enum's spelling: "eHam.net", but "callook" and "QRZ".
    void homePages_data()
    {
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("ownCallsign");
        QTest::addColumn<QString>("event");
        // clang-format off
        QTest::newRow("eHam logged in") << S::EHam << "" << "GotSite eHam.net 1";
        // The three QRZ rows fetch the same home page. The flag is 1 when the page holds the own
        // callsign, 0 when it holds another, and 1 as well when no own callsign is set, since
        // there is nothing to look for.
        QTest::newRow("QRZ own callsign on the page") << S::QRZ << "K1OWN" << "GotSite QRZ 1";
        QTest::newRow("QRZ other callsign") << S::QRZ << "W1XYZ" << "GotSite QRZ 0";
        QTest::newRow("QRZ without own callsign") << S::QRZ << "" << "GotSite QRZ 1";
        QTest::newRow("QRZCQ logged in") << S::QRZCQ << "" << "GotSite QRZCQ 1";
        // Callook is expected to report 0 even though its home page is recognised: the site is
        // found, but not as logged in.
        QTest::newRow("Callook never") << S::Callook << "" << "GotSite callook 0";
        QTest::newRow("HamCall logged in") << S::HamCall << "" << "GotSite HamCall 1";
        // clang-format on
    }

    void homePages()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QString, ownCallsign);
        ucLookUp control(m_manager, hostsOf(m_server));
        control.setDatabase(source);
        control.setOwnCallsign(ownCallsign);
        EventLog log;
        log.watch(control);
        control.GetSite();
        // GetSite returns before the page is there; the answer comes as a signal once the event
        // loop runs.
        QVERIFY(waitForEvents(log, 1));
        QFETCH(QString, event);
        QCOMPARE(log.events, QStringList{event});
    }

    // The identity names the site's domain, which a home page may print in
    // any letter case; the login rule then reads the page as before.
    void homePageNamesItsSiteInAnyCase_data()
    {
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("event");
        // clang-format off
        QTest::newRow("eham.net, logged in") << S::EHam << QByteArray("<p>eham.net</p><p><a href=/logout>Log Out</a></p>") << "GotSite eHam.net 1";
        QTest::newRow("EHAM.NET, logged out") << S::EHam << QByteArray("<p>EHAM.NET</p><p><a href=/login>Log In</a></p>") << "GotSite eHam.net 0";
        QTest::newRow("www.qrzcq.com") << S::QRZCQ << QByteArray("<p>www.qrzcq.com</p><a href=/logout>logout</a>") << "GotSite QRZCQ 1";
        QTest::newRow("QRZCQ.COM") << S::QRZCQ << QByteArray("<p>QRZCQ.COM</p>") << "GotSite QRZCQ 0";
        // The hyphen keeps "eham.net" from being found in the text. The page does offer "Log Out",
        // so the row also shows that a login sign cannot stand in for the identity.
        QTest::newRow("another site") << S::EHam << QByteArray("<p>e-ham.net</p><p>Log Out</p>") << "SiteNotFound eHam.net";
        // clang-format on
    }

    void homePageNamesItsSiteInAnyCase()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QByteArray, body);
        // Replaces the fixture home page for this row. Every source other than eHam is sent to
        // QRZCQ's service here, so a row for a third source would need its own case.
        m_server.serve(source == S::EHam ? Service::EHam : Service::QRZCQ, "/", body);
        ucLookUp control(m_manager, hostsOf(m_server));
        control.setDatabase(source);
        EventLog log;
        log.watch(control);
        control.GetSite();
        QVERIFY(waitForEvents(log, 1));
        QFETCH(QString, event);
        QCOMPARE(log.events, QStringList{event});
    }

    // A home page without the identity text is no home page of the source.
    void homePageOfAnotherSite()
    {
        ucLookUp control(m_manager, hostsOf(m_server));
        control.setDatabase(S::QRZ);
        ServiceHosts hosts = hostsOf(m_server);
        // The host swapped in does answer, but with another site's page. The failure therefore
        // comes from the missing identity text and not from a failed download.
        hosts.qrz = m_server.host(Service::Maker);
        // Hosts set after construction apply to the next request; the failure tests rely on this
        // too when they change the address between two downloads.
        control.setHosts(hosts);
        EventLog log;
        log.watch(control);
        control.GetSite();
        QVERIFY(waitForEvents(log, 1));
        QCOMPARE(log.events, QStringList{"SiteNotFound QRZ"});
    }

    // No source, or a CD-ROM one: the request fails before GetSite/GetPage
    // returns and nothing is fetched.
    void noSource()
    {
        // The empty optional stands for a control on which setDatabase was never called.
        for (const std::optional<SourceIndex> source :
             {std::optional<SourceIndex>(), std::optional(S::QrzCd), std::optional(S::HamCallCd),
              std::optional(S::Count)}) {
            ucLookUp control(m_manager, hostsOf(m_server));
            if (source)
                control.setDatabase(*source);
            // The setter keeps whatever it is given, even a source that cannot be fetched. The
            // refusal comes with the request.
            QCOMPARE(control.Database(), source);
            EventLog log;
            log.watch(control);
            control.GetSite();
            control.GetPage("k1tvk2");
            // There is no wait before this comparison, so it passes only if both signals were
            // raised inside the calls. Without a fetchable source the site name is empty, and the
            // callsign is reported in upper case although it was passed as "k1tvk2".
            QCOMPARE(log.events, (QStringList{"SiteNotFound ", "PageNotFound K1TVK"}));
            QCOMPARE(log.reasons, QStringList{"No callbook is chosen"});
            QCOMPARE(control.LookupCallsign(), QString("K1TVK"));
            QVERIFY(control.PendingDownloads().isEmpty());
        }
        // Gives a request sent by mistake the time to reach the server before the count is read.
        QTest::qWait(50);
        QCOMPARE(m_server.requestCount(Service::EHam), 0);
    }

    // The request carries the callsign in upper case with "Ø" as "0"; the
    // page must hold it in the case the host passed.
    void requestCallsign()
    {
        ucLookUp control(m_manager, hostsOf(m_server));
        control.setDatabase(S::EHam);
        EventLog log;
        log.watch(control);
        // The last character belongs to the download name, so "k1tvk2" asks for k1tvk. The page
        // served for it prints K1TVK, and the search for "k1tvk" in it fails because letter case
        // counts.
        control.GetPage("k1tvk2");
        QVERIFY(waitForEvents(log, 1));
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 1);
        QCOMPARE(log.events, QStringList{"PageNotFound k1tvk"});

        // Clearing lets the next wait count from 1 again.
        log.events.clear();
        control.GetPage(QString::fromUtf8("KØTVK/P2"));
        // The callsign keeps its "Ø" here and is set as soon as the request is made. Just the
        // address gets the "0".
        QCOMPARE(control.LookupCallsign(), QString::fromUtf8("KØTVK/P"));
        QVERIFY(waitForEvents(log, 1));
        // The slash is sent as %2F. Unescaped it would split the callsign into two path segments,
        // and the server would be asked for a different page.
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K0TVK%2FP"), 1);
    }

    // The first column is either "refused" or "https", which the test arranges through the host
    // address, or a text that Behaviour::fromText turns into a server behaviour.
    void failures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused") << "refused"
                                 << "eHam could not be reached";
        QTest::newRow("reset") << "reset"
                               << "eHam broke off the connection";
        // The limits are in milliseconds, but the message gives whole seconds, rounded up: the
        // stall limit of 300 ms reads as 1 s.
        QTest::newRow("stall") << "stall"
                               << "eHam did not answer in 1 s";
        // Here bytes keep coming, so the stall limit does not end the download; the overall limit
        // of 1200 ms does, and rounded up it reads as 2 s.
        QTest::newRow("drip past the overall limit") << "drip"
                                                     << "eHam did not finish in 2 s";
        QTest::newRow("404") << "404"
                             << "eHam answered 404";
        QTest::newRow("500") << "500"
                             << "eHam answered 500";
        QTest::newRow("oversize announced") << "huge"
                                            << "eHam sent an answer over 1 MiB";
        // The size limit has to hold without an announced length too, by counting what arrives.
        QTest::newRow("oversize unannounced") << "huge-unannounced"
                                              << "eHam sent an answer over 1 MiB";
        QTest::newRow("redirect loop") << "redirect-loop"
                                       << "eHam redirected too often";
        // An empty answer counts as a failed download, so it does not replace the last page's
        // bytes.
        QTest::newRow("empty body") << "empty"
                                    << "eHam sent an empty page";
        // The plain HTTP server does not complete the TLS handshake. The client sees no error,
        // just silence, and the stall limit ends it with the same message as the stall row.
        QTest::newRow("https refused by a plain server") << "https"
                                                         << "eHam did not answer in 1 s";
    }

    // Each failure ends in exactly one not-found event, for a callsign page
    // and for a home page, and leaves the last page's bytes, the text that
    // was emptied at the request and the read position as they were.
    void failures()
    {
        QFETCH(QString, what);
        // Works on a copy, so that limits not named here keep their defaults. The short times also
        // keep the stalling rows quick.
        NetworkLimits limits = m_defaults;
        limits.stallMs = 300;
        limits.overallMs = 1200;
        limits.maxBodyBytes = 1024 * 1024;
        NetworkLimits::setForTests(limits);

        ucLookUp control(m_manager, hostsOf(m_server));
        control.setDatabase(S::EHam);
        EventLog log;
        log.watch(control);
        int cursorBefore = 0;
        // The read position is noted while GotPage is being delivered. The failing request raises
        // no GotPage, so the value stays that of the good page.
        connect(&control, &ucLookUp::GotPage, this, [&] { cursorBefore = control.ParseCursor(); });
        // A good download comes first, to give the control a page that the failure could damage.
        control.GetPage("K1TVK2");
        QVERIFY(waitForEvents(log, 1));
        const QByteArray bufferBefore = control.PageBuffer();
        // Without these two checks, the comparisons after the failure could hold just because
        // there was nothing to lose.
        QVERIFY(!bufferBefore.isEmpty());
        QVERIFY(cursorBefore > 0);

        ServiceHosts hosts = hostsOf(m_server);
        QTcpServer closed;
        if (what == "refused") {
            // Listening for a moment finds a free port. Once the socket is closed nothing answers
            // on that port, and a connection to it is refused.
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            hosts.eHam = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
            closed.close();
        } else if (what == "https") {
            hosts.eHam.replace("http:", "https:");
        } else {
            const auto behaviour = Behaviour::fromText(what);
            // Catches a misspelt text in the data rows before the empty result is dereferenced.
            QVERIFY(behaviour);
            // The callsign page and the home page get the same behaviour, because the test goes on
            // to request both.
            m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", *behaviour);
            m_server.setBehaviour(Service::EHam, "/", *behaviour);
        }
        control.setHosts(hosts);
        log.events.clear();
        control.GetPage("K1TVK2");
        // The text is emptied at the moment of the request, before any answer, while the bytes of
        // the last page stay until a new page has arrived.
        QVERIFY(control.PageText().isEmpty());
        QVERIFY(waitForEvents(log, 1, 10000));
        QCOMPARE(log.events, QStringList{"PageNotFound K1TVK"});
        // The reasons were not cleared along with the events, but the good download added none, so
        // the first entry is this failure's. value(0) gives an empty string if there is none, and
        // the test then fails instead of crashing.
        QTEST(log.reasons.value(0), "reason");
        QCOMPARE(control.PageBuffer(), bufferBefore);
        QCOMPARE(control.ParseCursor(), cursorBefore);
        QVERIFY(control.PendingDownloads().isEmpty());

        log.events.clear();
        // The same fault now hits the home page. SiteNotFound carries no reason, so there is just
        // the event to compare.
        control.GetSite();
        QVERIFY(waitForEvents(log, 1, 10000));
        QCOMPARE(log.events, QStringList{"SiteNotFound eHam.net"});
    }

    // Someone else's page under the callsign's address arrives like any page
    // (its bytes are kept) but counts as not found.
    void pageWithoutTheCallsign()
    {
        // The page looks like eHam's and has the label "Country"; what it lacks is the callsign
        // itself.
        m_server.serve(Service::EHam, "/callbook/K1TVK", "<p>eHam.net</p><p>Country</p>");
        m_server.serve(Service::EHam, "/", "<p>Welcome</p>");
        ucLookUp control(m_manager, hostsOf(m_server));
        control.setDatabase(S::EHam);
        EventLog log;
        log.watch(control);
        control.GetPage("K1TVK2");
        QVERIFY(waitForEvents(log, 1));
        control.GetSite();
        // The log was not cleared, so the home page's event is the second one.
        QVERIFY(waitForEvents(log, 2));
        QCOMPARE(log.events, (QStringList{"PageNotFound K1TVK", "SiteNotFound eHam.net"}));
        QCOMPARE(log.reasons, QStringList{"eHam sent a page without K1TVK"});
        // The buffer holds the page that arrived last, here the home page, although it was
        // rejected. In a failed download, by contrast, the earlier bytes stay.
        QCOMPARE(control.PageBuffer(), QByteArray("<p>Welcome</p>"));
        QCOMPARE(control.PageText(), QString("Welcome"));
    }

    // A redirect within the callbook's own scheme, host and port is
    // followed, and the login cookie goes along.
    void redirectOnceIsFollowed()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                              Behaviour::redirect("/callbook/K1TVK-moved"));
        // The page stands at the new address alone, so a GotPage proves that the redirect was
        // followed.
        m_server.serveFile(Service::EHam, "/callbook/K1TVK-moved",
                           FakeCallbookServer::fixtureDir() + "/eham/K1TVK.html");
        QNetworkAccessManager manager;
        manager.cookieJar()->setCookiesFromUrl({QNetworkCookie("login", "SECRET")},
                                               QUrl(m_server.host(Service::EHam)));
        ucLookUp control(manager, hostsOf(m_server));
        control.setDatabase(S::EHam);
        EventLog log;
        log.watch(control);
        control.GetPage("K1TVK2");
        QVERIFY(waitForEvents(log, 1));
        // The event names the callsign that was asked for, not the path the redirect led to.
        QCOMPARE(log.events, QStringList{"GotPage K1TVK 0"});
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK-moved"), 1);
        QCOMPARE(m_server.lastRequestHeader(Service::EHam, "/callbook/K1TVK-moved", "Cookie"),
                 QByteArray("login=SECRET"));
    }

    void redirectElsewhere_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("another host") << "host";
        QTest::newRow("another port") << "port";
        QTest::newRow("another scheme") << "scheme";
        // The first hop stays on the callbook's own host and is followed, the second leaves it.
        // The row shows that each hop is checked, not just the first.
        QTest::newRow("another host after one on the same") << "host-second";
    }

    // A redirect away from the callbook's scheme, host and port is never
    // followed: the other end gets no request (so none of the callbook's
    // cookies), the page counts as not found and no station is read from
    // the other end's page, for a callsign page and a home page alike.
    void redirectElsewhere()
    {
        QFETCH(QString, where);
        FakeCallbookServer other;
        // The second server listens on another loopback address, so it differs from the callbook
        // by host and not merely by port.
        QVERIFY2(other.start(QHostAddress("127.0.0.2")), "127.0.0.2 is a loopback address");
        QVERIFY(other.loadRoutes());
        // The other port serves a perfectly good eHam page for K1TVK. If the control did go there,
        // the result would be a GotPage and not just another kind of failure.
        m_server.serveFile(Service::QRZ, "/callbook/K1TVK",
                           FakeCallbookServer::fixtureDir() + "/eham/K1TVK.html");
        m_server.serveFile(Service::QRZ, "/", FakeCallbookServer::fixtureDir() + "/eham/home.html");

        const QUrl own(m_server.host(Service::EHam));
        QUrl target;
        // Covers both "host" and "host-second", which share the target and differ in the number of
        // hops.
        if (where.startsWith("host"))
            target = QUrl(other.host(Service::EHam));
        else if (where == "port")
            target = QUrl(m_server.host(Service::QRZ));
        else
            target = QUrl(m_server.host(Service::EHam).replace("http:", "https:"));
        const QByteArray page = target.toString().toUtf8() + "/callbook/K1TVK";
        const QByteArray home = target.toString().toUtf8() + "/";
        if (where == "host-second") {
            m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                                  Behaviour::redirect("/callbook/K1TVK-moved"));
            m_server.setBehaviour(Service::EHam, "/callbook/K1TVK-moved",
                                  Behaviour::redirect(page));
        } else {
            m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::redirect(page));
        }
        // The home page redirects straight to the target in every row; the extra hop is tried for
        // the callsign page alone.
        m_server.setBehaviour(Service::EHam, "/", Behaviour::redirect(home));

        QNetworkAccessManager manager;
        manager.cookieJar()->setCookiesFromUrl({QNetworkCookie("login", "SECRET")}, own);
        // The target gets a cookie in the jar as well. Had a request gone there, it would have
        // carried the cookie, so the empty header further down cannot come from an empty jar.
        manager.cookieJar()->setCookiesFromUrl({QNetworkCookie("login", "SECRET")}, target);
        ucLookUp control(manager, hostsOf(m_server));
        control.setDatabase(S::EHam);
        EventLog log;
        log.watch(control);
        control.GetPage("K1TVK2");
        QVERIFY(waitForEvents(log, 1));
        control.GetSite();
        QVERIFY(waitForEvents(log, 2));
        QCOMPARE(log.events, (QStringList{"PageNotFound K1TVK", "SiteNotFound eHam.net"}));
        QCOMPARE(log.reasons, QStringList{"eHam redirected to another site"});
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 1);
        // The callbook itself did get the cookie, which shows that the jar was in use.
        QCOMPARE(m_server.lastRequestHeader(Service::EHam, "/callbook/K1TVK", "Cookie"),
                 QByteArray("login=SECRET"));
        QCOMPARE(other.requestCount(Service::EHam), 0);
        QCOMPARE(m_server.requestCount(Service::QRZ), 0);
        QVERIFY(other.lastRequestHeader(Service::EHam, "/callbook/K1TVK", "Cookie").isEmpty());
        QVERIFY(control.PageText().isEmpty());
    }

    // A drip that keeps every byte within the stall limit but ends within the
    // overall limit is a good download.
    void slowButSteadyDownloadArrives()
    {
        NetworkLimits limits = m_defaults;
        // The stall limit measures the silence between bytes and not the length of the download,
        // so a transfer may take longer than 400 ms in all as long as data keeps coming.
        limits.stallMs = 400;
        limits.overallMs = 5000;
        NetworkLimits::setForTests(limits);
        // A short page written by hand, with just enough of eHam's layout for a name to be read,
        // so that dripping it out stays within the overall limit.
        m_server.serve(Service::EHam, "/callbook/K1TVK",
                       "<div>Country</div><div>Search Results</div><div>K1TVK</div><div>Ann "
                       "Lee</div><div>a</div>");
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::drip(5));
        ucLookUp control(m_manager, hostsOf(m_server));
        control.setDatabase(S::EHam);
        EventLog log;
        log.watch(control);
        control.GetPage("K1TVK2");
        // Waits longer than the overall limit of 5 s, so a download that hangs shows up as the
        // control's own PageNotFound and not as a timeout of the test.
        QVERIFY(waitForEvents(log, 1, 8000));
        QCOMPARE(log.events, QStringList{"GotPage K1TVK 0"});
    }

    // A second request under a pending name cancels the first: one outcome.
    void replaceByName()
    {
        // The delay keeps the first request of each name unanswered until the second one replaces
        // it.
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::slow(300));
        m_server.setBehaviour(Service::EHam, "/", Behaviour::slow(300));
        ucLookUp control(m_manager, hostsOf(m_server));
        control.setDatabase(S::EHam);
        EventLog log;
        log.watch(control);
        control.GetPage("K1TVK2");
        control.GetPage("K1TVK2");
        control.GetSite();
        control.GetSite();
        // Each name stands in the list once, in spite of two requests. A home page's name ends in
        // "1" and a callsign page's in "2", so the two kinds cannot replace each other.
        QCOMPARE(control.PendingDownloads(), (QStringList{"K1TVK2", "eHam.net1"}));
        QVERIFY(waitForEvents(log, 2));
        // Twice the server's delay, so an outcome of a cancelled request would have turned up by
        // now.
        QTest::qWait(600);
        // The two downloads may finish in either order, so the events are sorted before comparing.
        log.events.sort();
        QCOMPARE(log.events, (QStringList{"GotPage K1TVK 0", "GotSite eHam.net 1"}));
        QVERIFY(control.PendingDownloads().isEmpty());
    }

    // Requests under different names run side by side.
    void differentNamesRunSideBySide()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::slow(300));
        ucLookUp control(m_manager, hostsOf(m_server));
        control.setDatabase(S::EHam);
        EventLog log;
        log.watch(control);
        control.GetPage("K1TVK2");
        control.GetPage("K1ZZZ2");
        QVERIFY(waitForEvents(log, 2));
        // The order matters here and is not sorted: K1ZZZ was asked second but answers without
        // delay. If requests queued up behind each other, K1TVK would come first.
        QCOMPARE(log.events, (QStringList{"CallNotFound K1ZZZ", "GotPage K1TVK 0"}));
    }

    // A page is read, and its login state told, by the source it was asked
    // from, even when the host has chosen another one since.
    void pageReadByTheSourceAskedFrom()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::slow(300));
        ucLookUp control(m_manager, hostsOf(m_server));
        control.setDatabase(S::EHam);
        EventLog log;
        log.watch(control);
        LookedUpStation station;
        connect(&control, &ucLookUp::GotPage, this,
                [&](const QString &, const LookedUpStation &read, bool) { station = read; });
        control.GetPage("K1TVK2");
        // QRZ's rules would find no name on it and count it as logged in.
        control.setDatabase(S::QRZ);
        QVERIFY(waitForEvents(log, 1));
        QCOMPARE(log.events, QStringList{"GotPage K1TVK 0"});
        QCOMPARE(station.fullName, QString("Margaret E Holloway"));
        QCOMPARE(station.latitude, 41.7123);
        // Reading the page by eHam's rules must not switch the control back from the source chosen
        // meanwhile.
        QCOMPARE(control.Database(), std::optional(S::QRZ));
    }

    void positionReading_data()
    {
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("event");
        // clang-format off
        QTest::newRow("eHam") << S::EHam << "K1TVK" << 41.7123 << -72.6081 << "GotPage K1TVK";
        // The full reading of this same page gives 41.3125 and -72.125 from its locator. Reading
        // for the position takes printed coordinates alone, so both stay 0.
        QTest::newRow("Callook locator only") << S::Callook << "KB1GRD" << 0.0 << 0.0 << "GotPage KB1GRD";
        QTest::newRow("QRZ no results") << S::QRZ << "K9ZZZ" << 0.0 << 0.0 << "CallNotFound K9ZZZ";
        QTest::newRow("QRZ login required") << S::QRZ << "DL9LOG" << 0.0 << 0.0 << "LoginRequired DL9LOG";
        QTest::newRow("QRZCQ error page") << S::QRZCQ << "UA9ZZZ" << 0.0 << 0.0 << "CallNotFound UA9ZZZ";
        // clang-format on
    }

    // Reading for the position: the page's coordinates, never the locator's
    // position; a page that says the callbook has no such callsign, or that
    // asks for a log-in, says so as a station's page does.
    void positionReading()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QString, callsign);
        ucLookUp control(m_manager, hostsOf(m_server), ucLookUp::Reading::Position);
        control.setDatabase(source);
        control.setOwnCallsign("K1OWN");
        EventLog log;
        log.watch(control);
        LookedUpStation station;
        // A name set beforehand, so that the nameless station expected below has to come from the
        // signal.
        station.fullName = "not read";
        connect(&control, &ucLookUp::GotPage, this,
                [&](const QString &, const LookedUpStation &read, bool) { station = read; });
        control.GetPage(pageDownloadName(callsign));
        QVERIFY(waitForEvents(log, 1));
        QFETCH(QString, event);
        // Checked before the first entry is accessed, so an extra event fails here.
        QCOMPARE(log.events.size(), 1);
        QVERIFY2(log.events[0].startsWith(event), qPrintable(log.events[0]));
        // For the refusing pages the event is the whole result; no GotPage came, so the station
        // still holds its preset name.
        if (!event.startsWith("GotPage"))
            return;
        // Even a good page leaves the name unread in this mode, so found() cannot be used to tell
        // whether the page had the station.
        QVERIFY(!station.found());
        QTEST(station.latitude, "latitude");
        QTEST(station.longitude, "longitude");
        QVERIFY(station.gridSquare.isEmpty());
    }

    // A control destroyed with downloads pending reports nothing afterwards.
    void destroyedWhilePending()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::slow(200));
        // Declared outside the block so that it outlives the control: a signal raised during or
        // after destruction would still find a log to land in.
        EventLog log;
        {
            ucLookUp control(m_manager, hostsOf(m_server));
            control.setDatabase(S::EHam);
            log.watch(control);
            control.GetPage("K1TVK2");
        }
        // Twice the server's delay, so the answer has come in by then. The manager is a member and
        // still alive to receive it.
        QTest::qWait(400);
        QVERIFY(log.events.isEmpty());
    }
};

// The Q_OBJECT class is declared in this source file, so moc's output has to be included below it.
TARVIK_TEST_MAIN_CORE(TestLookupControl)
#include "TestLookupControl.moc"
