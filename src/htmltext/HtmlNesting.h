#pragma once

// A bound on how deep a page's elements nest before the HTML parser sees it.
// The parser's tree building looks through every open element for each new
// one, so a page nested a hundred thousand levels deep (a few hundred KB of
// "<div>") would take minutes. Browsers stop nesting at 512 levels; here the
// start tags that would open an element deeper than that are left out, and
// their text stays where it was.

#include <QByteArray>
#include <QByteArrayView>

namespace tarvik
{

inline constexpr int kMaxNesting = 512;

// The page with the start tags that would nest deeper than maxDepth left
// out, or an empty array when no tag goes that deep (the page stays as it
// is). The depth is the parser's as near as a single pass can tell: void
// elements, raw-text elements and elements whose end tag may be left out
// (p, li, td, ...) never count, an end tag closes back to its element.
QByteArray withNestingBounded(QByteArrayView utf8, int maxDepth = kMaxNesting);

} // namespace tarvik
