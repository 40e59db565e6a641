#include "WebViewsPlugin.h"

#include "LoginWindow.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QUrl>
#include <QWebEngineView>

// Qt Gui's own setter of the context that every OpenGL context made after it
// shares with; Qt's modules declare it this way too.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace tarvik
{

namespace
{

// The web engine hands its pictures to the views through one OpenGL context
// that all of them share. A program linked with the web engine gets it when
// its application object is made; loaded later, as here, the plug-in makes
// it before its first view. The program's own windows draw without OpenGL,
// so no context exists yet that would have to share with it. Without OpenGL
// (no context can be made) the web engine draws in software instead.
void makeSharedContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) {
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
}

} // namespace

WebViewsPlugin::WebViewsPlugin()
{
    makeSharedContext();
}

QWidget *WebViewsPlugin::createBrowser(QWidget *parent, const QUrl &address)
{
    auto *browser = new QWebEngineView(parent);
    browser->setContextMenuPolicy(Qt::NoContextMenu);
    browser->load(address);
    return browser;
}

QWidget *WebViewsPlugin::createLoginWindow(const QUrl &homePage, QNetworkCookieJar &jar,
                                           QWidget *parent)
{
    return new LoginWindow(homePage, jar, parent);
}

} // namespace tarvik
