#include "BoundedFile.h"

#include "platform/FileErrorReason.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvik
{

namespace
{

QString words(const char *text)
{
    return QCoreApplication::translate("tarvik::BoundedFile", text);
}

QString tooLarge(qint64 maxBytes)
{
    return words(QT_TRANSLATE_NOOP("tarvik::BoundedFile", "larger than %1"))
        .arg(sizeText(maxBytes));
}

#ifdef Q_OS_UNIX

QString notRegular(mode_t mode)
{
    if (S_ISFIFO(mode))
        return words(QT_TRANSLATE_NOOP("tarvik::BoundedFile", "a FIFO, not a regular file"));
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return words(QT_TRANSLATE_NOOP("tarvik::BoundedFile", "a device, not a regular file"));
    if (S_ISDIR(mode))
        return words(QT_TRANSLATE_NOOP("tarvik::BoundedFile", "a folder, not a file"));
    if (S_ISSOCK(mode))
        return words(QT_TRANSLATE_NOOP("tarvik::BoundedFile", "a socket, not a regular file"));
    return words(QT_TRANSLATE_NOOP("tarvik::BoundedFile", "not a regular file"));
}

#endif

} // namespace

BoundedFile::BoundedFile(const QString &path, qint64 maxBytes)
{
#ifdef Q_OS_UNIX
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
        m_refusal = notRegular(st.st_mode);
    } else if (st.st_size > maxBytes) {
        m_refusal = tooLarge(maxBytes);
    } else {
        m_fd = fd;
        m_size = st.st_size;
        return;
    }
    ::close(fd);
#else
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        m_missing = true;
        return;
    }
    if (info.isDir()) {
        m_refusal = words(QT_TRANSLATE_NOOP("tarvik::BoundedFile", "a folder, not a file"));
        return;
    }
    if (!info.isFile()) {
        m_refusal = words(QT_TRANSLATE_NOOP("tarvik::BoundedFile", "not a regular file"));
        return;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        m_refusal = file->errorString();
        return;
    }
    if (file->size() > maxBytes) {
        m_refusal = tooLarge(maxBytes);
        return;
    }
    m_size = file->size();
    m_file = std::move(file);
#endif
}

BoundedFile::~BoundedFile()
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

qint64 BoundedFile::readAt(char *to, qint64 count, qint64 offset)
{
    qint64 got = 0;
#ifdef Q_OS_UNIX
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
#else
    const std::lock_guard<std::mutex> oneReader(m_reading);
    if (!m_file || !m_file->seek(offset))
        return -1;
    got = m_file->read(to, count);
    if (got < 0)
        m_refusal = m_file->errorString();
#endif
    return got;
}

std::optional<QByteArray> BoundedFile::readAll()
{
    if (!isOpen())
        return std::nullopt;
    QByteArray bytes(m_size, Qt::Uninitialized);
    const qint64 got = readAt(bytes.data(), m_size, 0);
    if (got < 0)
        return std::nullopt;
    bytes.truncate(got);
    return bytes;
}

std::optional<QByteArray> readBoundedFile(const QString &path, qint64 maxBytes, QString *refusal)
{
    BoundedFile file(path, maxBytes);
    std::optional<QByteArray> bytes = file.readAll();
    if (refusal)
        *refusal = file.refusal();
    return bytes;
}

QString sizeText(qint64 bytes)
{
    struct Unit {
        qint64 size;
        const char *text;
    };
    static constexpr Unit kUnits[] = {
        {qint64(1) << 30, QT_TRANSLATE_NOOP("tarvik::BoundedFile", "%1 GiB")},
        {qint64(1) << 20, QT_TRANSLATE_NOOP("tarvik::BoundedFile", "%1 MiB")},
        {qint64(1) << 10, QT_TRANSLATE_NOOP("tarvik::BoundedFile", "%1 KiB")},
    };
    for (const Unit &u : kUnits) {
        if (bytes >= u.size && bytes % u.size == 0)
            return words(u.text).arg(bytes / u.size);
    }
    return words(QT_TRANSLATE_NOOP("tarvik::BoundedFile", "%1 bytes")).arg(bytes);
}

} // namespace tarvik
