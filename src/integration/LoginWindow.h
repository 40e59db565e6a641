#pragma once

// The callbook log-in window: the current source's home page in a small web
// view whose cookies are the lookups' own, so a login made here applies to
// the next lookup (and lasts, since the jar keeps its cookies in a file).

#include <QUrl>
#include <QWidget>

class QWebEngineProfile;
class QWebEngineView;

namespace tarvik
{

class PersistentCookieJar;

// Opened by the main window's Setup menu entry with the current source's
// home page and the jar of the lookups' network manager, which must outlive
// the window. Deletes itself when closed:
//   (new LoginWindow(QUrl(source home page), jar, mainWindow))->show();
class LoginWindow : public QWidget
{
    Q_OBJECT
public:
    LoginWindow(const QUrl &homePage, PersistentCookieJar &jar, QWidget *parent = nullptr);
    ~LoginWindow() override;

    QWebEngineView *view() const { return m_view; }
    QWebEngineProfile *profile() const { return m_profile; }

private:
    PersistentCookieJar &m_jar;
    QWebEngineProfile *m_profile;
    QWebEngineView *m_view;
};

} // namespace tarvik
