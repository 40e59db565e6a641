#include "StationLookup.h"

#include "CallookClient.h"
#include "HamQthClient.h"
#include "QrzXmlClient.h"
#include "ucLookUp.h"

#include <QPointer>

namespace tarvik
{

namespace
{

using Kind = LookupOutcome::Kind;

// Which failure tells the operator most when every way failed: a refused
// account before a service or page that is down, that before a page with
// no station, and a missing account last (it only says a fallback was not
// possible).
constexpr int kRefusedAccount = 4;

int weight(Kind kind)
{
    switch (kind) {
    case Kind::WrongLogin:
    case Kind::NoSubscription:
        return kRefusedAccount;
    case Kind::ServiceDown:
    case Kind::NoPage:
    case Kind::LoginRequired:
        return 3;
    case Kind::NoStation:
        return 2;
    case Kind::NoAccount:
        return 1;
    default:
        return 5;
    }
}

// The answers after which nothing else is asked: a station, or a source
// that says it has no such callsign.
bool isFinal(Kind kind)
{
    return kind == Kind::Found || kind == Kind::CallNotFound || kind == Kind::ServiceNotFound;
}

Kind kindOf(ServiceResult::Kind kind)
{
    switch (kind) {
    case ServiceResult::Kind::Found:
        return Kind::Found;
    case ServiceResult::Kind::NoStation:
        return Kind::NoStation;
    case ServiceResult::Kind::NotFound:
        return Kind::ServiceNotFound;
    case ServiceResult::Kind::WrongLogin:
        return Kind::WrongLogin;
    case ServiceResult::Kind::NoSubscription:
        return Kind::NoSubscription;
    case ServiceResult::Kind::NoAccount:
        return Kind::NoAccount;
    case ServiceResult::Kind::Down:
        break;
    }
    return Kind::ServiceDown;
}

// QRZ's XML service knows no compound call; the pages, HamQTH and
// Callook's JSON may.
bool resolvesCompoundCalls(std::optional<DataService> service)
{
    return service != DataService::Qrz;
}

bool hasPageRules(SourceIndex source)
{
    const LookupSource *s = webSourceAt(source);
    return s && !s->pagePrefix.isEmpty();
}

// A page or record as a position lookup takes it: only its own coordinates,
// and found exactly when it gives them.
void keepOwnCoordinates(LookupOutcome &outcome)
{
    LookedUpStation position;
    if (!outcome.station.positionFromLocator) {
        position.latitude = outcome.station.latitude;
        position.longitude = outcome.station.longitude;
    }
    outcome.station = position;
    outcome.kind =
        position.latitude != 0 || position.longitude != 0 ? Kind::Found : Kind::NoStation;
}

} // namespace

StationLookup::StationLookup(ucLookUp &page, QObject *parent)
    : QObject(parent), m_page(page), m_choice([] { return ServiceChoice::defaults(); })
{
    qRegisterMetaType<LookupOutcome>();
    m_clients[static_cast<size_t>(DataService::Qrz)] =
        std::make_unique<QrzXmlClient>(page.manager());
    m_clients[static_cast<size_t>(DataService::HamQth)] =
        std::make_unique<HamQthClient>(page.manager());
    m_clients[static_cast<size_t>(DataService::Callook)] =
        std::make_unique<CallookClient>(page.manager());
    setHosts();
    for (int i = 0; i < kDataServiceCount; ++i) {
        const auto service = static_cast<DataService>(i);
        connect(m_clients[static_cast<size_t>(i)].get(), &DataServiceClient::answered, this,
                [this, service](const QString &callsign, const ServiceResult &result) {
                    serviceAnswered(service, callsign, result);
                });
        connect(m_clients[static_cast<size_t>(i)].get(), &DataServiceClient::loginChecked, this,
                [this, service](bool loggedIn) { Q_EMIT accountChecked(service, loggedIn); });
    }
    connect(&m_page, &ucLookUp::GotPage, this,
            [this](const QString &callsign, const LookedUpStation &station, bool loggedIn) {
                LookupOutcome o;
                o.kind = station.found() ? Kind::Found : Kind::NoStation;
                o.station = station;
                o.loggedIn = loggedIn;
                if (readsPositions()) {
                    keepOwnCoordinates(o);
                } else if (!station.found()) {
                    const QStringList asking = askingNow(callsign, std::nullopt);
                    const LookupSource *s =
                        asking.isEmpty() ? nullptr
                                         : sourceAt(m_chains.value(asking.first()).running->source);
                    if (s)
                        o.reason = tr("%1 gave no name for %2").arg(s->defaultDbText, callsign);
                }
                pageEnded(callsign, o);
            });
    connect(&m_page, &ucLookUp::CallNotFound, this, [this](const QString &callsign) {
        LookupOutcome o;
        o.kind = Kind::CallNotFound;
        pageEnded(callsign, o);
    });
    connect(&m_page, &ucLookUp::LoginRequired, this, [this](const QString &callsign) {
        LookupOutcome o;
        o.kind = Kind::LoginRequired;
        pageEnded(callsign, o);
    });
    connect(&m_page, &ucLookUp::PageNotFound, this,
            [this](const QString &callsign, const QString &reason) {
                LookupOutcome o;
                o.kind = Kind::NoPage;
                o.reason = reason;
                pageEnded(callsign, o);
            });
}

StationLookup::~StationLookup()
{
    cancelAll();
}

void StationLookup::setHosts()
{
    const ServiceHosts &hosts = m_page.hosts();
    client(DataService::Qrz).setHost(hosts.qrzXml);
    client(DataService::HamQth).setHost(hosts.hamQth);
    client(DataService::Callook).setHost(hosts.callook);
}

DataServiceClient &StationLookup::client(DataService service) const
{
    return *m_clients[static_cast<size_t>(service)];
}

void StationLookup::cancelAll()
{
    m_chains.clear();
    for (const auto &c : m_clients)
        c->cancelAll();
}

void StationLookup::checkAccount(DataService service)
{
    if (service == DataService::Callook || !m_logins || !m_choice().isSetUp(service)) {
        Q_EMIT accountChecked(service, false);
        return;
    }
    QPointer<StationLookup> self(this);
    m_logins(service, [self, service](std::optional<ServiceLogin> login) {
        if (self)
            self->client(service).checkLogin(login);
    });
}

QList<StationLookup::Step> StationLookup::stepsFor(SourceIndex source,
                                                   const ServiceChoice &choice) const
{
    QList<Step> steps;
    const auto way = [source](std::optional<DataService> service) {
        Step step;
        step.source = source;
        step.service = service;
        return step;
    };
    const std::optional<DataService> service = dataServiceOf(source);
    const bool page = hasPageRules(source);
    if (service && (!page || (choice.isOn(*service) && choice.isSetUp(*service)))) {
        // The service is the chosen way; the page, where there is one, is
        // its fallback.
        steps.append(way(service));
        if (page)
            steps.append(way(std::nullopt));
    } else if (page) {
        steps.append(way(std::nullopt));
        if (service && choice.isSetUp(*service))
            steps.append(way(service));
    }
    return steps;
}

QList<StationLookup::Step> StationLookup::withCallsignForms(const QList<Step> &ways,
                                                            const QString &callsign)
{
    const QString home = homeCallsign(callsign);
    QList<Step> steps;
    for (Step step : ways) {
        if (home != callsign && resolvesCompoundCalls(step.service)) {
            step.callsign = callsign;
            step.typedForm = true;
            steps.append(step);
        }
        step.callsign = home;
        step.typedForm = false;
        steps.append(step);
    }
    return steps;
}

QStringList StationLookup::askingNow(const QString &asked, std::optional<DataService> service) const
{
    QStringList keys;
    for (auto it = m_chains.cbegin(); it != m_chains.cend(); ++it) {
        if (it->running && it->running->callsign == asked && it->running->service == service)
            keys.append(it.key());
    }
    return keys;
}

void StationLookup::lookUp(SourceIndex source, const QString &callsign)
{
    const ServiceChoice choice = m_choice();
    // The lookup replaced stops asking, unless another one waits for the
    // same answer.
    if (const auto old = m_chains.constFind(callsign); old != m_chains.cend() && old->running) {
        const Step running = *old->running;
        m_chains.erase(old);
        if (running.service && askingNow(running.callsign, running.service).isEmpty())
            client(*running.service).cancel(running.callsign);
    }
    Chain chain;
    chain.chosen = source;
    chain.generation = ++m_generation;
    chain.demanded = choice.demanded;
    QList<Step> ways = stepsFor(source, choice);
    if (choice.askNext && *choice.askNext != source)
        ways.append(stepsFor(*choice.askNext, choice));
    chain.steps = withCallsignForms(ways, callsign);
    m_chains.insert(callsign, chain);
    advance(callsign);
}

void StationLookup::advance(const QString &callsign)
{
    const auto it = m_chains.find(callsign);
    if (it == m_chains.end())
        return;
    if (it->next >= it->steps.size()) {
        LookupOutcome outcome;
        if (it->failure) {
            outcome = *it->failure;
        } else {
            const LookupSource *s = sourceAt(it->chosen);
            outcome.reason = tr("%1 looks nothing up").arg(s ? s->defaultDbText : QString());
        }
        m_chains.erase(it);
        Q_EMIT finished(callsign, outcome);
        return;
    }
    const Step step = it->steps[it->next++];
    // A host that did not answer in time is asked nothing more: its other
    // ways share the time it had.
    const auto budget = it->budgets.constFind(hostOf(step));
    if (budget != it->budgets.cend() && (*budget)->spent()) {
        advance(callsign);
        return;
    }
    it->running = step;
    startStep(callsign, step);
}

QString StationLookup::hostOf(const Step &step) const
{
    const QString host =
        step.service ? client(*step.service).host() : sourceHost(m_page.hosts(), step.source);
    return host.toLower();
}

void StationLookup::startStep(const QString &callsign, const Step &step)
{
    const auto it = m_chains.find(callsign);
    if (it == m_chains.end())
        return;
    std::shared_ptr<HostBudget> &budget = it->budgets[hostOf(step)];
    if (!budget)
        budget = HostBudget::start();
    const QString &asked = step.callsign;
    if (!step.service) {
        m_page.setDatabase(step.source);
        m_page.GetPage(pageDownloadName(asked), budget);
        return;
    }
    DataServiceClient &c = client(*step.service);
    const DataService service = *step.service;
    if (service == DataService::Callook || !m_logins) {
        c.lookUp(asked, std::nullopt, budget);
        return;
    }
    const int generation = it->generation;
    // The keyring may answer after this object is gone.
    QPointer<StationLookup> self(this);
    m_logins(service, [self, callsign, asked, generation, service,
                       budget](std::optional<ServiceLogin> login) {
        if (!self)
            return;
        const auto it = self->m_chains.constFind(callsign);
        if (it == self->m_chains.cend() || it->generation != generation || !it->running ||
            it->running->service != service || it->running->callsign != asked)
            return;
        self->client(service).lookUp(asked, login, budget);
    });
}

void StationLookup::pageEnded(const QString &asked, LookupOutcome outcome)
{
    // Every lookup that waits for this page has it (a compound call and its
    // home call looked up at once both ask for the home call's page).
    for (const QString &callsign : askingNow(asked, std::nullopt)) {
        const auto it = m_chains.constFind(callsign);
        if (it != m_chains.cend() && it->running && !it->running->service &&
            it->running->callsign == asked)
            ended(callsign, outcome);
    }
}

void StationLookup::serviceAnswered(DataService service, const QString &asked,
                                    const ServiceResult &result)
{
    const QStringList waiting = askingNow(asked, service);
    if (waiting.isEmpty())
        return;
    if (result.kind == ServiceResult::Kind::WrongLogin)
        Q_EMIT loginRefused(service);
    LookupOutcome outcome;
    outcome.kind = kindOf(result.kind);
    outcome.station = result.station;
    outcome.reason = result.reason;
    if (readsPositions() && (outcome.kind == Kind::Found || outcome.kind == Kind::NoStation)) {
        keepOwnCoordinates(outcome);
        // A record without a name is no fault here, and one without a
        // position says no more than a page without one.
        outcome.reason.clear();
    }
    for (const QString &callsign : waiting) {
        const auto it = m_chains.constFind(callsign);
        if (it != m_chains.cend() && it->running && it->running->service == service &&
            it->running->callsign == asked)
            ended(callsign, outcome);
    }
}

bool StationLookup::readsPositions() const
{
    return m_page.reading() == ucLookUp::Reading::Position;
}

QString StationLookup::originOf(const Chain &chain, const Step &step) const
{
    if (step.service)
        return client(*step.service).name();
    const LookupSource *s = sourceAt(step.source);
    if (!s)
        return {};
    if (step.source != chain.chosen)
        return s->defaultDbText;
    // The chosen source's page, after its service failed.
    if (!chain.steps.isEmpty() && chain.steps.front().service)
        return tr("the %1 page").arg(s->defaultDbText);
    return {};
}

void StationLookup::ended(const QString &callsign, LookupOutcome outcome)
{
    const auto it = m_chains.find(callsign);
    if (it == m_chains.end())
        return;
    const Step step = *it->running;
    it->running.reset();
    outcome.source = step.source;
    outcome.service = step.service;
    if (step.callsign != callsign)
        outcome.askedAs = step.callsign;
    const auto sameWay = [](const Step &a, const Step &b) {
        return a.source == b.source && a.service == b.service;
    };
    const Step &firstWay = it->steps.front();
    // A service asked for by name and not set up is the answer: the page
    // would hide that the service was never asked.
    const bool undone =
        outcome.kind == Kind::NoAccount && step.service && step.service == it->demanded;
    // A compound call as typed that gives no station says only that the
    // way knows it by its home call, if at all: that is asked next.
    const bool final = step.typedForm ? outcome.kind == Kind::Found : isFinal(outcome.kind);
    if (final || undone) {
        if (outcome.kind == Kind::Found) {
            outcome.origin = originOf(*it, step);
            if (it->failure && weight(it->failure->kind) == kRefusedAccount)
                outcome.note = it->failure->reason;
            if (it->first && !sameWay(step, firstWay))
                outcome.passedOver = it->first->reason;
        }
        m_chains.erase(it);
        Q_EMIT finished(callsign, outcome);
        return;
    }
    // The home call's answer tells more than the typed form's, whatever it is.
    if (sameWay(step, firstWay) && (!it->first || it->firstTyped)) {
        it->first = outcome;
        it->firstTyped = step.typedForm;
    }
    if (step.typedForm) {
        if (!it->failure) {
            it->failure = outcome;
            it->failureTyped = true;
        }
    } else if (!it->failure || it->failureTyped ||
               weight(outcome.kind) > weight(it->failure->kind)) {
        it->failure = outcome;
        it->failureTyped = false;
    }
    advance(callsign);
}

} // namespace tarvik
