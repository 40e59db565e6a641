/*
 * Looks for the development marker by name alone, so a folder counts too.
 */
#include "FolderTree.h"

#include <QFileInfo>

namespace tarvik
{

bool developmentMarkerPresent(const QString &programFolder)
{
    return QFileInfo::exists(programFolder + QLatin1Char('/') +
                             QLatin1String(kDevelopmentMarkerFileName));
}

} // namespace tarvik
