#pragma once

// What the web-view plug-in (src/webviews) gives the program: the browsers
// of the street-view and log-in windows. Only this header is shared; the
// plug-in, and with it Qt WebEngine, is loaded when one of the two windows
// first opens (loadWebViews), so a session that opens neither never maps the
// web engine nor creates the OpenGL context it shares between its views.

#include <QtPlugin>

class QNetworkCookieJar;
class QUrl;
class QWidget;

namespace tarvik
{

class WebViews
{
public:
    virtual ~WebViews() = default;

    // A browser child of parent, without a context menu, already opening
    // address. It is a QWebEngineView: its signals and properties
    // (loadFinished(bool), title, url) and its stop() slot are reached
    // through the meta-object, so nothing outside the plug-in links the
    // web engine.
    virtual QWidget *createBrowser(QWidget *parent, const QUrl &address) = 0;

    // The callbook log-in window on homePage: its page's cookies are the
    // jar's (what the jar holds for the site goes in first, what the page
    // gets or drops goes back). It deletes itself when closed; the jar must
    // outlive it.
    virtual QWidget *createLoginWindow(const QUrl &homePage, QNetworkCookieJar &jar,
                                       QWidget *parent) = 0;
};

} // namespace tarvik

#define TARVIK_WEBVIEWS_IID "org.tarvik.WebViews/1"
Q_DECLARE_INTERFACE(tarvik::WebViews, TARVIK_WEBVIEWS_IID)
