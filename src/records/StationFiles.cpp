#include "StationFiles.h"

#include "platform/SafeFileName.h"

namespace tarvik
{

QString picturesFolder(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/Images");
}

QString thumbnailsFolder(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/Images/Thumbs");
}

std::optional<QString> stationFileName(QStringView callsign)
{
    const std::optional<QString> name = callsignFileName(callsign);
    if (!name)
        return std::nullopt;
    return *name + QStringLiteral(".jpg");
}

std::optional<QString> picturePath(const QString &dataFolder, QStringView callsign)
{
    const std::optional<QString> name = stationFileName(callsign);
    if (!name)
        return std::nullopt;
    return picturesFolder(dataFolder) + u'/' + *name;
}

std::optional<QString> thumbnailPath(const QString &dataFolder, QStringView callsign)
{
    const std::optional<QString> name = stationFileName(callsign);
    if (!name)
        return std::nullopt;
    return thumbnailsFolder(dataFolder) + u'/' + *name;
}

} // namespace tarvik
