#include "PictureReader.h"

#include "platform/BoundedFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace tarvik
{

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

std::optional<QImage> readPictureFile(const QString &path, qint64 maxBytes, QString *refusal)
{
    const std::optional<QByteArray> bytes = readBoundedFile(path, maxBytes, refusal);
    if (!bytes)
        return std::nullopt;
    return readPicture(*bytes);
}

} // namespace tarvik
