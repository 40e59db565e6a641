#pragma once

// Where a station's files live in the data folder: the picture as received
// in Images, its thumbnail in Images/Thumbs, each named after the callsign.
// The lists look thumbnails up by this rule and the downloads write by it,
// so it is written once, here.

#include <QString>

#include <optional>

namespace tarvik
{

// dataFolder/Images and dataFolder/Images/Thumbs, without a trailing "/".
QString picturesFolder(const QString &dataFolder);
QString thumbnailsFolder(const QString &dataFolder);

// The file name both are kept under: callsignFileName + ".jpg", a compound
// call's "/" as "-" (K1TVK-P.jpg); nothing for a callsign that cannot be a
// file name.
std::optional<QString> stationFileName(QStringView callsign);

// dataFolder/Images/<callsign>.jpg and dataFolder/Images/Thumbs/<callsign>.jpg;
// nothing for a callsign that cannot be a file name.
std::optional<QString> picturePath(const QString &dataFolder, QStringView callsign);
std::optional<QString> thumbnailPath(const QString &dataFolder, QStringView callsign);

} // namespace tarvik
