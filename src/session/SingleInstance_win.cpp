#include "SingleInstance.h"

#include <QDir>
#include <QFileInfo>

namespace tarvik
{

// QLockFile on Windows keeps its file open without sharing its deletion and
// judges a lock left behind by its process number, an empty one included;
// only something that is not a file in its place needs refusing here. Named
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
    else
        return true;
    m_failure = Failure::NotALockFile;
    m_failureReason =
        QStringLiteral("the lock file %1 %2").arg(QDir::toNativeSeparators(m_path), what);
    return false;
}

} // namespace tarvik
