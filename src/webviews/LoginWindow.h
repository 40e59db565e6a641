#pragma once

// The callbook log-in window: the current source's home page in a small web
// view whose cookies are the lookups' own, so a login made here applies to
// the next lookup (and lasts, since the lookups' jar keeps its cookies in a
// file).

#include <QUrl>
#include <QWidget>

class QNetworkCookieJar;
class QWebEngineProfile;
class QWebEngineView;

namespace tarvik
{

// Made by WebViews::createLoginWindow with the current source's home page
// and the jar of the lookups' network manager, which must outlive the
// window. Deletes itself when closed.
class LoginWindow : public QWidget
{
    Q_OBJECT
public:
    LoginWindow(const QUrl &homePage, QNetworkCookieJar &jar, QWidget *parent = nullptr);
    ~LoginWindow() override;

private:
    QNetworkCookieJar &m_jar;
    QWebEngineProfile *m_profile;
    QWebEngineView *m_view;
};

} // namespace tarvik
