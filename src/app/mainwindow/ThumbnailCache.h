#pragma once

// The thumbnails the grids draw, read from their files when first drawn and
// kept by file, so a list holds no images and loads without reading any. The
// grids' models drop what was read for a row when the lists announce that it
// changed, what was read when a list is chosen again, and everything when a
// list is read again. A thumbnail just made from a picture is put in and
// shows at once: it is what its file holds (or should hold, when the file
// could not be written), so only a list read again or a newer thumbnail
// replaces it.

#include <QHash>
#include <QImage>
#include <QString>

namespace tarvik
{

class ThumbnailCache
{
public:
    // The picture of the thumbnail file; a null image when the file is
    // missing or holds no picture (kept as well, so it is read only once).
    QImage image(const QString &file);
    // The thumbnail just made for file.
    void put(const QString &file, const QImage &image);
    // Drops what was read from file, so it is read again when next drawn.
    void forget(const QString &file);
    // Drops everything read from files (not what was put in), so every file
    // is read again when next drawn.
    void forgetRead();
    void clear();

    // How many files have an image here, read or made.
    int count() const { return static_cast<int>(m_images.size()); }

private:
    struct Entry {
        QImage image;
        bool made = false; // put in, not read from the file
    };
    QHash<QString, Entry> m_images;
};

} // namespace tarvik
