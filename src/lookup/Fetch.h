#pragma once

// The one way the program downloads: a fresh fetch (never a cached copy) of
// an http or https address with bounded redirects, size and time, following
// redirects only within the address's own scheme, host and port. Every
// download of the lookup and picture controls goes through a Fetch.

#include "FetchFailure.h"
#include "HostBudget.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace tarvik
{

// The bounds of a download and the program's other network time-outs. They
// are constants of the program; tests shorten them through setForTests so
// that no test waits for minutes.
struct NetworkLimits {
    int maxRedirects = 5;
    qint64 maxBodyBytes = 16 * 1024 * 1024;
    // All bodies being received at once: a download that would take the sum
    // past this fails, so that many large answers at a time (six
    // connections per host) cannot take the program's memory with them.
    qint64 maxHeldBytes = 48 * 1024 * 1024;
    int stallMs = 20'000;   // no byte for this long: failed (restarts on every byte)
    int overallMs = 60'000; // not finished after this long in all: failed
    int updateCheckMs = 5'000;
    int setupLookupMs = 10'000;

    static NetworkLimits current();
    // Test hook only: replaces the limits for the rest of the process.
    static void setForTests(const NetworkLimits &limits);
};

// One download. Start it with Fetch::start; it reports `finished` exactly once
// (unless cancelled) and then deletes itself.
class Fetch : public QObject
{
    Q_OBJECT
public:
    // Returns nothing (and starts nothing) for an address that is not http
    // or https with a host: nothing else may be fetched, so a setting can
    // never make the program read a local file. A body over maxBytes (the
    // general limit when 0) fails as soon as that much has come, and no
    // more than that is read ahead.
    static Fetch *start(QNetworkAccessManager &manager, const QUrl &url, QObject *parent = nullptr,
                        qint64 maxBytes = 0);
    // The same within what is left of a budget the host shares with the
    // lookup's other downloads from it (none: the program's limits). A
    // download that times out spends the budget; one whose budget is spent
    // already starts nothing.
    static Fetch *start(QNetworkAccessManager &manager, const QUrl &url,
                        std::shared_ptr<HostBudget> budget, QObject *parent = nullptr,
                        qint64 maxBytes = 0);

    // Stops the download; no signal follows. Safe to call at any time.
    void cancel();

    ~Fetch() override;

Q_SIGNALS:
    // While data arrives; total is -1 while unknown.
    void progress(qint64 received, qint64 total);
    // ok: status 2xx after redirects and a body that is neither empty nor
    // over the limit, received within the time limits. The body is empty
    // whenever ok is false, and failure tells why.
    void finished(bool ok, const QByteArray &body, const QByteArray &contentType,
                  const tarvik::FetchFailure &failure);

private:
    Fetch(QNetworkAccessManager &manager, const QUrl &url, std::shared_ptr<HostBudget> budget,
          FetchTimes times, QObject *parent, qint64 maxBytes);
    // Asks for url: the first request and each redirect.
    void ask(const QUrl &url);
    void followRedirect(const QUrl &target);
    void onReadyRead();
    void onFinished();
    void fail(const FetchFailure &failure);
    // The stall limit of the next request: what is left of the budget.
    int stallMsNow() const;
    void stop();

    QNetworkAccessManager &m_manager;
    QPointer<QNetworkReply> m_reply;
    // The address asked for: every redirect must stay within its origin.
    QUrl m_origin;
    QTimer *m_overall = nullptr;
    std::shared_ptr<HostBudget> m_budget;
    FetchTimes m_times;
    // The body as it arrived, joined once it is whole: growing one array
    // copied it over and over and held two copies while it grew, which
    // for six 16 MiB answers at once held the window up and took 180 MB.
    QByteArrayList m_chunks;
    qint64 m_received = 0;
    qint64 m_maxBytes = 0;
    int m_redirects = 0;
    bool m_done = false;
};

// True when both addresses have the same scheme, host and port (the port
// the scheme implies where none is given).
bool isSameOrigin(const QUrl &a, const QUrl &b);

// True for http and https addresses with a host.
bool isFetchableUrl(const QUrl &url);

} // namespace tarvik
