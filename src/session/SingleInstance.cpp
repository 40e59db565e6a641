#include "SingleInstance.h"

#include "platform/FileErrorReason.h"

#include <QDir>

#include <cerrno>

namespace tarvik
{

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
        m_failureReason = fileErrorReason(error);
    }
    return false;
}

QString SingleInstance::lockFilePath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/Tarvik.lock");
}

} // namespace tarvik
