#pragma once

// A file of the data folder opened for reading only when it is a regular
// file no larger than a bound for its kind: a FIFO is never waited on, a
// device or a huge (sparse) file is never read whole, and the refusal says
// why in the operator's words.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

class QFile;

namespace tarvik
{

class BoundedFile
{
public:
    // Opens path for reading without blocking: never waits for a FIFO's
    // writer, and refuses anything but a regular file of at most maxBytes.
    BoundedFile(const QString &path, qint64 maxBytes);
    ~BoundedFile();
    BoundedFile(const BoundedFile &) = delete;
    BoundedFile &operator=(const BoundedFile &) = delete;

    bool isOpen() const { return m_fd >= 0 || m_file; }
    // Nothing stands under the name: no refusal, the file is simply absent.
    bool isMissing() const { return m_missing; }
    // Why the file is not open ("a FIFO, not a regular file", "larger than
    // 1 MiB", "permission denied"); empty when it is open or missing.
    QString refusal() const { return m_refusal; }
    // The size the file had when it was opened.
    qint64 size() const { return m_size; }
    // The open file's descriptor (a C runtime one where there is no POSIX
    // open), -1 when it is not open.
    int handle() const { return m_file ? m_file->handle() : m_fd; }

    // Reads up to count bytes from offset; the bytes read (fewer at the
    // file's end), or -1 on a read error (then refusal() says why). Several
    // threads may read at once, each its own stretch.
    qint64 readAt(char *to, qint64 count, qint64 offset);
    // The file's first size() bytes (fewer when it was cut meanwhile), or
    // nothing on a read error.
    std::optional<QByteArray> readAll();

    // A refusal or a size in the operator's language.
    static QString words(const char *text);

private:
    // Opens path when a regular file stands there, its size in m_size;
    // otherwise notes that it is missing or why it is refused. Per system.
    void open(const QString &path);
    void close();
    int m_fd = -1;
    std::unique_ptr<QFile> m_file; // where there is no POSIX open
    // A QFile reads from where it was last sought, so one thread at a time
    // reads it; a POSIX read names its offset, and only a failure is noted.
    std::mutex m_reading;
    qint64 m_size = 0;
    bool m_missing = false;
    QString m_refusal;
};

// The whole file when it is a regular file of at most maxBytes; nothing
// otherwise, with refusal (if given) saying why, empty for a missing file.
std::optional<QByteArray> readBoundedFile(const QString &path, qint64 maxBytes,
                                          QString *refusal = nullptr);

// A size as the operator reads a bound: "4 MiB", "1 GiB", "64 KiB",
// "100 bytes".
QString sizeText(qint64 bytes);

} // namespace tarvik
