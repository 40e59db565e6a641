#pragma once

// Where the program is built without its web views (Windows, which has no
// Qt WebEngine for its compiler), the street or satellite view and a
// callbook's log-in page open in the operator's own web browser instead.

#include <QString>

class QUrl;

namespace tarvik
{

// False where the program has no web views at all (no plug-in to load).
bool webViewsBuilt();

enum class BrowserPage {
    View,  // the street or satellite view: nothing to capture for EasyPal
    Login, // a callbook's log-in page: its cookies do not reach the lookups
};

// Hands url to the system's browser; returns the status line's words, which
// say what this build cannot do with the page and that the Linux build can.
QString openInSystemBrowser(const QUrl &url, BrowserPage page);

} // namespace tarvik
