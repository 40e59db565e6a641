/*
 * Builds map addresses from a station's position and shows them in a window that can capture its
 * own picture. A request travels as one text: viewRequestOf joins callsign and address, openView
 * stores it and starts a timer, and the timer's tick lets placeBrowser split it into caption and
 * page. The three menu commands all start from captureView, which leaves the picture on the
 * clipboard. Closing the window drops the browser and gives the main window back to the operator,
 * but the window object remains for the next request.
 */
#include "StreetView.h"

#include "Pause.h"
#include "WebViews.h"
#include "WindowActivation.h"
#include "geo/Coordinates.h"
#include "lookup/ServiceHosts.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Numbers.h"
#include "platform/SlashedZero.h"
#include "records/CallRecord.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace tarvik
{

namespace
{

const QString kCaptionStart = QStringLiteral("Tarvik Calls   ");
constexpr int kBrowserDelayMs = 200;
constexpr double kScreenShare = 0.8;

QString defaultSavePath(QWidget *parent, const QString &proposedName)
{
    return QFileDialog::getSaveFileName(parent, QString(), proposedName,
                                        StreetViewWindow::tr("bmp files (*.bmp)"));
}

} // namespace

QString viewCoordinateText(double value)
{
    // QString::number never uses the locale; the replacement only guards
    // the rule that the decimal point is always ".".
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

QString streetViewAddress(const QString &mapHost, const QString &lat, const QString &lon)
{
    // The word "layer" in this address is also what placeBrowser goes by to choose the street
    // caption; the satellite path and query do not contain it.
    return mapHost + QStringLiteral("/maps?q=&layer=c&cbll=") + lat + QLatin1Char(',') + lon +
           QStringLiteral("&cbp=12,0,0,0,0");
}

QString satelliteViewAddress(const QString &webHost, const QString &lat, const QString &lon)
{
    return webHost + QStringLiteral("/maps/place/") + lat + QLatin1Char('+') + lon +
           QStringLiteral("/@") + lat + QLatin1Char(',') + lon +
           QStringLiteral(",19z/data=!3m1!1e3");
}

QString viewRequestOf(ViewKind kind, const QString &callsign, QStringView latitude,
                      QStringView longitude, const ServiceHosts &hosts)
{
    const auto [lat, lon] = coordinatesOf(latitude, longitude);
    QString latText;
    QString lonText;
    if (lat != 0 && lon != 0) {
        latText = viewCoordinateText(lat);
        lonText = viewCoordinateText(lon);
    }
    const QString call = slashedZeroAsDigit(callsign);
    const QString address = kind == ViewKind::Street
                                ? streetViewAddress(hosts.streetView, latText, lonText)
                                : satelliteViewAddress(hosts.satellite, latText, lonText);
    // For the callsign "XØY" at 59.5 and 18.25, a street request is "X0Y*", the host, then
    // "/maps?q=&layer=c&cbll=59.5,18.25&cbp=12,0,0,0,0".
    return call + QLatin1Char('*') + address;
}

QString viewRequestOf(ViewKind kind, const CallRecord &record, const ServiceHosts &hosts)
{
    return viewRequestOf(kind, record.field(CallRecord::Field::Callsign),
                         record.field(CallRecord::Field::Latitude),
                         record.field(CallRecord::Field::Longitude), hosts);
}

QString viewRequestAddress(const QString &viewRequest)
{
    // Splits at the first star, so any further one stays in the address.
    const qsizetype star = viewRequest.indexOf(QLatin1Char('*'));
    return star < 0 ? viewRequest : viewRequest.mid(star + 1);
}

// The main window is held through a QPointer and not as the Qt parent: it does not own this
// window, and the pointer turns null if it is destroyed first.
StreetViewWindow::StreetViewWindow(WebViews &views, QWidget *mainWindow)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), m_views(views),
      m_mainWindow(mainWindow), m_clientArea(new QWidget(this)), m_browserDelay(new QTimer(this)),
      m_streetViewText(QStringLiteral("Street view of xxx")),
      m_satelliteViewText(QStringLiteral("Satellite view of xxx")), m_askSavePath(&defaultSavePath)
{
    setObjectName(QStringLiteral("frmStView"));
    setWindowTitle(QStringLiteral("Tarvik Calls"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Keeps this window out of Qt's decision whether the last window has closed, so leaving it
    // open does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_clientArea->setObjectName(QStringLiteral("pic1"));
    QPalette grey = m_clientArea->palette();
    grey.setColor(QPalette::Window, QColor(64, 64, 64));
    m_clientArea->setPalette(grey);
    // A plain child widget does not paint its palette's background by itself; without this the
    // grey would not show.
    m_clientArea->setAutoFillBackground(true);
    setCentralWidget(m_clientArea);

    // The entries start without text; retranslate fills them in at the end of the constructor and
    // again on a language change.
    m_pasteAction = menuBar()->addAction(QString());
    m_pasteAction->setObjectName(QStringLiteral("mnuPaste"));
    m_saveAction = menuBar()->addAction(QString());
    m_saveAction->setObjectName(QStringLiteral("mnuSave"));
    m_copyAction = menuBar()->addAction(QString());
    m_copyAction->setObjectName(QStringLiteral("mnuCopy"));
    connect(m_pasteAction, &QAction::triggered, this, &StreetViewWindow::pasteToEasyPal);
    connect(m_saveAction, &QAction::triggered, this, &StreetViewWindow::saveImage);
    connect(m_copyAction, &QAction::triggered, this, &StreetViewWindow::copyToClipboard);

    m_browserDelay->setObjectName(QStringLiteral("Timer1"));
    m_browserDelay->setInterval(kBrowserDelayMs);
    connect(m_browserDelay, &QTimer::timeout, this, &StreetViewWindow::placeBrowser);

    retranslate();
    placeOnScreen();
}

StreetViewWindow::~StreetViewWindow() = default;

void StreetViewWindow::retranslate()
{
    m_pasteAction->setText(tr("Paste to EasyPal TX"));
    m_saveAction->setText(tr("Save image"));
    m_copyAction->setText(tr("Copy to Clipboard"));
}

void StreetViewWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_pasteAction)
        retranslate();
}

void StreetViewWindow::placeOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // On a 1920 x 1080 screen this gives 1536 x 864, placed 192 from the left and 108 from the
    // top.
    const QSize size(qRound(area.width() * kScreenShare), qRound(area.height() * kScreenShare));
    // The outer frame is what is centred; before the first show the frame
    // is not known yet, so the window manager's frame shifts it a little.
    resize(size);
    move(area.x() + (area.width() - size.width()) / 2,
         area.y() + (area.height() - size.height()) / 2);
}

