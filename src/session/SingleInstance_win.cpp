#include "SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvik
{

// QLockFile on Windows keeps its file open without sharing its deletion and
// judges a lock left behind by its process number; it cannot judge one
// whose content is unreadable (a power cut leaves it empty), so that one is
// removed here once it is no lock being made, which fails while a running
// program holds it open. Something that is not a file is refused. Named
// pipes live outside the file system, so nothing under the name can wait.
bool SingleInstance::clearTheWay()
{
    const QFileInfo entry(m_path);
    if (!entry.exists() && !entry.isSymLink())
        return true;
    QString what;
    if (entry.isSymLink() || entry.isJunction())
        what = QStringLiteral("is a link");
    else if (entry.isDir())
        what = QStringLiteral("is a folder");
    else if (!entry.isFile())
        what = QStringLiteral("is not a file");
    if (!what.isEmpty()) {
        m_failure = Failure::NotALockFile;
        m_failureReason =
            QStringLiteral("the lock file %1 %2").arg(QDir::toNativeSeparators(m_path), what);
        return false;
    }

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // held without sharing its reading: QLockFile reports another instance
    const QByteArray content = file.read(256);
    file.close();
    if (lockHoldsProcessNumber(content))
        return true; // QLockFile knows whether that process still runs
    const auto age =
        std::chrono::seconds(entry.lastModified().secsTo(QDateTime::currentDateTime()));
    if (age >= -kLockBeingMade && age < kLockBeingMade)
        return true; // perhaps a lock being made: not ours to remove
    // Fails while its holder has it open: QLockFile then reports it held.
    QFile::remove(m_path);
    return true;
}

} // namespace tarvik
