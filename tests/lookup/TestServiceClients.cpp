// The data service clients against the fake services: log-in and lookup in
// each service's format, one session for many lookups, a renewal after the
// service expired the key, each error, and the download faults the page
// fetcher survives too. No reason a client gives holds a password or a key.

#include "FakeCallbookServer.h"
#include "HostsOf.h"
#include "lookup/CallookClient.h"
#include "lookup/Fetch.h"
#include "lookup/HamQthClient.h"
#include "lookup/QrzXmlClient.h"
#include "support/TestMain.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>

#include <memory>

using namespace tarvik;
using tarvik::test::FakeCallbookServer;
using tarvik::test::FakeDataServices;
using Service = FakeCallbookServer::Service;
using Behaviour = FakeCallbookServer::Behaviour;
using Kind = LookupOutcome::Kind;

// Runs the three data service clients against a fake server in the same process and checks what
// they answer and what they sent. A test builds a fresh client with client(), sends a lookup
// through ask() or its own connection, then compares the outcome with its table row and with the
// log-ins and lookups the fake counted. The server, the network manager and the process-wide
// network limits are shared by the tests, so init() must put them back before each one. Sessions
// belong to a client and end with it, which is why exact log-in counts can be expected.
Q_DECLARE_METATYPE(tarvik::DataService)
Q_DECLARE_METATYPE(tarvik::LookupOutcome::Kind)

namespace
{

// The two passwords differ on purpose: the "HamQTH wrong password" row sends the QRZ one and must
// be refused, which also shows that the services' accounts are kept apart.
const ServiceLogin kQrzLogin{QStringLiteral("k1own"), QStringLiteral("qrz-secret")};
const ServiceLogin kHamQthLogin{QStringLiteral("k1own"), QStringLiteral("hamqth-secret")};

// Holds copies of the signal's two arguments. The signal passes them by reference, so they must be
// copied to be looked at after the emission.
struct Answer {
    QString callsign;
    LookupOutcome result;
};

} // namespace

class TestServiceClients : public QObject
{
    Q_OBJECT

    FakeCallbookServer m_server;
    // One manager serves the clients of every test. Each client is local to its test, so it is
    // gone before the manager is.
    QNetworkAccessManager m_manager;
    // The limits as they stood before a test changed them. init() restores them, and faults()
    // starts from a copy.
    NetworkLimits m_defaults;

    // Builds a client without a session. The host is set before the client is handed out, so no
    // test can start a lookup with one that does not point at the fake server yet.
    std::unique_ptr<DataServiceClient> client(DataService service)
    {
        std::unique_ptr<DataServiceClient> c;
        switch (service) {
        case DataService::Qrz:
            c = std::make_unique<QrzXmlClient>(m_manager);
            c->setHost(m_server.host(Service::QRZXML));
            break;
        case DataService::HamQth:
            c = std::make_unique<HamQthClient>(m_manager);
            c->setHost(m_server.host(Service::HamQTH));
            break;
        // Callook and any value not named above end here. fakeOf() and portOf() fall back in the
        // same way; a service added to the enumeration needs its own case in all three and in
        // loginFor().
        default:
            c = std::make_unique<CallookClient>(m_manager);
            c->setHost(m_server.host(Service::Callook));
            break;
        }
        return c;
    }

    // Gives the log-in a service's lookup needs; Callook is asked without one.
    static std::optional<ServiceLogin> loginFor(DataService service)
    {
        if (service == DataService::Qrz)
            return kQrzLogin;
        if (service == DataService::HamQth)
            return kHamQthLogin;
        return std::nullopt;
    }

    // Names the service as the fake's accounts and its log-in and lookup counters know it.
    // portOf() names the same service for the server's routes and behaviours, which use another
    // enumeration.
    static FakeDataServices::Kind fakeOf(DataService service)
    {
        return service == DataService::Qrz      ? FakeDataServices::Kind::QrzXml
               : service == DataService::HamQth ? FakeDataServices::Kind::HamQth
                                                : FakeDataServices::Kind::Callook;
    }

    static Service portOf(DataService service)
    {
        return service == DataService::Qrz      ? Service::QRZXML
               : service == DataService::HamQth ? Service::HamQTH
                                                : Service::Callook;
    }

