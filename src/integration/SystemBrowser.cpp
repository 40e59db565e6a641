/*
 * Passes an address to QDesktopServices and picks one of three translated sentences from the
 * result and the kind of page.
 */
#include "SystemBrowser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace tarvik
{

bool webViewsBuilt()
{
    return TARVIK_WEB_VIEWS;
}

QString openInSystemBrowser(const QUrl &url, BrowserPage page)
{
    // The failure test comes first because both later sentences say that something opened; openUrl
    // reports only that the request was handed over, not that the page loaded.
    if (!QDesktopServices::openUrl(url))
        return QCoreApplication::translate("tarvik::SystemBrowser",
                                           "The web browser could not be started");
    if (page == BrowserPage::View)
        return QCoreApplication::translate(
            "tarvik::SystemBrowser",
            "The view opened in the web browser; pasting it to EasyPal needs the Linux build");
    return QCoreApplication::translate("tarvik::SystemBrowser",
                                       "The page opened in the web browser; a log-in there reaches "
                                       "the lookups only in the Linux build");
}

} // namespace tarvik
