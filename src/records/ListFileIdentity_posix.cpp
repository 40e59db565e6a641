/*
 * Reads a file's size, modification time, inode and device with one stat call, by path or by open
 * descriptor, and yields nothing when that call fails or finds no regular file.
 */
#include "ListFileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace tarvik
{

namespace
{

std::optional<ListFileIdentity> identityOf(int result, const struct stat &st)
{
    if (result != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    ListFileIdentity id;
    id.size = static_cast<qint64>(st.st_size);
    id.modifiedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.inode = static_cast<quint64>(st.st_ino);
    id.device = static_cast<quint64>(st.st_dev);
    return id;
}

} // namespace

std::optional<ListFileIdentity> ListFileIdentity::of(const QString &path)
{
    struct stat st {
    };
    // st goes in by reference, so identityOf sees what stat filled in, whichever argument is
    // evaluated first.
    return identityOf(::stat(QFile::encodeName(path).constData(), &st), st);
}

std::optional<ListFileIdentity> ListFileIdentity::ofDescriptor(int descriptor)
{
    struct stat st {
    };
    return descriptor < 0 ? std::nullopt : identityOf(::fstat(descriptor, &st), st);
}

} // namespace tarvik
