#pragma once

// The one way a station is looked up, for the window and tarvik-cli alike:
// the chosen source's page (its PageClient) or its data service
// when the operator turned that on; when the chosen way fails (the page
// cannot be reached, times out, or holds no station although it is no
// not-found page; the service is down), the source's data service if it is
// set up, then the "If the callbook fails, ask" source the same way. Each
// lookup ends with exactly one outcome, which says where the station came
// from; whoever stores it need not know which way it came.
//
// The caller says which answers it takes (AnswerRule): a station's lookup
// takes a named station; the Setup window's reading of the own position
// takes a page or record that gives its own coordinates, whether or not it
// names anyone, so one without them (none at all, or only a locator's)
// sends the lookup on to the fallbacks.

#include "DataService.h"
#include "HostBudget.h"
#include "LookupOutcome.h"
#include "LookupSource.h"
#include "ServiceChoice.h"
#include "ServiceHosts.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace tarvik
{

class CallsignLookup;
class DataServiceClient;
class PageClient;

// Whether an answer that holds a station counts as found; the rule may keep
// only the part of the station it takes.
using AnswerRule = bool (*)(LookedUpStation &station);
// A station with a name; any other is emptied.
bool namesTheStation(LookedUpStation &station);
// The page's or record's own coordinates, and nothing else (a locator's
// position does not count).
bool hasOwnCoordinates(LookedUpStation &station);

class StationLookup : public QObject
{
    Q_OBJECT
public:
    // The manager (and its cookie jar, which carries the callbooks' logins)
    // must outlive this; hosts are the callbooks' addresses.
    StationLookup(QNetworkAccessManager &manager, const ServiceHosts &hosts,
                  AnswerRule accepts = namesTheStation, QObject *parent = nullptr);
    ~StationLookup() override;

    const ServiceHosts &hosts() const { return m_hosts; }
    // For the QRZ page's login rule.
    void setOwnCallsign(const QString &callsign);

    // How a service's login is asked for; none: only Callook can be asked.
    void setLoginProvider(LoginProvider provider);
    // Read at each lookup: the operator may change the accounts between them.
    void setChoiceReader(std::function<ServiceChoice()> reader) { m_choice = std::move(reader); }

    // Looks callsign (upper case, as typed or read from a list) up at
    // source. A lookup of the same callsign still under way is replaced. A
    // compound call (K1TVK/P, OZ/DL1TVK) is asked as typed first at each
    // way that may know it (the pages, HamQTH, Callook) and, when that
    // gives no station, as its home call (homeCallsign) at the same way;
    // QRZ's XML service, which knows none, is asked for the home call at
    // once. The outcome is the typed callsign's, its askedAs the form that
    // answered.
    void lookUp(SourceIndex source, const QString &callsign);
    void cancelAll();
    // Whether the operator is logged in at source: its home page, or for a
    // source that logs in with an account its data service's log-in.
    // loginChecked follows, unless the home page is not the source's.
    void checkLogin(SourceIndex source);
    int pending() const { return static_cast<int>(m_chains.size()); }

    DataServiceClient &client(DataService service) const;
    // The page client of a source with page rules; none for another.
    PageClient *pageClient(SourceIndex source) const;

Q_SIGNALS:
    void finished(const QString &callsign, const tarvik::LookupOutcome &outcome);
    void loginChecked(tarvik::SourceIndex source, bool loggedIn);
    // The service refused the login it was given for a lookup.
    void loginRefused(tarvik::DataService service);

private:
    struct Step {
        CallsignLookup *way = nullptr;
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
        std::optional<DataService> demanded;
        // The time each host has left in this lookup, by host address.
        QHash<QString, std::shared_ptr<HostBudget>> budgets;
    };

    QList<Step> stepsFor(SourceIndex source, const ServiceChoice &choice) const;
    // The ways, each with the forms of the callsign it is asked for.
    static QList<Step> withCallsignForms(const QList<Step> &ways, const QString &callsign);
    // The lookups whose running step asks way for callsign, as asked.
    QStringList askingNow(const QString &asked, const CallsignLookup *way) const;
    void advance(const QString &callsign);
    void answered(const CallsignLookup *way, const QString &asked, LookupOutcome outcome);
    void ended(const QString &callsign, LookupOutcome outcome);
    QString originOf(const Chain &chain, const Step &step) const;

    ServiceHosts m_hosts;
    AnswerRule m_accepts;
    std::array<std::unique_ptr<PageClient>, kSourceCount> m_pages;
    std::array<std::unique_ptr<DataServiceClient>, kDataServiceCount> m_clients;
    LoginProvider m_logins;
    std::function<ServiceChoice()> m_choice;
    QHash<QString, Chain> m_chains;
};

} // namespace tarvik
