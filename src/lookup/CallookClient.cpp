#include "CallookClient.h"

#include "CallookAnswer.h"
#include "ServiceAddress.h"

namespace tarvik
{

CallookClient::CallookClient(QNetworkAccessManager &manager, QObject *parent)
    : DataServiceClient(manager, DataService::Callook, parent)
{
}

QUrl CallookClient::lookupAddress(const QString &, const QString &callsign) const
{
    return serviceAddress(host(),
                          u'/' + QString::fromLatin1(QUrl::toPercentEncoding(callsign)) +
                              QStringLiteral("/json"),
                          {});
}

ServiceAnswer CallookClient::read(const QByteArray &body) const
{
    return readCallookAnswer(body);
}

} // namespace tarvik
