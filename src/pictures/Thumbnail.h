#pragma once

// The 16-pixel-high thumbnail of a station's picture: its size, its making
// from the picture and its file (a BMP under the thumbnail name).

#include <QImage>
#include <QString>

#include <optional>

namespace tarvik
{

inline constexpr int kThumbHeight = 16;
// No thumbnail is wider than this, whatever the picture's aspect ratio.
inline constexpr int kThumbMaxWidth = 1024;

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
