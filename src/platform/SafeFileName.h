#pragma once

// The only way a callsign becomes part of a file name.

#include <QString>

#include <optional>

namespace tarvik {

// The callsign itself when it is safe as one file name; nothing for an empty
// name, ".", "..", a name holding "..", "/" or "\", or a control character.
std::optional<QString> callsignFileName(QStringView callsign);

} // namespace tarvik
