#pragma once

// Root reads every file whatever its mode. While an OrdinaryUser lives, a
// process run as root acts as an ordinary user, so that a file of mode 000
// cannot be read; the folders given are opened to that user first.

#include <QFile>
#include <QStringList>
#include <QtGlobal>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace tarvik::test
{

class OrdinaryUser
{
public:
    explicit OrdinaryUser(const QStringList &folders)
    {
#ifdef Q_OS_WIN
        // No root to leave: Windows reads by the access list.
        Q_UNUSED(folders);
#else
        if (geteuid() != 0)
            return;
        for (const QString &f : folders)
            QFile::setPermissions(f, QFileDevice::Permissions(0x7777));
        m_switched = seteuid(65534) == 0;
#endif
    }
    ~OrdinaryUser()
    {
#ifndef Q_OS_WIN
        if (m_switched && seteuid(0) != 0)
            qFatal("cannot return to the root user");
#endif
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    bool m_switched = false;
};

} // namespace tarvik::test