void StreetViewWindow::setViewTexts(const QString &streetViewText, const QString &satelliteViewText)
{
    m_streetViewText = streetViewText;
    m_satelliteViewText = satelliteViewText;
}

QString StreetViewWindow::mapPicturePath()
{
    return dataFolder() + QStringLiteral("/Map.bmp");
}

void StreetViewWindow::openView(const QString &viewRequest)
{
    m_viewRequest = viewRequest;
    if (!isVisible())
        show();
    // Starting a running timer begins its interval again, so of several requests within 200 ms
    // only the last one stored gets a browser.
    m_browserDelay->start();
}

void StreetViewWindow::placeBrowser()
{
    // The window holds one browser: the one of an earlier request goes.
    if (m_browser)
        m_browser->deleteLater();
    // The timer is a repeating one; without this stop every further tick would replace the browser
    // and load the page again.
    m_browserDelay->stop();
    if (isMinimized())
        showNormal();

    const qsizetype star = m_viewRequest.indexOf(QLatin1Char('*'));
    const QString callsign = star < 0 ? QString() : m_viewRequest.left(star);
    const QString address = viewRequestAddress(m_viewRequest);
    QString caption =
        address.contains(QLatin1String("layer")) ? m_streetViewText : m_satelliteViewText;
    // With callsign "X0Y", "Satellite view of xxx" becomes "Satellite view of X0Y"; a request
    // without a star puts nothing in place of the "xxx".
    caption.replace(QLatin1String("xxx"), callsign);
    setWindowTitle(kCaptionStart + caption);
    retranslate();

    m_browser = m_views.createBrowser(m_clientArea, QUrl(address));
    m_browser->setObjectName(QStringLiteral("browser"));
    m_browser->setGeometry(0, 0, m_clientArea->width(), m_clientArea->height());
    m_browser->show();
    Q_EMIT browserPlaced(m_browser, address);
}

