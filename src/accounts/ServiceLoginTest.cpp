/*
 * Tries a login by asking one data service for a single callsign and turning the outcome into one
 * line of text. start() builds a new client, gives it the service's host, connects its answer and
 * only then sends the request; the outcome passes through loginTestText() and leaves as
 * finished(). Clients and hosts sit in arrays indexed by the service's number, so tests of
 * different services do not disturb each other.
 */
#include "ServiceLoginTest.h"

#include "lookup/CallookClient.h"
#include "lookup/HamQthClient.h"
#include "lookup/LookupSource.h"
#include "lookup/QrzXmlClient.h"
#include "lookup/ServiceAnswer.h"
#include "lookup/ServiceHosts.h"

namespace tarvik
{

namespace
{

std::unique_ptr<DataServiceClient> clientFor(DataService service, QNetworkAccessManager &manager)
{
    switch (service) {
    case DataService::Qrz:
        return std::make_unique<QrzXmlClient>(manager);
    case DataService::HamQth:
        return std::make_unique<HamQthClient>(manager);
    case DataService::Callook:
    case DataService::Count:
        break;
    }
    return std::make_unique<CallookClient>(manager);
}

} // namespace

QString loginTestCallsign(DataService service, const ServiceLogin &login)
{
    // A user name of blanks only counts as empty here and asks for W1AW; " k1own " is trimmed
    // before requestCallsign() gets it.
    if (service == DataService::Callook || login.user.trimmed().isEmpty())
        return QStringLiteral("W1AW");
    return requestCallsign(login.user.trimmed());
}

QString loginTestText(DataService service, const LookupOutcome &result)
{
    const QString name = DataServiceClient::serviceName(service);
    switch (result.kind) {
    case LookupOutcome::Kind::Found:
    case LookupOutcome::Kind::NoStation:
    case LookupOutcome::Kind::ServiceNotFound:
        if (service == DataService::Callook)
            return ServiceLoginTest::tr("%1 answers.").arg(name);
        return ServiceLoginTest::tr("Logged in: %1 answers.").arg(name);
    case LookupOutcome::Kind::WrongLogin:
    case LookupOutcome::Kind::NoSubscription:
    case LookupOutcome::Kind::NoAccount:
    case LookupOutcome::Kind::ServiceDown:
    case LookupOutcome::Kind::CallNotFound:
    case LookupOutcome::Kind::LoginRequired:
    case LookupOutcome::Kind::NoPage:
        break;
    }
    return result.reason;
}

ServiceLoginTest::ServiceLoginTest(QNetworkAccessManager &manager, const ServiceHosts &hosts,
                                   QObject *parent)
    : QObject(parent), m_manager(manager)
{
    m_hosts[static_cast<size_t>(DataService::Qrz)] = hosts.qrzXml;
    m_hosts[static_cast<size_t>(DataService::HamQth)] = hosts.hamQth;
    m_hosts[static_cast<size_t>(DataService::Callook)] = hosts.callook;
}

// Defaulted here because the header only declares DataServiceClient, and unique_ptr needs the full
// type to delete it.
ServiceLoginTest::~ServiceLoginTest() = default;

void ServiceLoginTest::start(DataService service, const ServiceLogin &login)
{
    const auto i = static_cast<size_t>(service);
    // A fresh client: no session of an earlier login answers for this one.
    m_clients[i] = clientFor(service, m_manager);
    DataServiceClient &client = *m_clients[i];
    client.setHost(m_hosts[i]);
    // Replacing the client above destroyed this service's earlier one and its connection, so only
    // the newest start can still answer.
    connect(&client, &DataServiceClient::answered, this,
            [this, service](const QString &, const LookupOutcome &result) {
                Q_EMIT finished(service, loginTestText(service, result));
            });
    // Only two empty boxes mean no login; a user name with an empty password is still passed on as
    // one.
    const std::optional<ServiceLogin> given =
        login.user.isEmpty() && login.password.isEmpty() ? std::nullopt : std::optional(login);
    client.lookUpWith(loginTestCallsign(service, login), given);
}

} // namespace tarvik
