#pragma once

// QRZ's XML data service (subscribers): user name and password give a
// session key, the key and a callsign give the record.

#include "DataServiceClient.h"

namespace tarvik
{

class QrzXmlClient : public DataServiceClient
{
    Q_OBJECT
public:
    explicit QrzXmlClient(QNetworkAccessManager &manager, QObject *parent = nullptr);

protected:
    bool needsLogin() const override { return true; }
    QUrl loginAddress(const ServiceLogin &login) const override;
    QUrl lookupAddress(const QString &key, const QString &callsign) const override;
    ServiceAnswer read(const QByteArray &body) const override;
};

} // namespace tarvik
