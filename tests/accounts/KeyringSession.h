#pragma once

// A D-Bus session of a test's own (dbus-run-session), with a Secret Service
// keyring in it whose login keyring is unlocked with a fixed password, or
// with none started (the bus starts one on demand, which has no login
// keyring and no prompt to make one). Started by the constructor, stopped by
// the destructor; programs reach it through address().

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace tarvik::test
{

class KeyringSession
{
public:
    enum class Keyring { Unlocked, None };

    explicit KeyringSession(Keyring keyring)
    {
        QStringList args{QStringLiteral("--"),
                         qEnvironmentVariable("TARVIK_SOURCE_DIR") +
                             QStringLiteral("/tests/accounts/keyring-session")};
        if (keyring == Keyring::None)
            args.append(QStringLiteral("--no-keyring"));
        // Each keyring has a runtime folder of its own: a keyring the bus
        // starts would otherwise find another one's control socket there.
        static int sessions = 0;
        const QString runtime =
            QDir::homePath() + QStringLiteral("/.keyring-runtime-%1").arg(++sessions);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // No prompt window may open: the keyring has no display to put it on.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("dbus-run-session"), args);
        if (!m_process.waitForStarted(10000))
            return;
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(20000);
        m_address = QString::fromUtf8(m_process.readLine()).trimmed();
    }
    ~KeyringSession()
    {
        // The session script stops its keyring when its input ends, then the
        // bus goes.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(20000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    KeyringSession(const KeyringSession &) = delete;
    KeyringSession &operator=(const KeyringSession &) = delete;

    // The bus address ("unix:..."), empty when the session did not start.
    QString address() const { return m_address; }

private:
    QProcess m_process;
    QString m_address;
};

} // namespace tarvik::test
