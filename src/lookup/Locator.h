#pragma once

// Maidenhead grid locators: the position a locator stands for, and the
// six-character locator of a position.

#include <QString>

#include <optional>

namespace tarvik
{

struct GridPosition {
    double latitude = 0;
    double longitude = 0;
};

// The locator as the lookup keeps it: each character upper-cased on its own,
// so the length never changes.
QString upperGridSquare(QStringView grid);

// Centre of the locator's subsquare (a four-character locator lands on
// subsquare "MM"). Field letters are used unclamped; subsquare letters outside
// A..X/Y/Z count as "M". A locator of 0, 1 or 5 characters has no position;
// of 2 or 3 characters the missing digits count as 0.
std::optional<GridPosition> locatorPosition(QStringView grid);

// True for a locator as the callbooks write one: 4 or 6 characters, two
// field letters A to R, two digits and, for 6, two subsquare letters A to X,
// letters in either case. Only such a locator names a real place; the
// position formula above still accepts others, as the lookup needs.
bool isGridLocator(QStringView grid);

// The position of a locator the operator types: 4, 6 or 8 characters (two
// field letters A to R, two digits, then two subsquare letters A to X, then
// two digits), letters in either case. 4 and 6 are placed as
// locatorPosition places them; 8 at the centre of its extended square (a
// tenth of the subsquare each way: 30" of longitude by 15" of latitude).
// Nothing for any other text.
std::optional<GridPosition> typedLocatorPosition(QStringView grid);

// Six-character locator ("FN31pq") of a position, or empty text unless
// -90 <= latitude < 90 and -180 <= longitude < 180. A position on a cell
// boundary belongs to the cell east or north of it.
QString locatorOf(double latitude, double longitude);

} // namespace tarvik
