#pragma once

// One callbook data service asked over the network: it logs in where the
// service wants a session (keeping the key in memory only, renewed once,
// silently, when the service says it expired), asks for the callsign and
// reads the answer. Every download goes through Fetch, with its limits, and
// an answer stops at kMaxServiceAnswerBytes, the most a record can be.
// QrzXmlClient, HamQthClient and CallookClient give the addresses and the
// reader of each service.

#include "CallsignLookup.h"
#include "DataService.h"
#include "ServiceAnswer.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace tarvik
{

class Fetch;
struct FetchFailure;

// A password travels only encrypted (https), or to this machine itself (a
// test's server, a local relay): never in the clear across a network.
bool mayCarryPassword(const QUrl &address);

class DataServiceClient : public CallsignLookup
{
    Q_OBJECT
public:
    ~DataServiceClient() override;

    DataService service() const { return m_service; }
    // The service's name in the program's messages ("HamQTH").
    QString name() const override;
    // Scheme, host and port, as a "Hosts" entry holds it; empty: not used.
    void setHost(const QString &host) { m_host = host; }
    QString host() const override { return m_host; }
    // How lookUp asks for the login of a service that wants an account;
    // none: such a service answers NoAccount.
    void setLoginProvider(LoginProvider provider) { m_logins = std::move(provider); }

    // Asks the login provider (a service that wants an account), then
    // lookUpWith. Found, NoStation, ServiceNotFound, WrongLogin,
    // NoSubscription, NoAccount or ServiceDown.
    void lookUp(const QString &callsign, std::shared_ptr<HostBudget> budget = {}) override;
    // Looks the callsign (as requests carry it) up with this login. A service
    // that wants an account and gets no login answers NoAccount at once.
    // With a budget, the answer takes its time from what the lookup left of
    // the host's (HostBudget); the log-in, shared by every lookup, does not.
    void lookUpWith(const QString &callsign, const std::optional<ServiceLogin> &login,
                    std::shared_ptr<HostBudget> budget = {});
    // Logs in (or finds the session held) without asking for a callsign:
    // loginChecked follows once. No login, or a service without accounts:
    // false at once.
    void checkLogin(const std::optional<ServiceLogin> &login);
    void cancel(const QString &callsign) override;
    void cancelAll() override;
    // Whether a session key is held (never the key itself).
    bool hasSession() const { return !m_key.isEmpty(); }

    static QString serviceName(DataService service);

Q_SIGNALS:
    void loginChecked(bool loggedIn);

protected:
    DataServiceClient(QNetworkAccessManager &manager, DataService service, QObject *parent);

    virtual bool needsLogin() const = 0;
    // The address that logs in; it carries the password in its query, as the
    // service demands, so it is never logged or shown.
    virtual QUrl loginAddress(const ServiceLogin &login) const = 0;
    // The address that asks for a callsign with the session key (empty for
    // a service without sessions).
    virtual QUrl lookupAddress(const QString &key, const QString &callsign) const = 0;
    virtual ServiceAnswer read(const QByteArray &body) const = 0;

private:
    struct Pending {
        QPointer<Fetch> fetch;
        std::shared_ptr<HostBudget> budget;
        bool renewed = false; // a new session was asked for it already
    };

    void logIn(const ServiceLogin &login);
    void loggedIn(bool ok, const QByteArray &body, const FetchFailure &failure);
    void ask(const QString &callsign);
    void arrived(const QString &callsign, bool ok, const QByteArray &body,
                 const FetchFailure &failure);
    void finish(const QString &callsign, const LookupOutcome &outcome);
    void finishWaiting(const LookupOutcome &outcome);
    LookupOutcome outcomeOf(ServiceOutcome answer, const QString &callsign) const;

    QNetworkAccessManager &m_manager;
    DataService m_service;
    QString m_host;
    QString m_key;
    QString m_keyUser;    // the account the key belongs to
    ServiceLogin m_login; // the account of the lookups asked
    QPointer<Fetch> m_loginFetch;
    QStringList m_waiting;   // callsigns waiting for a session
    bool m_checking = false; // a checkLogin waits for the session too
    QHash<QString, Pending> m_pending;
    LoginProvider m_logins;
    // Each lookUp's number, so that a login the keyring gives late goes
    // only to the lookup that asked for it.
    QHash<QString, int> m_asking;
    int m_generation = 0;
};

} // namespace tarvik