    // Asks and waits for the one answer (and a little longer, so that a
    // second one would show).
    std::optional<Answer> ask(DataServiceClient &c, const QString &callsign,
                              const std::optional<ServiceLogin> &login)
    {
        // Empty when no answer came within 10 s and also when more than one came, so a caller's
        // single QVERIFY on the result catches both.
        QList<Answer> answers;
        // Connected before the lookup starts, so an answer given within lookUpWith() itself is
        // counted too.
        const auto connection = connect(&c, &DataServiceClient::answered, this,
                                        [&](const QString &call, const LookupOutcome &result) {
                                            answers.append({call, result});
                                        });
        c.lookUpWith(callsign, login);
        const bool arrived = QTest::qWaitFor([&] { return !answers.isEmpty(); }, 10'000);
        QTest::qWait(50);
        // The lambda refers to the local list. The client outlives this call and answers again in
        // later lookups, so the connection must end here.
        disconnect(connection);
        if (!arrived || answers.size() != 1)
            return std::nullopt;
        return answers.front();
    }

    // A failed QVERIFY2 returns from this helper only: the failure is recorded, but the calling
    // test runs on.
    static void checkNoSecret(const QString &reason)
    {
        for (const ServiceLogin &l : {kQrzLogin, kHamQthLogin})
            QVERIFY2(!reason.contains(l.password), qPrintable(reason));
        QVERIFY2(!reason.contains(QLatin1String("f0a9")), qPrintable(reason)); // the fake's keys
        // A reason that quoted the request's address would show the loopback host, and the query
        // behind it is where the log-in travels.
        QVERIFY2(!reason.contains(QLatin1String("127.0.0.1")), qPrintable(reason));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // Must run before any test lowers a limit, or the lowered value would be taken for the
        // default.
        m_defaults = NetworkLimits::current();
    }

    // QtTest calls this before every test function and every data row, so each row counts log-ins
    // and lookups from zero.
    void init()
    {
        m_server.clearBehaviours();
        m_server.dataServices().loadStandard();
        m_server.resetCounts();
        // Restored here and not at the end of the test that changed them, because a failed check
        // returns early and would skip a restore there.
        NetworkLimits::setForTests(m_defaults);
    }

    void answers_data()
    {
        // DataService and Kind can be column types because they are declared as metatypes at the
        // top.
        QTest::addColumn<DataService>("service");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("reason");
        using D = DataService;
        // clang-format off
        QTest::newRow("QRZ record") << D::Qrz << "k1own" << "qrz-secret" << "DL1TVK" << Kind::Found << "Jürgen Hartmann" << "";
        QTest::newRow("QRZ partial record") << D::Qrz << "k1own" << "qrz-secret" << "W1PRT" << Kind::Found << "Alice Partridge" << "";
        QTest::newRow("QRZ not found") << D::Qrz << "k1own" << "qrz-secret" << "K9ZZZ" << Kind::ServiceNotFound << "" << "K9ZZZ not found in QRZ XML";
        QTest::newRow("QRZ wrong password") << D::Qrz << "k1own" << "qrz-wrong" << "DL1TVK" << Kind::WrongLogin << "" << "QRZ XML refused the user name or password";
        QTest::newRow("QRZ no subscription") << D::Qrz << "k1lapsed" << "lapsed-secret" << "DL1TVK" << Kind::NoSubscription << "" << "QRZ XML needs a current subscription";
        QTest::newRow("QRZ no account") << D::Qrz << "" << "" << "DL1TVK" << Kind::NoAccount << "" << "No QRZ XML account or password is set up";
        // Only the password is missing here, so the client receives a log-in with an empty
        // password; the row above passes no log-in at all. Both must end as NoAccount.
        QTest::newRow("QRZ no password") << D::Qrz << "k1own" << "" << "DL1TVK" << Kind::NoAccount << "" << "No QRZ XML account or password is set up";
        QTest::newRow("HamQTH record") << D::HamQth << "k1own" << "hamqth-secret" << "OK2TVK" << Kind::Found << "Petr Hložek" << "";
        QTest::newRow("HamQTH partial record") << D::HamQth << "k1own" << "hamqth-secret" << "OK9PRT" << Kind::Found << "Jana" << "";
        QTest::newRow("HamQTH not found") << D::HamQth << "k1own" << "hamqth-secret" << "OK9ZZZ" << Kind::ServiceNotFound << "" << "OK9ZZZ not found in HamQTH";
        QTest::newRow("HamQTH wrong password") << D::HamQth << "k1own" << "qrz-secret" << "OK2TVK" << Kind::WrongLogin << "" << "HamQTH refused the user name or password";
        QTest::newRow("HamQTH unknown user") << D::HamQth << "nobody" << "hamqth-secret" << "OK2TVK" << Kind::WrongLogin << "" << "HamQTH refused the user name or password";
        QTest::newRow("Callook record") << D::Callook << "" << "" << "N1TVK" << Kind::Found << "DOROTHY A PRESCOTT" << "";
        QTest::newRow("Callook invalid") << D::Callook << "" << "" << "N9ZZZ" << Kind::ServiceNotFound << "" << "N9ZZZ not found in Callook JSON";
        // clang-format on
    }

    void answers()
    {
        QFETCH(DataService, service);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, callsign);
        auto c = client(service);
        // No log-in is passed only when both fields are empty. A user name with an empty password
        // still goes to the client, which has to notice it itself.
        const std::optional<ServiceLogin> login = user.isEmpty() && password.isEmpty()
                                                      ? std::nullopt
                                                      : std::optional(ServiceLogin{user, password});
        const std::optional<Answer> answer = ask(*c, callsign, login);
        QVERIFY(answer);
        QCOMPARE(answer->callsign, callsign);
        QTEST(answer->result.kind, "kind");
        QTEST(answer->result.station.fullName, "fullName");
        QTEST(answer->result.reason, "reason");
        checkNoSecret(answer->result.reason);
        // No station from an error answer.
        if (answer->result.kind != Kind::Found)
            QVERIFY(!answer->result.station.found());
        // The password arrives whole, percent-encoded on the way.
        if (!password.isEmpty() && !user.isEmpty())
            QCOMPARE(m_server.dataServices().lastPassword(fakeOf(service)), password);
    }

