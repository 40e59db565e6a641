#pragma once

// The web-view plug-in's root object: QPluginLoader makes one per process,
// the first time the street-view or log-in window opens.

#include "integration/WebViews.h"

#include <QObject>

namespace tarvik
{

class WebViewsPlugin : public QObject, public WebViews
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TARVIK_WEBVIEWS_IID)
    Q_INTERFACES(tarvik::WebViews)
public:
    WebViewsPlugin();

    QWidget *createBrowser(QWidget *parent, const QUrl &address) override;
    QWidget *createLoginWindow(const QUrl &homePage, QNetworkCookieJar &jar,
                               QWidget *parent) override;
};

} // namespace tarvik
