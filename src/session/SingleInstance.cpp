#include "SingleInstance.h"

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
    return m_lock.isLocked() || m_lock.tryLock(0);
}

QString SingleInstance::lockFilePath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/Tarvik.lock");
}

} // namespace tarvik
