// StationLookup, the one lookup path of the window and tarvik-cli, against
// the fake callbooks and services: which addresses it asks, in which order,
// and the one outcome it ends with. A host that stalls costs one time-out
// however many ways it is asked; a service asked for by name and not set up
// ends the lookup; a station found by a fallback says where it came from
// and why the first way failed.

#include "FakeCallbookServer.h"
#include "HostsOf.h"
#include "lookup/Fetch.h"
#include "lookup/PageClient.h"
#include "lookup/StationLookup.h"
#include "support/TestMain.h"

#include <QMap>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSignalSpy>

#include <map>

using namespace tarvik;
using tarvik::test::FakeCallbookServer;
using tarvik::test::hostsOf;
using Service = FakeCallbookServer::Service;
using Behaviour = FakeCallbookServer::Behaviour;
using Kind = LookupOutcome::Kind;

namespace
{

QByteArray fixture(const QString &name)
{
    QFile f(FakeCallbookServer::fixtureDir() + u'/' + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One lookup path over the fake hosts, with the accounts a test gives it,
// and the requests the fake hosts received, in order.
class Path
{
public:
    explicit Path(FakeCallbookServer &server, AnswerRule accepts = namesTheStation)
        : m_server(server), lookup(manager, hostsOf(server), accepts)
    {
        QObject::connect(&server, &FakeCallbookServer::requestReceived, &lookup,
                         [this](Service service, const QByteArray &target) {
                             asked << FakeCallbookServer::serviceName(service) + u' ' +
                                          QString::fromUtf8(target);
                         });
        lookup.setLoginProvider(
            [this](DataService service, std::function<void(std::optional<ServiceLogin>)> answer) {
                const auto it = logins.find(service);
                answer(it == logins.end() ? std::nullopt : std::optional(it->second));
            });
        lookup.setChoiceReader([this] { return choice; });
    }

    void setUp(DataService service, bool on)
    {
        choice.setUp[static_cast<size_t>(service)] = true;
        choice.on[static_cast<size_t>(service)] = on;
    }

    // Looks the callsign up and waits for its one outcome.
    std::optional<LookupOutcome> run(SourceIndex source, const QString &callsign)
    {
        std::optional<LookupOutcome> outcome;
        int outcomes = 0;
        const QMetaObject::Connection c = QObject::connect(
            &lookup, &StationLookup::finished, [&](const QString &, const LookupOutcome &ended) {
                outcome = ended;
                ++outcomes;
            });
        lookup.lookUp(source, callsign);
        const bool ended = QTest::qWaitFor([&] { return outcomes > 0; }, 30000);
        QObject::disconnect(c);
        // Every request the lookup made has reached the server by now.
        const bool closed =
            QTest::qWaitFor([this] { return m_server.openConnections() == 0; }, 5000);
        if (!ended || !closed || outcomes != 1)
            return std::nullopt;
        return outcome;
    }

    // The requests of the one service, without the data services' queries
    // unless asked for.
    QStringList askedOf(Service service, bool withQueries = false) const
    {
        QStringList found;
        const QString name = FakeCallbookServer::serviceName(service) + u' ';
        for (const QString &line : asked) {
            if (line.startsWith(name)) {
                const QString target = line.mid(name.size());
                found << (withQueries ? target : target.section(u'?', 0, 0));
            }
        }
        return found;
    }

    // What was asked of one service, in order: a page's address, or the
    // callsign a data service was asked for (its log-ins left out).
    QStringList lookedUp(Service service) const
    {
        static const QRegularExpression callsign(QStringLiteral("callsign=([^;&]*)"));
        QStringList found;
        for (const QString &target : askedOf(service, true)) {
            if (service != Service::QRZXML && service != Service::HamQTH &&
                !target.endsWith(QLatin1String("/json"))) {
                found << target;
            } else if (const QRegularExpressionMatch m = callsign.match(target); m.hasMatch()) {
                found << m.captured(1);
            } else if (target.endsWith(QLatin1String("/json"))) {
                found << target.mid(1).chopped(5);
            }
        }
        return found;
    }

    QStringList asked;
    ServiceChoice choice = ServiceChoice::defaults();
    std::map<DataService, ServiceLogin> logins;

private:
    FakeCallbookServer &m_server;

public:
    QNetworkAccessManager manager;
    StationLookup lookup;
};

} // namespace

class TestStationLookup : public QObject
{
    Q_OBJECT

    FakeCallbookServer m_server;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.loadRoutes());
    }
    void init()
    {
        m_server.clearBehaviours();
        m_server.unserve(Service::EHam, "/callbook/K1TVK%2F7");
        m_server.dataServices().loadStandard();
        m_server.resetCounts();
        NetworkLimits limits;
        limits.stallMs = 1000;
        NetworkLimits::setForTests(limits);
    }
    void cleanup() { NetworkLimits::setForTests(NetworkLimits{}); }

