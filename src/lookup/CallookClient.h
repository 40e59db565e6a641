#pragma once

// Callook's JSON by callsign: no account, no session.

#include "DataServiceClient.h"

namespace tarvik
{

class CallookClient : public DataServiceClient
{
    Q_OBJECT
public:
    explicit CallookClient(QNetworkAccessManager &manager, QObject *parent = nullptr);

protected:
    bool needsLogin() const override { return false; }
    QUrl loginAddress(const ServiceLogin &) const override { return {}; }
    QUrl lookupAddress(const QString &key, const QString &callsign) const override;
    ServiceAnswer read(const QByteArray &body) const override;
};

} // namespace tarvik
