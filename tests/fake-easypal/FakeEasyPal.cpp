// fake_easypal LOGFILE [--minimized | --maximized | --withdrawn | --never-shown]
//              [--title TEXT] [--steal-focus] [--native-child]
//
// Shows a 400 x 300 window titled "EasyPal" (or TEXT) and appends one JSON
// object per line to LOGFILE:
//   {"event":"shown","window":ID}          once the window is on screen
//   {"event":"withdrawn"}                  --withdrawn: hidden again after that
//   {"event":"created","window":ID}        --never-shown: made, titled, never mapped
//   {"event":"child","child":ID}           --native-child: an X window inside it
//   {"event":"state","state":S}            S: normal, minimized, maximized
//   {"event":"active","active":B}          the window gained or lost focus
//   {"event":"F7","state":S,"active":B,"width":W,"height":H,
//    "text":T | "image":PATH,"imageWidth":W,"imageHeight":H | "empty":true}
// for each F7 pressed in it, with the clipboard read at that moment (a
// picture is saved as LOGFILE.N.png). With --steal-focus the window takes
// the input focus back whenever another window has it, within 50 ms.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

// Last: Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>

namespace
{

QString stateName(Qt::WindowStates states)
{
    if (states & Qt::WindowMinimized)
        return QStringLiteral("minimized");
    if (states & Qt::WindowMaximized)
        return QStringLiteral("maximized");
    if (states & Qt::WindowFullScreen)
        return QStringLiteral("fullscreen");
    return QStringLiteral("normal");
}

class FakeEasyPal : public QWidget
{
public:
    explicit FakeEasyPal(QString logPath) : m_logPath(std::move(logPath)) {}

    void log(QJsonObject object)
    {
        QFile file(m_logPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            file.write(QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
            file.flush();
        }
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_F7 || event->isAutoRepeat()) {
            QWidget::keyPressEvent(event);
            return;
        }
        QJsonObject entry{{"event", "F7"},
                          {"state", stateName(windowState())},
                          {"active", isActiveWindow()},
                          {"width", width()},
                          {"height", height()}};
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        if (data && data->hasImage()) {
            const QImage image = qvariant_cast<QImage>(data->imageData());
            const QString path = m_logPath + QStringLiteral(".%1.png").arg(++m_images);
            image.save(path, "PNG");
            entry.insert("image", path);
            entry.insert("imageWidth", image.width());
            entry.insert("imageHeight", image.height());
        } else if (data && data->hasText()) {
            entry.insert("text", data->text());
        } else {
            entry.insert("empty", true);
        }
        log(entry);
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            log({{"event", "state"}, {"state", stateName(windowState())}});
        else if (event->type() == QEvent::ActivationChange)
            log({{"event", "active"}, {"active", isActiveWindow()}});
        QWidget::changeEvent(event);
    }

private:
    QString m_logPath;
    int m_images = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.isEmpty())
        return 2;
    FakeEasyPal window(args.takeFirst());
    QString title = QStringLiteral("EasyPal");
    Qt::WindowState start = Qt::WindowNoState;
    bool withdrawn = false;
    bool neverShown = false;
    bool stealFocus = false;
    bool nativeChild = false;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--withdrawn"))
            withdrawn = true;
        else if (option == QLatin1String("--never-shown"))
            neverShown = true;
        else if (option == QLatin1String("--steal-focus"))
            stealFocus = true;
        else if (option == QLatin1String("--native-child"))
            nativeChild = true;
        else if (option == QLatin1String("--minimized"))
            start = Qt::WindowMinimized;
        else if (option == QLatin1String("--maximized"))
            start = Qt::WindowMaximized;
        else if (option == QLatin1String("--title") && !args.isEmpty())
            title = args.takeFirst();
        else
            return 2;
    }
    window.setWindowTitle(title);
    window.setGeometry(100, 100, 400, 300);
    if (neverShown) {
        window.log({{"event", "created"}, {"window", static_cast<qint64>(window.winId())}});
        return app.exec();
    }
    window.show();
    // Minimised and maximised only after the first mapping, as an operator
    // would do it, so the window manager knows the normal placement.
    QTimer::singleShot(300, &window, [&window, start, withdrawn] {
        window.log({{"event", "shown"}, {"window", static_cast<qint64>(window.winId())}});
        if (start == Qt::WindowMinimized)
            window.showMinimized();
        else if (start == Qt::WindowMaximized)
            window.showMaximized();
        if (withdrawn) {
            window.hide();
            window.log({{"event", "withdrawn"}});
        }
    });
    if (nativeChild) {
        auto *child = new QWidget(&window);
        child->setAttribute(Qt::WA_NativeWindow);
        child->setGeometry(10, 10, 100, 50);
        child->show();
        window.log({{"event", "child"}, {"child", static_cast<qint64>(child->winId())}});
    }
    QTimer thief;
    if (stealFocus) {
        auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
        Display *display = x11 ? x11->display() : nullptr;
        if (!display)
            return 2;
        QObject::connect(&thief, &QTimer::timeout, &window, [display, &window] {
            const auto own = static_cast<Window>(window.winId());
            Window focus = None;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            if (focus != own && window.isVisible()) {
                XSetInputFocus(display, own, RevertToParent, CurrentTime);
                XFlush(display);
            }
        });
        thief.start(50);
    }
    return app.exec();
}
