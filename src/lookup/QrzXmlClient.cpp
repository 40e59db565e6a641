/*
 * Supplies what DataServiceClient needs to talk to QRZ: the log-in address, the lookup address and
 * the reader of the answers. Both addresses use the same path and differ only in their query
 * fields, joined by ";".
 */
#include "QrzXmlClient.h"

#include "QrzXmlAnswer.h"
#include "ServiceAddress.h"

namespace tarvik
{

namespace
{

const QString kPath = QStringLiteral("/xml/current/");

} // namespace

QrzXmlClient::QrzXmlClient(QNetworkAccessManager &manager, QObject *parent)
    : DataServiceClient(manager, DataService::Qrz, parent)
{
}

QUrl QrzXmlClient::loginAddress(const ServiceLogin &login) const
{
    return serviceAddress(
        host(), kPath,
        {{"username", login.user}, {"password", login.password}, {"agent", serviceAgent()}}, u';');
}

QUrl QrzXmlClient::lookupAddress(const QString &key, const QString &callsign) const
{
    return serviceAddress(host(), kPath, {{"s", key}, {"callsign", callsign}}, u';');
}

ServiceAnswer QrzXmlClient::read(const QByteArray &body) const
{
    // Log-in and lookup answers share this reader, which tells them apart by their content.
    return readQrzXmlAnswer(body);
}

} // namespace tarvik
