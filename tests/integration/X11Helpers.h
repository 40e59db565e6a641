#pragma once

// Test helpers for the X11 tests: the stand-in EasyPal as a child process
// and a window manager started and stopped around a test.

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <functional>

namespace tarvik::test
{

// Waits (serving our events, so the clipboard is answered) until done holds.
inline bool waitUntil(const std::function<bool()> &done, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

inline bool windowManagerRunning()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data)
        XFree(data);
    XCloseDisplay(d);
    return found;
}

// openbox for the length of a test, stopped by its own process id.
class WindowManager
{
public:
    bool start()
    {
        m_process.setProgram(QStringLiteral("openbox"));
        m_process.setArguments({QStringLiteral("--sm-disable")});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        return waitUntil(&windowManagerRunning, 10000);
    }
    ~WindowManager()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

private:
    QProcess m_process;
};

// The stand-in EasyPal and the log it writes.
class FakeEasyPal
{
public:
    explicit FakeEasyPal(const QStringList &options = {})
    {
        m_log = m_dir.filePath(QStringLiteral("easypal.log"));
        m_process.setProgram(QStringLiteral(FAKE_EASYPAL));
        m_process.setArguments(QStringList{m_log} + options);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start();
    }
    ~FakeEasyPal()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }

    QList<QJsonObject> entries(const QString &event = {}) const
    {
        QList<QJsonObject> result;
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return result;
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (!o.isEmpty() && (event.isEmpty() || o.value("event").toString() == event))
                result.append(o);
        }
        return result;
    }

    // The window is on screen (and, when asked for, minimised or
    // maximised).
    bool waitShown(const QString &state = QStringLiteral("normal"))
    {
        return waitUntil([&] {
            if (entries(QStringLiteral("shown")).isEmpty())
                return false;
            const QList<QJsonObject> states = entries(QStringLiteral("state"));
            const QString now = states.isEmpty() ? QStringLiteral("normal")
                                                 : states.last().value("state").toString();
            return now == state;
        });
    }

    bool isActive() const
    {
        const QList<QJsonObject> changes = entries(QStringLiteral("active"));
        return !changes.isEmpty() && changes.last().value("active").toBool();
    }

private:
    QTemporaryDir m_dir;
    QString m_log;
    QProcess m_process;
};

} // namespace tarvik::test
