// pageToText on a page's bytes, then the field reads of all five sources on
// its text. An input that starts with "Content-Type:" gives that line as the
// response header (the charset of a header comes before the page's own).

#include "FuzzPage.h"
#include "htmltext/HtmlText.h"

using namespace tarvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUpOnce();
    QByteArrayView body = fuzz::bytesOf(data, size);
    QByteArrayView header;
    if (body.startsWith("Content-Type:")) {
        const qsizetype lf = body.indexOf('\n');
        if (lf >= 0) {
            header = body.first(lf).sliced(13).trimmed();
            body = body.sliced(lf + 1);
        }
    }
    const QString text = pageToText(body, header);
    static const std::array<QString, 5> callsigns{QStringLiteral("K1TVK"), QStringLiteral("DL1TVK"),
                                                  QStringLiteral("UA3TVK"), QStringLiteral("N1TVK"),
                                                  QStringLiteral("W6TVK")};
    fuzz::readEverySource(text, callsigns);
    return 0;
}
