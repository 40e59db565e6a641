#include "AtomicFile.h"
#include "platform/FileErrorReason.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace tarvik
{

namespace
{

// Qt words a failed system call as the system's text of errno; only then is
// errno the failure's own and not left over from a call that went well.
void noteFailure(const QSaveFile &file, int errorNumber, bool shortWrite, QString *error)
{
    if (!error)
        return;
    if (QFileInfo(file.fileName()).isDir()) {
        *error = fileErrorReason(EISDIR);
        return;
    }
    // Windows words both a missing folder and a file in its place as "Path
    // not found"; the folder itself tells which.
    const QFileInfo folder(QFileInfo(file.fileName()).path());
    if (!folder.exists()) {
        *error = fileErrorReason(ENOENT);
        return;
    }
    if (!folder.isDir()) {
        *error = fileErrorReason(ENOTDIR);
        return;
    }
    const QString qtText = file.errorString();
    const bool systemFailure =
        errorNumber != 0 &&
        (shortWrite || qtText == QString::fromLocal8Bit(std::strerror(errorNumber)));
    *error = systemFailure ? fileErrorReason(errorNumber, qtText) : qtText;
}

} // namespace

bool writeFileAtomically(const QString &path, QByteArrayView data, QString *error,
                         FileAccess access)
{
    QSaveFile file(path);
    errno = 0;
    // Unbuffered, so a short write (a full disk) shows in write()'s count:
    // a buffered QSaveFile can commit a truncated file as a success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        noteFailure(file, errno, false, error);
        return false;
    }
    if (access == FileAccess::OwnerOnly &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        noteFailure(file, errno, false, error);
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (file.write(data.data(), data.size()) != data.size()) {
        noteFailure(file, errno, true, error);
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        noteFailure(file, errno, false, error);
        return false;
    }
    return true;
}

} // namespace tarvik
