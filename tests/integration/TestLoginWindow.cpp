// The log-in window shares one cookie store with the lookups: cookies the
// lookups hold show in its page, cookies its page receives or drops go to
// the jar, last in the jar's file, and go out with the next lookup. The
// window comes from the web-view plug-in, loaded as the program loads it.

#include "FakeCallbookServer.h"
#include "integration/WebViews.h"
#include "integration/WebViewsLoader.h"
#include "lookup/CookieJar.h"
#include "support/TestMain.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>

using namespace tarvik;
using namespace tarvik::test;
using Service = FakeCallbookServer::Service;

namespace
{

// The page shows the cookies it sees as its title, and sets one itself.
const QByteArray kHomePage = "<html><head><script>"
                             "document.cookie = 'js=2; max-age=3600; path=/';"
                             "document.title = 'seen:' + document.cookie;"
                             "</script></head><body>Log in here</body></html>";

QStringList cookieNames(PersistentCookieJar &jar, const QUrl &url)
{
    QStringList names;
    for (const QNetworkCookie &c : jar.cookiesForUrl(url))
        names.append(QString::fromLatin1(c.name()));
    names.sort();
    return names;
}

} // namespace

class TestLoginWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneStoreForWindowAndLookups()
    {
        FakeCallbookServer server;
        QVERIFY(server.start());
        FakeCallbookServer::Behaviour login;
        login.extraHeaders = {"Set-Cookie: session=abc; Max-Age=3600; Path=/"};
        server.serve(Service::QRZ, "/", kHomePage);
        server.setBehaviour(Service::QRZ, "/", login);
        FakeCallbookServer::Behaviour logout;
        logout.extraHeaders = {"Set-Cookie: js=; Max-Age=0; Path=/"};
        server.serve(Service::QRZ, "/logout", "<html><body>bye</body></html>");
        server.setBehaviour(Service::QRZ, "/logout", logout);
        server.serve(Service::QRZ, "/db/K1ABC", "<html><body>K1ABC</body></html>");

        const QUrl home(server.host(Service::QRZ) + "/");
        QTemporaryDir dir;
        const QString jarFile = dir.filePath(QStringLiteral("Cookies.txt"));
        auto *jar = new PersistentCookieJar(jarFile);
        // A cookie the lookups already had.
        QNetworkCookie earlier("earlier", "1");
        earlier.setDomain(home.host());
        earlier.setPath(QStringLiteral("/"));
        earlier.setExpirationDate(QDateTime::currentDateTime().addDays(1));
        jar->insertCookie(earlier);

        QString error;
        WebViews *views = loadWebViews(&error);
        QVERIFY2(views, qPrintable(error));
        QPointer<QWidget> window = openLoginWindow(*views, home, *jar);
        QVERIFY(window->isVisible());
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QWidget *view = window->findChild<QWidget *>(QStringLiteral("browser"));
        QVERIFY(view);
        const auto title = [view] { return view->property("title").toString(); };
        QSignalSpy loaded(view, SIGNAL(loadFinished(bool)));
        QVERIFY(loaded.wait(20000));
        QCOMPARE(loaded.first().first().toBool(), true);
        // The page saw the lookups' cookie and the one its answer set.
        QTRY_VERIFY_WITH_TIMEOUT(title().startsWith(QStringLiteral("seen:")), 10000);
        const QString seen = title();
        QVERIFY2(seen.contains(QStringLiteral("earlier=1")), qPrintable(seen));
        QVERIFY2(seen.contains(QStringLiteral("session=abc")), qPrintable(seen));
        // What the page received went into the jar.
        QTRY_COMPARE_WITH_TIMEOUT(cookieNames(*jar, home),
                                  (QStringList{"earlier", "js", "session"}), 10000);

        // A cookie the site takes away leaves the jar too.
        view->setProperty("url", QUrl(server.host(Service::QRZ) + "/logout"));
        QTRY_COMPARE_WITH_TIMEOUT(cookieNames(*jar, home), (QStringList{"earlier", "session"}),
                                  10000);

        window->close();
        QTRY_VERIFY(!window);

        // The login lasts: a jar read from the file has it ...
        {
            PersistentCookieJar reread(jarFile, PersistentCookieJar::Mode::ReadOnly);
            QCOMPARE(cookieNames(reread, home), (QStringList{"earlier", "session"}));
        }
        QCOMPARE(QFile::permissions(jarFile) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // ... and the lookups' requests carry it.
        QNetworkAccessManager lookups;
        lookups.setCookieJar(jar);
        QNetworkReply *reply =
            lookups.get(QNetworkRequest(QUrl(server.host(Service::QRZ) + "/db/K1ABC")));
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(10000));
        reply->deleteLater();
        const QByteArray sent = server.lastRequestHeader(Service::QRZ, "/db/K1ABC", "Cookie");
        QVERIFY2(sent.contains("session=abc"), sent.constData());
        QVERIFY(sent.contains("earlier=1"));
    }
};

TARVIK_TEST_MAIN_GUI(TestLoginWindow)
#include "TestLoginWindow.moc"
