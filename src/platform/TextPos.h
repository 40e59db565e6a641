#pragma once

// 1-based positions in page text, as the field reads count them. Positions
// outside the text never fail: they find nothing or cut nothing.

#include <QString>

namespace tarvik
{

// Position of the first occurrence of x that starts at or after s, or 0.
// s below 1 finds nothing.
int find(QStringView text, int s, QStringView x);

// As find, with the letters A to Z matching a to z (domain names have no
// letter case). Only ASCII letters are folded, so positions stay those of
// the text as it stands.
int findNoCase(QStringView text, int s, QStringView x);

// Whether text holds x, ASCII letters compared without their case.
bool containsNoCase(QStringView text, QStringView x);

// Position of the last occurrence of x that starts at or before s, or 0.
int findBack(QStringView text, QStringView x, int s);

// The n characters starting at position a (fewer at the end of the text);
// empty when a is below 1 or past the end, or n is below 1.
QString cut(QStringView text, int a, int n);

// Without leading and trailing space characters (only U+0020).
QString trimSpaces(QStringView text);

} // namespace tarvik
