#include "SingleInstance.h"

#include "platform/FileErrorReason.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace tarvik
{

bool lockHoldsProcessNumber(const QByteArray &content)
{
    const qsizetype end = content.indexOf('\n');
    if (end <= 0)
        return false;
    bool ok = false;
    const qint64 pid = content.left(end).toLongLong(&ok);
    return ok && pid > 0;
}

SingleInstance::SingleInstance(const QString &dataFolder)
    : m_path(lockFilePath(dataFolder)), m_lock(m_path)
{
    // A program may run for days: only a lock whose process is gone is stale,
    // never one that is merely old.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    if (m_lock.isLocked())
        return true;
    m_failure = Failure::None;
    m_failureReason.clear();
    if (!clearTheWay())
        return false;
    errno = 0;
    if (m_lock.tryLock(0))
        return true;
    // Read at once: errno is the failed creation's only while nothing else ran.
    const int error = errno;
    if (m_lock.error() == QLockFile::LockFailedError) {
        m_failure = Failure::HeldByAnother;
    } else {
        m_failure = Failure::Unwritable;
        // A file where the folder belongs says so on every system (Windows
        // sets no errno for it).
        const QFileInfo folder(QFileInfo(m_path).path());
        m_failureReason = fileErrorReason(folder.exists() && !folder.isDir() ? ENOTDIR : error);
    }
    return false;
}

QString SingleInstance::lockFilePath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/Tarvik.lock");
}

} // namespace tarvik
