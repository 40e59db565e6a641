#include "AtomicFile.h"
#include "platform/FileErrorReason.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik
{

namespace
{

void say(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
}

// A name beside the target that no other file has: the target's name and six
// random letters, as a save file of Qt's is named.
QByteArray temporaryName(const QByteArray &target)
{
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = target + '.';
    for (int i = 0; i < 6; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

bool writeAll(int fd, const char *p, qint64 size)
{
    while (size > 0) {
        const ssize_t w = ::write(fd, p, static_cast<size_t>(std::min<qint64>(size, 1 << 30)));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            // A write that takes nothing without a reason is a full disk.
            if (w == 0)
                errno = ENOSPC;
            return false;
        }
        p += w;
        size -= w;
    }
    return true;
}

} // namespace

bool writeFileAtomically(const QString &path, QByteArrayView data, QString *error,
                         FileAccess access)
{
    const QByteArray target = QFile::encodeName(path);
    // Only a regular file under the name itself lends its mode: a link's
    // target is none of this file's business.
    struct stat old {
    };
    const bool named = ::lstat(target.constData(), &old) == 0;
    if (named && S_ISDIR(old.st_mode)) {
        say(error, fileErrorReason(EISDIR));
        return false;
    }
    const bool hadFile = named && S_ISREG(old.st_mode);
    mode_t mode = 0666; // narrowed by the umask as the file is made
    if (access == FileAccess::OwnerOnly)
        mode = 0600;
    else if (hadFile)
        mode = old.st_mode & 07777;

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(target);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    mode);
        if (fd < 0 && errno != EEXIST && errno != EINTR) {
            say(error, fileErrorReason(errno));
            return false;
        }
    }
    if (fd < 0) {
        say(error, fileErrorReason(EEXIST));
        return false;
    }
    // The old file's own mode, which the umask may have narrowed, and for
    // cookies the owner alone before a byte is written.
    bool ok = (access == FileAccess::AsBefore && !hadFile) || ::fchmod(fd, mode) == 0;
    ok = ok && writeAll(fd, data.data(), data.size());
    ok = ok && ::fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    // rename() replaces the name itself: a link there is replaced, never
    // followed, so its target is never written.
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        say(error, fileErrorReason(failure));
    }
    return ok;
}

} // namespace tarvik
