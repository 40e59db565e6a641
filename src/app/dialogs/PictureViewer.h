#pragma once

// The picture viewer: a station's picture in a small window of its own, 20
// pixels larger than the picture each way with the picture at 7, 7, centred
// on the main window and kept on the screen (a picture larger than the
// screen is shown smaller). While it is open the main window takes no input; a
// click on the window or the picture closes it, and the pointer goes back to
// where it was when the viewer opened. Animated pictures play.

#include <QByteArray>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

class QBuffer;
class QLabel;
class QMovie;

namespace tarvik
{

class PictureViewer : public QWidget
{
    Q_OBJECT
public:
    // The margin around the picture on each side, and where the picture sits.
    static constexpr int kExtra = 20;
    static constexpr int kPictureOffset = 7;

    // mainWindow is disabled while the viewer is open and must outlive it.
    explicit PictureViewer(QWidget *mainWindow);
    ~PictureViewer() override;

    // Reads the picture file, whatever its name says it holds. False when it
    // is missing or no picture that can be shown; the viewer shows nothing.
    bool load(const QString &path);
    // Why load refused a file that is there (not a regular file, too
    // large); empty otherwise.
    QString refusal() const { return m_refusal; }
    QSize pictureSize() const { return m_pictureSize; }
    // The picture as the viewer shows it: its own size, or smaller to fit
    // the screen.
    QSize shownSize() const { return m_shownSize; }
    bool isAnimated() const { return m_movie != nullptr; }
    QMovie *movie() const { return m_movie; }
    QLabel *pictureLabel() const { return m_picture; }
    // Whose picture it is, as a screen reader says it.
    void nameStation(const QString &callsign);

    // The window's rectangle for the loaded picture, centred on the main
    // window's outer rectangle.
    QRect placement(const QRect &mainOuter) const;

    // Disables the main window, remembers the pointer, and shows the viewer
    // centred on the main window; with movePointer the pointer goes to the
    // viewer's centre.
    void open(bool movePointer);
    // Where the pointer goes back to when the viewer closes.
    QPoint rememberedPointer() const { return m_rememberedPointer; }

Q_SIGNALS:
    void closed();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitPictureWithin(const QSize &room);

    QPointer<QWidget> m_mainWindow;
    QLabel *m_picture = nullptr;
    QMovie *m_movie = nullptr;
    QBuffer *m_movieBuffer = nullptr;
    QByteArray m_bytes;
    QString m_refusal;
    QSize m_pictureSize;
    QSize m_shownSize;
    QPoint m_rememberedPointer;
    bool m_opened = false;
};

} // namespace tarvik
