#include "WheelScroll.h"

namespace tarvik
{

int WheelNotches::add(int delta)
{
    if ((delta > 0 && m_sum < 0) || (delta < 0 && m_sum > 0))
        m_sum = 0;
    m_sum += delta;
    const int notches = m_sum / kWheelNotchDelta; // truncates towards zero
    m_sum -= notches * kWheelNotchDelta;
    return notches;
}

int topRowAfterNotchDown(int topRow, int rowCount, int rowsPerPage)
{
    int top = topRow + kWheelRows;
    const int last = rowCount - rowsPerPage;
    if (top > last)
        top = last;
    // A grid refuses a negative top row and keeps the one it has.
    return top < 0 ? topRow : top;
}

int topRowAfterNotchUp(int topRow)
{
    int top = topRow - kWheelRows;
    if (top < 0)
        top = topRow;
    if (top < kWheelRows)
        top = 0;
    return top;
}

} // namespace tarvik
