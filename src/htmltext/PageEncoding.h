#pragma once

// Which character encoding a browser reads a downloaded page in, and the page
// decoded with it. The order is a browser's: byte-order mark, the charset of
// the Content-Type header, a <meta> in the first 1024 bytes, a <meta> later
// in the head, else Windows-1252. Names that are not encoding labels a browser knows are passed
// over, so they end in the Windows-1252 fallback too.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tarvik
{

struct PageEncoding {
    // Canonical name: "UTF-8", "UTF-16LE", "UTF-16BE", "windows-1252", ...
    QByteArray name;
    // Bytes of the byte-order mark at the start of the body (0 without one).
    qsizetype bomLength = 0;
};

// The canonical encoding name of a label as browsers read labels
// ("latin1", "iso-8859-1" and "us-ascii" all mean windows-1252); empty for a
// label no browser knows.
QByteArray encodingForLabel(QByteArrayView label);

// The charset parameter of a Content-Type header value, unquoted; empty when
// there is none.
QByteArray charsetOfContentType(QByteArrayView contentType);

// The charset a <meta> in the first 1024 bytes declares (the browsers'
// prescan), as a canonical name; empty when none is found.
QByteArray prescanMetaCharset(QByteArrayView body);

// The charset a <meta> later in the head declares, which a browser also
// obeys (scripts and styles in the head often push it past 1024 bytes);
// empty when none is found before the body begins.
QByteArray headMetaCharset(QByteArrayView body);

PageEncoding detectPageEncoding(QByteArrayView body, QByteArrayView contentTypeHeader = {});

// UTF-8 with every malformed sequence replaced by U+FFFD the way a browser
// replaces them (one for each longest broken start of a sequence).
QByteArray toValidUtf8(QByteArrayView bytes);

// The body decoded with the detected encoding, byte-order mark removed.
QString decodePage(QByteArrayView body, QByteArrayView contentTypeHeader = {});

} // namespace tarvik
