#pragma once

// HamQTH's XML service (a free account): user name and password give a
// session id, the id and a callsign give the record.

#include "DataServiceClient.h"

namespace tarvik
{

class HamQthClient : public DataServiceClient
{
    Q_OBJECT
public:
    explicit HamQthClient(QNetworkAccessManager &manager, QObject *parent = nullptr);

protected:
    bool needsLogin() const override { return true; }
    QUrl loginAddress(const ServiceLogin &login) const override;
    QUrl lookupAddress(const QString &key, const QString &callsign) const override;
    ServiceAnswer read(const QByteArray &body) const override;
};

} // namespace tarvik
