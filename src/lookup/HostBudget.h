#pragma once

// The time one lookup gives one host. Every way a lookup asks the same host
// (Callook's page and its JSON on the same address, a compound call and then
// its home call) draws on one budget of the download limits, counted from
// the first request, so a host that stalls costs one stall limit, not one per
// way of asking it, and the line that reports it names the time it really
// had.

#include <QElapsedTimer>

#include <memory>
#include <optional>

namespace tarvik
{

// The time limits of one download: what it may take, and what its failure
// line names (the whole budget, not the part that was left for it).
struct FetchTimes {
    int stallMs = 0;
    int overallMs = 0;
    int shownStallMs = 0;
    int shownOverallMs = 0;

    // The program's limits (NetworkLimits), whole.
    static FetchTimes standard();
};

class HostBudget
{
public:
    // Starts counting now, with the program's limits.
    HostBudget();
    static std::shared_ptr<HostBudget> start() { return std::make_shared<HostBudget>(); }

    // What the next download from the host may take; nothing once the host
    // timed out or the time is used up.
    std::optional<FetchTimes> next() const;
    // The host did not answer in time: it is asked nothing more.
    void spend() { m_spent = true; }
    bool spent() const { return !next(); }

private:
    QElapsedTimer m_clock;
    FetchTimes m_whole;
    bool m_spent = false;
};

} // namespace tarvik
