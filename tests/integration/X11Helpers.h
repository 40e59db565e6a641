#pragma once

// Test helpers for the X11 tests: the stand-in EasyPal as a child process,
// and (support/X11WindowManager.h) a window manager around a test.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

// Last: Xlib's macros clash with Qt's names.
#include "support/X11WindowManager.h"

namespace tarvik::test
{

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

    // The event (one of the log's "event" names) has been logged.
    bool waitFor(const QString &event)
    {
        return waitUntil([&] { return !entries(event).isEmpty(); });
    }

    // The window's X id, once it is made.
    unsigned long windowId() const
    {
        for (const QJsonObject &o : entries()) {
            if (o.contains("window"))
                return static_cast<unsigned long>(o.value("window").toInteger());
        }
        return 0;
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
