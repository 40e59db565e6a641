// PositionFromGrid on any text (the bytes as UTF-16, so surrogates and
// every letter reach it): a position is finite, and a well-formed
// six-character locator gives back the same locator.

#include "FuzzSupport.h"
#include "lookup/Locator.h"

#include <cmath>

using namespace tarvik;

namespace
{

bool between(QChar c, char first, char last)
{
    return c.unicode() >= char16_t(first) && c.unicode() <= char16_t(last);
}

bool wellFormed(QStringView g)
{
    if (g.size() != 6)
        return false;
    const QString u = g.toString().toUpper();
    return between(u[0], 'A', 'R') && between(u[1], 'A', 'R') && between(u[2], '0', '9') &&
           between(u[3], '0', '9') && between(u[4], 'A', 'X') && between(u[5], 'A', 'X');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUpOnce();
    const QString grid = QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    const QString upper = upperGridSquare(grid);
    if (upper.size() != grid.size())
        fuzz::fail("upper-casing changed the length");
    const std::optional<GridPosition> p = PositionFromGrid(grid);
    if (!p)
        return 0;
    if (!std::isfinite(p->latitude) || !std::isfinite(p->longitude))
        fuzz::fail("position not finite", grid);
    const QString locator = GridLocator(p->latitude, p->longitude);
    if (wellFormed(grid)) {
        const QString expected = grid.left(4).toUpper() + grid.mid(4).toLower();
        if (locator != expected)
            fuzz::fail("locator does not come back", grid + QStringLiteral(" -> ") + locator);
    }
    return 0;
}
