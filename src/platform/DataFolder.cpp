/*
 * Locates the shipped files relative to the executable: /opt/x/bin leads to /opt/x/share/tarvik.
 */
#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace tarvik
{

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString seedDataFolder()
{
    return QDir::cleanPath(programFolder() + QStringLiteral("/../share/tarvik"));
}

} // namespace tarvik
