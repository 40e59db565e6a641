/*
 * Converts 1-based positions to Qt's 0-based ones and back, which leaves 0 free to mean "not
 * found".
 */
#include "TextPos.h"

namespace tarvik {

int find(QStringView text, int s, QStringView x)
{
    // One past the end is still allowed, though no non-empty x can start there.
    if (s < 1 || s > text.size() + 1)
        return 0;
    const qsizetype at = text.indexOf(x, s - 1);
    return at < 0 ? 0 : static_cast<int>(at + 1);
}

int findBack(QStringView text, QStringView x, int s)
{
    if (s < 1 || x.size() > text.size())
        return 0;
    // Held to the last start where x still fits: "ab" in "abcab" with s = 9 searches back from
    // index 3 and gives 4.
    const qsizetype from = std::min<qsizetype>(s - 1, text.size() - x.size());
    const qsizetype at = text.lastIndexOf(x, from);
    return at < 0 ? 0 : static_cast<int>(at + 1);
}

QString cut(QStringView text, int a, int n)
{
    if (a < 1 || n < 1 || a > text.size())
        return {};
    return text.mid(a - 1, n).toString();
}

QString trimSpaces(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    return text.mid(b, e - b).toString();
}

} // namespace tarvik