    // A password with every character that could end its field arrives as
    // it was typed.
    void passwordCharacters()
    {
        // The semicolon and ampersand part the fields of a query, the equals sign parts name from
        // value, a plus may be read back as a space, a percent sign starts an escape, and the
        // question and number signs split an address. The accented letter takes two bytes in
        // UTF-8.
        const QString odd = QStringLiteral("p;a&s=s+w%o?r#d é");
        m_server.dataServices().addAccount(FakeDataServices::Kind::QrzXml, "k1odd", {odd, true});
        auto c = client(DataService::Qrz);
        const std::optional<Answer> answer = ask(*c, "DL1TVK", ServiceLogin{"k1odd", odd});
        QVERIFY(answer);
        QCOMPARE(answer->result.kind, Kind::Found);
        QCOMPARE(m_server.dataServices().lastPassword(FakeDataServices::Kind::QrzXml), odd);
    }

    void oneSessionForManyLookups_data()
    {
        QTest::addColumn<DataService>("service");
        QTest::newRow("QRZ") << DataService::Qrz;
        QTest::newRow("HamQTH") << DataService::HamQth;
    }

    // Lookups asked while the log-in is under way wait for it: one log-in.
    void oneSessionForManyLookups()
    {
        QFETCH(DataService, service);
        auto c = client(service);
        QList<Answer> answers;
        // ask() would wait for each answer in turn, so this test collects the answers itself.
        connect(c.get(), &DataServiceClient::answered, this,
                [&](const QString &call, const LookupOutcome &r) {
                    answers.append({call, r});
                });
        const QStringList calls = service == DataService::Qrz
                                      ? QStringList{"DL1TVK", "W1PRT", "K9ZZZ"}
                                      : QStringList{"OK2TVK", "OK9PRT", "K1TVK"};
        // All three are asked before the event loop runs again, so no log-in answer can have been
        // handled when the second and third arrive.
        for (const QString &call : calls)
            c->lookUpWith(call, loginFor(service));
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 3, 10'000);
        const std::optional<Answer> later = ask(*c, calls[0], loginFor(service));
        QVERIFY(later);
        QCOMPARE(later->result.kind, Kind::Found);
        QCOMPARE(m_server.dataServices().logins(fakeOf(service)), 1);
        // Three lookups asked together and the later one make four. The callsign QRZ does not know
        // counts as well, since the service was asked for it.
        QCOMPARE(m_server.dataServices().lookups(fakeOf(service)), 4);
        QVERIFY(c->hasSession());
    }

    void renewalAfterExpiry_data() { oneSessionForManyLookups_data(); }

    // The service expired the key: the client logs in again, once, and the
    // lookup answers as if nothing had happened.
    void renewalAfterExpiry()
    {
        QFETCH(DataService, service);
        auto c = client(service);
        const QString call = service == DataService::Qrz ? "DL1TVK" : "OK2TVK";
        QVERIFY(ask(*c, call, loginFor(service)));
        // The client is not told: it still holds the old key and learns of the expiry from the
        // refusal of its next lookup.
        m_server.dataServices().expireSessions(fakeOf(service));
        const std::optional<Answer> answer = ask(*c, call, loginFor(service));
        QVERIFY(answer);
        QCOMPARE(answer->result.kind, Kind::Found);
        QCOMPARE(m_server.dataServices().logins(fakeOf(service)), 2);
        // The first ask makes one log-in and one lookup. The second sends a lookup with the dead
        // key, logs in again and repeats the lookup: two log-ins and three lookups in all.
        QCOMPARE(m_server.dataServices().lookups(fakeOf(service)), 3);
    }

