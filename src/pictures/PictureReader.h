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
std::optional<QImage> readPictureFile(const QString &path);

} // namespace tarvik
