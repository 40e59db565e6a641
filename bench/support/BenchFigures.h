#pragma once

// The figures every hand-run benchmark reports: medians of its rounds, and
// the CPU time the calling thread has spent.

#include <algorithm>
#include <ctime>
#include <vector>

namespace tarvik::bench
{

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

} // namespace tarvik::bench
