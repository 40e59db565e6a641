#pragma once

// The reason a file could not be written, in the few words the operator is
// shown ("disk full", "permission denied").

#include <QString>

namespace tarvik
{

// The short words for a system error number (errno) from a failed open,
// write, close or rename; fallback (Qt's own text of the failure) for any
// number without short words of its own, or when fallback is empty too,
// the system's text of the number.
QString fileErrorReason(int errorNumber, const QString &fallback = {});

} // namespace tarvik
