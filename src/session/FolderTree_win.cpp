#include "FolderTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvik
{

bool removeFolderTree(const QString &folder, const QString &programFolder)
{
    if (folder.isEmpty() || developmentMarkerPresent(programFolder))
        return false;
    const QString path = QDir::cleanPath(folder);
    const QFileInfo info(path);
    // A link or a junction loses only itself: its target is left alone.
    if (info.isSymLink() || info.isJunction())
        return QFile::remove(path) || QDir().rmdir(path);
    if (!info.exists())
        return true;
    if (!info.isDir())
        return false;
    // Qt removes links inside as links and read-only files as well.
    return QDir(path).removeRecursively();
}

} // namespace tarvik
