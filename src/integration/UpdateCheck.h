#pragma once

// The start-up look at the maker's home page for a newer published version,
// and the small prompt that offers its download page.

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace tarvik
{

// Opens an address in the desktop's web browser (QDesktopServices::openUrl
// unless a test gives another).
using UrlOpener = std::function<bool(const QUrl &)>;

// The program's own version as the maker's page writes it: "3.12".
QString ownVersionText();

// The up to four characters after the first "Tarvik ver" of page and one
// more character (a space on the published page); nothing without the
// marker. The marker is matched case-sensitively.
std::optional<QString> webVersionText(const QString &page);

// The comparison is plain text by character code, a prefix counting as
// smaller: "3.13" and "3.2 " are newer than "3.12".
bool isNewerVersion(const QString &webVersion, const QString &ownVersion = ownVersionText());

// "A new version of Tarvik is available." CR LF CR LF "Download Tarvik "
// version "?"
QString updatePromptText(const QString &webVersion);

// The download page on the maker's host ("http://host:port", no slash).
QUrl downloadPageAddress(const QString &makerHost);

// The prompt: caption "Tarvik", 360 x 197 pixels at the main window's
// top-left corner, always on top, shown without taking the focus and
// without blocking. "Yes" opens the download page, "No"
// closes it; either way it deletes itself. A child window of the main
// window, so it ends with the program.
class UpdatePrompt : public QWidget
{
    Q_OBJECT
public:
    UpdatePrompt(const QString &webVersion, const QUrl &downloadPage, UrlOpener open,
                 QWidget *mainWindow);

    QString message() const;

private:
    QLabel *m_label;
    QPushButton *m_yes;
    QPushButton *m_no;
};

// Step 20 of start-up, checkForUpdate(readServiceHosts().maker, mainWindow): fetches "/" of
// makerHost (blocking, at most NetworkLimits::updateCheckMs), and when it names a newer version
// shows the prompt at mainWindow's corner and returns it. An empty makerHost, a site that cannot be
// reached or a page without a newer version: nothing, silently.
UpdatePrompt *checkForUpdate(const QString &makerHost, QWidget *mainWindow, UrlOpener open = {});

} // namespace tarvik
