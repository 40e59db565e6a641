#pragma once

// A blocking HTTP GET for the start-up update check: the program waits for
// the answer (holding back the operator's input), but never longer than
// NetworkLimits::updateCheckMs (5 s), so an unreachable site delays start-up
// by at most that.

#include <QString>

namespace tarvik
{

// The whole body of the answer to a GET of an http or https address (always
// fetched fresh from the server, redirects and size bounded as for every
// download), decoded as Windows-1252. Whatever arrived before a failure or
// the time limit, which is empty when nothing did. No status code is looked
// at. Any other kind of address gives an empty text without a request.
QString fetchText(const QString &address);

} // namespace tarvik