    // A service that expires every key it gives is down: one renewal, then
    // the lookup ends.
    void renewalOnlyOnce()
    {
        m_server.dataServices().setKeysExpireAtOnce(FakeDataServices::Kind::HamQth, true);
        auto c = client(DataService::HamQth);
        const std::optional<Answer> answer = ask(*c, "OK2TVK", kHamQthLogin);
        QVERIFY(answer);
        QCOMPARE(answer->result.kind, Kind::ServiceDown);
        QCOMPARE(answer->result.reason, QString("HamQTH cannot answer now"));
        // Log-in, refused lookup, renewed log-in, refused lookup, end: two of each. Without the
        // bound on renewals the client would go round for ever.
        QCOMPARE(m_server.dataServices().logins(FakeDataServices::Kind::HamQth), 2);
        QCOMPARE(m_server.dataServices().lookups(FakeDataServices::Kind::HamQth), 2);
    }

    void faults_data()
    {
        QTest::addColumn<DataService>("service");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("reason");
        using D = DataService;
        // clang-format off
        QTest::newRow("QRZ reset") << D::Qrz << "reset" << "QRZ XML broke off the connection";
        QTest::newRow("QRZ stall") << D::Qrz << "stall" << "QRZ XML did not answer in 1 s";
        QTest::newRow("QRZ 20 MB") << D::Qrz << "huge" << "QRZ XML sent an answer over 64 KiB";
        // 64 KiB is 65,536 bytes, so 100,000 is over the limit by a modest amount; the 20 MB row
        // alone would not show where the limit lies.
        QTest::newRow("QRZ 100 KB, under the pages' limit") << D::Qrz << "huge:100000" << "QRZ XML sent an answer over 64 KiB";
        QTest::newRow("QRZ redirect loop") << D::Qrz << "redirect-loop" << "QRZ XML redirected too often";
        QTest::newRow("QRZ 500") << D::Qrz << "500" << "QRZ XML answered 500";
        QTest::newRow("QRZ 404") << D::Qrz << "404" << "QRZ XML answered 404";
        QTest::newRow("HamQTH reset") << D::HamQth << "reset" << "HamQTH broke off the connection";
        QTest::newRow("HamQTH stall") << D::HamQth << "stall" << "HamQTH did not answer in 1 s";
        QTest::newRow("HamQTH 20 MB unannounced") << D::HamQth << "huge-unannounced" << "HamQTH sent an answer over 64 KiB";
        QTest::newRow("HamQTH 100 KB unannounced") << D::HamQth << "huge-unannounced:100000" << "HamQTH sent an answer over 64 KiB";
        QTest::newRow("HamQTH redirect loop") << D::HamQth << "redirect-loop" << "HamQTH redirected too often";
        QTest::newRow("Callook reset") << D::Callook << "reset" << "Callook JSON broke off the connection";
        QTest::newRow("Callook stall") << D::Callook << "stall" << "Callook JSON did not answer in 1 s";
        QTest::newRow("Callook 20 MB") << D::Callook << "huge" << "Callook JSON sent an answer over 64 KiB";
        QTest::newRow("Callook 100 KB unannounced") << D::Callook << "huge-unannounced:100000" << "Callook JSON sent an answer over 64 KiB";
        QTest::newRow("Callook redirect loop") << D::Callook << "redirect-loop" << "Callook JSON redirected too often";
        QTest::newRow("Callook empty") << D::Callook << "empty" << "Callook JSON sent an empty page";
        // clang-format on
    }

