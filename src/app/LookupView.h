#pragma once

// What the lookup handlers ask of the main window: the handlers decide, the
// view only shows. MainLookupView is the main window's; the tests give the
// handlers one without widgets. List numbers are 1 to 5.

#include <QImage>
#include <QString>

#include <optional>

namespace tarvik
{

class LookupView
{
public:
    // How a row that is shown flashes: a station the list held already, or
    // one just stored.
    enum class Flash { AlreadyInList, NewRecord };

    virtual ~LookupView() = default;

    // The callsign box's text selected, so the next callsign replaces it.
    virtual void selectCallsignText() = 0;
    virtual void focusCallsign() = 0;
    // Lookups are under way (the busy pointer and mark), or none any more.
    virtual void setLookupBusy(bool busy) = 0;
    // Whether the operator is logged in at the current source.
    virtual void showLoginState(bool loggedIn) = 0;
    // A failure in the status line.
    virtual void showNotice(const QString &text) = 0;
    // News that is no failure (a station from a fallback, an update).
    virtual void showNews(const QString &text) = 0;
    // Row of list n in the middle of the page, current, and flashing.
    virtual void showRow(int n, int row, Flash flash) = 0;
    // A list's record count changed: the list selector's entries follow.
    virtual void refreshListSelector() = 0;
    // The thumbnail that file holds, for the grids to draw from now on.
    virtual void showThumbnail(const QString &file, const QImage &image) = 0;
    // The station's picture in the viewer, or the message that it cannot be
    // shown (path nothing: none is stored); fromThumbnail also moves the
    // pointer into the viewer.
    virtual void showPicture(const QString &callsign, const std::optional<QString> &path,
                             bool fromThumbnail) = 0;
};

} // namespace tarvik
