/*
 * Fetches callsign pages and the home page of one web source and reports what they say through
 * signals. lookUp starts a download and files it under its callsign; pageArrived takes it off
 * again, reads the text and emits answered. A lookup that cannot start is answered as well, while
 * a cancelled one gets no answer from this code. The home page runs apart from these, one download
 * at a time, and tells only the login state.
 */
#include "PageClient.h"

#include "Fetch.h"
#include "StationRead.h"
#include "htmltext/HtmlText.h"

#include <QNetworkAccessManager>
#include <QUrl>

namespace tarvik
{

// The source must be a web one: webSourceAt gives nullptr for the CD-ROM entries, and its result
// is dereferenced here.
PageClient::PageClient(QNetworkAccessManager &manager, const ServiceHosts &hosts,
                       SourceIndex source, QObject *parent)
    : CallsignLookup(parent), m_manager(manager), m_hosts(hosts), m_source(source),
      m_rules(*webSourceAt(source))
{
}

PageClient::~PageClient()
{
    cancelAll();
}

QString PageClient::name() const
{
    // The menu text can differ in case ("CALLOOK"), and this name goes into the messages.
    return m_rules.defaultDbText;
}

QString PageClient::host() const
{
    return sourceHost(m_hosts, m_source);
}

void PageClient::cancel(const QString &callsign)
{
    if (const auto it = m_pending.find(callsign); it != m_pending.end()) {
        if (*it)
            (*it)->cancel();
        m_pending.erase(it);
    }
}

void PageClient::cancelAll()
{
    // keys() returns a copy, which is needed because cancel erases from m_pending during the loop.
    for (const QString &callsign : m_pending.keys())
        cancel(callsign);
    if (m_homePage)
        m_homePage->cancel();
}

// For lookups that end without a readable page: the station stays empty and loggedIn false.
void PageClient::answer(const QString &callsign, LookupOutcome::Kind kind, const QString &reason)
{
    LookupOutcome outcome;
    outcome.kind = kind;
    outcome.reason = reason;
    Q_EMIT answered(callsign, outcome);
}

void PageClient::lookUp(const QString &callsign, std::shared_ptr<HostBudget> budget)
{
    // A new request for the same callsign replaces the one still running.
    cancel(callsign);
    const QUrl address = callsign.isEmpty() ? QUrl() : callsignPageUrl(m_hosts, m_rules, callsign);
    // Has to be read before the budget is moved into Fetch::start, which leaves this pointer
    // empty.
    const bool spent = budget && budget->spent();
    Fetch *fetch = Fetch::start(m_manager, address, std::move(budget), this);
    // A spent budget is named first, even when the callsign is empty too. The answer goes out
    // before lookUp returns, so the asker must be ready for it by then.
    if (!fetch) {
        QString reason = tr("No callsign to look up");
        if (spent)
            reason =
                failureText(name(), FetchFailure::timeLimit(FetchFailure::Kind::NoAnswer,
                                                            FetchTimes::standard().shownStallMs));
        else if (!callsign.isEmpty())
            reason = failureText(name(), {FetchFailure::Kind::NoAddress});
        answer(callsign, LookupOutcome::Kind::NoPage, reason);
        return;
    }
    // The key is the callsign exactly as passed, so cancel needs the same spelling.
    m_pending.insert(callsign, fetch);
    connect(fetch, &Fetch::finished, this,
            [this, callsign](bool ok, const QByteArray &body, const QByteArray &contentType,
                             const FetchFailure &failure) {
                pageArrived(callsign, ok, body, contentType, failure);
            });
}

// The page is read under its own callsign, not the one of a request made
// after it.
void PageClient::pageArrived(const QString &callsign, bool ok, const QByteArray &body,
                             const QByteArray &contentType, const FetchFailure &failure)
{
    // Off the pending set before the asker hears of it, so an asker that
    // asks again at once starts a fresh download.
    m_pending.remove(callsign);
    using Kind = LookupOutcome::Kind;
    if (!ok) {
        answer(callsign, Kind::NoPage, failureText(name(), failure));
        return;
    }
    // The test below is case-sensitive and uses the callsign as given, not requestCallsign's form.
    // A lookup of "k1tvk" would fetch the right page and still fail on one that shows K1TVK.
    const QString text = pageToText(body, contentType);
    // The page must hold the callsign as asked.
    if (!text.contains(callsign)) {
        answer(callsign, Kind::NoPage, tr("%1 sent a page without %2").arg(name(), callsign));
        return;
    }
    LookupOutcome outcome = readStation(m_source, text, callsign, m_hosts.qrzcqMarker);
    // Set for a page without a station too, since the login state does not depend on finding one.
    outcome.loggedIn = isLoggedIn(m_rules, text, m_ownCallsign);
    if (outcome.kind == Kind::NoStation)
        outcome.reason = tr("%1 gave no name for %2").arg(name(), callsign);
    Q_EMIT answered(callsign, outcome);
}

// Emits homePageRead only on success. A missing address, a failed download or a page that does not
// name the site passes in silence, so nobody should wait for the signal.
void PageClient::readHomePage()
{
    if (m_homePage)
        m_homePage->cancel();
    m_homePage = Fetch::start(m_manager, homePageUrl(m_hosts, m_rules), this);
    if (!m_homePage)
        return;
    connect(m_homePage, &Fetch::finished, this,
            [this](bool ok, const QByteArray &body, const QByteArray &contentType,
                   const FetchFailure &) {
                // Cleared first, so that a later cancelAll or readHomePage does not cancel a
                // finished download.
                m_homePage = nullptr;
                if (!ok)
                    return;
                const QString text = pageToText(body, contentType);
                // A home page names its site, in any letter case.
                if (isPageOfSource(m_rules, text))
                    Q_EMIT homePageRead(isLoggedIn(m_rules, text, m_ownCallsign));
            });
}

} // namespace tarvik
