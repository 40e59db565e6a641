#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace tarvik::test
{

// The hostile kinds Windows has not: a named pipe in a folder ("fifo") and
// a device file ("/dev/..."). A case of one skips there, saying so.
inline bool posixOnlyKind(const QString &kind)
{
    return kind == QLatin1String("fifo") || kind.startsWith(QLatin1Char('/'));
}
inline constexpr const char *kPosixOnlyKinds = "named pipes (mkfifo) and device files are POSIX's";

// The device a hostile link in a test points at. Run as root, a program that
// wrote through such a link would replace the machine's own node (an empty
// regular file where /dev/urandom was, for every program on the machine):
// root gets a private node of the same device in the test's own folder. An
// ordinary user cannot replace the nodes in /dev, so there the system's own
// serves. Empty when root cannot make a node here (the caller skips).
inline QString privateDevice(const QString &folder, const QString &device)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    Q_UNUSED(device);
    return {};
#else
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
#endif
}

// Puts a hostile kind under path, for the readers that must refuse it: "fifo"
// (no writer ever comes), "sparse" (40 GB, nothing written) or a link to the
// device named ("/dev/zero"). Empty when done, otherwise what went wrong.
inline QString makeHostileFile(const QString &path, const QString &kind)
{
    QDir().mkpath(QFileInfo(path).path());
    if (kind == QLatin1String("sparse")) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return f.errorString();
        return f.resize(qint64(40) << 30) ? QString() : QStringLiteral("no sparse file made");
    }
#ifdef Q_OS_WIN
    return QStringLiteral("no such file kind on Windows");
#else
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(path), 0600) == 0 ? QString()
                                                            : QStringLiteral("no FIFO made");
    const QString device = privateDevice(QFileInfo(path).path(), kind);
    if (device.isEmpty())
        return QStringLiteral("no private device node can be made here");
    return QFile::link(device, path) ? QString() : QStringLiteral("no link made");
#endif
}

} // namespace tarvik::test
