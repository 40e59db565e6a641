#pragma once

// The program keeps five station lists, numbered 1 to 5 (List1.dat to
// List5.dat); this is the one place that number is set.

namespace tarvik
{

inline constexpr int kListCount = 5;

// True for a list number: 1 to kListCount.
constexpr bool isListNumber(int n)
{
    return n >= 1 && n <= kListCount;
}

} // namespace tarvik
