/*
 * Implements the opening and reading through QFile. The name is examined before it is opened, so
 * folders and other non-files are refused without an open. m_file is set only on success, which is
 * what isOpen goes by.
 */
#include "BoundedFile.h"

#include <QFile>
#include <QFileInfo>

namespace tarvik
{

void BoundedFile::open(const QString &path)
{
    const QFileInfo info(path);
    // A link whose target is gone does not exist() either, but it is refused below rather than
    // reported missing.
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
    m_size = file->size();
    m_file = std::move(file);
}

void BoundedFile::close()
{
    m_file.reset();
}

qint64 BoundedFile::readAt(char *to, qint64 count, qint64 offset)
{
    // Seek and read share one file position, so both stay under the lock.
    const std::lock_guard<std::mutex> oneReader(m_reading);
    if (!m_file || !m_file->seek(offset))
        return -1;
    const qint64 got = m_file->read(to, count);
    if (got < 0)
        m_refusal = m_file->errorString();
    return got;
}

} // namespace tarvik
