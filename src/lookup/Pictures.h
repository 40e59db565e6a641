#pragma once

// Station pictures: where they are fetched from, the two files kept per
// station (the picture as received and its 16-pixel-high thumbnail) and the
// making of the thumbnail.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace tarvik
{

inline constexpr int kThumbHeight = 16;
// No thumbnail is wider than this, whatever the picture's aspect ratio.
inline constexpr int kThumbMaxWidth = 1024;
// Decoding a picture may not allocate more than this (QImageReader's limit).
inline constexpr int kPictureAllocationLimitMiB = 64;

// The picture's address on the picture host: "/" + x + "/" + c + "/" + c +
// ".jpg" with c the callsign in lower case ("Ø" as "0") and x its last
// character. Empty for an empty callsign or host.
QString pictureAddress(const QString &filesHost, QStringView callsign);

// dataFolder/Images/<callsign>.jpg and dataFolder/Images/Thumbs/<callsign>.jpg;
// nothing for a callsign that cannot be a file name.
std::optional<QString> picturePath(const QString &dataFolder, QStringView callsign);
std::optional<QString> thumbnailPath(const QString &dataFolder, QStringView callsign);

// Writes the bytes unchanged as the station's picture, replacing an older
// one atomically; creates the folder. False when nothing was written; error
// (if given) then says why the file could not be written, and stays empty
// for a callsign that cannot be a file name (nothing was tried).
bool storePicture(const QString &dataFolder, QStringView callsign, QByteArrayView bytes,
                  QString *error = nullptr);

// Decodes a picture whatever its file name says (the format comes from the
// content), within the allocation limit. Nothing for bytes that are no
// picture, a broken one, or one too large to decode.
std::optional<QImage> readPicture(QByteArrayView bytes);
std::optional<QImage> readPictureFile(const QString &path);

// The width of the thumbnail of a w x h picture: 16 * w / h whole pixels,
// at least 1 and at most kThumbMaxWidth; 0 for an empty picture.
int thumbnailWidth(int width, int height);

// The whole picture scaled onto a 16-pixel-high surface (white under any
// transparency); a null image for an empty picture.
QImage makeThumbnail(const QImage &picture);

// Saves the thumbnail as a BMP under the thumbnail name (atomically); error
// as for storePicture.
bool storeThumbnail(const QString &dataFolder, QStringView callsign, const QImage &thumbnail,
                    QString *error = nullptr);

// Reads the stored picture of the callsign, makes its thumbnail and stores it;
// the thumbnail, or nothing when the picture cannot be read (then no
// thumbnail file is written). A thumbnail that could not be stored is still
// returned, with storeError (if given) saying why.
std::optional<QImage> makeStoredThumbnail(const QString &dataFolder, QStringView callsign,
                                          QString *storeError = nullptr);

} // namespace tarvik
