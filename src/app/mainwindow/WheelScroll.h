#pragma once

// Mouse-wheel scrolling of the list grids: five rows a notch, on all five
// grids at once.

namespace tarvik
{

constexpr int kWheelNotchDelta = 120;
constexpr int kWheelRows = 5;

// Turns wheel deltas into whole notches. High-resolution wheels and touchpads
// report many small deltas: they are added up and one notch is given per 120
// in the direction of their sign. A turn the other way starts afresh.
class WheelNotches
{
public:
    // Notches completed by this delta: positive away from the user (up),
    // negative towards the user (down).
    int add(int delta);
    int pending() const { return m_sum; }

private:
    int m_sum = 0;
};

// The top row a grid asks for after one notch down: five rows further, but
// never past the point where the last row sits at the bottom of the page. A
// result the grid cannot take (negative, or past its own end) leaves the
// grid's scroll range to decide.
int topRowAfterNotchDown(int topRow, int rowCount, int rowsPerPage);

// After one notch up: five rows back, and the first row once within five rows
// of it.
int topRowAfterNotchUp(int topRow);

} // namespace tarvik
