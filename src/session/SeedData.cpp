#include "SeedData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvik
{

bool ensureDataFolder(const QString &dataFolder)
{
    return QDir().mkpath(dataFolder);
}

int copySeedData(const QString &seedFolder, const QString &dataFolder)
{
    int copied = 0;
    for (const QString &sub : {QStringLiteral("Maps"), QStringLiteral("Languages")}) {
        const QDir from(seedFolder + u'/' + sub);
        if (!from.exists())
            continue;
        const QString to = dataFolder + u'/' + sub;
        // Only a folder the data folder does not have yet is filled: a map or
        // language file the operator removed stays removed.
        if (QFileInfo::exists(to) || !QDir().mkpath(to))
            continue;
        const QFileInfoList files = from.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
        for (const QFileInfo &file : files) {
            // The program's translations are read from the shipped folder, so an
            // update reaches every operator; only the editable files are copied.
            if (file.suffix() == QLatin1StringView("qm"))
                continue;
            const QString target = to + u'/' + file.fileName();
            // exists() follows links: a dangling link the operator left is
            // still theirs, so look at the entry itself.
            if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
                continue;
            if (QFile::copy(file.filePath(), target)) {
                // Seed files are installed read-only; the operator's copies
                // are theirs to edit.
                QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
                ++copied;
            }
        }
    }
    return copied;
}

void createPictureFolders(const QString &dataFolder)
{
    QDir data(dataFolder);
    if (!data.exists(QStringLiteral("Images")))
        data.mkdir(QStringLiteral("Images"));
    if (!data.exists(QStringLiteral("Images/Thumbs")))
        data.mkdir(QStringLiteral("Images/Thumbs"));
}

} // namespace tarvik
