#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tarvik::test
{

// The device a hostile link in a test points at. Run as root, a program that
// wrote through such a link would replace the machine's own node (an empty
// regular file where /dev/urandom was, for every program on the machine):
// root gets a private node of the same device in the test's own folder. An
// ordinary user cannot replace the nodes in /dev, so there the system's own
// serves. Empty when root cannot make a node here (the caller skips).
inline QString privateDevice(const QString &folder, const QString &device)
{
    if (::geteuid() != 0)
        return device;
    struct stat st {
    };
    if (::stat(QFile::encodeName(device), &st) != 0 || !S_ISCHR(st.st_mode))
        return {};
    const QString node = folder + QStringLiteral("/device-") + QFileInfo(device).fileName();
    if (QFileInfo::exists(node))
        return node;
    if (::mknod(QFile::encodeName(node), S_IFCHR | 0666, st.st_rdev) != 0)
        return {};
    return node;
}

} // namespace tarvik::test
