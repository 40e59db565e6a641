/*
 * Builds the two HamQTH requests, which share one host and path and differ only in their query.
 */
#include "HamQthClient.h"

#include "HamQthAnswer.h"
#include "ServiceAddress.h"

namespace tarvik
{

namespace
{

const QString kPath = QStringLiteral("/xml.php");

} // namespace

HamQthClient::HamQthClient(QNetworkAccessManager &manager, QObject *parent)
    : DataServiceClient(manager, DataService::HamQth, parent)
{
}

QUrl HamQthClient::loginAddress(const ServiceLogin &login) const
{
    return serviceAddress(host(), kPath, {{"u", login.user}, {"p", login.password}});
}

QUrl HamQthClient::lookupAddress(const QString &key, const QString &callsign) const
{
    return serviceAddress(host(), kPath,
                          {{"id", key}, {"callsign", callsign}, {"prg", serviceAgent()}});
}

ServiceAnswer HamQthClient::read(const QByteArray &body) const
{
    // Log-in and lookup replies share this reader, which tells them apart by their content and not
    // by which request was made.
    return readHamQthAnswer(body);
}

} // namespace tarvik
