// Picture loading for the thumbnails: any bytes as a station's picture. A
// picture that decodes gives a thumbnail 16 pixels high of the promised
// width, which saves as a BMP.

#include "FuzzSupport.h"
#include "pictures/PictureReader.h"
#include "pictures/Thumbnail.h"

#include <QBuffer>

using namespace tarvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUpOnce();
    const std::optional<QImage> picture = readPicture(fuzz::bytesOf(data, size));
    if (!picture)
        return 0;
    const QImage thumbnail = makeThumbnail(*picture);
    const int width = thumbnailWidth(picture->width(), picture->height());
    if (thumbnail.height() != kThumbHeight || thumbnail.width() != width)
        fuzz::fail("thumbnail of the wrong size");
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!thumbnail.save(&buffer, "BMP"))
        fuzz::fail("thumbnail does not save");
    return 0;
}
