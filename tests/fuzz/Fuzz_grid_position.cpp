// locatorPosition on any text (the bytes as UTF-16, so surrogates and
// every letter reach it): a position is finite, and a well-formed
// six-character locator gives back the same locator.

#include "FuzzSupport.h"
#include "lookup/Locator.h"

#include <cmath>

using namespace tarvik;

namespace
{

// ASCII letters only: toUpper would turn some letters into two.
QChar upperAscii(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c;
}

bool between(QChar c, char first, char last)
{
    const char16_t u = upperAscii(c).unicode();
    return u >= char16_t(first) && u <= char16_t(last);
}

bool wellFormed(QStringView g)
{
    return g.size() == 6 && between(g[0], 'A', 'R') && between(g[1], 'A', 'R') &&
           between(g[2], '0', '9') && between(g[3], '0', '9') && between(g[4], 'A', 'X') &&
           between(g[5], 'A', 'X');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUpOnce();
    const QString grid = QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    const QString upper = upperGridSquare(grid);
    if (upper.size() != grid.size())
        fuzz::fail("upper-casing changed the length");
    const std::optional<GridPosition> p = locatorPosition(grid);
    if (!p)
        return 0;
    if (!std::isfinite(p->latitude) || !std::isfinite(p->longitude))
        fuzz::fail("position not finite", grid);
    const QString locator = locatorOf(p->latitude, p->longitude);
    if (wellFormed(grid)) {
        QString expected = grid;
        for (int i = 0; i < 6; ++i)
            expected[i] = i < 4 ? upperAscii(grid[i]) : QChar(upperAscii(grid[i]).unicode() + 32);
        if (locator != expected)
            fuzz::fail("locator does not come back", grid + QStringLiteral(" -> ") + locator);
    }
    return 0;
}
