#pragma once

// A callbook's pages: the callsign's page, turned into plain text and read
// by the page rules of its source, and the home page, which tells whether
// the operator is logged in there. It has no visible surface.

#include "CallsignLookup.h"
#include "LookupSource.h"
#include "ServiceHosts.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QUrl;

namespace tarvik
{

class Fetch;
struct FetchFailure;

// A callsign asked again while its page loads cancels the earlier download,
// so each lookUp answers once; so does the home page. Every signal is
// raised on the caller's thread.
class PageClient : public CallsignLookup
{
    Q_OBJECT
public:
    // The manager (and its cookie jar) must outlive the client. source is a
    // callbook with page rules.
    PageClient(QNetworkAccessManager &manager, const ServiceHosts &hosts, SourceIndex source,
               QObject *parent = nullptr);
    ~PageClient() override;

    // For the QRZ login rule.
    void setOwnCallsign(const QString &callsign) { m_ownCallsign = callsign; }

    QString name() const override;
    QString host() const override;
    // Found, NoStation, CallNotFound, LoginRequired, or NoPage with the
    // reason in one short line that names the source ("QRZ answered 500").
    void lookUp(const QString &callsign, std::shared_ptr<HostBudget> budget = {}) override;
    void cancel(const QString &callsign) override;
    void cancelAll() override;

    // Fetches the home page: homePageRead follows when it is the source's
    // own, nothing otherwise.
    void readHomePage();

Q_SIGNALS:
    void homePageRead(bool loggedIn);

private:
    void pageArrived(const QString &callsign, bool ok, const QByteArray &body,
                     const QByteArray &contentType, const FetchFailure &failure);
    void answer(const QString &callsign, LookupOutcome::Kind kind, const QString &reason);

    QNetworkAccessManager &m_manager;
    ServiceHosts m_hosts;
    SourceIndex m_source;
    const LookupSource &m_rules;
    QString m_ownCallsign;
    QHash<QString, QPointer<Fetch>> m_pending;
    QPointer<Fetch> m_homePage;
};

} // namespace tarvik
