/*
 * Builds the set of service addresses from the built-in defaults and the store's "Hosts" group.
 * readServiceHosts hands each address key to readHost, which replaces the default only with an
 * empty value or one that isHostAddress accepts, so a bad entry leaves its default in force. The
 * overload without a store runs the same reading inside Preferences::readStore.
 */
#include "ServiceHosts.h"

#include "prefs/Preferences.h"

#include <QSettings>
#include <QUrl>

namespace tarvik
{

ServiceHosts ServiceHosts::defaults()
{
    // maker is not set below, so it stays empty unless the store names one.
    ServiceHosts h;
    h.eHam = QStringLiteral("https://www.eham.net");
    h.qrz = QStringLiteral("https://www.qrz.com");
    h.qrzcq = QStringLiteral("https://www.qrzcq.com");
    h.callook = QStringLiteral("https://callook.info");
    h.hamCall = QStringLiteral("https://hamcall.net");
    h.qrzXml = QStringLiteral("https://xmldata.qrz.com");
    h.hamQth = QStringLiteral("https://www.hamqth.com");
    h.qrzFiles = QStringLiteral("https://files.qrz.com");
    h.streetView = QStringLiteral("https://maps.google.com");
    h.satellite = QStringLiteral("https://www.google.com");
    h.qrzcqMarker = QStringLiteral("QRZCQ.com");
    return h;
}

namespace
{

// Only scheme, host and port: anything else would change the request paths.
bool isHostAddress(const QString &value)
{
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return false;
    return url.userInfo().isEmpty() && (url.path().isEmpty() || url.path() == QLatin1String("/")) &&
           !url.hasQuery() && !url.hasFragment();
}

void readHost(QSettings &store, const char *key, QString &value, bool emptyAllowed)
{
    const QString k = QLatin1String(key);
    // A missing key keeps the default, while a key stored with an empty value clears it below.
    if (!store.contains(k))
        return;
    QString v = store.value(k).toString().trimmed();
    while (v.endsWith(u'/'))
        v.chop(1);
    if (v.isEmpty() && emptyAllowed)
        value.clear();
    else if (isHostAddress(v))
        value = v;
}

} // namespace

ServiceHosts readServiceHosts(QSettings &store)
{
    ServiceHosts h = ServiceHosts::defaults();
    // The keys below are looked up under "Hosts/" until endGroup, which gives the store back with
    // the caller's group.
    store.beginGroup(QStringLiteral("Hosts"));
    readHost(store, "eHam", h.eHam, true);
    readHost(store, "QRZ", h.qrz, true);
    readHost(store, "QRZCQ", h.qrzcq, true);
    readHost(store, "Callook", h.callook, true);
    readHost(store, "HamCall", h.hamCall, true);
    readHost(store, "QRZXML", h.qrzXml, true);
    readHost(store, "HamQTH", h.hamQth, true);
    readHost(store, "QRZFiles", h.qrzFiles, true);
    readHost(store, "StreetView", h.streetView, true);
    readHost(store, "Satellite", h.satellite, true);
    readHost(store, "Maker", h.maker, true);
    if (store.contains(QStringLiteral("QRZCQMarker")))
        h.qrzcqMarker = store.value(QStringLiteral("QRZCQMarker")).toString();
    store.endGroup();
    return h;
}

ServiceHosts readServiceHosts()
{
    ServiceHosts hosts;
    Preferences::readStore([&hosts](QSettings &store) { hosts = readServiceHosts(store); });
    return hosts;
}

} // namespace tarvik
