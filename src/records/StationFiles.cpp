#include "StationFiles.h"

#include "platform/SafeFileName.h"

namespace tarvik
{

namespace
{

// folder/<callsign>.jpg, or nothing as stationFileName gives nothing.
std::optional<QString> stationFileIn(const QString &folder, QStringView callsign)
{
    const std::optional<QString> name = stationFileName(callsign);
    if (!name)
        return std::nullopt;
    return folder + u'/' + *name;
}

} // namespace

QString picturesFolder(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/Images");
}

QString thumbnailsFolder(const QString &dataFolder)
{
    return picturesFolder(dataFolder) + QStringLiteral("/Thumbs");
}

std::optional<QString> stationFileName(QStringView callsign)
{
    // A compound call's slashes would be folders: "K1TVK/P" is kept as
    // "K1TVK-P" (a lookup cuts a callsign at "-", so none holds one).
    QString flat = callsign.toString();
    flat.replace(u'/', u'-');
    const std::optional<QString> name = callsignFileName(flat);
    if (!name)
        return std::nullopt;
    return *name + QStringLiteral(".jpg");
}

std::optional<QString> picturePath(const QString &dataFolder, QStringView callsign)
{
    return stationFileIn(picturesFolder(dataFolder), callsign);
}

std::optional<QString> thumbnailPath(const QString &dataFolder, QStringView callsign)
{
    return stationFileIn(thumbnailsFolder(dataFolder), callsign);
}

} // namespace tarvik
