// The field reads on a page text without the HTML step: the first line is
// the callsign looked up, the rest the page's text (UTF-8). Every read is
// also made at positions outside the text, which must give empty text or 0.

#include "FuzzPage.h"
#include "lookup/PageFields.h"

using namespace tarvik;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUpOnce();
    const QByteArrayView in = fuzz::bytesOf(data, size);
    const qsizetype lf = in.indexOf('\n');
    const QString callsign = QString::fromUtf8(lf < 0 ? QByteArrayView() : in.first(lf)).left(20);
    const QString text = QString::fromUtf8(lf < 0 ? in : in.sliced(lf + 1));
    fuzz::readEverySource(text, {callsign, callsign, callsign, callsign, callsign});

    const int n = static_cast<int>(text.size());
    for (int index = 0; index <= kSourceCount; ++index) {
        const SourceIndex source = SourceIndex(index);
        readStation(source, text, callsign, u"QRZCQ.com");
        for (int cursor : {-1000, -1, 0, 1, n / 2, n, n + 1, n + 1000}) {
            readPosition(source, text, callsign, u"QRZCQ.com", cursor);
            readName(source, text, cursor, callsign, u"QRZCQ.com");
            readFirstAddressLine(source, text, cursor);
            readSecondAddressLine(source, text, cursor);
            readCountry(source, text, cursor);
            readLatitude(source, text, cursor);
            readLongitude(source, text, cursor);
            readGrid(source, text, cursor);
        }
    }
    return 0;
}
