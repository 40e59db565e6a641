#pragma once

// The main window as the lookup handlers see it (LookupView), and the
// window's lookup requests forwarded to the handlers.

#include "app/LookupView.h"

#include <QObject>
#include <QPointer>

namespace tarvik
{

class LookupFlowHandlers;
class MainWindow;
class PictureViewer;
class Prompter;

class MainLookupView : public QObject, public LookupView
{
    Q_OBJECT
public:
    // The window and the prompter must outlive the view.
    MainLookupView(MainWindow &window, Prompter &prompter, QObject *parent = nullptr);
    ~MainLookupView() override;

    // The Get command, the login check, the thumbnail click, "Show image",
    // "Update" and the closing go to handlers, which must outlive the
    // connections (they end with this view).
    void forwardRequestsTo(LookupFlowHandlers &handlers);

    // The viewer while it is open.
    PictureViewer *viewer() const;

    void selectCallsignText() override;
    void focusCallsign() override;
    void setLookupBusy(bool busy) override;
    void showLoginState(bool loggedIn) override;
    void showNotice(const QString &text) override;
    void showNews(const QString &text) override;
    void showRow(int n, int row, Flash flash) override;
    void refreshListSelector() override;
    void showThumbnail(const QString &file, const QImage &image) override;
    void showPicture(const QString &callsign, const std::optional<QString> &path,
                     bool fromThumbnail) override;

private:
    MainWindow &m_window;
    Prompter &m_prompter;
    QPointer<PictureViewer> m_viewer;
};

} // namespace tarvik
