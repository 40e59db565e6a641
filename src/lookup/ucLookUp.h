#pragma once

// The lookup control: fetches a callbook's home page or a callsign's page,
// turns it into plain text and reads the station's fields from it. It has no
// visible surface; its host learns every outcome through its signals.

#include "PageFields.h"
#include "ServiceHosts.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QNetworkAccessManager;
class QUrl;

namespace tarvik
{

class Fetch;

// Every request runs under a download name: an id and a one-character tag,
// "1" for a home page (id = the source's identity text) and "2" for a
// callsign page (id = the callsign as the host passed it). A request under a
// name that is still pending cancels the earlier one, so each name reports
// exactly one outcome. All signals are raised on the caller's thread, the
// not-found ones of a request that cannot start before GetSite/GetPage returns.
class ucLookUp : public QObject, public PageFieldReader
{
    Q_OBJECT
public:
    // The manager (and its cookie jar) must outlive the control.
    ucLookUp(QNetworkAccessManager &manager, ServiceHosts hosts, QObject *parent = nullptr);
    ~ucLookUp() override;

    // 1 to 5: source index + 1; anything else selects no source.
    void setDatabase(int database) { m_database = database; }
    int Database() const { return m_database; }

    // For the QRZ login rule.
    void setOwnCallsign(const QString &callsign) { m_ownCallsign = callsign; }
    void setHosts(const ServiceHosts &hosts) { m_hosts = hosts; }
    const ServiceHosts &hosts() const { return m_hosts; }

    // Home page of source Database: GotSite or SiteNotFound.
    void GetSite();
    // The argument is the download name: the callsign followed by "2".
    // Sets LookupCallsign; GotPage or PageNotFound.
    void GetPage(const QString &callSign);

    const QString &PageText() const { return m_pageText; }
    int ParseCursor() const { return m_parseCursor; }
    // The names of the downloads started and not yet completed, sorted.
    QStringList PendingDownloads() const;
    // The callsign of the last GetPage, upper case, without its tag.
    const QString &LookupCallsign() const { return m_lookupCallsign; }
    // The body of the last download that completed.
    const QByteArray &PageBuffer() const { return m_pageBuffer; }

    // The field reads of the last page (PageFields.h). cName may raise
    // CallNotFound or LoginRequired before it returns the empty text.
    QString cName(const QString &callsign) override;
    QString Add1() override;
    QString Add2() override;
    QString Ctry() override;
    double Latitude() override;
    double Longitude() override;
    QString Grid() override;

Q_SIGNALS:
    void GotSite(const QString &id, bool loggedIn);
    void SiteNotFound(const QString &id);
    void GotPage(const QString &callsign, bool loggedIn);
    void PageNotFound(const QString &callsign);
    void CallNotFound(const QString &callsign);
    void LoginRequired(const QString &callsign);

private:
    void startDownload(const QUrl &address, const QString &name);
    void completed(const QString &name, bool ok, const QByteArray &body,
                   const QByteArray &contentType);
    void raiseNotFound(QChar tag, const QString &id);
    template <typename Read> auto readField(Read read);

    QNetworkAccessManager &m_manager;
    ServiceHosts m_hosts;
    int m_database = 0;
    QString m_ownCallsign;
    QString m_pageText;
    int m_parseCursor = 0;
    QString m_lookupCallsign;
    QByteArray m_pageBuffer;
    QHash<QString, QPointer<Fetch>> m_pending;
};

} // namespace tarvik
