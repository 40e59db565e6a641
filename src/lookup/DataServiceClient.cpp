#include "DataServiceClient.h"

#include "Fetch.h"
#include "FetchFailure.h"

#include <QHostAddress>
#include <QNetworkAccessManager>

namespace tarvik
{

bool mayCarryPassword(const QUrl &address)
{
    if (address.scheme() == QLatin1String("https"))
        return true;
    const QHostAddress host(address.host());
    return address.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
           (!host.isNull() && host.isLoopback());
}

DataServiceClient::DataServiceClient(QNetworkAccessManager &manager, DataService service,
                                     QObject *parent)
    : QObject(parent), m_manager(manager), m_service(service)
{
}

DataServiceClient::~DataServiceClient()
{
    cancelAll();
}

QString DataServiceClient::serviceName(DataService service)
{
    switch (service) {
    case DataService::Qrz:
        return QStringLiteral("QRZ XML");
    case DataService::HamQth:
        return QStringLiteral("HamQTH");
    case DataService::Callook:
        return QStringLiteral("Callook JSON");
    case DataService::Count:
        break;
    }
    return {};
}

QString DataServiceClient::name() const
{
    return serviceName(m_service);
}

void DataServiceClient::cancel(const QString &callsign)
{
    m_waiting.removeAll(callsign);
    if (const auto it = m_pending.find(callsign); it != m_pending.end()) {
        if (it->fetch)
            it->fetch->cancel();
        m_pending.erase(it);
    }
}

void DataServiceClient::cancelAll()
{
    for (const QString &callsign : m_pending.keys())
        cancel(callsign);
    m_waiting.clear();
    m_checking = false;
    if (m_loginFetch)
        m_loginFetch->cancel();
    m_loginFetch = nullptr;
}

void DataServiceClient::checkLogin(const std::optional<ServiceLogin> &login)
{
    if (!needsLogin() || !login || login->user.isEmpty() || login->password.isEmpty()) {
        Q_EMIT loginChecked(false);
        return;
    }
    if (!m_key.isEmpty() && login->user == m_keyUser && login->password == m_login.password) {
        Q_EMIT loginChecked(true);
        return;
    }
    if (login->user != m_login.user || login->password != m_login.password) {
        m_key.clear();
        if (m_loginFetch)
            m_loginFetch->cancel();
        m_loginFetch = nullptr;
    }
    m_login = *login;
    m_checking = true;
    if (!m_loginFetch)
        logIn(m_login);
}

void DataServiceClient::lookUp(const QString &callsign, const std::optional<ServiceLogin> &login,
                               std::shared_ptr<HostBudget> budget)
{
    cancel(callsign);
    Pending pending;
    pending.budget = std::move(budget);
    m_pending.insert(callsign, pending);
    if (!needsLogin()) {
        ask(callsign);
        return;
    }
    if (!login || login->user.isEmpty() || login->password.isEmpty()) {
        ServiceResult result;
        result.kind = ServiceResult::Kind::NoAccount;
        result.reason = tr("No %1 account or password is set up").arg(name());
        finish(callsign, result);
        return;
    }
    // Another account's key is no key for this one.
    if (login->user != m_keyUser || login->password != m_login.password) {
        m_key.clear();
        if (m_loginFetch && (login->user != m_login.user || login->password != m_login.password)) {
            m_loginFetch->cancel();
            m_loginFetch = nullptr;
        }
    }
    m_login = *login;
    if (!m_key.isEmpty()) {
        ask(callsign);
        return;
    }
    m_waiting.append(callsign);
    if (!m_loginFetch)
        logIn(m_login);
}

void DataServiceClient::logIn(const ServiceLogin &login)
{
    const QUrl address = loginAddress(login);
    if (!address.isEmpty() && isFetchableUrl(address) && !mayCarryPassword(address)) {
        ServiceResult result;
        result.reason = tr("%1 has no secure address").arg(name());
        finishWaiting(result);
        return;
    }
    Fetch *fetch = Fetch::start(m_manager, address, this, kMaxServiceAnswerBytes);
    if (!fetch) {
        ServiceResult result;
        result.reason = failureText(name(), {FetchFailure::Kind::NoAddress});
        finishWaiting(result);
        return;
    }
    m_loginFetch = fetch;
    const QString user = login.user;
    connect(fetch, &Fetch::finished, this,
            [this, user](bool ok, const QByteArray &body, const QByteArray &,
                         const FetchFailure &failure) {
                m_loginFetch = nullptr;
                if (user != m_login.user)
                    return;
                loggedIn(ok, body, failure);
            });
}

void DataServiceClient::loggedIn(bool ok, const QByteArray &body, const FetchFailure &failure)
{
    if (!ok) {
        ServiceResult result;
        result.reason = failureText(name(), failure);
        finishWaiting(result);
        return;
    }
    const ServiceAnswer answer = read(body);
    if (answer.outcome == ServiceOutcome::LoggedIn ||
        (answer.outcome == ServiceOutcome::Found && !answer.sessionKey.isEmpty())) {
        m_key = answer.sessionKey;
        m_keyUser = m_login.user;
        if (std::exchange(m_checking, false))
            Q_EMIT loginChecked(true);
        const QStringList waiting = std::exchange(m_waiting, {});
        for (const QString &callsign : waiting)
            ask(callsign);
        return;
    }
    // A log-in that gives no key is never "not found" nor an expired session.
    ServiceOutcome outcome = answer.outcome;
    if (outcome == ServiceOutcome::NotFound || outcome == ServiceOutcome::SessionExpired ||
        outcome == ServiceOutcome::LoggedIn || outcome == ServiceOutcome::Found)
        outcome = ServiceOutcome::Unavailable;
    finishWaiting(resultOf(outcome, QString()));
}

void DataServiceClient::ask(const QString &callsign)
{
    const auto it = m_pending.find(callsign);
    if (it == m_pending.end())
        return;
    const bool spent = it->budget && it->budget->spent();
    Fetch *fetch = Fetch::start(m_manager, lookupAddress(m_key, callsign), it->budget, this,
                                kMaxServiceAnswerBytes);
    if (!fetch) {
        ServiceResult result;
        result.reason =
            spent
                ? failureText(name(), FetchFailure::timeLimit(FetchFailure::Kind::NoAnswer,
                                                              FetchTimes::standard().shownStallMs))
                : failureText(name(), {FetchFailure::Kind::NoAddress});
        finish(callsign, result);
        return;
    }
    it->fetch = fetch;
    connect(
        fetch, &Fetch::finished, this,
        [this, callsign](bool ok, const QByteArray &body, const QByteArray &,
                         const FetchFailure &failure) { arrived(callsign, ok, body, failure); });
}

void DataServiceClient::arrived(const QString &callsign, bool ok, const QByteArray &body,
                                const FetchFailure &failure)
{
    const auto it = m_pending.find(callsign);
    if (it == m_pending.end())
        return;
    it->fetch = nullptr;
    if (!ok) {
        ServiceResult result;
        result.reason = failureText(name(), failure);
        finish(callsign, result);
        return;
    }
    const ServiceAnswer answer = read(body);
    if (answer.outcome == ServiceOutcome::SessionExpired && needsLogin()) {
        // Once per lookup: a service that expires every new key is down.
        if (it->renewed) {
            finish(callsign, resultOf(ServiceOutcome::Unavailable, callsign));
            return;
        }
        it->renewed = true;
        m_key.clear();
        m_waiting.append(callsign);
        if (!m_loginFetch)
            logIn(m_login);
        return;
    }
    if (answer.outcome == ServiceOutcome::Found) {
        ServiceResult result;
        result.station = answer.station;
        result.kind =
            answer.station.found() ? ServiceResult::Kind::Found : ServiceResult::Kind::NoStation;
        if (!answer.station.found())
            result.reason = tr("%1 gave no name for %2").arg(name(), callsign);
        finish(callsign, result);
        return;
    }
    finish(callsign, resultOf(answer.outcome, callsign));
}

ServiceResult DataServiceClient::resultOf(ServiceOutcome outcome, const QString &callsign) const
{
    ServiceResult result;
    switch (outcome) {
    case ServiceOutcome::NotFound:
        result.kind = ServiceResult::Kind::NotFound;
        result.reason = tr("%1 not found in %2").arg(callsign, name());
        break;
    case ServiceOutcome::WrongLogin:
        result.kind = ServiceResult::Kind::WrongLogin;
        result.reason = tr("%1 refused the user name or password").arg(name());
        break;
    case ServiceOutcome::NoSubscription:
        result.kind = ServiceResult::Kind::NoSubscription;
        result.reason = tr("%1 needs a current subscription").arg(name());
        break;
    case ServiceOutcome::Unavailable:
    case ServiceOutcome::SessionExpired:
        result.reason = tr("%1 cannot answer now").arg(name());
        break;
    case ServiceOutcome::Unreadable:
    case ServiceOutcome::LoggedIn:
    case ServiceOutcome::Found:
        result.reason = tr("%1 sent an answer that cannot be read").arg(name());
        break;
    }
    return result;
}

void DataServiceClient::finishWaiting(const ServiceResult &result)
{
    if (std::exchange(m_checking, false))
        Q_EMIT loginChecked(false);
    const QStringList waiting = std::exchange(m_waiting, {});
    for (const QString &callsign : waiting)
        finish(callsign, result);
}

void DataServiceClient::finish(const QString &callsign, ServiceResult result)
{
    if (!m_pending.remove(callsign))
        return;
    Q_EMIT answered(callsign, result);
}

} // namespace tarvik
