#pragma once

// Finding and loading the web-view plug-in, once per process, when the
// street-view or log-in window first opens.

#include <QString>

class QUrl;
class QWidget;

namespace tarvik
{

class PersistentCookieJar;
class WebViews;

// Where the plug-in lies: lib/<multiarch>/tarvik beside the program's bin
// folder, in the build tree as when installed.
QString webViewsFolder();

// The plug-in's views, or null with the reason in *error (a missing file,
// one that is no plug-in of ours, a library that does not load). Qt keeps a
// loaded plug-in and its instance for the rest of the process, so every call
// after the first returns the same views at once.
WebViews *loadWebViews(QString *error = nullptr, const QString &folder = webViewsFolder());

// The status line's words when the views cannot be loaded.
QString webViewsMissingMessage();

// Opens the log-in window of views on homePage with the lookups' jar, and
// writes the jar's file when the window closes, so the login lasts.
QWidget *openLoginWindow(WebViews &views, const QUrl &homePage, PersistentCookieJar &jar,
                         QWidget *parent = nullptr);

} // namespace tarvik
