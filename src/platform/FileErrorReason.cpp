#include "FileErrorReason.h"

#include <cerrno>
#include <cstring>

namespace tarvik
{

QString fileErrorReason(int errorNumber, const QString &fallback)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("disk full");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case EROFS:
        return QStringLiteral("read-only file system");
    case EFBIG:
        return QStringLiteral("file too large");
    case ENOTDIR:
        return QStringLiteral("not a folder");
    case EISDIR:
        return QStringLiteral("a folder is in the way");
    case ENOENT:
        return QStringLiteral("folder missing");
    case EIO:
        return QStringLiteral("input/output error");
    default:
        break;
    }
    if (!fallback.isEmpty())
        return fallback;
    return errorNumber ? QString::fromLocal8Bit(std::strerror(errorNumber))
                       : QStringLiteral("unknown error");
}

} // namespace tarvik
