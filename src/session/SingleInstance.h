#pragma once

// One running program per operator: a lock file in the data folder. A lock
// left behind by a process that no longer runs is taken over, also one whose
// content cannot be read (a power cut leaves an empty file) once no process
// holds it. Something else in the lock's place (a folder, a named pipe) is
// never opened in a way that could wait: acquire names it instead.

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <chrono>

namespace tarvik
{

// A lock file is made empty and written a moment later: one this young with
// nothing readable in it may be another program's lock being made.
inline constexpr std::chrono::seconds kLockBeingMade{5};

// Readable enough for QLockFile to judge: a first line holding the number of
// the process that made it.
bool lockHoldsProcessNumber(const QByteArray &content);

class SingleInstance
{
public:
    enum class Failure {
        None,
        HeldByAnother, // a running program holds the lock
        NotALockFile,  // something else is in its place
        Unwritable,    // the lock file cannot be made (the folder cannot be written)
    };

    // The data folder must exist; the lock is "Tarvik.lock" inside it.
    explicit SingleInstance(const QString &dataFolder);

    // True when no other running program holds the lock; this one then holds
    // it until destroyed. Writes nothing when another one holds it.
    bool acquire();
    bool isHeld() const { return m_lock.isLocked(); }
    Failure failure() const { return m_failure; }
    bool heldByAnother() const { return m_failure == Failure::HeldByAnother; }
    // Why acquire failed, in a few words: "permission denied" when the lock
    // cannot be made, or, when something else is in its place, where and
    // what it is ("the lock file /home/op/.local/share/Tarvik/Tarvik.lock is
    // a folder").
    QString failureReason() const { return m_failureReason; }

    static QString lockFilePath(const QString &dataFolder);

private:
    // What is at the lock's path before QLockFile looks at it (it would
    // wait on a named pipe): nothing to do, something to refuse, or a stale
    // lock removed.
    bool clearTheWay();

    QString m_path;
    QLockFile m_lock;
    Failure m_failure = Failure::None;
    QString m_failureReason;
};

} // namespace tarvik
