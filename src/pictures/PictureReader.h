#pragma once

// Reading a station's picture (or a thumbnail) from bytes that came from
// outside: the format comes from the content, only the formats pictures come
// in are decoded, and decoding is bounded.

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <optional>

namespace tarvik
{

// Decoding a picture may not allocate more than this (QImageReader's limit).
inline constexpr int kPictureAllocationLimitMiB = 64;

// Decodes a picture whatever its file name says (the format comes from the
// content), within the allocation limit. Nothing for bytes that are no
// picture, a broken one, or one too large to decode.
std::optional<QImage> readPicture(QByteArrayView bytes);

// The largest picture file read: twice what a download may bring (16 MiB).
inline constexpr qint64 kPictureFileMaxBytes = qint64(32) << 20;
// The largest thumbnail file read: one of the widest thumbnail is 64 KiB.
inline constexpr qint64 kThumbnailFileMaxBytes = qint64(1) << 20;

// The file's picture, when it is a regular file of at most maxBytes that
// decodes as one; refusal (if given) says why a file that is there was not
// read (not a regular file, too large), and stays empty otherwise.
std::optional<QImage> readPictureFile(const QString &path, qint64 maxBytes,
                                      QString *refusal = nullptr);

} // namespace tarvik
