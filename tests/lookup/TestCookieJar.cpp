// The persistent cookie jar: a login cookie set by a callbook travels with
// later requests, survives the program, and only its owner can read it.

#include "FakeCallbookServer.h"
#include "HostsOf.h"
#include "lookup/CookieJar.h"
#include "lookup/PageClient.h"
#include "lookup/ServiceHosts.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QTemporaryDir>

using namespace tarvik;
using tarvik::test::FakeCallbookServer;
using Service = FakeCallbookServer::Service;
using Behaviour = FakeCallbookServer::Behaviour;

class TestCookieJar : public QObject
{
    Q_OBJECT

    FakeCallbookServer m_server;

    // One home-page request through a manager using the jar file.
    bool fetchHome(const QString &jarFile, PersistentCookieJar::Mode mode)
    {
        QNetworkAccessManager manager;
        manager.setCookieJar(new PersistentCookieJar(jarFile, mode));
        PageClient control(manager, test::hostsOf(m_server), SourceIndex::EHam);
        bool done = false;
        connect(&control, &PageClient::homePageRead, this, [&] { done = true; });
        control.readHomePage();
        return QTest::qWaitFor([&] { return done; }, 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.loadRoutes());
    }

    void loginCookieLasts()
    {
        QTemporaryDir dir;
        const QString jarFile = dir.filePath("Tarvik/Cookies.txt");
        Behaviour login;
        login.extraHeaders = {"Set-Cookie: login=abc123; Max-Age=3600; Path=/; HttpOnly",
                              "Set-Cookie: visit=1; Path=/"};
        m_server.setBehaviour(Service::EHam, "/", login);
        QVERIFY(fetchHome(jarFile, PersistentCookieJar::Mode::ReadWrite));
        m_server.setBehaviour(Service::EHam, "/", Behaviour{});

        // A new program run: the lasting cookie goes along, the session one not.
        QVERIFY(fetchHome(jarFile, PersistentCookieJar::Mode::ReadWrite));
        QCOMPARE(m_server.lastRequestHeader(Service::EHam, "/", "Cookie"),
                 QByteArray("login=abc123"));
    }

    // The jar holds a log-in: no one but its owner may read it.
    void jarIsTheOwnersAlone()
    {
#ifdef Q_OS_WIN
        QSKIP("group and other permission bits are POSIX's; on Windows the profile's access list "
              "guards the jar");
#endif
        QTemporaryDir dir;
        const QString jarFile = dir.filePath("Tarvik/Cookies.txt");
        Behaviour login;
        login.extraHeaders = {"Set-Cookie: login=abc123; Max-Age=3600; Path=/; HttpOnly"};
        m_server.setBehaviour(Service::EHam, "/", login);
        QVERIFY(fetchHome(jarFile, PersistentCookieJar::Mode::ReadWrite));
        m_server.setBehaviour(Service::EHam, "/", Behaviour{});
        QVERIFY(QFileInfo::exists(jarFile));
        QCOMPARE(QFileInfo(jarFile).permissions() &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                      QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        QVERIFY(QFileInfo(jarFile).permissions() & QFileDevice::ReadOwner);
    }

    // tarvik-cli reads the jar but never writes it.
    void readOnlyNeverWrites()
    {
        QTemporaryDir dir;
        const QString jarFile = dir.filePath("Cookies.txt");
        Behaviour login;
        login.extraHeaders = {"Set-Cookie: login=xyz; Max-Age=3600; Path=/"};
        m_server.setBehaviour(Service::EHam, "/", login);
        // The server does send a lasting cookie here, so there is something a writing jar would
        // have saved.
        QVERIFY(fetchHome(jarFile, PersistentCookieJar::Mode::ReadOnly));
        m_server.setBehaviour(Service::EHam, "/", Behaviour{});
        QVERIFY(!QFile::exists(jarFile));
    }

    // Cookies handed in by the log-in window are kept like the callbooks' own;
    // expired ones are dropped when the jar is read.
    void cookiesFromOutsideAndExpiry()
    {
        QTemporaryDir dir;
        const QString jarFile = dir.filePath("Cookies.txt");
        {
            PersistentCookieJar jar(jarFile);
            QNetworkCookie fresh("token", "t1");
            // There is no URL to take them from, so domain and path have to be set by hand.
            fresh.setDomain("127.0.0.1");
            fresh.setPath("/");
            fresh.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(30));
            QVERIFY(jar.insertCookie(fresh));
            QNetworkCookie stale("old", "o1");
            stale.setDomain("127.0.0.1");
            stale.setPath("/");
            // Still valid while it is inserted and saved, so it gets as far as the file. The wait
            // of 2.5 s then outlasts it by half a second, and it is the reading that has to drop
            // it.
            stale.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(2));
            QVERIFY(jar.insertCookie(stale));
            QVERIFY(jar.save());
        }
        QTest::qWait(2500);
        PersistentCookieJar jar(jarFile);
        const QList<QNetworkCookie> cookies =
            jar.cookiesForUrl(QUrl(m_server.host(Service::EHam) + "/"));
        QCOMPARE(cookies.size(), 1);
        QCOMPARE(cookies[0].name(), QByteArray("token"));
        QVERIFY(jar.deleteCookie(cookies[0]));
        QVERIFY(jar.save());
        // A third jar reads the file afresh, which shows that the deletion was saved and did not
        // just happen in memory.
        QCOMPARE(
            PersistentCookieJar(jarFile).cookiesForUrl(QUrl(m_server.host(Service::EHam))).size(),
            0);
    }
};

TARVIK_TEST_MAIN_CORE(TestCookieJar)
#include "TestCookieJar.moc"
