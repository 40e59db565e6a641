#include "FolderTree.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarvik
{

namespace
{

bool removeAt(int parentFd, const char *name);

// Removes the entries of the open folder; the folder itself stays.
void removeEntries(int dirFd)
{
    // Collect the names first: removing while reading a folder may skip entries.
    std::vector<std::string> names;
    const int listFd = dup(dirFd);
    if (listFd < 0)
        return;
    DIR *dir = fdopendir(listFd);
    if (!dir) {
        close(listFd);
        return;
    }
    while (const dirent *e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    for (const std::string &name : names)
        removeAt(dirFd, name.c_str());
}

// Opens a folder for removal without following a link, giving its owner full
// access first when it is read-only or closed.
int openFolder(int parentFd, const char *name, mode_t mode)
{
    int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        // A folder whose mode cannot be changed cannot be opened either.
        if (fchmodat(parentFd, name, mode | S_IRWXU, 0) == 0)
            fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd >= 0)
        fchmod(fd, mode | S_IRWXU);
    return fd;
}

bool removeAt(int parentFd, const char *name)
{
    struct stat st;
    if (fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    // A link, a file or anything else that is not a folder: removing the name
    // needs no access to the entry itself, and never touches a link's target.
    if (!S_ISDIR(st.st_mode))
        return unlinkat(parentFd, name, 0) == 0;
    const int fd = openFolder(parentFd, name, st.st_mode);
    if (fd >= 0) {
        removeEntries(fd);
        close(fd);
    }
    return unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

} // namespace

bool removeFolderTree(const QString &folder, const QString &programFolder)
{
    if (folder.isEmpty() || developmentMarkerPresent(programFolder))
        return false;
    // Without a trailing "/", which would make lstat follow a link.
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    struct stat st;
    if (lstat(path.constData(), &st) != 0)
        return errno == ENOENT;
    if (S_ISLNK(st.st_mode))
        return unlink(path.constData()) == 0;
    if (!S_ISDIR(st.st_mode))
        return false;
    return removeAt(AT_FDCWD, path.constData());
}

} // namespace tarvik