    // Every fault of the download ends the lookup with one answer that
    // says the service is down, and no station.
    void faults()
    {
        QFETCH(DataService, service);
        QFETCH(QString, behaviour);
        QFETCH(QString, reason);
        NetworkLimits limits = m_defaults;
        // Gives the "1 s" in the stall rows' reasons, and keeps a stall well inside the 10 s that
        // ask() waits. The other limits keep their defaults.
        limits.stallMs = 1000;
        NetworkLimits::setForTests(limits);
        // A misspelt behaviour in the table fails the row at the check below instead of running it
        // without a fault.
        const std::optional<Behaviour> b = Behaviour::fromText(behaviour);
        QVERIFY(b);
        // The star covers every target. A new client of QRZ or HamQTH has to log in first, so the
        // fault strikes the log-in and no session may be left afterwards.
        m_server.setBehaviour(portOf(service), "*", *b);
        auto c = client(service);
        // HamQTH gets a callsign from the QRZ rows; that does not matter, as the fault comes
        // before any record is read.
        const QString call = service == DataService::Callook ? "N1TVK" : "DL1TVK";
        const std::optional<Answer> answer = ask(*c, call, loginFor(service));
        QVERIFY(answer);
        QCOMPARE(answer->result.kind, Kind::ServiceDown);
        QVERIFY(!answer->result.station.found());
        QCOMPARE(answer->result.reason, reason);
        checkNoSecret(answer->result.reason);
        QVERIFY(!c->hasSession());
    }

    // A web page where the log-in answer should be (a portal, a
    // maintenance notice) is no answer.
    void webPageInstead()
    {
        // The route matches the whole log-in query, so the order of its fields, the semicolons
        // between them and the agent name are pinned here too. If the client sent another query,
        // this page would not be its answer.
        m_server.serve(Service::QRZXML,
                       "/xml/current/?username=k1own;password=qrz-secret;agent=Tarvik",
                       "<html><body>Down for maintenance</body></html>");
        auto c = client(DataService::Qrz);
        const std::optional<Answer> answer = ask(*c, "DL1TVK", kQrzLogin);
        QVERIFY(answer);
        QCOMPARE(answer->result.kind, Kind::ServiceDown);
        QCOMPARE(answer->result.reason, QString("QRZ XML sent an answer that cannot be read"));
        // init() does not withdraw served pages, so the test takes back its own; otherwise later
        // QRZ log-ins with this account would get the web page.
        m_server.unserve(Service::QRZXML,
                         "/xml/current/?username=k1own;password=qrz-secret;agent=Tarvik");
    }

    // Callook reloading its data answers UPDATING: down for now.
    void callookUpdating()
    {
        m_server.dataServices().setCallookUpdating(true);
        auto c = client(DataService::Callook);
        const std::optional<Answer> answer = ask(*c, "N1TVK", std::nullopt);
        QVERIFY(answer);
        QCOMPARE(answer->result.kind, Kind::ServiceDown);
        // UPDATING is an answer the client can read, so the reason differs from the one for a page
        // that cannot be read.
        QCOMPARE(answer->result.reason, QString("Callook JSON cannot answer now"));
    }

    // Asking again under the same callsign replaces the first lookup: one
    // answer.
    void askedTwice()
    {
        auto c = client(DataService::Callook);
        m_server.setBehaviour(Service::Callook, "/N1TVK/json", Behaviour::slow(300));
        QList<Answer> answers;
        connect(c.get(), &DataServiceClient::answered, this,
                [&](const QString &call, const LookupOutcome &r) {
                    answers.append({call, r});
                });
        c->lookUpWith("N1TVK", std::nullopt);
        c->lookUpWith("N1TVK", std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 1, 10'000);
        // Longer than the 300 ms delay of the answers, so a late one from the replaced lookup
        // would have arrived by now.
        QTest::qWait(500);
        QCOMPARE(answers.size(), 1);
        c->lookUpWith("N1TVK", std::nullopt);
        // Cancelled before the event loop runs, so the answer cannot have come first. The count
        // must stay at the one from the first half.
        c->cancel("N1TVK");
        QTest::qWait(500);
        QCOMPARE(answers.size(), 1);
    }

    void passwordTransport_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://xmldata.qrz.com/xml/current/" << true;
        QTest::newRow("loopback") << "http://127.0.0.1:8080/xml.php" << true;
        QTest::newRow("loopback v6") << "http://[::1]:8080/xml.php" << true;
        QTest::newRow("localhost") << "http://localhost/xml.php" << true;
        QTest::newRow("plain http") << "http://www.hamqth.com/xml.php" << false;
        QTest::newRow("plain http by address") << "http://192.0.2.7/xml.php" << false;
    }

    // Only the address is judged and nothing is sent. A password may go over https to any host,
    // but over plain http only to this machine, by name or by loopback address.
    void passwordTransport()
    {
        QFETCH(QString, address);
        QTEST(mayCarryPassword(QUrl(address)), "allowed");
    }
};

// The class is defined in a .cpp file, so moc's output has to be included below; QtTest finds the
// private slots through that meta-object.
TARVIK_TEST_MAIN_CORE(TestServiceClients)
#include "TestServiceClients.moc"
