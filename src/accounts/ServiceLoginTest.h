#pragma once

// The accounts window's Test: logs in to a data service with the login the
// window's boxes give and asks for one callsign, and says in one line what
// happened. Each test logs in anew: a session of an earlier test or lookup
// never answers for a changed password.

#include "lookup/DataService.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

class QNetworkAccessManager;

namespace tarvik
{

class DataServiceClient;
struct ServiceHosts;
struct LookupOutcome;

// The callsign a test asks for: the user name, which at QRZ and HamQTH is
// the operator's callsign; at Callook, which has no accounts, W1AW.
QString loginTestCallsign(DataService service, const ServiceLogin &login);

// The line the window shows for the service's answer. "Not found" is a
// good answer too: the service took the log-in before it looked.
QString loginTestText(DataService service, const LookupOutcome &result);

class ServiceLoginTest : public QObject
{
    Q_OBJECT
public:
    // The manager must outlive the test.
    ServiceLoginTest(QNetworkAccessManager &manager, const ServiceHosts &hosts,
                     QObject *parent = nullptr);
    ~ServiceLoginTest() override;

    // A second start of the same service drops the first one's answer.
    void start(DataService service, const ServiceLogin &login);

Q_SIGNALS:
    void finished(tarvik::DataService service, const QString &text);

private:
    QNetworkAccessManager &m_manager;
    std::array<QString, kDataServiceCount> m_hosts;
    std::array<std::unique_ptr<DataServiceClient>, kDataServiceCount> m_clients;
};

} // namespace tarvik
