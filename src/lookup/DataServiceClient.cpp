#include "DataServiceClient.h"

#include "Fetch.h"
#include "FetchFailure.h"

#include <QHostAddress>
#include <QNetworkAccessManager>

namespace tarvik
{

namespace
{

LookupOutcome down(const QString &reason)
{
    LookupOutcome outcome;
    outcome.kind = LookupOutcome::Kind::ServiceDown;
    outcome.reason = reason;
    return outcome;
}

} // namespace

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
    : CallsignLookup(parent), m_manager(manager), m_service(service)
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
    m_asking.remove(callsign);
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

void DataServiceClient::lookUp(const QString &callsign, std::shared_ptr<HostBudget> budget)
{
    if (!needsLogin() || !m_logins) {
        lookUpWith(callsign, std::nullopt, std::move(budget));
        return;
    }
    cancel(callsign);
    const int generation = ++m_generation;
    m_asking.insert(callsign, generation);
    // The keyring may answer after this client is gone, or after the
    // callsign was asked again or cancelled.
    QPointer<DataServiceClient> self(this);
    m_logins(m_service, [self, callsign, generation,
                         budget = std::move(budget)](std::optional<ServiceLogin> login) {
        if (!self || self->m_asking.value(callsign) != generation)
            return;
        self->m_asking.remove(callsign);
        self->lookUpWith(callsign, login, budget);
    });
}

void DataServiceClient::lookUpWith(const QString &callsign,
                                   const std::optional<ServiceLogin> &login,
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
        LookupOutcome outcome;
        outcome.kind = LookupOutcome::Kind::NoAccount;
        outcome.reason = tr("No %1 account or password is set up").arg(name());
        finish(callsign, outcome);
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
        finishWaiting(down(tr("%1 has no secure address").arg(name())));
        return;
    }
    Fetch *fetch = Fetch::start(m_manager, address, this, kMaxServiceAnswerBytes);
    if (!fetch) {
        finishWaiting(down(failureText(name(), {FetchFailure::Kind::NoAddress})));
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
        finishWaiting(down(failureText(name(), failure)));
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
    finishWaiting(outcomeOf(outcome, QString()));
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
        finish(callsign, down(spent ? failureText(name(), FetchFailure::timeLimit(
                                                              FetchFailure::Kind::NoAnswer,
                                                              FetchTimes::standard().shownStallMs))
                                    : failureText(name(), {FetchFailure::Kind::NoAddress})));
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
        finish(callsign, down(failureText(name(), failure)));
        return;
    }
    const ServiceAnswer answer = read(body);
    if (answer.outcome == ServiceOutcome::SessionExpired && needsLogin()) {
        // Once per lookup: a service that expires every new key is down.
        if (it->renewed) {
            finish(callsign, outcomeOf(ServiceOutcome::Unavailable, callsign));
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
        LookupOutcome outcome;
        outcome.station = answer.station;
        outcome.kind =
            answer.station.found() ? LookupOutcome::Kind::Found : LookupOutcome::Kind::NoStation;
        if (!answer.station.found())
            outcome.reason = tr("%1 gave no name for %2").arg(name(), callsign);
        finish(callsign, outcome);
        return;
    }
    finish(callsign, outcomeOf(answer.outcome, callsign));
}

LookupOutcome DataServiceClient::outcomeOf(ServiceOutcome answer, const QString &callsign) const
{
    LookupOutcome result = down(QString());
    switch (answer) {
    case ServiceOutcome::NotFound:
        result.kind = LookupOutcome::Kind::ServiceNotFound;
        result.reason = tr("%1 not found in %2").arg(callsign, name());
        break;
    case ServiceOutcome::WrongLogin:
        result.kind = LookupOutcome::Kind::WrongLogin;
        result.reason = tr("%1 refused the user name or password").arg(name());
        break;
    case ServiceOutcome::NoSubscription:
        result.kind = LookupOutcome::Kind::NoSubscription;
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

void DataServiceClient::finishWaiting(const LookupOutcome &outcome)
{
    if (std::exchange(m_checking, false))
        Q_EMIT loginChecked(false);
    const QStringList waiting = std::exchange(m_waiting, {});
    for (const QString &callsign : waiting)
        finish(callsign, outcome);
}

void DataServiceClient::finish(const QString &callsign, const LookupOutcome &outcome)
{
    if (!m_pending.remove(callsign))
        return;
    Q_EMIT answered(callsign, outcome);
}

} // namespace tarvik
