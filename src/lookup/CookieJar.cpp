#include "CookieJar.h"

#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "platform/DataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkCookie>

namespace tarvik
{

PersistentCookieJar::PersistentCookieJar(QString filePath, Mode mode, QObject *parent)
    : QNetworkCookieJar(parent), m_filePath(std::move(filePath)), m_mode(mode)
{
    m_saveTimer.setSingleShot(true);
    // Zero fires once control is back in the event loop, so a burst of cookies from one answer
    // costs a single write.
    m_saveTimer.setInterval(0);
    connect(&m_saveTimer, &QTimer::timeout, this, &PersistentCookieJar::save);
    load();
}

PersistentCookieJar::~PersistentCookieJar()
{
    // Catches changes whose timer had no chance to fire before the jar went.
    if (m_dirty)
        save();
}

QString PersistentCookieJar::defaultFilePath()
{
    return dataFolder() + QStringLiteral("/Cookies.txt");
}

bool PersistentCookieJar::insertCookie(const QNetworkCookie &cookie)
{
    const bool result = QNetworkCookieJar::insertCookie(cookie);
    // Called whatever the result: inserting an expired cookie returns false, yet may have removed
    // a stored one.
    changed();
    return result;
}

bool PersistentCookieJar::deleteCookie(const QNetworkCookie &cookie)
{
    const bool result = QNetworkCookieJar::deleteCookie(cookie);
    if (result)
        changed();
    return result;
}

void PersistentCookieJar::changed()
{
    if (m_mode == Mode::ReadOnly)
        return;
    m_dirty = true;
    m_saveTimer.start();
}

void PersistentCookieJar::load()
{
    QString refusal;
    const std::optional<QByteArray> bytes = readBoundedFile(m_filePath, kMaxFileBytes, &refusal);
    if (!refusal.isEmpty())
        m_loadRefusal = QFileInfo(m_filePath).fileName() + QStringLiteral(": ") + refusal;
    if (!bytes)
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QNetworkCookie> cookies;
    const QList<QByteArray> lines = bytes->split('\n');
    for (const QByteArray &line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        for (const QNetworkCookie &cookie : QNetworkCookie::parseCookies(trimmed)) {
            if (!cookie.isSessionCookie() && cookie.expirationDate() > now &&
                !cookie.domain().isEmpty())
                cookies.append(cookie);
        }
    }
    setAllCookies(cookies);
}

bool PersistentCookieJar::save()
{
    m_saveTimer.stop();
    if (m_mode == Mode::ReadOnly)
        return false;
    m_dirty = false;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QByteArray data;
    for (const QNetworkCookie &cookie : allCookies()) {
        if (cookie.isSessionCookie() || cookie.expirationDate() <= now)
            continue;
        data += cookie.toRawForm(QNetworkCookie::Full);
        data += '\n';
    }
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // Login cookies are as good as a password: the owner alone may read them,
    // from before anything is written.
    return writeFileAtomically(m_filePath, data, nullptr, FileAccess::OwnerOnly);
}

} // namespace tarvik
