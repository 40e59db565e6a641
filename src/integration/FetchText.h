#pragma once

// A blocking HTTP GET for the start-up update check: the program waits for
// the answer (holding back the operator's input), but never longer than a
// fixed limit, so an unreachable site delays start-up by at most that.

#include <QString>

#include <chrono>

namespace tarvik
{

inline constexpr std::chrono::milliseconds kFetchTextLimit{5000};
// Bodies beyond this size are cut off there; a home page is far smaller.
inline constexpr qint64 kFetchTextMaxBytes = 16 * 1024 * 1024;

// The whole body of the answer to a GET of address (always fetched fresh
// from the server, redirects followed up to 5 times), decoded as
// Windows-1252. Whatever arrived before a failure or the time limit, which
// is empty when nothing did. No status code is looked at.
QString FetchText(const QString &address);

// Test-only: shortens (or, with zero, restores) the time limit of FetchText.
void setFetchTextLimitForTests(std::chrono::milliseconds limit);

} // namespace tarvik
