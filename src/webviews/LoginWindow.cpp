#include "LoginWindow.h"

#include <QNetworkCookieJar>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace tarvik
{

LoginWindow::LoginWindow(const QUrl &homePage, QNetworkCookieJar &jar, QWidget *parent)
    : QWidget(parent, Qt::Window), m_jar(jar),
      // A profile of our own that keeps nothing on disk: the jar is where
      // the cookies last.
      m_profile(new QWebEngineProfile(this)), m_view(new QWebEngineView(this))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Tarvik - ") + homePage.host());
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(800, 600);

    QWebEngineCookieStore *store = m_profile->cookieStore();
    // What the lookups already hold for this site goes in first, so the
    // page shows the login the lookups have.
    for (const QNetworkCookie &cookie : m_jar.cookiesForUrl(homePage))
        store->setCookie(cookie, homePage);
    connect(store, &QWebEngineCookieStore::cookieAdded, this,
            [this](const QNetworkCookie &cookie) { m_jar.insertCookie(cookie); });
    connect(store, &QWebEngineCookieStore::cookieRemoved, this,
            [this](const QNetworkCookie &cookie) { m_jar.deleteCookie(cookie); });

    m_view->setObjectName(QStringLiteral("browser"));
    m_view->setPage(new QWebEnginePage(m_profile, m_view));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->load(homePage);
}

LoginWindow::~LoginWindow()
{
    // The page must go before the profile it was made with.
    delete m_view;
}

} // namespace tarvik
