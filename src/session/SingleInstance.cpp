#include "SingleInstance.h"

#include "platform/FileErrorReason.h"

#include <cerrno>

namespace tarvik
{

SingleInstance::SingleInstance(const QString &dataFolder) : m_lock(lockFilePath(dataFolder))
{
    // A program may run for days: only a lock whose process is gone is stale,
    // never one that is merely old.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    if (m_lock.isLocked())
        return true;
    errno = 0;
    if (m_lock.tryLock(0))
        return true;
    // Read at once: errno is the failed creation's only while nothing else ran.
    m_failureReason = fileErrorReason(errno);
    return false;
}

QString SingleInstance::lockFilePath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/Tarvik.lock");
}

} // namespace tarvik