QImage StreetViewWindow::captureView()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Lets the page finish painting; the operator's input waits meanwhile,
    // so a second click cannot start a capture inside this one.
    pauseExcludingInput(m_capturePause);

    // grabWindow takes its rectangle relative to the window, so the client area's offset below the
    // menu bar has to be worked out.
    const QRect client(m_clientArea->mapTo(this, QPoint(0, 0)), m_clientArea->size());
    QImage picture;
    // What the screen shows of the client area, as a screen-capture key
    // would give it; where the screen cannot be read (no X server), the
    // widgets draw themselves.
    if (QScreen *screen = this->screen(); screen && windowHandle())
        picture =
            screen->grabWindow(winId(), client.x(), client.y(), client.width(), client.height())
                .toImage();
    // A screen grab is in device pixels: an 800 x 600 client area at ratio 1.5 must give 1200 x
    // 900. Any other size is not the whole area, and the widgets' own drawing is used.
    if (picture.isNull() || picture.size() != m_clientArea->size() * devicePixelRatio())
        picture = m_clientArea->grab().toImage();
    // Drops the alpha channel, so the clipboard and the bitmap get an opaque picture.
    picture = picture.convertToFormat(QImage::Format_RGB32);
    clipboard->clear();
    clipboard->setImage(picture);
    return picture;
}

void StreetViewWindow::copyToClipboard()
{
    captureView();
}

// Encodes the picture once in memory and writes Map.bmp before asking where a copy goes. If
// encoding or that first write fails, the operator is not asked; cancelling leaves Map.bmp in
// place.
void StreetViewWindow::saveImage()
{
    const QImage picture = captureView();
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "BMP"))
            return;
    }
    QDir().mkpath(dataFolder());
    if (!writeFileAtomically(mapPicturePath(), bmp))
        return;
    if (QDir(dataFolder()).entryList(QDir::Files).isEmpty())
        return;
    const QString target =
        m_askSavePath ? m_askSavePath(this, QStringLiteral("Map.bmp")) : QString();
    if (target.isEmpty())
        return;
    // The bytes just saved, not the file read back: what stands under its
    // name now is not necessarily what was written.
    writeFileAtomically(target, bmp);
}

void StreetViewWindow::pasteToEasyPal()
{
    // The returned picture is not needed here, since the capture has already put it on the
    // clipboard.
    captureView();
    if (!pasteIntoEasyPal())
        Q_EMIT pasteWindowMissing();
}

void StreetViewWindow::closeEvent(QCloseEvent *event)
{
    // A request still waiting for its tick would otherwise put a browser into the closed window.
    m_browserDelay->stop();
    if (m_browser) {
        // The browser is held as a plain QWidget, so its stop slot is called by name.
        QMetaObject::invokeMethod(m_browser, "stop");
        // The QPointer becomes null with the deletion, so the next placeBrowser finds no old
        // browser to remove.
        delete m_browser;
    }
    if (m_mainWindow) {
        // Enabling comes first because a disabled window cannot take the focus.
        m_mainWindow->setEnabled(true);
        m_mainWindow->activateWindow();
        m_mainWindow->setFocus();
    }
    QMainWindow::closeEvent(event);
}

} // namespace tarvik
