#pragma once

// The street and satellite view of a station's surroundings: the view
// request the list popup builds, and the always-on-top window (frmStView)
// that shows the map service's page and captures it as a picture for the
// clipboard, a bitmap file or EasyPal.

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>

class QAction;
class QTimer;

namespace tarvik
{

class CallRecord;
struct ServiceHosts;
class WebViews;

enum class ViewKind { Street = 0, Satellite = 1 };

// A coordinate as it goes into a map address: up to 15 significant digits,
// shortest form, "." as decimal point whatever the locale.
QString viewCoordinateText(double value);

// The map service's addresses for a position given as coordinate texts
// (both empty when the record has no position).
QString streetViewAddress(const QString &mapHost, const QString &lat, const QString &lon);
QString satelliteViewAddress(const QString &webHost, const QString &lat, const QString &lon);

// The request a view command opens: the callsign ("Ø" as "0"), "*", the
// address. Latitude and longitude are read by the leading-number rule; the
// coordinates are left empty unless both are non-zero.
QString viewRequestOf(ViewKind kind, const QString &callsign, QStringView latitude,
                      QStringView longitude, const ServiceHosts &hosts);
QString viewRequestOf(ViewKind kind, const CallRecord &record, const ServiceHosts &hosts);
// The address part of a view request (all of it when it holds no "*").
QString viewRequestAddress(const QString &viewRequest);

// The street-view window. The main window creates it on the first popup
// street or satellite view command, with the loaded web views, and keeps it; each
// command calls
//   setViewTexts(StreetViewText, SatelliteViewText);
//   openView(viewRequestOf(ViewKind(i), record, readServiceHosts()));
// and shutdown calls close(). It has no Qt parent: it is a window of its own.
// Its client area (below the menu bar) is dark grey; the browser
// is placed in it at the client area's size when a request is opened and
// is not resized afterwards.
class StreetViewWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Asks the operator where to save a copy of the picture; an empty text
    // means cancelled. Replaced by tests.
    using SavePathAsker = std::function<QString(QWidget *parent, const QString &proposedName)>;

    // views makes the browsers and must outlive the window. mainWindow is
    // enabled and given the focus again when this window closes; it may be
    // null.
    explicit StreetViewWindow(WebViews &views, QWidget *mainWindow = nullptr);
    ~StreetViewWindow() override;

    // StreetViewText and SatelliteViewText of the language file; "xxx"
    // stands for the callsign.
    void setViewTexts(const QString &streetViewText, const QString &satelliteViewText);

    // The popup command's last step: shows the window (without taking the
    // focus) and starts the browser delay, whose tick 200 ms later puts a new browser in
    // the window and opens the request's address.
    void openView(const QString &viewRequest);

    // The picture of exactly the client area, also left alone on the
    // clipboard. Waits 0.5 s first so the page finishes painting.
    QImage captureView();

    // The three menu entries.
    void copyToClipboard();
    void saveImage(); // data folder "Map.bmp", then a copy
    void pasteToEasyPal();

    void setSavePathAsker(SavePathAsker asker) { m_askSavePath = std::move(asker); }
    // Test-only: the wait before a capture.
    void setCapturePauseForTests(std::chrono::milliseconds pause) { m_capturePause = pause; }

    // The browser of the last request (a QWebEngineView), null before it.
    QWidget *browser() const { return m_browser; }
    QWidget *clientArea() const { return m_clientArea; }
    // The delay between openView and the browser's placing.
    QTimer *browserDelay() const { return m_browserDelay; }
    static QString mapPicturePath();

Q_SIGNALS:
    // The browser has been placed and told to open address.
    void browserPlaced(QWidget *browser, const QString &address);
    // "Paste to EasyPal TX" found no EasyPal window; the captured view stays
    // on the clipboard.
    void pasteWindowMissing();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void retranslate();
    void placeBrowser();
    void placeOnScreen();

    WebViews &m_views;
    QPointer<QWidget> m_mainWindow;
    QWidget *m_clientArea;
    QTimer *m_browserDelay;
    QAction *m_pasteAction;
    QAction *m_saveAction;
    QAction *m_copyAction;
    QPointer<QWidget> m_browser;
    QString m_viewRequest;
    QString m_streetViewText;
    QString m_satelliteViewText;
    SavePathAsker m_askSavePath;
    std::chrono::milliseconds m_capturePause{500};
};

} // namespace tarvik
