#include "ucLookUp.h"

#include "Fetch.h"
#include "StationRead.h"
#include "htmltext/HtmlText.h"

#include <QNetworkAccessManager>
#include <QUrl>

#include <algorithm>

namespace tarvik
{

namespace
{

constexpr QChar kSiteTag = u'1';
constexpr QChar kPageTag = u'2';

} // namespace

ucLookUp::ucLookUp(QNetworkAccessManager &manager, ServiceHosts hosts, QObject *parent)
    : ucLookUp(manager, std::move(hosts), Reading::Station, parent)
{
}

ucLookUp::ucLookUp(QNetworkAccessManager &manager, ServiceHosts hosts, Reading reading,
                   QObject *parent)
    : QObject(parent), m_manager(manager), m_hosts(std::move(hosts)), m_reading(reading)
{
}

ucLookUp::~ucLookUp()
{
    // Done while m_pending still exists: the connections to this object last until the QObject
    // base is destroyed, after the members.
    for (const QPointer<Fetch> &fetch : std::as_const(m_pending)) {
        if (fetch)
            fetch->cancel();
    }
}

void ucLookUp::GetSite()
{
    m_pageText.clear();
    const LookupSource *source = m_database ? webSourceAt(*m_database) : nullptr;
    QUrl address;
    QString id;
    if (source) {
        address = homePageUrl(m_hosts, *source);
        id = source->identity;
    }
    startDownload(source, address, id + kSiteTag);
}

void ucLookUp::GetPage(const QString &callSign, std::shared_ptr<HostBudget> budget)
{
    m_pageText.clear();
    m_lookupCallsign = callSign.left(callSign.size() - 1).toUpper();
    const LookupSource *source = m_database ? webSourceAt(*m_database) : nullptr;
    QUrl address;
    if (source && !m_lookupCallsign.isEmpty())
        address = callsignPageUrl(m_hosts, *source, m_lookupCallsign);
    startDownload(source, address, callSign, std::move(budget));
}

QStringList ucLookUp::PendingDownloads() const
{
    QStringList names = m_pending.keys();
    std::sort(names.begin(), names.end());
    return names;
}

void ucLookUp::startDownload(const LookupSource *source, const QUrl &address, const QString &name,
                             std::shared_ptr<HostBudget> budget)
{
    const auto it = m_pending.find(name);
    if (it != m_pending.end()) {
        if (*it)
            (*it)->cancel();
        m_pending.erase(it);
    }
    const bool spent = budget && budget->spent();
    Fetch *fetch = source ? Fetch::start(m_manager, address, budget, this) : nullptr;
    if (!fetch) {
        QString reason = tr("No callbook is chosen");
        if (source && address.isEmpty() && name.size() == 1)
            reason = tr("No callsign to look up");
        else if (source && spent)
            reason = failureText(source->defaultDbText,
                                 FetchFailure::timeLimit(FetchFailure::Kind::NoAnswer,
                                                         FetchTimes::standard().shownStallMs));
        else if (source)
            reason = failureText(source->defaultDbText, {FetchFailure::Kind::NoAddress});
        if (!name.isEmpty())
            raiseNotFound(name.back(), name.back() == kPageTag ? m_lookupCallsign : name.chopped(1),
                          reason);
        return;
    }
    m_pending.insert(name, fetch);
    connect(fetch, &Fetch::finished, this,
            [this, name, source](bool ok, const QByteArray &body, const QByteArray &contentType,
                                 const FetchFailure &failure) {
                completed(name, *source, ok, body, contentType, failure);
            });
}

void ucLookUp::raiseNotFound(QChar tag, const QString &id, const QString &reason)
{
    if (tag == kSiteTag)
        Q_EMIT SiteNotFound(id);
    else if (tag == kPageTag)
        Q_EMIT PageNotFound(id, reason);
}

void ucLookUp::completed(const QString &name, const LookupSource &source, bool ok,
                         const QByteArray &body, const QByteArray &contentType,
                         const FetchFailure &failure)
{
    // Off the pending set before the host hears of it, so a handler that
    // asks again under the same name starts a fresh download.
    m_pending.remove(name);
    const QChar tag = name.back();
    const QString id = name.chopped(1);
    if (!ok) {
        raiseNotFound(tag, id, failureText(source.defaultDbText, failure));
        return;
    }
    m_pageBuffer = body;
    if (tag != kSiteTag && tag != kPageTag)
        return;
    m_pageText = HTMLDecode(m_pageBuffer, contentType);
    // A home page must name its site (in any letter case); a callsign page
    // must hold the callsign as asked.
    const bool ours =
        tag == kSiteTag ? isPageOfSource(source, m_pageText) : m_pageText.contains(id);
    if (!ours) {
        raiseNotFound(tag, id, tr("%1 sent a page without %2").arg(source.defaultDbText, id));
        return;
    }
    const bool loggedIn = isLoggedIn(source, m_pageText, m_ownCallsign);
    if (tag == kSiteTag)
        Q_EMIT GotSite(id, loggedIn);
    else
        pageArrived(id, source, loggedIn);
}

// The page is read under its own callsign, not the one of a request made
// after it.
void ucLookUp::pageArrived(const QString &callsign, const LookupSource &source, bool loggedIn)
{
    if (m_reading == Reading::Position) {
        const PositionRead read =
            readPosition(source.index, m_pageText, callsign, m_hosts.qrzcqMarker, m_parseCursor);
        m_parseCursor = read.cursor;
        if (read.event == PageEvent::CallNotFound) {
            Q_EMIT CallNotFound(callsign);
            return;
        }
        if (read.event == PageEvent::LoginRequired) {
            Q_EMIT LoginRequired(callsign);
            return;
        }
        LookedUpStation station;
        station.latitude = read.latitude;
        station.longitude = read.longitude;
        Q_EMIT GotPage(callsign, station, loggedIn);
        return;
    }
    const StationRead read =
        readStation(source.index, m_pageText, callsign, m_hosts.qrzcqMarker, m_parseCursor);
    m_parseCursor = read.cursor;
    switch (read.outcome) {
    case StationOutcome::Found:
    case StationOutcome::NoStation:
        Q_EMIT GotPage(callsign, read.station, loggedIn);
        break;
    case StationOutcome::CallNotFound:
        Q_EMIT CallNotFound(callsign);
        break;
    case StationOutcome::LoginRequired:
        Q_EMIT LoginRequired(callsign);
        break;
    }
}

} // namespace tarvik
