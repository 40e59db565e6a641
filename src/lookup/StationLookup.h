#pragma once

// The one way a station is looked up, for the window and tarvik-cli alike:
// the chosen source's page (through the lookup control) or its data service
// when the operator turned that on; when the chosen way fails (the page
// cannot be reached, times out, or holds no station although it is no
// not-found page; the service is down), the source's data service if it is
// set up, then the "If the callbook fails, ask" source the same way. Each
// lookup ends with exactly one outcome, which says where the station came
// from; whoever stores it need not know which way it came.
//
// Over a page control that reads positions only (the Setup window's), a
// lookup is after coordinates alone: a page or record counts as found when
// it gives its own, whether or not it names anyone, and one without them
// (none at all, or only a locator) sends the lookup on to the fallbacks.

#include "DataService.h"
#include "HostBudget.h"
#include "LookupFlow.h"
#include "LookupSource.h"
#include "ServiceAnswer.h"
#include "ServiceChoice.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace tarvik
{

class DataServiceClient;
class ucLookUp;

struct LookupOutcome {
    enum class Kind {
        Found,           // the station (with a name)
        NoStation,       // a page or record without a name, and nothing said why
        CallNotFound,    // the page says the source has no such callsign
        LoginRequired,   // a QRZ page that asks for a login
        NoPage,          // the page did not arrive, or does not hold the callsign
        ServiceNotFound, // the data service says it has no such callsign
        WrongLogin,      // the data service refused the user name or password
        NoSubscription,  // the account lacks the subscription the service needs
        NoAccount,       // the data service wants an account and has none
        ServiceDown,     // the data service could not be reached or gave no answer
    };
    Kind kind = Kind::NoPage;
    LookedUpStation station; // empty unless found
    bool loggedIn = false;   // the page's login state (pages only)
    // One short translated line for the status line and standard error
    // (empty for Found).
    QString reason;
    // Where the station came from when not from the chosen source's page
    // ("HamQTH", "QRZ XML", "eHam", "the QRZ page" after QRZ's service
    // failed); empty when it came from that page, asked first.
    QString origin;
    // A station found by a fallback: why the way asked first did not give
    // it (that way's own line: "QRZ XML could not be reached"); empty when
    // the first way gave it, or failed without a word.
    QString passedOver;
    // The callsign the answer is for when it is not the one looked up: a
    // compound call's home call (K1TVK for K1TVK/P); empty otherwise.
    QString askedAs;
    // A station found after a service refused the account: what the
    // operator must still hear of (the refusal's line); empty otherwise.
    QString note;
    // The source whose page or data service gave this answer, and the
    // service when one did; nothing when no way was asked.
    std::optional<SourceIndex> source;
    std::optional<DataService> service;
};

class StationLookup : public QObject
{
    Q_OBJECT
public:
    // The page control (its manager, hosts and events) must outlive this;
    // its page events also go on to whoever else listens to it.
    explicit StationLookup(ucLookUp &page, QObject *parent = nullptr);
    ~StationLookup() override;

    ucLookUp &page() const { return m_page; }
    // The services' hosts follow the page control's.
    void setHosts();

    // How a service's login is asked for; none: only Callook can be asked.
    void setLoginProvider(LoginProvider provider) { m_logins = std::move(provider); }
    // Read at each lookup: the operator may change the accounts between them.
    void setChoiceReader(std::function<ServiceChoice()> reader) { m_choice = std::move(reader); }

    // Looks callsign (StartLookup's form, without its tag) up at source.
    // A lookup of the same callsign still under way is replaced. A compound
    // call (K1TVK/P, OZ/DL1TVK) is asked as typed first at each way that
    // may know it (the pages, HamQTH, Callook) and, when that gives no
    // station, as its home call (homeCallsign) at the same way; QRZ's XML
    // service, which knows none, is asked for the home call at once. The
    // outcome is the typed callsign's, its askedAs the form that answered.
    void lookUp(SourceIndex source, const QString &callsign);
    void cancelAll();
    // Logs in to the service with the operator's account: accountChecked
    // follows (false without an account).
    void checkAccount(DataService service);
    int pending() const { return static_cast<int>(m_chains.size()); }

    DataServiceClient &client(DataService service) const;

Q_SIGNALS:
    void finished(const QString &callsign, const tarvik::LookupOutcome &outcome);
    void accountChecked(tarvik::DataService service, bool loggedIn);
    // The service refused the login it was given for a lookup.
    void loginRefused(tarvik::DataService service);

private:
    struct Step {
        SourceIndex source;
        std::optional<DataService> service; // nothing: the source's page
        QString callsign;                   // as asked: as typed, or its home call
        // A compound call as typed: its home call is asked next at the same way.
        bool typedForm = false;
    };
    struct Chain {
        SourceIndex chosen;
        QList<Step> steps;
        int next = 0;
        std::optional<LookupOutcome> failure; // the telling failure so far
        bool failureTyped = false;            // ... of a compound call as typed
        std::optional<LookupOutcome> first;   // how the way asked first failed
        bool firstTyped = false;
        std::optional<Step> running;
        int generation = 0;
        std::optional<DataService> demanded;
        // The time each host has left in this lookup, by host address.
        QHash<QString, std::shared_ptr<HostBudget>> budgets;
    };

    QList<Step> stepsFor(SourceIndex source, const ServiceChoice &choice) const;
    // The ways, each with the forms of the callsign it is asked for.
    static QList<Step> withCallsignForms(const QList<Step> &ways, const QString &callsign);
    // The lookups whose running step asks for callsign, as asked, there
    // (a page when service is nothing).
    QStringList askingNow(const QString &asked, std::optional<DataService> service) const;
    // The scheme, host and port a step asks; empty when it has none.
    QString hostOf(const Step &step) const;
    void advance(const QString &callsign);
    void startStep(const QString &callsign, const Step &step);
    void ended(const QString &callsign, LookupOutcome outcome);
    void pageEnded(const QString &callsign, LookupOutcome outcome);
    void serviceAnswered(DataService service, const QString &callsign, const ServiceResult &result);
    QString originOf(const Chain &chain, const Step &step) const;
    bool readsPositions() const;

    ucLookUp &m_page;
    std::array<std::unique_ptr<DataServiceClient>, kDataServiceCount> m_clients;
    LoginProvider m_logins;
    std::function<ServiceChoice()> m_choice;
    QHash<QString, Chain> m_chains;
    int m_generation = 0;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::LookupOutcome)
