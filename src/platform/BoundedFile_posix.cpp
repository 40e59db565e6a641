#include "BoundedFile.h"
#include "platform/FileErrorReason.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik
{

namespace
{

// Why what stands under the name is not read, as words() translates it.
const char *notRegular(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QT_TRANSLATE_NOOP("tarvik::BoundedFile", "a FIFO, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QT_TRANSLATE_NOOP("tarvik::BoundedFile", "a device, not a regular file");
    if (S_ISDIR(mode))
        return QT_TRANSLATE_NOOP("tarvik::BoundedFile", "a folder, not a file");
    if (S_ISSOCK(mode))
        return QT_TRANSLATE_NOOP("tarvik::BoundedFile", "a socket, not a regular file");
    return QT_TRANSLATE_NOOP("tarvik::BoundedFile", "not a regular file");
}

} // namespace

void BoundedFile::open(const QString &path)
{
    // O_NONBLOCK: a FIFO opens at once, without a writer, and is then told
    // from a file by fstat; a regular file reads as it always does.
    int fd = -1;
    do
        fd = ::open(QFile::encodeName(path).constData(),
                    O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_missing = errno == ENOENT;
        if (!m_missing)
            m_refusal = fileErrorReason(errno);
        return;
    }
    struct stat st {
    };
    if (::fstat(fd, &st) != 0) {
        m_refusal = fileErrorReason(errno);
    } else if (!S_ISREG(st.st_mode)) {
        m_refusal = words(notRegular(st.st_mode));
    } else {
        m_fd = fd;
        m_size = st.st_size;
        return;
    }
    ::close(fd);
}

void BoundedFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

qint64 BoundedFile::readAt(char *to, qint64 count, qint64 offset)
{
    qint64 got = 0;
    while (m_fd >= 0 && got < count) {
        const ssize_t r = ::pread(m_fd, to + got, static_cast<size_t>(count - got), offset + got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            const QString reason = fileErrorReason(errno);
            const std::lock_guard<std::mutex> noting(m_reading);
            m_refusal = reason;
            return -1;
        }
        if (r == 0)
            break;
        got += r;
    }
    return got;
}

} // namespace tarvik
