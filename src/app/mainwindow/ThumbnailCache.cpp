/*
 * Reads a thumbnail on the first request for its file name and answers later ones from a hash,
 * where a flag on each entry decides which dropping calls may remove it.
 */
#include "ThumbnailCache.h"

#include "pictures/PictureReader.h"

namespace tarvik
{

QImage ThumbnailCache::image(const QString &file)
{
    auto it = m_images.constFind(file);
    if (it == m_images.cend())
        it = m_images.insert(
            file, Entry{readPictureFile(file, kThumbnailFileMaxBytes).value_or(QImage()), false});
    return it->image;
}

void ThumbnailCache::put(const QString &file, const QImage &image)
{
    m_images.insert(file, Entry{image, true});
}

void ThumbnailCache::forget(const QString &file)
{
    const auto it = m_images.constFind(file);
    if (it != m_images.cend() && !it->made)
        m_images.erase(it);
}

void ThumbnailCache::forgetRead()
{
    // erase returns the iterator after the removed entry, so the loop header must not advance as
    // well.
    for (auto it = m_images.begin(); it != m_images.end();)
        it = it->made ? std::next(it) : m_images.erase(it);
}

void ThumbnailCache::clear()
{
    m_images.clear();
}

} // namespace tarvik
