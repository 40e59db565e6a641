#pragma once

// Station pictures: where they are fetched from and the two files kept per
// station (the picture as received and its thumbnail). Decoding them and
// making the thumbnail need Qt Gui and live in src/pictures.

#include "records/StationFiles.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tarvik
{

// The picture's address on the picture host: "/" + x + "/" + c + "/" + c +
// ".jpg" with c the callsign in lower case ("Ø" as "0") and x its last
// character. Empty for an empty callsign or host.
QString pictureAddress(const QString &filesHost, QStringView callsign);

// Creates a folder for picture files, and the folders above it; false when
// it cannot, with error (if given) saying why.
bool makePictureFolder(const QString &folder, QString *error);

// Writes the bytes unchanged as the station's picture, replacing an older
// one atomically; creates the folder. False when nothing was written; error
// (if given) then says why the file could not be written, and stays empty
// for a callsign that cannot be a file name (nothing was tried).
bool storePicture(const QString &dataFolder, QStringView callsign, QByteArrayView bytes,
                  QString *error = nullptr);

} // namespace tarvik
