#include "WebViewsLoader.h"

#include "WebViews.h"
#include "lookup/CookieJar.h"
#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <QUrl>
#include <QWidget>

namespace tarvik
{

namespace
{

Q_LOGGING_CATEGORY(lcWebViews, "tarvik.integration.webviews", QtWarningMsg)

const QString kPluginName = QStringLiteral("libtarvik_webviews.so");

QtMessageHandler g_previousHandler = nullptr;

// Passes on every message but Qt's note that the attribute belongs before
// the application object: set there, it would make the shared OpenGL
// context at start, the very cost a session without web windows avoids.
void dropLateAttributeNote(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Attribute Qt::AA_")) &&
        message.endsWith(QLatin1String("must be set before QCoreApplication is created.")))
        return;
    g_previousHandler(type, context, message);
}

// The web engine checks, as its library loads, that its views may share one
// OpenGL context. The attribute alone creates nothing; the plug-in makes the
// context before its first view, as the web engine's own late start does.
void allowSharedContext()
{
    if (QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        return;
    g_previousHandler = qInstallMessageHandler(dropLateAttributeNote);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(g_previousHandler);
}

} // namespace

QString webViewsFolder()
{
    return QDir::cleanPath(programFolder() + QStringLiteral("/../" TARVIK_PLUGIN_SUBDIR));
}

WebViews *loadWebViews(QString *error, const QString &folder)
{
    const QString file = folder + u'/' + kPluginName;
    QString why;
    WebViews *views = nullptr;
    if (!QFileInfo(file).isFile()) {
        why = file + QStringLiteral(" is missing");
    } else {
        allowSharedContext();
        QPluginLoader loader(file);
        QObject *root = loader.instance();
        views = qobject_cast<WebViews *>(root);
        if (!root)
            why = loader.errorString();
        else if (!views)
            why = file + QStringLiteral(" is not the web-view plug-in");
    }
    if (!views)
        qCWarning(lcWebViews) << "web views not loaded:" << why;
    if (error)
        *error = why;
    return views;
}

QString webViewsMissingMessage()
{
    return QCoreApplication::translate("tarvik::WebViews", "The web view could not be loaded");
}

QWidget *openLoginWindow(WebViews &views, const QUrl &homePage, PersistentCookieJar &jar,
                         QWidget *parent)
{
    QWidget *window = views.createLoginWindow(homePage, jar, parent);
    QObject::connect(window, &QObject::destroyed, &jar, [&jar] { jar.save(); });
    window->show();
    return window;
}

} // namespace tarvik
