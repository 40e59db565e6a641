/*
 * Turns an errno value into a short translated phrase for the operator. Known numbers get fixed
 * wording, with related ones sharing a phrase. For others the caller's fallback comes first, then
 * the system's own text.
 */
#include "FileErrorReason.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace tarvik
{

namespace
{

// The context must equal the one in the marks below for a translation to be found.
QString reason(const char *text)
{
    return QCoreApplication::translate("tarvik::FileErrorReason", text);
}

} // namespace

QString fileErrorReason(int errorNumber, const QString &fallback)
{
    switch (errorNumber) {
    case ENOSPC:
#ifdef EDQUOT // no disk quotas on Windows
    case EDQUOT:
#endif
        return reason(QT_TRANSLATE_NOOP("tarvik::FileErrorReason", "disk full"));
    case EACCES:
    case EPERM:
        return reason(QT_TRANSLATE_NOOP("tarvik::FileErrorReason", "permission denied"));
    case EROFS:
        return reason(QT_TRANSLATE_NOOP("tarvik::FileErrorReason", "read-only file system"));
    case EFBIG:
        return reason(QT_TRANSLATE_NOOP("tarvik::FileErrorReason", "file too large"));
    case ENOTDIR:
        return reason(QT_TRANSLATE_NOOP("tarvik::FileErrorReason", "not a folder"));
    case EISDIR:
        return reason(QT_TRANSLATE_NOOP("tarvik::FileErrorReason", "a folder is in the way"));
    // A write creates its file, so ENOENT there points to the folder; the POSIX BoundedFile::open
    // handles an absent file before asking here.
    case ENOENT:
        return reason(QT_TRANSLATE_NOOP("tarvik::FileErrorReason", "folder missing"));
    case EIO:
        return reason(QT_TRANSLATE_NOOP("tarvik::FileErrorReason", "input/output error"));
    default:
        break;
    }
    if (!fallback.isEmpty())
        return fallback;
    // Zero means no error number is known, so strerror would have nothing useful to say.
    return errorNumber ? QString::fromLocal8Bit(std::strerror(errorNumber))
                       : reason(QT_TRANSLATE_NOOP("tarvik::FileErrorReason", "unknown error"));
}

} // namespace tarvik
