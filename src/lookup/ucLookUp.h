#pragma once

// The lookup control: fetches a callbook's home page or a callsign's page,
// turns it into plain text and reads the station from it with the page rules
// of the source it asked. It has no visible surface; its host learns every
// outcome through one of its signals.

#include "HostBudget.h"
#include "LookupFlow.h"
#include "LookupSource.h"
#include "ServiceHosts.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QNetworkAccessManager;
class QUrl;

namespace tarvik
{

class Fetch;
struct FetchFailure;

// Every request runs under a download name: an id and a one-character tag,
// "1" for a home page (id = the source's identity text) and "2" for a
// callsign page (id = the callsign as the host passed it). A request under a
// name that is still pending cancels the earlier one, so each name reports
// exactly one outcome. A page is read by the rules of the source it was
// asked from, whatever source the host has chosen since. All signals are
// raised on the caller's thread, the not-found ones of a request that cannot
// start before GetSite/GetPage returns.
class ucLookUp : public QObject
{
    Q_OBJECT
public:
    // What the control reads from a callsign page that holds the callsign.
    enum class Reading {
        Station,  // the whole station: GotPage, CallNotFound or LoginRequired
        Position, // the page's own coordinates only, always GotPage (the Setup window)
    };

    // The manager (and its cookie jar) must outlive the control.
    ucLookUp(QNetworkAccessManager &manager, ServiceHosts hosts, QObject *parent = nullptr);
    ucLookUp(QNetworkAccessManager &manager, ServiceHosts hosts, Reading reading,
             QObject *parent = nullptr);
    ~ucLookUp() override;

    // The source of the following requests; none until the host sets one. A
    // source that looks nothing up (a CD-ROM entry) fetches nothing.
    void setDatabase(SourceIndex source) { m_database = source; }
    std::optional<SourceIndex> Database() const { return m_database; }

    // For the QRZ login rule.
    void setOwnCallsign(const QString &callsign) { m_ownCallsign = callsign; }
    void setHosts(const ServiceHosts &hosts) { m_hosts = hosts; }
    const ServiceHosts &hosts() const { return m_hosts; }
    QNetworkAccessManager &manager() const { return m_manager; }
    Reading reading() const { return m_reading; }

    // Home page of source Database: GotSite or SiteNotFound.
    void GetSite();
    // The argument is the download name: the callsign followed by "2".
    // Sets LookupCallsign; GotPage, CallNotFound, LoginRequired or
    // PageNotFound. With a budget, the page takes its time from what the
    // lookup left of the host's (HostBudget).
    void GetPage(const QString &callSign, std::shared_ptr<HostBudget> budget = {});

    const QString &PageText() const { return m_pageText; }
    // Where the reads of the last page stopped; the next page's reads start
    // there.
    int ParseCursor() const { return m_parseCursor; }
    // The names of the downloads started and not yet completed, sorted.
    QStringList PendingDownloads() const;
    // The callsign of the last GetPage, upper case, without its tag.
    const QString &LookupCallsign() const { return m_lookupCallsign; }
    // The body of the last download that completed.
    const QByteArray &PageBuffer() const { return m_pageBuffer; }

Q_SIGNALS:
    void GotSite(const QString &id, bool loggedIn);
    void SiteNotFound(const QString &id);
    // A page that holds the callsign, with the station read from it. The
    // station is empty when the page names none without saying why; in
    // Position reading it holds only the page's coordinates.
    void GotPage(const QString &callsign, const tarvik::LookedUpStation &station, bool loggedIn);
    // The page did not arrive, or does not hold the callsign. The reason is
    // one short line that names the source ("QRZ answered 500").
    void PageNotFound(const QString &callsign, const QString &reason);
    // The page says the source has no such callsign.
    void CallNotFound(const QString &callsign);
    // A QRZ page that asks for a login.
    void LoginRequired(const QString &callsign);

private:
    // No source: nothing is fetched and the not-found event is raised at once.
    void startDownload(const LookupSource *source, const QUrl &address, const QString &name,
                       std::shared_ptr<HostBudget> budget = {});
    void completed(const QString &name, const LookupSource &source, bool ok, const QByteArray &body,
                   const QByteArray &contentType, const FetchFailure &failure);
    void raiseNotFound(QChar tag, const QString &id, const QString &reason);
    void pageArrived(const QString &callsign, const LookupSource &source, bool loggedIn);

    QNetworkAccessManager &m_manager;
    ServiceHosts m_hosts;
    Reading m_reading = Reading::Station;
    std::optional<SourceIndex> m_database;
    QString m_ownCallsign;
    QString m_pageText;
    int m_parseCursor = 0;
    QString m_lookupCallsign;
    QByteArray m_pageBuffer;
    QHash<QString, QPointer<Fetch>> m_pending;
};

} // namespace tarvik
