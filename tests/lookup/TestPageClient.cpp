// The page client against the fake callbook server: the fixture pages of
// every source, the home-page check, and every way a download can fail.

#include "FakeCallbookServer.h"
#include "HostsOf.h"
#include "lookup/Fetch.h"
#include "lookup/LookupFlow.h"
#include "lookup/PageClient.h"
#include "lookup/ServiceHosts.h"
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

// The names become part of the expected event texts, so changing one breaks the comparisons. A
// kind not listed gives "other", which still shows up as a mismatch.
const char *kindName(LookupOutcome::Kind kind)
{
    using Kind = LookupOutcome::Kind;
    switch (kind) {
    case Kind::Found:
        return "Found";
    case Kind::NoStation:
        return "NoStation";
    case Kind::CallNotFound:
        return "CallNotFound";
    case Kind::LoginRequired:
        return "LoginRequired";
    case Kind::NoPage:
        return "NoPage";
    default:
        return "other";
    }
}

// Every answer of a page client, in the order given.
struct EventLog {
    // An event reads "HomePage 1", "Found K1TVK 0" or "NoPage K1TVK": the digit is the login
    // state, and a callsign answer has it only when the outcome has a station.
    QStringList events;
    // The reason of each NoPage.
    QStringList reasons;
    // The station of the last answer.
    LookedUpStation station;

    // The connections last as long as the client and write into this object through the captured
    // pointer, so the log must stay in place while the client can still emit. Several clients may
    // share one log; their answers are then kept in the order of arrival.
    void watch(PageClient &client)
    {
        QObject::connect(&client, &PageClient::homePageRead,
                         [this](bool in) { events << QStringLiteral("HomePage %1").arg(in); });
        QObject::connect(&client, &PageClient::answered,
                         [this](const QString &callsign, const LookupOutcome &outcome) {
                             QString event =
                                 QLatin1String(kindName(outcome.kind)) + u' ' + callsign;
                             // The login state is read along with the station, so an answer
                             // without a station leaves it out.
                             if (outcome.hasStation())
                                 event += u' ' + QString::number(outcome.loggedIn);
                             events << event;
                             if (outcome.kind == LookupOutcome::Kind::NoPage)
                                 reasons << outcome.reason;
                             // Overwritten by each answer, also by one that found nothing, so a
                             // station from an earlier answer cannot linger.
                             station = outcome.station;
                         });
    }
};

} // namespace

class TestPageClient : public QObject
{
    Q_OBJECT

    FakeCallbookServer m_server;
    // Shared by most tests, and with it the cookie jar. Tests that set cookies make a manager of
    // their own so that the cookies do not reach later tests.
    QNetworkAccessManager m_manager;
    // The limits as they stood before any test changed them; init() puts them back.
    NetworkLimits m_defaults;

