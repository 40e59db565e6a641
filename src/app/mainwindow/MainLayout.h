#pragma once

// The numbers of the main window's two layouts, as pure functions of the
// client size, so tests check them without a window. Client coordinates are
// pixels from the top-left corner below the menu bar; grid widths are twips.

#include "records/CallRecord.h"

#include <QLine>
#include <QRect>

#include <array>
#include <vector>

namespace tarvik
{

constexpr int kTwipsPerPixel = 15;

constexpr int kMinimumOuterWidth = 300;
constexpr int kMinimumOuterHeight = 200;
constexpr int kCollapsedMaxWidth = 614; // largest drag width, collapsed
constexpr int kExpandedWidth = 935;     // width and largest drag width, expanded

// The country line of the callsign in the box sits under the top row; the
// rows below it lie that much lower than in the window without it.
constexpr int kCountryLineTop = 29;
constexpr int kCountryLineHeight = 16;
constexpr int kSelectorTop = 32 + kCountryLineHeight;
constexpr int kHeaderStripTop = 60 + kCountryLineHeight;
constexpr int kHeaderStripBottom = kHeaderStripTop + 17;
constexpr int kGridTop = kHeaderStripBottom + 1;
constexpr int kHeaderTop = kHeaderStripTop + 2;
constexpr int kHeaderHeight = 16;
constexpr int kHeaderLabelCount = 7;

inline int twipsToPixels(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// The controls of the top area; they follow the width in the collapsed
// layout only.
struct TopAreaGeometry {
    QRect callsignBox;
    QRect lookUpButton;
    QRect mapButton;
    QRect listSelector;
    QRect sortByCallsign;
    QRect sortByDateTime;
    QRect statusLine;
    QRect countryLine;
};

// comboHeight is the list selector's natural height.
TopAreaGeometry topAreaGeometry(int clientWidth, int comboHeight);

// The country line: from the callsign box's left edge to the window's right
// one, in both layouts.
QRect countryLineGeometry(int callsignBoxLeft, int clientWidth);

// Every grid fills the client area below the header strip.
QRect gridGeometry(int clientWidth, int clientHeight);

// Widths of the eleven grid columns in twips; 0 hides a column.
std::array<int, CallRecord::kFieldCount> columnWidthsTwips(bool expanded);

struct HeaderLabelGeometry {
    QRect rect;
    bool visible = true;
};
// The header labels lblGrid(0..6) above the grid columns.
std::array<HeaderLabelGeometry, kHeaderLabelCount> headerLabelGeometry(bool expanded);
// The captions of lblGrid(0..6).
std::array<QString, kHeaderLabelCount> headerCaptions();

// The lines of the header strip, drawn after each re-layout: white at its
// top and black at its bottom across the window, a white separator at x 1, and at
// each column boundary a black line with a white one just right of it.
struct HeaderStripLine {
    QLine line;
    bool white;
};
std::vector<HeaderStripLine> headerStripLines(int clientWidth, bool expanded);

// Rows shown in a grid page, used by the wheel and by centring a row:
// (grid height in twips / standard row height) - 1, rounded as an integer
// assignment rounds (nearest, ties to even). 0 when the standard row height
// is not above 1 twip, which leaves the previous value in use.
int rowsPerPage(int gridHeightPixels, int standardRowHeightTwips);

} // namespace tarvik