    void stalledHostCostsOneTimeOut_data()
    {
        QTest::addColumn<bool>("jsonFirst");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the page first, its JSON the fallback")
            << false << QStringList{"/N1TVK"} << "Callook did not answer in 1 s";
        QTest::newRow("the JSON first, the page the fallback")
            << true << QStringList{"/N1TVK/json"} << "Callook JSON did not answer in 1 s";
    }

    // Callook's page and its JSON live on one host: once it has not
    // answered in the stall limit, the other way is not asked, so the line
    // that names the limit tells the time the lookup really took.
    void stalledHostCostsOneTimeOut()
    {
        QFETCH(bool, jsonFirst);
        m_server.setBehaviour(Service::Callook, "*", Behaviour::stall());
        Path path(m_server);
        path.setUp(DataService::Callook, jsonFirst);
        const std::optional<LookupOutcome> o = path.run(SourceIndex::Callook, "N1TVK");
        QVERIFY(o);
        QCOMPARE(o->kind, jsonFirst ? Kind::ServiceDown : Kind::NoPage);
        QTEST(o->reason, "reason");
        QTEST(path.askedOf(Service::Callook), "asked");
    }

    // A host that failed at once still has its time for the other way.
    void hostThatFailedFastIsAskedAgain()
    {
        m_server.setBehaviour(Service::Callook, "/N1TVK", Behaviour::httpStatus(500));
        Path path(m_server);
        const std::optional<LookupOutcome> o = path.run(SourceIndex::Callook, "N1TVK");
        QVERIFY(o);
        QCOMPARE(o->kind, Kind::Found);
        QCOMPARE(path.askedOf(Service::Callook), (QStringList{"/N1TVK", "/N1TVK/json"}));
        QCOMPARE(o->origin, QString("Callook JSON"));
        QCOMPARE(o->passedOver, QString("Callook answered 500"));
    }

