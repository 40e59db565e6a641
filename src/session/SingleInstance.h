#pragma once

// One running program per operator: a lock file in the data folder. A lock
// left behind by a process that no longer runs is taken over.

#include <QLockFile>
#include <QString>

namespace tarvik
{

class SingleInstance
{
public:
    // The data folder must exist; the lock is "Tarvik.lock" inside it.
    explicit SingleInstance(const QString &dataFolder);

    // True when no other running program holds the lock; this one then holds
    // it until destroyed. Writes nothing when another one holds it.
    bool acquire();
    bool isHeld() const { return m_lock.isLocked(); }
    // Why acquire failed: true when another running program holds the lock,
    // false when the lock file could not be made at all (the folder cannot
    // be written); then failureReason() says why in a few words.
    bool heldByAnother() const { return m_lock.error() == QLockFile::LockFailedError; }
    QString failureReason() const { return m_failureReason; }

    static QString lockFilePath(const QString &dataFolder);

private:
    QLockFile m_lock;
    QString m_failureReason;
};

} // namespace tarvik
