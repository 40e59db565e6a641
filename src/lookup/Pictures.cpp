#include "Pictures.h"

#include "platform/AtomicFile.h"
#include "platform/FileErrorReason.h"
#include "platform/SafeFileName.h"
#include "platform/SlashedZero.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QUrl>
#include <QtEndian>

#include <cerrno>

namespace tarvik
{

QString pictureAddress(const QString &filesHost, QStringView callsign)
{
    if (filesHost.isEmpty() || callsign.isEmpty())
        return {};
    // "Ø" before lower-casing: its lower case is "ø", which would survive.
    QString c = slashedZeroAsDigit(callsign.toString());
    c.replace(QChar(0x00F8), u'0');
    c = c.toLower();
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(c));
    const QString last = QString::fromLatin1(QUrl::toPercentEncoding(c.right(1)));
    return filesHost + u'/' + last + u'/' + encoded + u'/' + encoded + QStringLiteral(".jpg");
}

std::optional<QString> picturePath(const QString &dataFolder, QStringView callsign)
{
    const std::optional<QString> name = callsignFileName(callsign);
    if (!name)
        return std::nullopt;
    return dataFolder + QStringLiteral("/Images/") + *name + QStringLiteral(".jpg");
}

std::optional<QString> thumbnailPath(const QString &dataFolder, QStringView callsign)
{
    const std::optional<QString> name = callsignFileName(callsign);
    if (!name)
        return std::nullopt;
    return dataFolder + QStringLiteral("/Images/Thumbs/") + *name + QStringLiteral(".jpg");
}

namespace
{

bool makeFolder(const QString &folder, QString *error)
{
    errno = 0;
    if (QDir().mkpath(folder))
        return true;
    if (error)
        *error = fileErrorReason(errno);
    return false;
}

} // namespace

bool storePicture(const QString &dataFolder, QStringView callsign, QByteArrayView bytes,
                  QString *error)
{
    const std::optional<QString> path = picturePath(dataFolder, callsign);
    if (!path || !makeFolder(dataFolder + QStringLiteral("/Images"), error))
        return false;
    return writeFileAtomically(*path, bytes, error);
}

namespace
{

// The formats station pictures come in. Other decoders that happen to be
// installed never see bytes from the network.
bool isPictureFormat(const QByteArray &format)
{
    return format == "jpeg" || format == "png" || format == "gif" || format == "bmp";
}

// PNG's decoder allocates a chunk as long as the chunk says it is before it
// reads it, outside the reader's allocation limit: a few hundred bytes that
// claim a chunk of gigabytes would take as much memory. A chunk longer than
// what follows it makes the picture broken.
bool pngChunksFit(QByteArrayView bytes)
{
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (!bytes.startsWith(QByteArrayView(kSignature, 8)))
        return true;
    qsizetype at = 8;
    while (bytes.size() - at >= 8) {
        const quint32 length = qFromBigEndian<quint32>(bytes.data() + at);
        if (length > quint64(bytes.size() - at - 8))
            return false;
        if (bytes.sliced(at + 4, 4) == "IEND")
            return true;
        at += 12 + qsizetype(length);
    }
    return true;
}

std::optional<QImage> readFrom(QIODevice &device)
{
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kPictureAllocationLimitMiB);
    if (!isPictureFormat(reader.format()))
        return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image;
}

} // namespace

std::optional<QImage> readPicture(QByteArrayView bytes)
{
    if (!pngChunksFit(bytes))
        return std::nullopt;
    QByteArray copy = bytes.toByteArray();
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readFrom(buffer);
}

std::optional<QImage> readPictureFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readPicture(file.readAll());
}

int thumbnailWidth(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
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
    painter.end();
    return surface;
}

bool storeThumbnail(const QString &dataFolder, QStringView callsign, const QImage &thumbnail,
                    QString *error)
{
    const std::optional<QString> path = thumbnailPath(dataFolder, callsign);
    if (!path || thumbnail.isNull() ||
        !makeFolder(dataFolder + QStringLiteral("/Images/Thumbs"), error))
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
    const std::optional<QImage> picture = readPictureFile(*path);
    if (!picture)
        return std::nullopt;
    QImage thumbnail = makeThumbnail(*picture);
    if (thumbnail.isNull())
        return std::nullopt;
    storeThumbnail(dataFolder, callsign, thumbnail, storeError);
    return thumbnail;
}

} // namespace tarvik
