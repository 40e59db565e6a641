/*
 * Builds the web address of a callsign's picture and stores downloaded bytes under the data
 * folder, creating the pictures folder first.
 */
#include "Pictures.h"

#include "platform/AtomicFile.h"
#include "platform/FileErrorReason.h"
#include "platform/SlashedZero.h"

#include <QDir>
#include <QUrl>

#include <cerrno>

namespace tarvik
{

QString pictureAddress(const QString &filesHost, QStringView callsign)
{
    if (filesHost.isEmpty() || callsign.isEmpty())
        return {};
    // "Ø" before lower-casing: its lower case is "ø", which would survive.
    QString c = slashedZeroAsDigit(callsign.toString());
    // Catches a callsign typed with a small "ø", so both cases end as the digit 0.
    c.replace(QChar(0x00F8), u'0');
    c = c.toLower();
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(c));
    // The folder is the callsign's last character: "W1AW" gives "/w/w1aw/w1aw.jpg" after the host.
    const QString last = QString::fromLatin1(QUrl::toPercentEncoding(c.right(1)));
    return filesHost + u'/' + last + u'/' + encoded + u'/' + encoded + QStringLiteral(".jpg");
}

bool makePictureFolder(const QString &folder, QString *error)
{
    // mkpath reports only success or failure, so errno is cleared to keep an earlier call's error
    // out of the reason.
    errno = 0;
    if (QDir().mkpath(folder))
        return true;
    if (error)
        *error = fileErrorReason(errno);
    return false;
}

bool storePicture(const QString &dataFolder, QStringView callsign, QByteArrayView bytes,
                  QString *error)
{
    const std::optional<QString> path = picturePath(dataFolder, callsign);
    if (!path || !makePictureFolder(picturesFolder(dataFolder), error))
        return false;
    return writeFileAtomically(*path, bytes, error);
}

} // namespace tarvik
