#include "HostBudget.h"

#include "Fetch.h"

namespace tarvik
{

FetchTimes FetchTimes::standard()
{
    const NetworkLimits limits = NetworkLimits::current();
    return FetchTimes{limits.stallMs, limits.overallMs, limits.stallMs, limits.overallMs};
}

HostBudget::HostBudget() : m_whole(FetchTimes::standard())
{
    m_clock.start();
}

std::optional<FetchTimes> HostBudget::next() const
{
    const qint64 used = m_clock.elapsed();
    // Reaching either limit ends the budget, so both remainders below are at least 1 ms. With
    // limits of 20 s and 60 s, 5 s used leaves 15 s and 55 s; the shown limits stay whole.
    if (m_spent || used >= m_whole.stallMs || used >= m_whole.overallMs)
        return std::nullopt;
    FetchTimes left = m_whole;
    left.stallMs = static_cast<int>(m_whole.stallMs - used);
    left.overallMs = static_cast<int>(m_whole.overallMs - used);
    return left;
}

} // namespace tarvik
