// The main window's lookups through the callbooks' data services against the
// fake services, through a view without widgets: a station from a service
// stored as a row, a session renewed without a word, each error's own line
// and no row from it, the fallback to the service when the page is down and
// to the second callbook after that, the status line saying where the
// station came from, and HamQTH's login state. HamQTH's place in the
// Database menus is TestLookupWindow's.

#include "FakeCallbookServer.h"
#include "FakeLookupRig.h"
#include "HostsOf.h"
#include "LookupFixtures.h"
#include "lookup/Fetch.h"
#include "support/TestMain.h"

#include <QSignalSpy>

using namespace tarvik;
using namespace tarvik::test;
using Field = CallRecord::Field;
using Service = FakeCallbookServer::Service;
using Behaviour = FakeCallbookServer::Behaviour;
using Kind = FakeDataServices::Kind;

namespace
{

constexpr int kHamQth = 7;

// The operator's accounts as the test sets them: user names and passwords
// (the window's own come from the settings and the keyring).
struct Accounts {
    std::map<DataService, ServiceLogin> logins;
    ServiceChoice choice = ServiceChoice::defaults();

    void set(DataService service, const QString &user, const QString &password, bool on = true)
    {
        logins[service] = ServiceLogin{user, password};
        choice.setUp[static_cast<size_t>(service)] = true;
        choice.on[static_cast<size_t>(service)] = on;
    }
};

class ServiceRig : public LookupRig
{
public:
    using LookupRig::LookupRig;

    // The accounts must outlive the rig.
    bool start(int source, Accounts &accounts)
    {
        Accounts *a = &accounts;
        stations.setLoginProvider(
            [a](DataService service, std::function<void(std::optional<ServiceLogin>)> answer) {
                const auto it = a->logins.find(service);
                answer(it == a->logins.end() ? std::nullopt : std::optional(it->second));
            });
        stations.setChoiceReader([a] { return a->choice; });
        return LookupRig::start(source);
    }

    void typeAndEnter(const QString &text) { flow->lookUpTyped(text); }
    bool lookupsDone() { return pagesDone(); }
    // The status line as it stands, and whether it tells a failure (red)
    // rather than news.
    QString status() const { return view.status; }
    bool statusIsFailure() const { return view.statusIsNotice; }
    std::optional<CallRecord> record(const QString &call)
    {
        const std::optional<int> row = lists().findCallsign(1, call);
        if (!row)
            return std::nullopt;
        return lists().getRecord(1, *row);
    }
};

} // namespace

class TestServiceLookups : public QObject
{
    Q_OBJECT

    FakeCallbookServer m_server;
    ServiceHosts m_hosts;

private Q_SLOTS:
    void initTestCase() { QVERIFY(startFakeCallbooks(m_server, m_hosts)); }
    void init()
    {
        resetFakeCallbooks(m_server);
        m_server.dataServices().loadStandard();
        m_server.dataServices().resetCounts();
    }
    void cleanup() { restoreNetworkLimits(); }

    // A HamQTH lookup becomes a row like any other, with the picture the
    // service names, and the status line says where it came from.
    void serviceStationStoredAsRow()
    {
        Accounts accounts;
        accounts.set(DataService::HamQth, "k1own", "hamqth-secret");
        ServiceRig r(m_hosts);
        QVERIFY(r.start(kHamQth, accounts));
        r.typeAndEnter("ok2tvk");
        QVERIFY(r.lookupsDone());
        const std::optional<CallRecord> rec = r.record("OK2TVK");
        QVERIFY(rec);
        QCOMPARE(rec->field(Field::FullName), QString("Petr Hložek"));
        QCOMPARE(rec->field(Field::Nickname), QString("Petr"));
        QCOMPARE(rec->field(Field::Address), QString("17. listopadu 1065"));
        QCOMPARE(rec->field(Field::City), QString("Neratovice"));
        QCOMPARE(rec->field(Field::Country), QString("Czech Republic"));
        QCOMPARE(rec->field(Field::Latitude), QString("50.26"));
        QCOMPARE(rec->field(Field::Longitude), QString("14.51"));
        QVERIFY(!rec->field(Field::Azimuth).isEmpty());
        QCOMPARE(r.status(), QString("OK2TVK from HamQTH"));
        QTRY_COMPARE(m_server.requestCount(Service::QRZFiles, "/k/ok2tvk/ok2tvk.jpg"), 1);
        // No page was asked for: HamQTH has none.
        QCOMPARE(m_server.requestCount(Service::HamQTH), 2); // log-in, lookup
        QVERIFY(QFileInfo::exists(r.rig.listFile(1)));
    }

