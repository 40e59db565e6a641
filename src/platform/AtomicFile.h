#pragma once

// Whole-file replacement that never leaves a half-written file behind.

#include <QByteArray>
#include <QString>

namespace tarvik {

// Writes to a temporary beside the file and renames it over the old one.
// On failure the old file is untouched and error (if given) says why.
bool writeFileAtomically(const QString &path, QByteArrayView data, QString *error = nullptr);

} // namespace tarvik
