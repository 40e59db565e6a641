/*
 * Reads a picture into memory, sizes a frameless window round it and keeps the main window
 * disabled until that window closes. load() has to succeed first, because open() takes its sizes
 * from it. A mouse release or Escape leads to closeEvent(), which undoes what open() changed. The
 * movie, when there is one, keeps reading from m_bytes while it plays, so those bytes must stay
 * unchanged for the viewer's life.
 */
#include "PictureViewer.h"

#include "app/widgets/AccessibleInterfaces.h"
#include "app/widgets/OnScreen.h"
#include "pictures/PictureReader.h"
#include "platform/BoundedFile.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QCursor>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>

namespace tarvik
{

PictureViewer::PictureViewer(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("PictureViewer"));
    setWindowTitle(QStringLiteral("Tarvik"));
    setAttribute(Qt::WA_DeleteOnClose);
    readAsWindow(this);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picPicture"));
    // A click on the picture is a click on the window.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
}

PictureViewer::~PictureViewer()
{
    // The movie and its buffer are child objects, deleted by the base class after m_bytes is gone.
    // Stopping here keeps the movie from asking for another frame in between.
    if (m_movie)
        m_movie->stop();
}

bool PictureViewer::load(const QString &path)
{
    std::optional<QByteArray> bytes = readBoundedFile(path, kPictureFileMaxBytes, &m_refusal);
    if (!bytes)
        return false;
    m_bytes = std::move(*bytes);
    // The first frame decoded within the allocation limit tells whether the
    // bytes are a picture at all and how large it is.
    const std::optional<QImage> first = readPicture(m_bytes);
    if (!first)
        return false;
    m_pictureSize = first->size();
    m_shownSize = m_pictureSize;

    QBuffer probe(&m_bytes);
    probe.open(QIODevice::ReadOnly);
    QImageReader reader(&probe);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    // imageCount() gives 0 when the number of frames is unknown, so only an exact 1 counts as
    // still: an animation format with 1 frame becomes a pixmap, one with 12 or 0 a movie.
    const bool animated = reader.supportsAnimation() && reader.imageCount() != 1;
    probe.close();

    if (animated) {
        // The buffer works on m_bytes itself, not on a copy, and QMovie reads later frames through
        // it, so it has to outlive this method.
        m_movieBuffer = new QBuffer(&m_bytes, this);
        m_movieBuffer->open(QIODevice::ReadOnly);
        m_movie = new QMovie(m_movieBuffer, format, this);
        if (!m_movie->isValid()) {
            delete m_movie;
            // Null sends the code below to the first frame, shown as a still picture, and makes
            // isAnimated() false.
            m_movie = nullptr;
        }
    }
    if (m_movie) {
        m_picture->setMovie(m_movie);
        m_movie->start();
    } else {
        m_picture->setPixmap(QPixmap::fromImage(*first));
    }
    m_picture->setGeometry(kPictureOffset, kPictureOffset, m_pictureSize.width(),
                           m_pictureSize.height());
    return true;
}

// Only ever shrinks; an invalid or too small room leaves the size alone. With room 1920 x 1080 the
// picture may take 1900 x 1060, so one of 3800 x 1000 is halved to 1900 x 500.
void PictureViewer::fitPictureWithin(const QSize &room)
{
    const QSize most = room - QSize(kExtra, kExtra);
    if (!room.isValid() || most.isEmpty() || m_pictureSize.isEmpty() ||
        (m_pictureSize.width() <= most.width() && m_pictureSize.height() <= most.height()))
        return;
    // A picture larger than the screen is shown whole, smaller.
    m_shownSize = m_pictureSize.scaled(most, Qt::KeepAspectRatio);
    if (m_movie) {
        // A movie scales its own frames, while a still pixmap is scaled by the label.
        m_movie->setScaledSize(m_shownSize);
    } else {
        m_picture->setScaledContents(true);
    }
    m_picture->setGeometry(kPictureOffset, kPictureOffset, m_shownSize.width(),
                           m_shownSize.height());
}

void PictureViewer::nameStation(const QString &callsign)
{
    const QString name = tr("Picture of %1").arg(callsign);
    setAccessibleName(name);
    m_picture->setAccessibleName(name);
}

// The extra 20 pixels split into 7 left and above and 13 right and below. For a main window at
// 100, 50 of 1000 x 700 and a picture of 300 x 200, the result is 440, 290 with size 320 x 220.
QRect PictureViewer::placement(const QRect &mainOuter) const
{
    const int w = m_shownSize.width() + kExtra;
    const int h = m_shownSize.height() + kExtra;
    return QRect(mainOuter.x() + mainOuter.width() / 2 - w / 2,
                 mainOuter.y() + mainOuter.height() / 2 - h / 2, w, h);
}

void PictureViewer::open(bool movePointer)
{
    const QRect mainOuter = m_mainWindow ? m_mainWindow->frameGeometry() : QRect();
    // Taken before the pointer is moved below, since closeEvent() puts it back here.
    m_rememberedPointer = QCursor::pos();
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
    // A disabled parent disables its child windows too; this one must stay
    // usable.
    setEnabled(true);
    m_opened = true;
    const QRect area = usableAreaAt(mainOuter.center(), m_mainWindow);
    // Must precede placement(), which computes the rectangle from m_shownSize.
    fitPictureWithin(area.size());
    const QRect r = keptWithin(placement(mainOuter), area);
    setFixedSize(r.size());
    move(r.topLeft());
    show();
    raise();
    activateWindow();
    if (movePointer)
        QCursor::setPos(r.x() + r.width() / 2, r.y() + r.height() / 2);
}

void PictureViewer::mouseReleaseEvent(QMouseEvent *event)
{
    // Closed on the release, not the press: the release must not reach the
    // list grid under the viewer once it is gone.
    event->accept();
    close();
}

void PictureViewer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureViewer::closeEvent(QCloseEvent *event)
{
    // Restores and signals once per open(); a close without an open() before it leaves the main
    // window and the pointer alone.
    if (m_opened) {
        m_opened = false;
        if (m_movie)
            m_movie->stop();
        if (m_mainWindow) {
            // Enabled before it is activated, so that it can take the keyboard again. The QPointer
            // is null if the main window has already been destroyed.
            m_mainWindow->setEnabled(true);
            m_mainWindow->activateWindow();
        }
        QCursor::setPos(m_rememberedPointer.x(), m_rememberedPointer.y());
        // Sent last, so receivers find the main window enabled and the pointer back in place.
        Q_EMIT closed();
    }
    QWidget::closeEvent(event);
}

void PictureViewer::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Without a frame of its own the viewer still needs an edge.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // A one-pixel pen draws drawRect's right and bottom lines one pixel beyond the given size, so
    // the rectangle is shrunk by 1 to keep them inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tarvik