    // A record's picture address is fetched only from the picture host or
    // the service's own host: one that names another service of this
    // machine, a second loopback address or a private address asks
    // nothing of it, and no picture is stored; the station is.
    void recordPictureAddresses_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("stored");
        QTest::newRow("the service's own host") << "{HamQTH}/userfiles/w9pic.jpg" << true;
        QTest::newRow("another service of this machine")
            << "{Maker}/admin/delete-everything?x=1" << false;
        QTest::newRow("loopback not configured") << "{other}/internal.jpg" << false;
        QTest::newRow("private 192.168.x") << "http://192.168.0.1/internal.jpg" << false;
    }
    void recordPictureAddresses()
    {
        QFETCH(QString, image);
        QFETCH(bool, stored);
        FakeCallbookServer other;
        QVERIFY(other.start(QHostAddress("127.0.0.2")));
        const QByteArray picture = [] {
            QFile f(FakeCallbookServer::fixtureDir() + "/pictures/k1tvk.jpg");
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        other.serve(Service::QRZFiles, "/internal.jpg", picture, "image/jpeg");
        m_server.serve(Service::Maker, "/admin/delete-everything?x=1", picture, "image/jpeg");
        m_server.serve(Service::HamQTH, "/userfiles/w9pic.jpg", picture, "image/jpeg");
        image.replace("{HamQTH}", m_server.host(Service::HamQTH));
        image.replace("{Maker}", m_server.host(Service::Maker));
        image.replace("{other}", other.host(Service::QRZFiles));
        m_server.dataServices().addRecord(FakeDataServices::Kind::QrzXml, "W9PIC",
                                          {{"call", "W9PIC"},
                                           {"fname", "Pia"},
                                           {"name", "Carter"},
                                           {"country", "United States"},
                                           {"image", image}});
        Accounts accounts;
        accounts.set(DataService::Qrz, "k1own", "qrz-secret");
        ServiceRig r(m_hosts);
        QVERIFY(r.start(kQRZ, accounts));
        QSignalSpy ended(&r.pictures, &PictureDownload::finished);
        r.typeAndEnter("W9PIC");
        QVERIFY(r.lookupsDone());
        QVERIFY(r.record("W9PIC"));
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(!ended.at(0).at(1).toByteArray().isEmpty(), stored);
        QTRY_COMPARE(QFileInfo::exists(r.rig.dataFile("Images/W9PIC.jpg")), stored);
        QCOMPARE(m_server.requestCount(Service::HamQTH, "/userfiles/w9pic.jpg"), stored ? 1 : 0);
        QCOMPARE(m_server.requestCount(Service::Maker), 0);
        QCOMPARE(other.requestCount(Service::QRZFiles), 0);
    }

    // The service expired the session between two lookups: the second
    // logs in again by itself and stores its row.
    void renewalIsTransparent()
    {
        Accounts accounts;
        accounts.set(DataService::HamQth, "k1own", "hamqth-secret");
        ServiceRig r(m_hosts);
        QVERIFY(r.start(kHamQth, accounts));
        r.typeAndEnter("OK2TVK");
        QVERIFY(r.lookupsDone());
        m_server.dataServices().expireSessions(Kind::HamQth);
        r.typeAndEnter("K1TVK");
        QVERIFY(r.lookupsDone());
        QVERIFY(r.record("OK2TVK"));
        QVERIFY(r.record("K1TVK"));
        QCOMPARE(r.status(), QString("K1TVK from HamQTH"));
        QCOMPARE(m_server.dataServices().logins(Kind::HamQth), 2);
        QCOMPARE(r.prompter.messages.size(), 0);
    }

    void errors_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("service"); // the account set up: "qrz", "hamqth", "callook", ""
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("fault"); // a behaviour of the service's host, or "updating"
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("notice");
        // clang-format off
        QTest::newRow("wrong password") << kHamQth << "hamqth" << "k1own" << "wrong" << "" << "OK2TVK" << "HamQTH refused the user name or password";
        QTest::newRow("no account") << kHamQth << "" << "" << "" << "" << "OK2TVK" << "No HamQTH account or password is set up";
        QTest::newRow("no subscription") << kQRZ << "qrz" << "k1lapsed" << "lapsed-secret" << "" << "DL1TVK" << "QRZ XML needs a current subscription";
        QTest::newRow("service says not found") << kHamQth << "hamqth" << "k1own" << "hamqth-secret" << "" << "OK9ZZZ" << "OK9ZZZ not found in HamQTH";
        QTest::newRow("service down") << kHamQth << "hamqth" << "k1own" << "hamqth-secret" << "reset" << "OK2TVK" << "HamQTH broke off the connection";
        QTest::newRow("service answers 500") << kHamQth << "hamqth" << "k1own" << "hamqth-secret" << "500" << "OK2TVK" << "HamQTH answered 500";
        QTest::newRow("Callook updating, its page says not found") << kCallook << "callook" << "" << "" << "updating" << "N9ZZZ" << "N9ZZZ not found";
        // clang-format on
    }

    // Each error says what it is, in the status line; no row is stored
    // from an error answer and the window stays ready for the next call.
    void errors()
    {
        QFETCH(int, source);
        QFETCH(QString, service);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, fault);
        QFETCH(QString, call);
        Accounts accounts;
        if (service == "hamqth")
            accounts.set(DataService::HamQth, user, password);
        else if (service == "qrz")
            accounts.set(DataService::Qrz, user, password);
        else if (service == "callook")
            accounts.set(DataService::Callook, {}, {});
        if (fault == "updating") {
            m_server.dataServices().setCallookUpdating(true);
        } else if (!fault.isEmpty()) {
            const std::optional<Behaviour> b = Behaviour::fromText(fault);
            QVERIFY(b);
            m_server.setBehaviour(Service::HamQTH, "*", *b);
        }
        // The page, the fallback of a service that is on, has nothing either.
        m_server.setBehaviour(Service::QRZ, "/db/DL1TVK", Behaviour::httpStatus(404));
        ServiceRig r(m_hosts);
        QVERIFY(r.start(source, accounts));
        r.typeAndEnter(call);
        QVERIFY(r.lookupsDone());
        QTEST(r.status(), "notice");
        QVERIFY(r.statusIsFailure());
        QCOMPARE(r.lists().recordCount(1), 0);
        QVERIFY(!QFileInfo::exists(r.rig.listFile(1)));
        QVERIFY(r.view.focusRequests > 0);
    }

    // QRZ's service refuses a lapsed subscription, its page gives the
    // station: the row is stored, and the status line still says what the
    // operator has to mend.
    void refusedAccountStillTold()
    {
        Accounts accounts;
        accounts.set(DataService::Qrz, "k1lapsed", "lapsed-secret");
        ServiceRig r(m_hosts);
        QVERIFY(r.start(kQRZ, accounts));
        r.typeAndEnter("DL1TVK");
        QVERIFY(r.lookupsDone());
        QVERIFY(r.record("DL1TVK"));
        QCOMPARE(r.status(), QString("QRZ XML needs a current subscription"));
    }

    // Callook's service turned on and UPDATING, its page down too: the
    // service's own line.
    void callookServiceAndPageDown()
    {
        Accounts accounts;
        accounts.set(DataService::Callook, {}, {});
        m_server.dataServices().setCallookUpdating(true);
        m_server.setBehaviour(Service::Callook, "/N1TVK", Behaviour::httpStatus(500));
        ServiceRig r(m_hosts);
        QVERIFY(r.start(kCallook, accounts));
        r.typeAndEnter("N1TVK");
        QVERIFY(r.lookupsDone());
        QCOMPARE(r.status(), QString("Callook JSON cannot answer now"));
        QCOMPARE(r.lists().recordCount(1), 0);
    }

    void fallbackToTheService_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("page host resets") << "reset";
        QTest::newRow("page answers 500") << "500";
        QTest::newRow("page stalls") << "stall";
    }

    // QRZ's page cannot be had; with an account set up (but the service
    // not chosen instead of the page), QRZ's XML service gives the station.
    void fallbackToTheService()
    {
        QFETCH(QString, fault);
        NetworkLimits limits;
        limits.stallMs = 1000;
        NetworkLimits::setForTests(limits);
        m_server.setBehaviour(Service::QRZ, "/db/DL1TVK", *Behaviour::fromText(fault));
        Accounts accounts;
        accounts.set(DataService::Qrz, "k1own", "qrz-secret", false);
        ServiceRig r(m_hosts);
        QVERIFY(r.start(kQRZ, accounts));
        r.typeAndEnter("DL1TVK");
        QVERIFY(r.lookupsDone());
        const std::optional<CallRecord> rec = r.record("DL1TVK");
        QVERIFY(rec);
        QCOMPARE(rec->field(Field::FullName), QString("Jürgen Hartmann"));
        QCOMPARE(rec->field(Field::City), QString("München"));
        QCOMPARE(r.status(), QString("DL1TVK from QRZ XML"));
        QVERIFY(!r.statusIsFailure());
        // (The network side asks once more after a reset.)
        QVERIFY(m_server.requestCount(Service::QRZ, "/db/DL1TVK") >= 1);
        QCOMPARE(m_server.dataServices().lookups(Kind::QrzXml), 1);
    }

    // eHam cannot be reached and has no service; the second callbook,
    // HamQTH, gives the station.
    void fallbackToTheSecondCallbook()
    {
        // Wine's sockets now and then do not tell the client of a reset at
        // all; a short stall limit then ends the page the same way.
        NetworkLimits limits;
        limits.stallMs = 1000;
        NetworkLimits::setForTests(limits);
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::reset());
        Accounts accounts;
        accounts.set(DataService::HamQth, "k1own", "hamqth-secret");
        accounts.choice.askNext = SourceIndex::HamQth;
        ServiceRig r(m_hosts);
        QVERIFY(r.start(kEHam, accounts));
        r.typeAndEnter("K1TVK");
        QVERIFY(r.lookupsDone());
        const std::optional<CallRecord> rec = r.record("K1TVK");
        QVERIFY(rec);
        QCOMPARE(rec->field(Field::FullName), QString("Margaret E Holloway"));
        QCOMPARE(rec->field(Field::City), QString("Glastonbury, CT"));
        QCOMPARE(rec->field(Field::Country), QString("USA"));
        QCOMPARE(r.status(), QString("K1TVK from HamQTH"));
        QVERIFY(!r.statusIsFailure());
    }

    // QRZ's service is the chosen way and its password is not at hand: the
    // page gives the station, and the status line says it came from there.
    void serviceWithoutPasswordToldFromThePage()
    {
        Accounts accounts;
        accounts.set(DataService::Qrz, "k1own", "qrz-secret");
        accounts.logins.erase(DataService::Qrz);
        ServiceRig r(m_hosts);
        QVERIFY(r.start(kQRZ, accounts));
        r.typeAndEnter("DL1TVK");
        QVERIFY(r.lookupsDone());
        QVERIFY(r.record("DL1TVK"));
        QCOMPARE(r.status(), QString("DL1TVK from the QRZ page"));
        QVERIFY(!r.statusIsFailure());
        QCOMPARE(m_server.dataServices().lookups(Kind::QrzXml), 0);
    }

    // Without a second callbook, eHam's failure is the lookup's line, as
    // it always was.
    void noSecondCallbook()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::httpStatus(500));
        Accounts accounts;
        accounts.set(DataService::HamQth, "k1own", "hamqth-secret");
        ServiceRig r(m_hosts);
        QVERIFY(r.start(kEHam, accounts));
        r.typeAndEnter("K1TVK");
        QVERIFY(r.lookupsDone());
        QCOMPARE(r.status(), QString("eHam answered 500"));
        QCOMPARE(r.lists().recordCount(1), 0);
        QCOMPARE(m_server.requestCount(Service::HamQTH), 0);
    }

    // A default Callook lookup reads the page: its service is only the
    // fallback, and the station came from the chosen page (no "from").
    void defaultCallookReadsThePage()
    {
        Accounts accounts;
        ServiceRig r(m_hosts);
        QVERIFY(r.start(kCallook, accounts));
        r.typeAndEnter("N1TVK");
        QVERIFY(r.lookupsDone());
        QVERIFY(r.record("N1TVK"));
        QCOMPARE(m_server.requestCount(Service::Callook, "/N1TVK"), 1);
        QCOMPARE(m_server.requestCount(Service::Callook, "/N1TVK/json"), 0);
        QVERIFY(!r.status().contains("from"));
    }

    // An update through the service says where the new fields came from.
    void updateFromTheService()
    {
        Accounts accounts;
        accounts.set(DataService::HamQth, "k1own", "hamqth-secret");
        ServiceRig r(m_hosts);
        r.rig.writeList(1, {recordLine("OK2TVK", "Old", "Old Name", "0", "0")});
        QVERIFY(r.start(kHamQth, accounts));
        r.flow->updateRecord(1, 0);
        QVERIFY(r.lookupsDone());
        QCOMPARE(r.record("OK2TVK")->field(Field::FullName), QString("Petr Hložek"));
        QCOMPARE(r.status(), QString("OK2TVK updated from HamQTH"));
        QVERIFY(!r.statusIsFailure());
    }

    // Choosing HamQTH tells its login state from a log-in to its service.
    void hamQthLoginState()
    {
        Accounts accounts;
        accounts.set(DataService::HamQth, "k1own", "hamqth-secret");
        ServiceRig r(m_hosts);
        QVERIFY(r.start(kEHam, accounts));
        QTRY_COMPARE(r.view.loginStates.size(), 1); // eHam's home page
        r.chooseSource(kHamQth);
        QTRY_COMPARE(r.view.loginStates, (QList<bool>{true, true}));
        QCOMPARE(m_server.dataServices().logins(Kind::HamQth), 1);
        accounts.logins[DataService::HamQth].password = "wrong";
        r.chooseSource(kHamQth);
        QTRY_COMPARE(r.view.loginStates, (QList<bool>{true, true, false}));
    }
};

TARVIK_TEST_MAIN_GUI(TestServiceLookups)
#include "TestServiceLookups.moc"