    // Waits until the log holds n events, then a little longer so that a
    // second, unwanted completion would show.
    bool waitForEvents(const EventLog &log, int n, int timeoutMs = 5000)
    {
        // The wait runs the event loop, which the server and the client need to make progress. It
        // ends as soon as enough events are there, or with false at the timeout.
        if (!QTest::qWaitFor([&] { return log.events.size() >= n; }, timeoutMs))
            return false;
        // Surplus events do not make this return false; callers find them by comparing the whole
        // list afterwards.
        QTest::qWait(100);
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.loadRoutes());
        // Must be read here, before the first test, because setForTests() changes the limits for
        // all clients and not for a single one.
        m_defaults = NetworkLimits::current();
    }

    // Runs before each test and each data row. Tests replace routes, behaviours and limits on the
    // shared server, and many compare request counts with absolute numbers, so all of these start
    // afresh.
    void init()
    {
        m_server.clearBehaviours();
        QVERIFY(m_server.loadRoutes());
        m_server.resetCounts();
        NetworkLimits::setForTests(m_defaults);
    }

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
        QTest::newRow("QRZ") << S::QRZ << "DL1TVK" << "K1OWN" << true << "Jürgen Hartmann" << "Jürgen" << "Hauptstraße 12" << "80331 München" << "Germany" << 48.137154 << 11.576124 << "JN58td";
        // The same callsign and page as the row above. Only the own callsign differs, so the login
        // state must change while the station's fields stay as they are.
        QTest::newRow("QRZ other operator") << S::QRZ << "DL1TVK" << "G4OWN" << false << "Jürgen Hartmann" << "Jürgen" << "Hauptstraße 12" << "80331 München" << "Germany" << 48.137154 << 11.576124 << "JN58td";
        QTest::newRow("QRZCQ") << S::QRZCQ << "UA3TVK" << "" << false << "Ivan Sergeyevich Petrov" << "Ivan" << "ul. Tverskaya 7, kv. 12" << "Moskva" << "Russian Federation" << 55.7558 << 37.6173 << "";
        QTest::newRow("Callook") << S::Callook << "N1TVK" << "" << false << "DOROTHY A PRESCOTT" << "DOROTHY" << "PO BOX 117" << "EAST HADDAM, CT" << "U.S.A." << 41.4591 << -72.4634 << "FN31wk";
        // The expected position is the centre of FN31WH. Longitude: field F starts at -80, square
        // 3 adds 6 and subsquare W adds 22 x 5 minutes, giving -72.1667; half a subsquare more
        // gives -72.125. Latitude: 40 + 1 + 7 x 2.5 minutes is 41.2917, and half a subsquare more
        // gives 41.3125.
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
        PageClient control(m_manager, hostsOf(m_server), source);
        // Set before the lookup, so that the login rule has the callsign when the page arrives.
        control.setOwnCallsign(ownCallsign);
        EventLog log;
        log.watch(control);
        control.lookUp(callsign);
        QVERIFY(waitForEvents(log, 1));
        QFETCH(bool, loggedIn);
        // A bool passed to arg() prints as 1 or 0, which matches the digit that EventLog writes.
        QCOMPARE(log.events,
                 QStringList{QStringLiteral("Found %1 %2").arg(callsign).arg(loggedIn)});
        const LookedUpStation &station = log.station;
        QVERIFY(station.found());
        QTEST(station.fullName, "fullName");
        QTEST(station.firstName, "firstName");
        QTEST(station.address, "address");
        QTEST(station.city, "city");
        QTEST(station.country, "country");
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        // QCOMPARE on doubles allows a tiny relative difference, so a position calculated from a
        // locator need not match to the last bit.
        QCOMPARE(station.latitude, latitude);
        QCOMPARE(station.longitude, longitude);
        QTEST(station.gridSquare, "grid");
        // The sum over all five callbooks shows both that one request was enough and that no other
        // callbook was asked.
        QCOMPARE(m_server.requestCount(Service::EHam) + m_server.requestCount(Service::QRZ) +
                     m_server.requestCount(Service::QRZCQ) +
                     m_server.requestCount(Service::Callook) +
                     m_server.requestCount(Service::HamCall),
                 1);
    }

    void notFoundPages_data()
    {
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("event");
        // clang-format off
        QTest::newRow("eHam") << S::EHam << "K1ZZZ" << "CallNotFound K1ZZZ";
        QTest::newRow("QRZ no results") << S::QRZ << "K9ZZZ" << "CallNotFound K9ZZZ";
        // The one row where the page does not deny the station but asks for a login, which must be
        // reported as a kind of its own.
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
        PageClient control(m_manager, hostsOf(m_server), source);
        EventLog log;
        log.watch(control);
        control.lookUp(callsign);
        QVERIFY(waitForEvents(log, 1));
        QFETCH(QString, event);
        QCOMPARE(log.events, QStringList{event});
        // The log took over the outcome's station as well, so this checks that a not-found answer
        // carries no half-filled one.
        QVERIFY(!log.station.found());
    }

    void homePages_data()
    {
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("ownCallsign");
        QTest::addColumn<QString>("event");
        // clang-format off
        QTest::newRow("eHam logged in") << S::EHam << "" << "HomePage 1";
        QTest::newRow("QRZ own callsign on the page") << S::QRZ << "K1OWN" << "HomePage 1";
        QTest::newRow("QRZ other callsign") << S::QRZ << "W1XYZ" << "HomePage 0";
        // An empty own callsign counts as logged in for QRZ, the same result as the "QRZ empty own
        // callsign" row of the login rules.
        QTest::newRow("QRZ without own callsign") << S::QRZ << "" << "HomePage 1";
        QTest::newRow("QRZCQ logged in") << S::QRZCQ << "" << "HomePage 1";
        QTest::newRow("Callook never") << S::Callook << "" << "HomePage 0";
        QTest::newRow("HamCall logged in") << S::HamCall << "" << "HomePage 1";
        // clang-format on
    }

    void homePages()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QString, ownCallsign);
        PageClient control(m_manager, hostsOf(m_server), source);
        control.setOwnCallsign(ownCallsign);
        EventLog log;
        log.watch(control);
        // The home page answers through homePageRead and not through answered, so its event has no
        // callsign.
        control.readHomePage();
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
        QTest::newRow("eham.net, logged in") << S::EHam << QByteArray("<p>eham.net</p><p><a href=/logout>Log Out</a></p>") << "HomePage 1";
        QTest::newRow("EHAM.NET, logged out") << S::EHam << QByteArray("<p>EHAM.NET</p><p><a href=/login>Log In</a></p>") << "HomePage 0";
        QTest::newRow("www.qrzcq.com") << S::QRZCQ << QByteArray("<p>www.qrzcq.com</p><a href=/logout>logout</a>") << "HomePage 1";
        // The site's name matches in capitals, but the login mark "logout" is missing, so the page
        // is accepted and reports logged out.
        QTest::newRow("QRZCQ.COM") << S::QRZCQ << QByteArray("<p>QRZCQ.COM</p>") << "HomePage 0";
        // The hyphen keeps "e-ham.net" from matching the identity, although "Log Out" would
        // satisfy the login rule. The empty event tells the test to expect silence.
        QTest::newRow("another site") << S::EHam << QByteArray("<p>e-ham.net</p><p>Log Out</p>") << "";
        // clang-format on
    }

    void homePageNamesItsSiteInAnyCase()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QByteArray, body);
        // Knows the two sources used by the rows above; a row for any other source needs its
        // service added here.
        const Service service = source == S::EHam ? Service::EHam : Service::QRZCQ;
        m_server.serve(service, "/", body);
        PageClient control(m_manager, hostsOf(m_server), source);
        EventLog log;
        log.watch(control);
        control.readHomePage();
        QFETCH(QString, event);
        if (event.isEmpty()) {
            // Another site's page says nothing of the login here.
            QTRY_COMPARE(m_server.requestCount(service, "/"), 1);
            // Silence can only be shown by waiting. The request has reached the server by now, and
            // the pause gives its answer time to arrive and be judged.
            QTest::qWait(200);
            QCOMPARE(log.events, QStringList());
            return;
        }
        QVERIFY(waitForEvents(log, 1));
        QCOMPARE(log.events, QStringList{event});
    }

    // A home page without the identity text is no home page of the source.
    void homePageOfAnotherSite()
    {
        ServiceHosts hosts = hostsOf(m_server);
        // The QRZ client now reads a page from a different service, one that does not carry the
        // QRZ identity.
        hosts.qrz = m_server.host(Service::Maker);
        PageClient control(m_manager, hosts, S::QRZ);
        EventLog log;
        log.watch(control);
        control.readHomePage();
        // Proves that the page was asked for, so the empty log below cannot come from a request
        // that was never sent.
        QTRY_COMPARE(m_server.requestCount(Service::Maker, "/"), 1);
        QTest::qWait(200);
        QCOMPARE(log.events, QStringList());
    }

    // No callsign, or no host: the lookup fails before lookUp returns and
    // nothing is fetched.
    void nothingToAsk()
    {
        ServiceHosts noHost = hostsOf(m_server);
        noHost.eHam.clear();
        PageClient control(m_manager, hostsOf(m_server), S::EHam);
        PageClient hostless(m_manager, noHost, S::EHam);
        EventLog log;
        log.watch(control);
        log.watch(hostless);
        control.lookUp(QString());
        hostless.lookUp("K1TVK");
        // Compared without running the event loop in between, so both answers must have been
        // emitted inside lookUp(). The first event ends in a space because its callsign is empty.
        QCOMPARE(log.events, (QStringList{"NoPage ", "NoPage K1TVK"}));
        QCOMPARE(log.reasons, (QStringList{"No callsign to look up", "eHam has no address"}));
        // Lets a request sent by mistake reach the server before the count is read.
        QTest::qWait(50);
        QCOMPARE(m_server.requestCount(Service::EHam), 0);
    }

    // The request carries the callsign in upper case with "Ø" as "0"; the
    // page must hold it in the case the host passed.
    void requestCallsign()
    {
        PageClient control(m_manager, hostsOf(m_server), S::EHam);
        EventLog log;
        log.watch(control);
        control.lookUp("k1tvk");
        QVERIFY(waitForEvents(log, 1));
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 1);
        // The address used K1TVK and the page came, but the search in the page is for "k1tvk" as
        // passed in, and letter case counts there.
        QCOMPARE(log.events, QStringList{"NoPage k1tvk"});

        log.events.clear();
        control.lookUp(QString::fromUtf8("KØTVK/P"));
        QVERIFY(waitForEvents(log, 1));
        QCOMPARE(log.events, QStringList{QString::fromUtf8("NoPage KØTVK/P")});
        // The path is compared in its encoded form: "KØTVK/P" is sent as K0TVK%2FP, while the
        // event above keeps the callsign as the caller wrote it.
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K0TVK%2FP"), 1);
    }

    // The texts "refused" and "https" are set up by the test itself; the others are handed to
    // Behaviour::fromText(), so they must be texts that it knows.
    void failures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused") << "refused"
                                 << "eHam could not be reached";
        QTest::newRow("reset") << "reset"
                               << "eHam broke off the connection";
        // The stall limit in the test is 300 ms, and the message rounds up to whole seconds, so it
        // says 1 s.
        QTest::newRow("stall") << "stall"
                               << "eHam did not answer in 1 s";
        // The drip keeps sending, so the stall limit does not end it; the overall limit of 1200 ms
        // does, rounded up to 2 s.
        QTest::newRow("drip past the overall limit") << "drip"
                                                     << "eHam did not finish in 2 s";
        QTest::newRow("404") << "404"
                             << "eHam answered 404";
        QTest::newRow("500") << "500"
                             << "eHam answered 500";
        QTest::newRow("oversize announced") << "huge"
                                            << "eHam sent an answer over 1 MiB";
        // The same limit must hold when no size is announced; the message names maxBodyBytes, 1024
        // * 1024 bytes, as 1 MiB.
        QTest::newRow("oversize unannounced") << "huge-unannounced"
                                              << "eHam sent an answer over 1 MiB";
        QTest::newRow("redirect loop") << "redirect-loop"
                                       << "eHam redirected too often";
        QTest::newRow("empty body") << "empty"
                                    << "eHam sent an empty page";
        // The server speaks plain HTTP and does not complete the TLS handshake, so the client sees
        // silence and the stall limit ends the wait.
        QTest::newRow("https refused by a plain server") << "https"
                                                         << "eHam did not answer in 1 s";
    }

    // Each failure ends in exactly one answer that says why, and a home page
    // that fails says nothing of the login.
    void failures()
    {
        QFETCH(QString, what);
        // Starts from the saved limits so that only the three values below differ from normal use.
        NetworkLimits limits = m_defaults;
        limits.stallMs = 300;
        limits.overallMs = 1200;
        limits.maxBodyBytes = 1024 * 1024;
        NetworkLimits::setForTests(limits);

        ServiceHosts hosts = hostsOf(m_server);
        QTcpServer closed;
        if (what == "refused") {
            // Listening for a moment gets a free port from the system. After close() nothing
            // listens there, so a connection to it is refused.
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            hosts.eHam = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
            closed.close();
        } else if (what == "https") {
            hosts.eHam.replace("http:", "https:");
            // The stall is what this row checks: on a loaded machine the
            // handshake alone can outlast the other rows' overall limit.
            limits.overallMs = 10'000;
            NetworkLimits::setForTests(limits);
        } else {
            const auto behaviour = Behaviour::fromText(what);
            // A text that fromText() does not know ends the row here instead of testing a normal
            // answer.
            QVERIFY(behaviour);
            m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", *behaviour);
            m_server.setBehaviour(Service::EHam, "/", *behaviour);
        }
        PageClient control(m_manager, hosts, S::EHam);
        EventLog log;
        log.watch(control);
        control.lookUp("K1TVK");
        QVERIFY(waitForEvents(log, 1, 10000));
        QCOMPARE(log.events, QStringList{"NoPage K1TVK"});
        // value(0) gives an empty string when no reason was logged, so the row fails in the
        // comparison instead of on an index out of range.
        QTEST(log.reasons.value(0), "reason");

        // The home page fails the same way, in the same time at most.
        log.events.clear();
        // Both requests are now under way together. The lookup's NoPage shows that the time for
        // failing has passed, and the home page must have added no event of its own by the end of
        // the pause.
        control.readHomePage();
        control.lookUp("K1TVK");
        QVERIFY(waitForEvents(log, 1, 10000));
        QTest::qWait(200);
        QCOMPARE(log.events, QStringList{"NoPage K1TVK"});
    }

    // Someone else's page under the callsign's address arrives like any page
    // but counts as not found.
    void pageWithoutTheCallsign()
    {
        // Replaces the fixture page by one that names the site but not the callsign, so only the
        // missing callsign can be the reason for the answer.
        m_server.serve(Service::EHam, "/callbook/K1TVK", "<p>eHam.net</p><p>Country</p>");
        PageClient control(m_manager, hostsOf(m_server), S::EHam);
        EventLog log;
        log.watch(control);
        control.lookUp("K1TVK");
        QVERIFY(waitForEvents(log, 1));
        QCOMPARE(log.events, QStringList{"NoPage K1TVK"});
        QCOMPARE(log.reasons, QStringList{"eHam sent a page without K1TVK"});
    }

    // A redirect within the callbook's own scheme, host and port is
    // followed, and the login cookie goes along.
    void redirectOnceIsFollowed()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                              Behaviour::redirect("/callbook/K1TVK-moved"));
        m_server.serveFile(Service::EHam, "/callbook/K1TVK-moved",
                           FakeCallbookServer::fixtureDir() + "/eham/K1TVK.html");
        // Declared before the client, so it is destroyed after it. Its own cookie jar keeps the
        // login cookie out of m_manager.
        QNetworkAccessManager manager;
        // The cookie names no domain, so the jar takes the domain from the address given here.
        manager.cookieJar()->setCookiesFromUrl({QNetworkCookie("login", "SECRET")},
                                               QUrl(m_server.host(Service::EHam)));
        PageClient control(manager, hostsOf(m_server), S::EHam);
        EventLog log;
        log.watch(control);
        control.lookUp("K1TVK");
        QVERIFY(waitForEvents(log, 1));
        QCOMPARE(log.events, QStringList{"Found K1TVK 0"});
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK-moved"), 1);
        // The header is read from the second request, the one made after the redirect, which shows
        // that the cookie went along.
        QCOMPARE(m_server.lastRequestHeader(Service::EHam, "/callbook/K1TVK-moved", "Cookie"),
                 QByteArray("login=SECRET"));
    }

    void redirectElsewhere_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("another host") << "host";
        QTest::newRow("another port") << "port";
        QTest::newRow("another scheme") << "scheme";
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
        QVERIFY2(other.start(QHostAddress("127.0.0.2")), "127.0.0.2 is a loopback address");
        QVERIFY(other.loadRoutes());
        // The QRZ port serves a real eHam page, so a client that wrongly followed the "port"
        // redirect would report a station and not just fail in some other way.
        m_server.serveFile(Service::QRZ, "/callbook/K1TVK",
                           FakeCallbookServer::fixtureDir() + "/eham/K1TVK.html");
        m_server.serveFile(Service::QRZ, "/", FakeCallbookServer::fixtureDir() + "/eham/home.html");

        const QUrl own(m_server.host(Service::EHam));
        QUrl target;
        // Covers both "host" and "host-second", which share the target and differ only in the
        // number of redirects before it.
        if (where.startsWith("host"))
            target = QUrl(other.host(Service::EHam));
        else if (where == "port")
            target = QUrl(m_server.host(Service::QRZ));
        else
            target = QUrl(m_server.host(Service::EHam).replace("http:", "https:"));
        const QByteArray page = target.toString().toUtf8() + "/callbook/K1TVK";
        const QByteArray home = target.toString().toUtf8() + "/";
        if (where == "host-second") {
            // The first redirect stays on the callbook's own address and is allowed; the second
            // leaves it. The check must therefore be made at every step, not only at the first.
            m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                                  Behaviour::redirect("/callbook/K1TVK-moved"));
            m_server.setBehaviour(Service::EHam, "/callbook/K1TVK-moved",
                                  Behaviour::redirect(page));
        } else {
            m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::redirect(page));
        }
        m_server.setBehaviour(Service::EHam, "/", Behaviour::redirect(home));

        QNetworkAccessManager manager;
        manager.cookieJar()->setCookiesFromUrl({QNetworkCookie("login", "SECRET")}, own);
        // The jar holds a cookie for the target too, so a followed redirect would carry it.
        // Cookies are matched by host and not by port, so in the "port" row both addresses share
        // one.
        manager.cookieJar()->setCookiesFromUrl({QNetworkCookie("login", "SECRET")}, target);
        PageClient control(manager, hostsOf(m_server), S::EHam);
        EventLog log;
        log.watch(control);
        control.lookUp("K1TVK");
        QVERIFY(waitForEvents(log, 1));
        control.readHomePage();
        // The refused home page emits nothing, so its request is watched for on the server instead
        // of in the log.
        QTRY_COMPARE(m_server.requestCount(Service::EHam, "/"), 1);
        QTest::qWait(200);
        QCOMPARE(log.events, QStringList{"NoPage K1TVK"});
        QCOMPARE(log.reasons, QStringList{"eHam redirected to another site"});
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 1);
        // The callbook itself did get the cookie, which shows that the jar works and that the
        // checks on the other end mean something.
        QCOMPARE(m_server.lastRequestHeader(Service::EHam, "/callbook/K1TVK", "Cookie"),
                 QByteArray("login=SECRET"));
        // Catches a followed redirect in the two host rows; the next check does the same for the
        // "port" row.
        QCOMPARE(other.requestCount(Service::EHam), 0);
        QCOMPARE(m_server.requestCount(Service::QRZ), 0);
        QVERIFY(other.lastRequestHeader(Service::EHam, "/callbook/K1TVK", "Cookie").isEmpty());
        QVERIFY(!log.station.found());
    }

    // A drip that keeps every byte within the stall limit but ends within the
    // overall limit is a good download.
    void slowButSteadyDownloadArrives()
    {
        // The stall limit is far below the overall limit, so a download that takes longer than 400
        // ms in total passes only if each arriving part starts the stall wait again.
        NetworkLimits limits = m_defaults;
        limits.stallMs = 400;
        limits.overallMs = 5000;
        NetworkLimits::setForTests(limits);
        // The page has to contain K1TVK, or the answer would be NoPage however well the download
        // went.
        m_server.serve(Service::EHam, "/callbook/K1TVK",
                       "<div>Country</div><div>Search Results</div><div>K1TVK</div><div>Ann "
                       "Lee</div><div>a</div>");
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::drip(5));
        PageClient control(m_manager, hostsOf(m_server), S::EHam);
        EventLog log;
        log.watch(control);
        control.lookUp("K1TVK");
        // Waits longer than the overall limit of 5000 ms, so a download cut off by that limit
        // appears as a NoPage event and not as a bare timeout.
        QVERIFY(waitForEvents(log, 1, 8000));
        QCOMPARE(log.events, QStringList{"Found K1TVK 0"});
    }

    // A second request for a pending callsign, or for the home page,
    // cancels the first: one answer each.
    void replaceByName()
    {
        // The delay keeps the first request of each pair pending when the second one is made;
        // without it there might be nothing left to cancel.
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::slow(300));
        m_server.setBehaviour(Service::EHam, "/", Behaviour::slow(300));
        PageClient control(m_manager, hostsOf(m_server), S::EHam);
        EventLog log;
        log.watch(control);
        control.lookUp("K1TVK");
        control.lookUp("K1TVK");
        control.readHomePage();
        control.readHomePage();
        QVERIFY(waitForEvents(log, 2));
        // Twice the server's delay, so the answer of a first request that was not cancelled would
        // be in the log by now.
        QTest::qWait(600);
        // The callsign page and the home page may finish in either order; sorting gives the
        // comparison a fixed one.
        log.events.sort();
        QCOMPARE(log.events, (QStringList{"Found K1TVK 0", "HomePage 1"}));
    }

    // Requests under different names run side by side.
    void differentNamesRunSideBySide()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::slow(300));
        PageClient control(m_manager, hostsOf(m_server), S::EHam);
        EventLog log;
        log.watch(control);
        control.lookUp("K1TVK");
        control.lookUp("K1ZZZ");
        QVERIFY(waitForEvents(log, 2));
        // Not sorted on purpose: K1ZZZ was asked for second but is answered first because K1TVK is
        // held back for 300 ms. Requests run one after the other would give the opposite order.
        QCOMPARE(log.events, (QStringList{"CallNotFound K1ZZZ", "Found K1TVK 0"}));
    }

    // A client destroyed with downloads pending reports nothing afterwards.
    void destroyedWhilePending()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::slow(200));
        // Declared outside the block so that it outlives the client, and a late signal would still
        // have a log to write to.
        EventLog log;
        {
            PageClient control(m_manager, hostsOf(m_server), S::EHam);
            log.watch(control);
            control.lookUp("K1TVK");
        }
        // Longer than the server's delay of 200 ms, so the answer would have come by now if the
        // download had survived its client.
        QTest::qWait(400);
        QVERIFY(log.events.isEmpty());
    }
};

// The include below brings in the moc output, which is needed because the Q_OBJECT class is
// defined in this source file and not in a header.
TARVIK_TEST_MAIN_CORE(TestPageClient)
#include "TestPageClient.moc"
