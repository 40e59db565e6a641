#pragma once

// Where a station's picture may be fetched from. A data service's answer
// names its picture by a whole address, which a hostile answer could point
// at any machine the operator's computer reaches (a router's page, a local
// service's "delete" address). A picture comes only from the callbooks'
// own hosts as the settings give them, and never from this machine or the
// local network unless the settings name that very host.

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace tarvik
{

struct ServiceHosts;

// The hosts pictures come from: QRZ's picture host, QRZ's XML service and
// HamQTH's service, as "Hosts" entries ("https://files.qrz.com"). Empty
// entries (a service not used) are left out.
QStringList pictureHosts(const ServiceHosts &hosts);

// The address to fetch for a picture address an answer named, or nothing
// when it is on none of the hosts. On one of them means the same host and
// port; an http address on a host kept as https is fetched over https (the
// services name http addresses that their server sends on to https, and a
// download never follows a redirect to another scheme). For a host by name
// with a domain of its own ("files.qrz.com"), another host of that domain
// ("cdn-xml.qrz.com") on its scheme's usual port counts too.
std::optional<QUrl> pictureAddressOnHosts(const QUrl &address, const QStringList &hosts);

// False for an address of this machine, of a local network or link, or one
// that is no single machine's (unspecified, multicast, broadcast, reserved).
bool isPublicAddress(const QHostAddress &address);

// Whether the picture address (one pictureAddressOnHosts gave) may be
// connected to at these addresses of its host: always for a host as the
// settings name it (the tests' servers, a relay on this machine the
// operator set up), otherwise only when every address is public.
bool mayFetchPictureFrom(const QUrl &address, const QList<QHostAddress> &addresses,
                         const QStringList &hosts);

} // namespace tarvik
