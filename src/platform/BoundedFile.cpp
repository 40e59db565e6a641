/*
 * Holds the parts of bounded reading that are the same on every system; open, close and readAt
 * come from the per-system sources. The constructor opens first and then applies the bound, so a
 * refused file ends up closed with its reason kept. readBoundedFile wraps one such object for a
 * single whole read.
 */
#include "BoundedFile.h"

#include <QCoreApplication>

namespace tarvik
{

// The context must match the one in the QT_TRANSLATE_NOOP marks, or no translation is found.
QString BoundedFile::words(const char *text)
{
    return QCoreApplication::translate("tarvik::BoundedFile", text);
}

BoundedFile::BoundedFile(const QString &path, qint64 maxBytes)
{
    open(path);
    if (isOpen() && m_size > maxBytes) {
        close();
        m_size = 0;
        m_refusal = words(QT_TRANSLATE_NOOP("tarvik::BoundedFile", "larger than %1"))
                        .arg(sizeText(maxBytes));
    }
}

BoundedFile::~BoundedFile()
{
    close();
}

std::optional<QByteArray> BoundedFile::readAll()
{
    if (!isOpen())
        return std::nullopt;
    QByteArray bytes(m_size, Qt::Uninitialized);
    const qint64 got = readAt(bytes.data(), m_size, 0);
    if (got < 0)
        return std::nullopt;
    // A file cut since it was opened gives fewer bytes; the uninitialized tail must go.
    bytes.truncate(got);
    return bytes;
}

std::optional<QByteArray> readBoundedFile(const QString &path, qint64 maxBytes, QString *refusal)
{
    BoundedFile file(path, maxBytes);
    std::optional<QByteArray> bytes = file.readAll();
    // Taken after readAll, so a read error is reported too.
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
        // Only exact multiples get a unit: 65536 is "64 KiB", 1536 stays "1536 bytes". The first
        // test keeps 0 from becoming "0 GiB".
        if (bytes >= u.size && bytes % u.size == 0)
            return BoundedFile::words(u.text).arg(bytes / u.size);
    }
    return BoundedFile::words(QT_TRANSLATE_NOOP("tarvik::BoundedFile", "%1 bytes")).arg(bytes);
}

} // namespace tarvik
