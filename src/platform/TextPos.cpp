/*
 * Turns 1-based positions into Qt's 0-based indexes and back, which leaves 0 free to mean "not
 * found"; a position the searches return can go straight into cut.
 */
#include "TextPos.h"

namespace tarvik
{

int find(QStringView text, int s, QStringView x)
{
    if (s < 1 || s > text.size() + 1)
        return 0;
    const qsizetype at = text.indexOf(x, s - 1);
    return at < 0 ? 0 : static_cast<int>(at + 1);
}

namespace
{

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

} // namespace

int findNoCase(QStringView text, int s, QStringView x)
{
    if (s < 1 || s > text.size() + 1)
        return 0;
    // Negative when x is longer than text, so the loop never runs; an empty x matches at once, at
    // s.
    const qsizetype last = text.size() - x.size();
    for (qsizetype at = s - 1; at <= last; ++at) {
        qsizetype i = 0;
        while (i < x.size() && asciiLower(text[at + i].unicode()) == asciiLower(x[i].unicode()))
            ++i;
        if (i == x.size())
            return static_cast<int>(at + 1);
    }
    return 0;
}

bool containsNoCase(QStringView text, QStringView x)
{
    return findNoCase(text, 1, x) > 0;
}

int findBack(QStringView text, QStringView x, int s)
{
    // Keeps from at 0 or more, as lastIndexOf would count a negative start from the end of the
    // text.
    if (s < 1 || x.size() > text.size())
        return 0;
    // No match can start later than this: for "ab" in "abcab" with s = 9, from is 3 and the result
    // 4.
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
