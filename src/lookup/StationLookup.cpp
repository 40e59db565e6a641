#include "StationLookup.h"

#include "CallookClient.h"
#include "HamQthClient.h"
#include "PageClient.h"
#include "QrzXmlClient.h"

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

} // namespace

bool namesTheStation(LookedUpStation &station)
{
    if (station.found())
        return true;
    station = {};
    return false;
}

bool hasOwnCoordinates(LookedUpStation &station)
{
    LookedUpStation position;
    if (!station.positionFromLocator) {
        position.latitude = station.latitude;
        position.longitude = station.longitude;
    }
    station = position;
    return position.latitude != 0 || position.longitude != 0;
}

StationLookup::StationLookup(QNetworkAccessManager &manager, const ServiceHosts &hosts,
                             AnswerRule accepts, QObject *parent)
    : QObject(parent), m_hosts(hosts), m_accepts(accepts),
      m_choice([] { return ServiceChoice::defaults(); })
{
    qRegisterMetaType<LookupOutcome>();
    m_clients[static_cast<size_t>(DataService::Qrz)] = std::make_unique<QrzXmlClient>(manager);
    m_clients[static_cast<size_t>(DataService::HamQth)] = std::make_unique<HamQthClient>(manager);
    m_clients[static_cast<size_t>(DataService::Callook)] = std::make_unique<CallookClient>(manager);
    client(DataService::Qrz).setHost(hosts.qrzXml);
    client(DataService::HamQth).setHost(hosts.hamQth);
    client(DataService::Callook).setHost(hosts.callook);
    for (int i = 0; i < kDataServiceCount; ++i) {
        const auto service = static_cast<DataService>(i);
        connect(&client(service), &DataServiceClient::loginChecked, this,
                [this, service](bool loggedIn) {
                    for (int s = 0; s < kSourceCount; ++s) {
                        if (dataServiceOf(static_cast<SourceIndex>(s)) == service)
                            Q_EMIT loginChecked(static_cast<SourceIndex>(s), loggedIn);
                    }
                });
    }
    for (int i = 0; i < kSourceCount; ++i) {
        const auto source = static_cast<SourceIndex>(i);
        if (!hasPageRules(source))
            continue;
        m_pages[static_cast<size_t>(i)] = std::make_unique<PageClient>(manager, hosts, source);
        connect(pageClient(source), &PageClient::homePageRead, this,
                [this, source](bool loggedIn) { Q_EMIT loginChecked(source, loggedIn); });
    }
    const auto ways = [this] {
        QList<CallsignLookup *> all;
        for (const auto &p : m_pages) {
            if (p)
                all.append(p.get());
        }
        for (const auto &c : m_clients)
            all.append(c.get());
        return all;
    };
    for (CallsignLookup *way : ways()) {
        connect(way, &CallsignLookup::answered, this,
                [this, way](const QString &callsign, const LookupOutcome &outcome) {
                    answered(way, callsign, outcome);
                });
    }
}

StationLookup::~StationLookup()
{
    cancelAll();
}

void StationLookup::setOwnCallsign(const QString &callsign)
{
    for (const auto &p : m_pages) {
        if (p)
            p->setOwnCallsign(callsign);
    }
}

void StationLookup::setLoginProvider(LoginProvider provider)
{
    m_logins = provider;
    for (const auto &c : m_clients)
        c->setLoginProvider(provider);
}

DataServiceClient &StationLookup::client(DataService service) const
{
    return *m_clients[static_cast<size_t>(service)];
}

PageClient *StationLookup::pageClient(SourceIndex source) const
{
    const auto i = static_cast<size_t>(source);
    return i < m_pages.size() ? m_pages[i].get() : nullptr;
}

void StationLookup::cancelAll()
{
    m_chains.clear();
    for (const auto &p : m_pages) {
        if (p)
            p->cancelAll();
    }
    for (const auto &c : m_clients)
        c->cancelAll();
}

void StationLookup::checkLogin(SourceIndex source)
{
    const LookupSource *s = webSourceAt(source);
    if (!s)
        return;
    if (s->loginRule != LoginRule::Account) {
        if (PageClient *page = pageClient(source))
            page->readHomePage();
        return;
    }
    const std::optional<DataService> service = dataServiceOf(source);
    if (!service)
        return;
    if (service == DataService::Callook || !m_logins || !m_choice().isSetUp(*service)) {
        Q_EMIT loginChecked(source, false);
        return;
    }
    QPointer<StationLookup> self(this);
    m_logins(*service, [self, service](std::optional<ServiceLogin> login) {
        if (self)
            self->client(*service).checkLogin(login);
    });
}

QList<StationLookup::Step> StationLookup::stepsFor(SourceIndex source,
                                                   const ServiceChoice &choice) const
{
    QList<Step> steps;
    const auto way = [this, source](std::optional<DataService> service) {
        Step step;
        step.way = service ? static_cast<CallsignLookup *>(&client(*service)) : pageClient(source);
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

QStringList StationLookup::askingNow(const QString &asked, const CallsignLookup *way) const
{
    QStringList keys;
    for (auto it = m_chains.cbegin(); it != m_chains.cend(); ++it) {
        if (it->running && it->running->callsign == asked && it->running->way == way)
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
        if (askingNow(running.callsign, running.way).isEmpty())
            running.way->cancel(running.callsign);
    }
    Chain chain;
    chain.chosen = source;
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
    std::shared_ptr<HostBudget> &budget = it->budgets[step.way->host().toLower()];
    if (budget && budget->spent()) {
        advance(callsign);
        return;
    }
    if (!budget)
        budget = HostBudget::start();
    it->running = step;
    // The way may answer before this returns, ending the chain.
    step.way->lookUp(step.callsign, budget);
}

void StationLookup::answered(const CallsignLookup *way, const QString &asked, LookupOutcome outcome)
{
    const QStringList waiting = askingNow(asked, way);
    if (waiting.isEmpty())
        return;
    if (outcome.kind == Kind::WrongLogin) {
        if (const std::optional<DataService> service =
                m_chains.value(waiting.first()).running->service)
            Q_EMIT loginRefused(*service);
    }
    if (outcome.hasStation())
        outcome.kind = m_accepts(outcome.station) ? Kind::Found : Kind::NoStation;
    // Every lookup that waits for this answer has it (a compound call and
    // its home call looked up at once both ask for the home call).
    for (const QString &callsign : waiting) {
        const auto it = m_chains.constFind(callsign);
        if (it != m_chains.cend() && it->running && it->running->way == way &&
            it->running->callsign == asked)
            ended(callsign, outcome);
    }
}

QString StationLookup::originOf(const Chain &chain, const Step &step) const
{
    if (step.service)
        return step.way->name();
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
