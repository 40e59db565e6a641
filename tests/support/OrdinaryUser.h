#pragma once

// Root reads every file whatever its mode. While an OrdinaryUser lives, a
// process run as root acts as an ordinary user, so that a file of mode 000
// cannot be read; the folders given are opened to that user first.

#include <QFile>
#include <QStringList>
#include <QtGlobal>

#include <unistd.h>

namespace tarvik::test
{

class OrdinaryUser
{
public:
    explicit OrdinaryUser(const QStringList &folders)
    {
        if (geteuid() != 0)
            return;
        for (const QString &f : folders)
            QFile::setPermissions(f, QFileDevice::Permissions(0x7777));
        m_switched = seteuid(65534) == 0;
    }
    ~OrdinaryUser()
    {
        if (m_switched && seteuid(0) != 0)
            qFatal("cannot return to the root user");
    }
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    bool m_switched = false;
};

} // namespace tarvik::test
