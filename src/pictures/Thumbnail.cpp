/*
 * Turns a stored picture into a small fixed-height image and keeps it on disk. makeStoredThumbnail
 * runs the whole path: bounded read, decode, scaling, then an atomic write. A failure before the
 * write yields nothing, while a failed write still hands the image back.
 */
#include "Thumbnail.h"

#include "lookup/Pictures.h"
#include "pictures/PictureReader.h"
#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>

namespace tarvik
{

// 100 x 50 gives 16 * 100 / 50 = 32; 1 x 100 gives 0, raised to 1; 10000 x 10 gives 16000, cut to
// 1024.
int thumbnailWidth(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    // Multiplied in 64 bits, since 16 times a large width can overflow an int.
    const qint64 w = qint64(kThumbHeight) * width / height;
    return static_cast<int>(std::clamp<qint64>(w, 1, kThumbMaxWidth));
}

QImage makeThumbnail(const QImage &picture)
{
    const int width = thumbnailWidth(picture.width(), picture.height());
    if (width == 0)
        return {};
    QImage surface(width, kThumbHeight, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(surface.rect(), picture);
    // Painting ends before the surface is handed out, so no active painter still refers to it.
    painter.end();
    return surface;
}

bool storeThumbnail(const QString &dataFolder, QStringView callsign, const QImage &thumbnail,
                    QString *error)
{
    const std::optional<QString> path = thumbnailPath(dataFolder, callsign);
    if (!path || thumbnail.isNull() || !makePictureFolder(thumbnailsFolder(dataFolder), error))
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!thumbnail.save(&buffer, "BMP"))
        return false;
    return writeFileAtomically(*path, bytes, error);
}

std::optional<QImage> makeStoredThumbnail(const QString &dataFolder, QStringView callsign,
                                          QString *storeError)
{
    const std::optional<QString> path = picturePath(dataFolder, callsign);
    if (!path)
        return std::nullopt;
    const std::optional<QImage> picture = readPictureFile(*path, kPictureFileMaxBytes);
    if (!picture)
        return std::nullopt;
    QImage thumbnail = makeThumbnail(*picture);
    if (thumbnail.isNull())
        return std::nullopt;
    storeThumbnail(dataFolder, callsign, thumbnail, storeError);
    return thumbnail;
}

} // namespace tarvik
