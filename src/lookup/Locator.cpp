/*
 * Converts between grid locators and degrees of latitude and longitude. locatorPosition is lenient
 * and works with partial text, while typedLocatorPosition accepts only well-formed text of 4, 6 or
 * 8 characters, checking it with isGridLocator before any arithmetic. locatorOf goes the other way
 * and gives six characters.
 */
#include "Locator.h"

#include "platform/Numbers.h"
#include "platform/TextCodec.h"

#include <cmath>

namespace tarvik
{

namespace
{

// The character's code in the file code page, less the code of "A".
int letterIndex(QChar c)
{
    return static_cast<unsigned char>(windows1252Byte(c)) - 65;
}

int subsquareIndex(QChar c)
{
    // A character outside A to Z counts as M (12), the same value locatorPosition uses when no
    // subsquare is given.
    const int i = letterIndex(c);
    return i >= 0 && i <= 25 ? i : 12;
}

} // namespace

QString upperGridSquare(QStringView grid)
{
    QString out(grid.size(), Qt::Uninitialized);
    // One character at a time keeps the length, which the callers' indexing relies on;
    // QString::toUpper can lengthen a text ("ß" becomes "SS").
    for (qsizetype i = 0; i < grid.size(); ++i)
        out[i] = grid[i].toUpper();
    return out;
}

std::optional<GridPosition> locatorPosition(QStringView grid)
{
    const QString g = upperGridSquare(grid);
    const qsizetype n = g.size();
    // Both field letters are needed, and both subsquare letters once one is
    // given; the digits may be missing.
    if (n < 2 || n == 5)
        return std::nullopt;
    const int a = letterIndex(g[0]);
    const int b = letterIndex(g[1]);
    const double c = n > 2 ? leadingNumber(QStringView(g).mid(2, 1)) : 0;
    const double d = n > 3 ? leadingNumber(QStringView(g).mid(3, 1)) : 0;
    int e = 12;
    int f = 12;
    if (n > 4) {
        e = subsquareIndex(g[4]);
        f = subsquareIndex(g[5]);
    }
    GridPosition p;
    // The 1/24 and 1/48 are half a subsquare, moving the point from its south-west corner to its
    // centre. "JN58TD" gives 180 + 10 + 19/12 + 1/24 - 180 = 11.625 east and 130 + 8 + 3/24 + 1/48
    // - 90 = 48.146 north.
    p.longitude = 20.0 * a + 2.0 * c + e / 12.0 + 1.0 / 24.0 - 180.0;
    p.latitude = 10.0 * b + d + f / 24.0 + 1.0 / 48.0 - 90.0;
    return p;
}

bool isGridLocator(QStringView grid)
{
    const auto letterIn = [](QChar c, char16_t last) {
        const char16_t u =
            c.unicode() >= u'a' && c.unicode() <= u'z' ? c.unicode() - 32 : c.unicode();
        return u >= u'A' && u <= last;
    };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (grid.size() != 4 && grid.size() != 6)
        return false;
    // R is the last field letter because 18 fields of 20 by 10 degrees cover the globe; X is the
    // last of the 24 subsquare letters.
    if (!letterIn(grid[0], u'R') || !letterIn(grid[1], u'R') || !digit(grid[2]) || !digit(grid[3]))
        return false;
    return grid.size() == 4 || (letterIn(grid[4], u'X') && letterIn(grid[5], u'X'));
}

std::optional<GridPosition> typedLocatorPosition(QStringView grid)
{
    if (grid.size() == 8) {
        const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
        if (!isGridLocator(grid.left(6)) || !digit(grid[6]) || !digit(grid[7]))
            return std::nullopt;
        const QString g = upperGridSquare(grid);
        const auto at = [&g](int i) { return g[i].unicode() - u'0'; };
        GridPosition p;
        // The last digit pair cuts a subsquare into tenths, 1/120 by 1/240 degree, and half of
        // such a cell is added to reach its centre.
        p.longitude = 20.0 * letterIndex(g[0]) + 2.0 * at(2) + letterIndex(g[4]) / 12.0 +
                      at(6) / 120.0 + 1.0 / 240.0 - 180.0;
        p.latitude = 10.0 * letterIndex(g[1]) + at(3) + letterIndex(g[5]) / 24.0 + at(7) / 240.0 +
                     1.0 / 480.0 - 90.0;
        return p;
    }
    if (!isGridLocator(grid))
        return std::nullopt;
    return locatorPosition(grid);
}

QString locatorOf(double latitude, double longitude)
{
    // Written as a negated range so that NaN, which fails every comparison, is turned away too.
    if (!(latitude >= -90 && latitude < 90 && longitude >= -180 && longitude < 180))
        return {};
    // Just below 180 (or 90) the sum rounds up to 360 (or 180), which would
    // make a field letter "S"; keep it in the last cell.
    double x = longitude + 180;
    double y = latitude + 90;
    if (x >= 360)
        x = std::nextafter(360.0, 0.0);
    if (y >= 180)
        y = std::nextafter(180.0, 0.0);
    // For 48.14 north, 11.6 east, x is 191.6 and y is 138.14: fields 9 and 13, squares 95 - 90 = 5
    // and 138 - 130 = 8, subsquares 19 and 3, so "JN58td".
    const double fieldX = std::floor(x / 20);
    const double fieldY = std::floor(y / 10);
    const double squareX = std::floor(x / 2) - 10 * fieldX;
    const double squareY = std::floor(y) - 10 * fieldY;
    const double subX = std::floor(12 * (x - 2 * std::floor(x / 2)));
    const double subY = std::floor(24 * (y - std::floor(y)));
    QString out;
    out.reserve(6);
    out += QChar(u'A' + static_cast<int>(fieldX));
    out += QChar(u'A' + static_cast<int>(fieldY));
    out += QChar(u'0' + static_cast<int>(squareX));
    out += QChar(u'0' + static_cast<int>(squareY));
    out += QChar(u'a' + static_cast<int>(subX));
    out += QChar(u'a' + static_cast<int>(subY));
    return out;
}

} // namespace tarvik
