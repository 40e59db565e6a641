#include "PictureHosts.h"

#include "Fetch.h"
#include "ServiceHosts.h"

namespace tarvik
{

namespace
{

int defaultPort(const QUrl &url)
{
    return url.scheme() == QLatin1String("https") ? 443 : 80;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The domain a host by name belongs to: the name less its first label,
// when what is left still has a dot ("files.qrz.com" gives "qrz.com");
// empty for an address, a single name or a name of two labels.
QString domainOf(const QString &host)
{
    if (!QHostAddress(host).isNull())
        return {};
    const qsizetype dot = host.indexOf(u'.');
    if (dot <= 0)
        return {};
    const QString rest = host.mid(dot + 1);
    return rest.contains(u'.') ? rest : QString();
}

bool inDomain(const QString &host, const QString &domain)
{
    return !domain.isEmpty() && QHostAddress(host).isNull() &&
           (sameName(host, domain) || host.endsWith(u'.' + domain, Qt::CaseInsensitive));
}

// The address on the configured host's scheme and port, path and query as
// they were.
QUrl onHost(const QUrl &address, const QUrl &host, const QString &name)
{
    QUrl url = address;
    url.setScheme(host.scheme());
    url.setHost(name);
    url.setPort(host.port());
    url.setUserInfo(QString());
    url.setFragment(QString());
    return url;
}

bool inRange(quint32 ip, quint32 network, int bits)
{
    const quint32 mask = bits == 0 ? 0 : ~quint32(0) << (32 - bits);
    return (ip & mask) == (network & mask);
}

bool isPublicIPv4(quint32 ip)
{
    // Networks that are no machine on the internet: "this" network, the
    // private ones, shared address space, loopback, link-local, protocol
    // assignments, documentation, benchmarking, multicast and reserved.
    static constexpr struct {
        quint32 network;
        int bits;
    } kNotPublic[] = {
        {0x00000000, 8},  {0x0A000000, 8},  {0x64400000, 10}, {0x7F000000, 8},  {0xA9FE0000, 16},
        {0xAC100000, 12}, {0xC0000000, 24}, {0xC0000200, 24}, {0xC0A80000, 16}, {0xC6120000, 15},
        {0xC6336400, 24}, {0xCB007100, 24}, {0xE0000000, 4},  {0xF0000000, 4},
    };
    for (const auto &n : kNotPublic) {
        if (inRange(ip, n.network, n.bits))
            return false;
    }
    return true;
}

} // namespace

QStringList pictureHosts(const ServiceHosts &hosts)
{
    QStringList list;
    for (const QString *host : {&hosts.qrzFiles, &hosts.qrzXml, &hosts.hamQth}) {
        if (!host->isEmpty())
            list.append(*host);
    }
    return list;
}

std::optional<QUrl> pictureAddressOnHosts(const QUrl &address, const QStringList &hosts)
{
    if (!isFetchableUrl(address))
        return std::nullopt;
    const QString name = address.host();
    for (const QString &entry : hosts) {
        const QUrl host(entry, QUrl::StrictMode);
        if (!host.isValid() || host.host().isEmpty())
            continue;
        const int hostPort = host.port(defaultPort(host));
        const bool upgraded = address.scheme() == QLatin1String("http") &&
                              host.scheme() == QLatin1String("https") &&
                              (address.port() == -1 || address.port() == 80) && hostPort == 443;
        if (sameName(name, host.host())) {
            if (isSameOrigin(address, host) || upgraded)
                return onHost(address, host, host.host());
            continue;
        }
        // Another host of the domain, on the usual port of the scheme it is
        // fetched with.
        if (inDomain(name, domainOf(host.host())) &&
            (address.port() == -1 || address.port() == defaultPort(address)) &&
            (address.scheme() == host.scheme() || upgraded) && hostPort == defaultPort(host)) {
            QUrl url = onHost(address, host, name);
            url.setPort(-1);
            return url;
        }
    }
    return std::nullopt;
}

bool isPublicAddress(const QHostAddress &address)
{
    bool isIPv4 = false;
    const quint32 ip = address.toIPv4Address(&isIPv4);
    if (isIPv4)
        return isPublicIPv4(ip);
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    const Q_IPV6ADDR a = address.toIPv6Address();
    // Unspecified and loopback (all zero but the last byte).
    bool leadingZeros = true;
    for (int i = 0; i < 15; ++i)
        leadingZeros = leadingZeros && a[i] == 0;
    if (leadingZeros && a[15] <= 1)
        return false;
    const quint8 first = a[0];
    if (first == 0xFF) // multicast
        return false;
    if ((first & 0xFE) == 0xFC) // unique local
        return false;
    if (first == 0xFE && (a[1] & 0xC0) == 0x80) // link-local
        return false;
    if (first == 0xFE && (a[1] & 0xC0) == 0xC0) // site-local
        return false;
    // The internet's addresses are the global unicast ones, 2000::/3;
    // NAT64 (64:ff9b::/96) is judged by the IPv4 address it carries.
    if (a[0] == 0x00 && a[1] == 0x64 && a[2] == 0xFF && a[3] == 0x9B) {
        bool zeros = true;
        for (int i = 4; i < 12; ++i)
            zeros = zeros && a[i] == 0;
        if (zeros)
            return isPublicIPv4(quint32(a[12]) << 24 | quint32(a[13]) << 16 | quint32(a[14]) << 8 |
                                quint32(a[15]));
    }
    return (first & 0xE0) == 0x20;
}

bool mayFetchPictureFrom(const QUrl &address, const QList<QHostAddress> &addresses,
                         const QStringList &hosts)
{
    for (const QString &entry : hosts) {
        if (isSameOrigin(address, QUrl(entry, QUrl::StrictMode)))
            return true;
    }
    if (addresses.isEmpty())
        return false;
    for (const QHostAddress &a : addresses) {
        if (!isPublicAddress(a))
            return false;
    }
    return true;
}

} // namespace tarvik
