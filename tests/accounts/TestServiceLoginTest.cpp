// The accounts window's Test against the fake data services: a good log-in,
// each refusal in its own words, a service that cannot be reached, and a
// second test that logs in anew rather than riding the first one's session.

#include "FakeCallbookServer.h"
#include "FakeDataServices.h"
#include "HostsOf.h"
#include "accounts/ServiceLoginTest.h"
#include "lookup/ServiceAnswer.h"
#include "lookup/ServiceHosts.h"
#include "support/TestMain.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace tarvik;
using tarvik::test::FakeCallbookServer;
using tarvik::test::FakeDataServices;
using Service = FakeCallbookServer::Service;

// Drives a ServiceLoginTest against the one fake server the fixture holds and compares the
// sentence its finished signal carries. QtTest calls init before each test function and each data
// row, so every case starts with fresh behaviours and counts. testOnce turns the asynchronous test
// into a returned string, which the slots then compare. DataService has to be a metatype because
// the data columns, QFETCH and the recorded signal arguments all carry it in a QVariant.
Q_DECLARE_METATYPE(tarvik::DataService)

class TestServiceLoginTest : public QObject
{
    Q_OBJECT

    FakeCallbookServer m_server;
    QNetworkAccessManager m_manager;

    // The QtTest check macros return without a value on failure, so they do not fit a function
    // that returns a QString. Trouble comes back as a bracketed text instead, which fails the
    // caller's check and shows the reason there.
    QString testOnce(ServiceLoginTest &test, DataService service, const ServiceLogin &login)
    {
        QSignalSpy finished(&test, &ServiceLoginTest::finished);
        test.start(service, login);
        // The signal may already have come inside start. Waiting then would look for a second one
        // and use up the 20 seconds, so the spy is checked first.
        if (finished.isEmpty() && !finished.wait(20000))
            return QStringLiteral("(no answer)");
        // One answer per test.
        QTest::qWait(50);
        // A second signal during the 50 ms above gives "(2 answers)", which no row expects.
        if (finished.count() != 1)
            return QStringLiteral("(%1 answers)").arg(finished.count());
        if (finished[0][0].value<DataService>() != service)
            return QStringLiteral("(another service answered)");
        return finished[0][1].toString();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_server.start()); }
    void init()
    {
        m_server.clearBehaviours();
        m_server.dataServices().loadStandard();
        // eachTestLogsInAnew compares an absolute number of log-ins, so counts left by earlier
        // cases would break it.
        m_server.resetCounts();
    }

    void answers_data()
    {
        QTest::addColumn<DataService>("service");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // The whole sentence shown to the operator, compared exactly: a changed wording in the
        // program needs the same change here.
        QTest::addColumn<QString>("text");
        using D = DataService;
        // clang-format off
        QTest::newRow("QRZ logged in") << D::Qrz << "k1own" << "qrz-secret" << "Logged in: QRZ XML answers.";
        QTest::newRow("QRZ wrong password") << D::Qrz << "k1own" << "not-it" << "QRZ XML refused the user name or password";
        QTest::newRow("QRZ lapsed subscription") << D::Qrz << "k1lapsed" << "lapsed-secret" << "QRZ XML needs a current subscription";
        QTest::newRow("QRZ without password") << D::Qrz << "k1own" << "" << "No QRZ XML account or password is set up";
        QTest::newRow("HamQTH logged in") << D::HamQth << "k1own" << "hamqth-secret" << "Logged in: HamQTH answers.";
        QTest::newRow("HamQTH unknown user") << D::HamQth << "nobody" << "hamqth-secret" << "HamQTH refused the user name or password";
        QTest::newRow("Callook") << D::Callook << "" << "" << "Callook JSON answers.";
        // clang-format on
    }
    void answers()
    {
        QFETCH(DataService, service);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, text);
        // The operator's own callsign is in the callbook: at QRZ a lapsed
        // subscription shows when a record is asked for.
        m_server.dataServices().addRecord(FakeDataServices::Kind::QrzXml, user.toUpper(),
                                          {{"call", user.toUpper()},
                                           {"fname", QStringLiteral("Kim")},
                                           {"name", QStringLiteral("Owen")}});
        ServiceLoginTest test(m_manager, test::hostsOf(m_server));
        const QString shown = testOnce(test, service, ServiceLogin{user, password});
        QCOMPARE(shown, text);
        // Every string contains the empty string, so without the isEmpty part the rows with no
        // password would fail here.
        QVERIFY(password.isEmpty() || !shown.contains(password));
    }

    // The service's log-in is asked each time: a changed password is tested,
    // not the session the last test left.
    void eachTestLogsInAnew()
    {
        // One object runs all three tests, since a session kept in it could only show up on its
        // second use.
        ServiceLoginTest test(m_manager, test::hostsOf(m_server));
        const ServiceLogin good{QStringLiteral("k1own"), QStringLiteral("qrz-secret")};
        QCOMPARE(testOnce(test, DataService::Qrz, good),
                 QStringLiteral("Logged in: QRZ XML answers."));
        // With the session of the first test still in use, this wrong password would seem to be
        // accepted.
        QCOMPARE(testOnce(test, DataService::Qrz, {good.user, QStringLiteral("changed")}),
                 QStringLiteral("QRZ XML refused the user name or password"));
        QCOMPARE(testOnce(test, DataService::Qrz, good),
                 QStringLiteral("Logged in: QRZ XML answers."));
        // The refused log-in counts as well: good, refused, good makes 3.
        QCOMPARE(m_server.dataServices().logins(FakeDataServices::Kind::QrzXml), 3);
    }

    void serviceDown()
    {
        ServiceHosts h = test::hostsOf(m_server);
        // Only the HamQTH host is replaced. The test relies on nothing listening on port 1 of the
        // loopback address, so that the connection fails.
        h.hamQth = QStringLiteral("http://127.0.0.1:1");
        ServiceLoginTest test(m_manager, h);
        const QString shown = testOnce(test, DataService::HamQth,
                                       {QStringLiteral("k1own"), QStringLiteral("hamqth-secret")});
        // Only the start of the text is fixed, the name of the service. The checks after it keep
        // out a claim of success, the password and the host address.
        QVERIFY2(shown.startsWith(QLatin1String("HamQTH")), qPrintable(shown));
        QVERIFY(!shown.contains(QLatin1String("Logged in")));
        QVERIFY(!shown.contains(QLatin1String("hamqth-secret")));
        QVERIFY(!shown.contains(QLatin1String("127.0.0.1")));
    }

    void callsignAsked_data()
    {
        QTest::addColumn<DataService>("service");
        QTest::addColumn<QString>("user");
        // The user name without outer spaces and in upper case, so " dl1abc " gives "DL1ABC". An
        // empty user name gives W1AW.
        QTest::addColumn<QString>("callsign");
        // clang-format off
        QTest::newRow("QRZ user name") << DataService::Qrz << " dl1abc " << "DL1ABC";
        QTest::newRow("HamQTH user name") << DataService::HamQth << "ok1xyz" << "OK1XYZ";
        QTest::newRow("no user name") << DataService::Qrz << "" << "W1AW";
        QTest::newRow("Callook") << DataService::Callook << "" << "W1AW";
        // clang-format on
    }
    void callsignAsked()
    {
        QFETCH(DataService, service);
        QFETCH(QString, user);
        // QTEST compares with the named column of the current row, which is why callsign has no
        // QFETCH.
        QTEST(loginTestCallsign(service, {user, QString()}), "callsign");
    }
};

TARVIK_TEST_MAIN_CORE(TestServiceLoginTest)
#include "TestServiceLoginTest.moc"
