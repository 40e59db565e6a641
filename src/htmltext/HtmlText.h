#pragma once

// A page's plain text as a browser's innerText of the body gives it, for a
// page whose scripts do not run: the page's own style sheets apply, linked
// ones are never fetched. The field reads find the callbook fields by the
// line structure this produces.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tarvik
{

// Decodes the page's bytes as a browser does (see PageEncoding.h), parses
// them as HTML and renders the body's text. Line breaks are CR LF.
QString pageToText(QByteArrayView body, QByteArrayView contentTypeHeader = {});

// The same rendering for markup that is already text.
QString htmlToText(QStringView html);

// The rendering of markup given as UTF-8 (invalid sequences become U+FFFD).
QString htmlUtf8ToText(QByteArrayView utf8);

} // namespace tarvik
