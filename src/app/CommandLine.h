#pragma once

// The program's own command line: --help and --version are answered on the
// terminal before any window or display is needed.

#include <QStringList>

#include <optional>

namespace tarvik
{

// The exit status when the arguments asked for the usage or the version
// (printed to standard output); nothing when the program is to start.
// Other arguments are left to Qt and otherwise ignored, as before.
std::optional<int> answerCommandLine(const QStringList &arguments);

} // namespace tarvik
