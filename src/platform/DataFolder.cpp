/*
 * Paths are worked out on each call, with no check that the folder exists.
 */
#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace tarvik {

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tarvik");
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString seedDataFolder()
{
    // cleanPath folds the "..", so a program in /usr/bin gives /usr/share/tarvik.
    return QDir::cleanPath(programFolder() + QStringLiteral("/../share/tarvik"));
}

} // namespace tarvik
