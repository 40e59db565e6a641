/*
 * Joins the lookup handlers and the main window in both directions: the window's signals become
 * handler calls, and what the handlers want shown becomes calls on the window, its controller or
 * its thumbnails. Requests reach the handlers only once forwardRequestsTo has run. The picture
 * viewer is the one thing kept here, through a guarded pointer that turns null when the viewer is
 * destroyed.
 */
#include "MainLookupView.h"

#include "app/LookupFlowHandlers.h"
#include "app/dialogs/PictureViewer.h"
#include "app/mainwindow/MainWindow.h"
#include "app/widgets/Prompter.h"

#include <QFileInfo>

namespace tarvik
{

MainLookupView::MainLookupView(MainWindow &window, Prompter &prompter, QObject *parent)
    : QObject(parent), m_window(window), m_prompter(prompter)
{
}

MainLookupView::~MainLookupView()
{
    // The viewer's closed connection captures this view, so the viewer must not outlive it;
    // deleting a null pointer does nothing.
    delete m_viewer;
}

// Call it once: a second call would connect everything again, and each request would run twice.
void MainLookupView::forwardRequestsTo(LookupFlowHandlers &handlers)
{
    LookupFlowHandlers *h = &handlers;
    connect(&m_window, &MainWindow::getRequested, this,
            [h](const QString &typed) { h->lookUpTyped(typed); });
    connect(&m_window.controller(), &MainController::siteRequested, this,
            [h](SourceIndex source) { h->checkLogin(source); });
    connect(&m_window, &MainWindow::thumbnailClicked, this,
            [h](int n, int row) { h->showPicture(n, row, true); });
    connect(&m_window, &MainWindow::showImageRequested, this,
            [h](int n, int row) { h->showPicture(n, row, false); });
    connect(&m_window, &MainWindow::updateRequested, this,
            [h](int n, int row) { h->updateRecord(n, row); });
    // Closing is the last chance for a picture an earlier failure kept.
    connect(&m_window, &MainWindow::closingWindows, this, [h] { h->retryUnsavedPictures(); });
}

PictureViewer *MainLookupView::viewer() const
{
    return m_viewer;
}

void MainLookupView::selectCallsignText()
{
    m_window.selectCallsignText();
}

void MainLookupView::focusCallsign()
{
    m_window.focusCallsign();
}

void MainLookupView::setLookupBusy(bool busy)
{
    m_window.setLookupBusy(busy);
}

void MainLookupView::showLoginState(bool loggedIn)
{
    m_window.controller().loginChecked(loggedIn);
}

void MainLookupView::showNotice(const QString &text)
{
    m_window.controller().showStatusNotice(text);
}

void MainLookupView::showNews(const QString &text)
{
    m_window.controller().showStatusInfo(text);
}

void MainLookupView::showRow(int n, int row, Flash flash)
{
    // The row is centred before its flash starts; the flash is given the row alone, not the list.
    m_window.centreRow(n, row);
    if (flash == Flash::AlreadyInList)
        m_window.controller().startAlreadyInListFlash(row);
    else
        m_window.controller().startNewRecordFlash(row);
}

void MainLookupView::refreshListSelector()
{
    m_window.controller().rebuildSelectorEntries();
}

void MainLookupView::showThumbnail(const QString &file, const QImage &image)
{
    m_window.thumbnails().put(file, image);
}

void MainLookupView::showPicture(const QString &callsign, const std::optional<QString> &path,
                                 bool fromThumbnail)
{
    // The earlier viewer closes first, even if the new picture then fails to load.
    if (m_viewer)
        m_viewer->close();
    auto *viewer = new PictureViewer(&m_window);
    // Without a path nothing is loaded; the message below uses the path only when the viewer gives
    // a refusal.
    if (!path || !viewer->load(*path)) {
        QString text = tr("The image may be corrupt\nand can not be displayed.");
        // A file that is there but was refused is named, with why.
        if (!viewer->refusal().isEmpty())
            text += u'\n' + QFileInfo(*path).fileName() + QStringLiteral(": ") + viewer->refusal();
        // Deleted only after its refusal has been read; m_viewer never pointed to it.
        delete viewer;
        m_prompter.message(&m_window, text, Prompter::Icon::Information);
        m_window.focusCallsign();
        return;
    }
    viewer->nameStation(callsign);
    // Kept only after a successful load, so viewer() never returns one that was refused.
    m_viewer = viewer;
    connect(viewer, &PictureViewer::closed, &m_window, [this] { m_window.focusCallsign(); });
    viewer->open(fromThumbnail);
}

} // namespace tarvik
