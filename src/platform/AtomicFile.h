#pragma once

// Whole-file replacement that never leaves a half-written file behind, and
// never writes through a link: what stands under the name (a link, a FIFO,
// a device node) is replaced by a regular file, its target left as it was.

#include <QByteArray>
#include <QString>

namespace tarvik
{

enum class FileAccess {
    AsBefore,  // the mode the file had (a new file: as the user's umask allows)
    OwnerOnly, // readable and writable by its owner alone (login cookies)
};

// Writes to a temporary beside the file, flushes it to disk and renames it
// over the name. On failure the old file is untouched, the temporary gone,
// and error (if given) says why.
bool writeFileAtomically(const QString &path, QByteArrayView data, QString *error = nullptr,
                         FileAccess access = FileAccess::AsBefore);

} // namespace tarvik
