#pragma once

// The addresses of the data services: a host of the "Hosts" group, a path,
// and a query of names and values, each value percent-encoded so that no
// character of a user name, password or callsign can end its field.

#include <QString>
#include <QUrl>

#include <initializer_list>
#include <utility>

namespace tarvik
{

// Empty for an empty or unusable host. separator joins the fields (QRZ's
// service takes ";", HamQTH's "&").
QUrl serviceAddress(const QString &host, const QString &path,
                    std::initializer_list<std::pair<const char *, QString>> fields,
                    QChar separator = u'&');

// The agent name the services are told (QRZ's "agent", HamQTH's "prg").
QString serviceAgent();

} // namespace tarvik
