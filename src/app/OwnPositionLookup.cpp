#include "OwnPositionLookup.h"

#include "app/dialogs/SetupFields.h"
#include "lookup/Fetch.h"
#include "lookup/LookupSource.h"
#include "lookup/StationLookup.h"
#include "session/AppState.h"

#include <QTimer>

namespace tarvik
{

OwnPositionLookup::OwnPositionLookup(AppState &state, QNetworkAccessManager &manager,
                                     const ServiceHosts &hosts, QObject *parent)
    : QObject(parent), m_state(state)
{
    // Only the operator's own position is taken from its page, or from the
    // data service the lookup asks instead.
    m_stations = new StationLookup(manager, hosts, hasOwnCoordinates, this);
    connect(m_stations, &StationLookup::finished, this,
            [this](const QString &, const LookupOutcome &outcome) { finished(outcome); });
    m_answerTimer = new QTimer(this);
    m_answerTimer->setObjectName(QStringLiteral("Timer1"));
    m_answerTimer->setSingleShot(true);
    // No answer in time, and a page that could not be fetched, both end
    // here.
    connect(m_answerTimer, &QTimer::timeout, this,
            [this] { failed(noPosition(nullptr, NoPositionReason::NoAnswer)); });
}

OwnPositionLookup::~OwnPositionLookup() = default;

bool OwnPositionLookup::lookUp(const QString &typedCallsign)
{
    if (typedCallsign.isEmpty())
        return false;
    // The CD-ROM callbooks look nothing up.
    const auto source = static_cast<SourceIndex>(m_state.lookup.currentSource);
    if (!webSourceAt(source))
        return false;

    const QString callsign = requestCallsign(ownLookupCallsign(typedCallsign));
    m_callsign = callsign;
    m_sourceName = webSourceAt(source)->defaultDbText;
    m_stations->setOwnCallsign(m_state.settings.ownCallsign);
    // Before the lookup: an answer that needs no network (no account set
    // up) ends it at once, and stops the timer with it.
    m_answerTimer->start(NetworkLimits::current().setupLookupMs);
    m_stations->lookUp(source, callsign);
    return true;
}

void OwnPositionLookup::cancel()
{
    m_answerTimer->stop();
    m_stations->cancelAll();
}

void OwnPositionLookup::finished(const LookupOutcome &outcome)
{
    using Kind = LookupOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Found:
    case Kind::NoStation:
        break;
    case Kind::CallNotFound:
    case Kind::ServiceNotFound:
        failed(noPosition(&outcome, NoPositionReason::NotFound));
        return;
    case Kind::LoginRequired:
        failed(noPosition(&outcome, NoPositionReason::LogInPage));
        return;
    case Kind::NoPage:
        // The answer timer says so, as for a page that never came.
        return;
    case Kind::WrongLogin:
    case Kind::NoSubscription:
    case Kind::NoAccount:
    case Kind::ServiceDown:
        failed(outcome.reason);
        return;
    }

    const LookupState &lookup = m_state.lookup;
    if (outcome.station.latitude == 0 && outcome.station.longitude == 0) {
        failed(noPosition(&outcome, NoPositionReason::NoCoordinates));
        return;
    }
    OwnPositionAnswer answer;
    // A data service that answered has the operator logged in (or needs no
    // login); a position from elsewhere than the chosen page names where.
    const bool loggedIn = outcome.service || outcome.loggedIn;
    if (outcome.kind == Kind::Found && !outcome.origin.isEmpty() && outcome.source)
        answer.status = setupFoundText(static_cast<int>(*outcome.source), outcome.origin, loggedIn);
    else
        answer.status = setupFoundText(lookup.currentSource, lookup.sourceName, loggedIn);
    answer.latitude = outcome.station.latitude;
    answer.longitude = outcome.station.longitude;
    m_answerTimer->stop();
    Q_EMIT answered(answer);
}

// Names the way that answered last (a fallback's service or source) when it
// is not the chosen source's page.
QString OwnPositionLookup::noPosition(const LookupOutcome *outcome, NoPositionReason why) const
{
    const QString name = outcome && !outcome->origin.isEmpty() ? outcome->origin : m_sourceName;
    return setupNoPositionText(m_callsign, name, why);
}

void OwnPositionLookup::failed(const QString &status)
{
    m_answerTimer->stop();
    OwnPositionAnswer answer;
    answer.status = status;
    answer.failed = true;
    Q_EMIT answered(answer);
}

} // namespace tarvik