    // What a download from a host is given of a budget part used: the rest,
    // while its failure line names the whole limit the host had.
    void budgetPartUsedNamesTheWhole()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::stall());
        QNetworkAccessManager manager;
        PageClient page(manager, hostsOf(m_server), SourceIndex::EHam);
        QSignalSpy notFound(&page, &PageClient::answered);
        const std::shared_ptr<HostBudget> budget = HostBudget::start();
        QTest::qWait(400);
        const std::optional<FetchTimes> left = budget->next();
        QVERIFY(left);
        QVERIFY(left->stallMs <= 600);
        QCOMPARE(left->shownStallMs, 1000);
        page.lookUp("K1TVK", budget);
        QVERIFY(notFound.wait(5000));
        QCOMPARE(notFound.first().at(1).value<LookupOutcome>().kind, Kind::NoPage);
        QCOMPARE(notFound.first().at(1).value<LookupOutcome>().reason,
                 QString("eHam did not answer in 1 s"));
        // Timed out: the host's budget is spent, and nothing more is asked.
        QVERIFY(budget->spent());
        m_server.resetCounts();
        page.lookUp("K1TVK", budget);
        QCOMPARE(notFound.size(), 2);
        QCOMPARE(notFound.last().at(1).value<LookupOutcome>().reason,
                 QString("eHam did not answer in 1 s"));
        QCOMPARE(m_server.requestCount(Service::EHam), 0);
    }

    void compoundCalls_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("on"); // the data service chosen instead of the page
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<int>("watched"); // the service whose requests are checked
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("askedAs");
        const int eham = int(SourceIndex::EHam);
        const int qrz = int(SourceIndex::QRZ);
        const int callook = int(SourceIndex::Callook);
        const int hamqth = int(SourceIndex::HamQth);
        const auto S = [](Service s) { return int(s); };
        const int found = int(Kind::Found);
        // clang-format off
        QTest::newRow("portable, a page") << eham << "" << "K1TVK/P" << S(Service::EHam) << QStringList{"/callbook/K1TVK%2FP", "/callbook/K1TVK"} << found << "K1TVK";
        QTest::newRow("maritime mobile, a page") << eham << "" << "K1TVK/MM" << S(Service::EHam) << QStringList{"/callbook/K1TVK%2FMM", "/callbook/K1TVK"} << found << "K1TVK";
        QTest::newRow("low power, a page") << eham << "" << "K1TVK/QRP" << S(Service::EHam) << QStringList{"/callbook/K1TVK%2FQRP", "/callbook/K1TVK"} << found << "K1TVK";
        QTest::newRow("call area before, a page") << eham << "" << "W1/K1TVK" << S(Service::EHam) << QStringList{"/callbook/W1%2FK1TVK", "/callbook/K1TVK"} << found << "K1TVK";
        QTest::newRow("another country, QRZ's page") << qrz << "" << "OZ/DL1TVK" << S(Service::QRZ) << QStringList{"/db/OZ%2FDL1TVK", "/db/DL1TVK"} << found << "DL1TVK";
        QTest::newRow("call area digit, QRZ's XML asked for the home call at once") << qrz << "qrz" << "DL1TVK/5" << S(Service::QRZXML) << QStringList{"DL1TVK"} << found << "DL1TVK";
        QTest::newRow("QRZ's XML, its page not asked") << qrz << "qrz" << "DL1TVK/5" << S(Service::QRZ) << QStringList{} << found << "DL1TVK";
        QTest::newRow("portable, HamQTH as typed first") << hamqth << "hamqth" << "K1TVK/P" << S(Service::HamQTH) << QStringList{"K1TVK%2FP", "K1TVK"} << found << "K1TVK";
        QTest::newRow("portable, Callook's page") << callook << "" << "N1TVK/P" << S(Service::Callook) << QStringList{"/N1TVK%2FP", "/N1TVK"} << found << "N1TVK";
        QTest::newRow("portable, Callook's JSON") << callook << "callook" << "N1TVK/P" << S(Service::Callook) << QStringList{"N1TVK%2FP", "N1TVK"} << found << "N1TVK";
        QTest::newRow("known as typed") << eham << "" << "K1TVK/7" << S(Service::EHam) << QStringList{"/callbook/K1TVK%2F7"} << found << "";
        QTest::newRow("known by no form") << eham << "" << "K1ZZZ/P" << S(Service::EHam) << QStringList{"/callbook/K1ZZZ%2FP", "/callbook/K1ZZZ"} << int(Kind::CallNotFound) << "K1ZZZ";
        QTest::newRow("no compound call") << eham << "" << "K1TVK" << S(Service::EHam) << QStringList{"/callbook/K1TVK"} << found << "";
        // clang-format on
    }

    // A compound call is asked as typed where the way may know it, then as
    // its home call at the same way; QRZ's XML service knows none and is
    // asked for the home call at once. The outcome says which form answered.
    void compoundCalls()
    {
        QFETCH(int, source);
        QFETCH(QString, on);
        QFETCH(QString, callsign);
        QFETCH(int, watched);
        // eHam knows one form as typed: a page that holds it.
        QString known = QString::fromUtf8(fixture(QStringLiteral("eham/K1TVK.html")));
        known.replace(QStringLiteral("K1TVK"), QStringLiteral("K1TVK/7"));
        m_server.serve(Service::EHam, "/callbook/K1TVK%2F7", known.toUtf8());
        Path path(m_server);
        if (on == "qrz") {
            path.setUp(DataService::Qrz, true);
            path.logins[DataService::Qrz] = {"k1own", "qrz-secret"};
        } else if (on == "hamqth") {
            path.setUp(DataService::HamQth, true);
            path.logins[DataService::HamQth] = {"k1own", "hamqth-secret"};
        } else if (on == "callook") {
            path.setUp(DataService::Callook, true);
        }
        const std::optional<LookupOutcome> o = path.run(static_cast<SourceIndex>(source), callsign);
        QVERIFY(o);
        QTEST(path.lookedUp(static_cast<Service>(watched)), "asked");
        QTEST(int(o->kind), "kind");
        QTEST(o->askedAs, "askedAs");
        if (o->kind == Kind::Found) {
            QVERIFY(o->station.found());
            // The way asked first gave it: no fallback to tell.
            QCOMPARE(o->origin.isEmpty(), on.isEmpty());
            QCOMPARE(o->passedOver, QString());
        }
    }

    // A compound call and its home call looked up at once both ask for the
    // home call's page: each lookup ends, once.
    void compoundCallBesideItsHomeCall()
    {
        Path path(m_server);
        QMap<QString, int> ended;
        QObject::connect(&path.lookup, &StationLookup::finished,
                         [&](const QString &callsign, const LookupOutcome &o) {
                             QCOMPARE(o.kind, Kind::Found);
                             ++ended[callsign];
                         });
        path.lookup.lookUp(SourceIndex::EHam, "K1TVK/P");
        path.lookup.lookUp(SourceIndex::EHam, "K1TVK");
        QVERIFY(QTest::qWaitFor([&] { return ended.size() == 2; }, 10000));
        QTest::qWait(200);
        QCOMPARE(ended.value("K1TVK/P"), 1);
        QCOMPARE(ended.value("K1TVK"), 1);
        QCOMPARE(path.lookup.pending(), 0);
    }

    // The typed form stalls: the home call on the same host is not asked,
    // and the line names the one limit the host had.
    void compoundCallOnAStalledHost()
    {
        m_server.setBehaviour(Service::EHam, "*", Behaviour::stall());
        Path path(m_server);
        const std::optional<LookupOutcome> o = path.run(SourceIndex::EHam, "K1TVK/P");
        QVERIFY(o);
        QCOMPARE(o->kind, Kind::NoPage);
        QCOMPARE(o->reason, QString("eHam did not answer in 1 s"));
        QCOMPARE(path.lookedUp(Service::EHam), QStringList{"/callbook/K1TVK%2FP"});
    }

    void ownCoordinates_data()
    {
        QTest::addColumn<SourceIndex>("source");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<int>("kind");
        using S = SourceIndex;
        // clang-format off
        QTest::newRow("eHam") << S::EHam << "K1TVK" << 41.7123 << -72.6081 << int(Kind::Found);
        QTest::newRow("a page without a name") << S::Callook << "N1NAM" << 41.4591 << -72.4634 << int(Kind::Found);
        QTest::newRow("Callook locator only") << S::Callook << "KB1GRD" << 0.0 << 0.0 << int(Kind::NoStation);
        QTest::newRow("QRZ no results") << S::QRZ << "K9ZZZ" << 0.0 << 0.0 << int(Kind::CallNotFound);
        QTest::newRow("QRZ login required") << S::QRZ << "DL9LOG" << 0.0 << 0.0 << int(Kind::LoginRequired);
        QTest::newRow("QRZCQ error page") << S::QRZCQ << "UA9ZZZ" << 0.0 << 0.0 << int(Kind::CallNotFound);
        // clang-format on
    }

    // The own position's rule: a page counts for its own coordinates alone,
    // named or not, never for the locator's position; a page that says the
    // callbook has no such callsign, or that asks for a log-in, says so as a
    // station's page does.
    void ownCoordinates()
    {
        QFETCH(SourceIndex, source);
        QFETCH(QString, callsign);
        QString nameless = QString::fromUtf8(fixture(QStringLiteral("callook/N1TVK.html")));
        nameless.replace(QStringLiteral("N1TVK"), QStringLiteral("N1NAM"));
        nameless.replace(QStringLiteral("DOROTHY A PRESCOTT"), QString());
        m_server.serve(Service::Callook, "/N1NAM", nameless.toUtf8());
        Path path(m_server, hasOwnCoordinates);
        // The page alone: no service to fall back on.
        path.choice = ServiceChoice{};
        const std::optional<LookupOutcome> o = path.run(source, callsign);
        QVERIFY(o);
        QTEST(int(o->kind), "kind");
        QTEST(o->station.latitude, "latitude");
        QTEST(o->station.longitude, "longitude");
        QVERIFY(o->station.fullName.isEmpty());
        QVERIFY(o->station.gridSquare.isEmpty());
    }

    void serviceWithoutPassword_data()
    {
        QTest::addColumn<bool>("demanded");
        QTest::newRow("asked for by name") << true;
        QTest::newRow("the window's choice") << false;
    }

    // QRZ's service is the chosen way and no password is at hand. Asked for
    // by name (tarvik-cli's --service), that is the answer, and the page is
    // never asked; the window goes on to the page, and the station found
    // there says so.
    void serviceWithoutPassword()
    {
        QFETCH(bool, demanded);
        Path path(m_server);
        path.setUp(DataService::Qrz, true);
        if (demanded)
            path.choice.demanded = DataService::Qrz;
        const std::optional<LookupOutcome> o = path.run(SourceIndex::QRZ, "DL1TVK");
        QVERIFY(o);
        QCOMPARE(path.askedOf(Service::QRZXML), QStringList());
        if (demanded) {
            QCOMPARE(o->kind, Kind::NoAccount);
            QCOMPARE(o->reason, QString("No QRZ XML account or password is set up"));
            QCOMPARE(path.askedOf(Service::QRZ), QStringList());
            return;
        }
        QCOMPARE(o->kind, Kind::Found);
        QCOMPARE(o->station.fullName, QString("Jürgen Hartmann"));
        QCOMPARE(path.askedOf(Service::QRZ), QStringList{"/db/DL1TVK"});
        QCOMPARE(o->origin, QString("the QRZ page"));
        QCOMPARE(o->passedOver, QString("No QRZ XML account or password is set up"));
    }
};

TARVIK_TEST_MAIN_CORE(TestStationLookup)
#include "TestStationLookup.moc"
