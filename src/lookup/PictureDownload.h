#pragma once

// The downloads of station pictures: one at a time per callsign, each ending
// in the bytes or in nothing. Only addresses on the picture hosts are
// fetched (PictureHosts); any other is refused before a connection is made.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace tarvik
{

class Fetch;
struct ServiceHosts;

// A download for a callsign that is still pending is cancelled by a new one
// for the same callsign: each callsign's download finishes exactly once.
class PictureDownload : public QObject
{
    Q_OBJECT
public:
    // The manager (and its cookie jar) must outlive this. Pictures come
    // from the picture hosts of hosts (pictureHosts).
    PictureDownload(QNetworkAccessManager &manager, const ServiceHosts &hosts,
                    QObject *parent = nullptr);
    ~PictureDownload() override;

    // Fetches the picture at url for callsign, always afresh. A url that
    // cannot be fetched, or is on none of the picture hosts, finishes with
    // nothing before this returns; so does one whose host is given as a
    // local or private address (a host by name is resolved first, and
    // refused the same way).
    void fetch(const QString &url, const QString &callsign);

    // How a host's name becomes its addresses: the system's resolver
    // (QHostInfo) unless replaced. answer may be called later, or at once.
    using Resolver = std::function<void(const QString &host, QObject *context,
                                        std::function<void(const QList<QHostAddress> &)> answer)>;
    // Test hook only: names resolved without asking the network.
    void setResolverForTests(Resolver resolver) { m_resolve = std::move(resolver); }

Q_SIGNALS:
    // The bytes exactly as received; none when the picture was refused or
    // did not come.
    void finished(const QString &callsign, const QByteArray &bytes);

private:
    struct Pending {
        QPointer<Fetch> fetch; // none while the host's name is resolved
        int generation = 0;
    };
    void cancel(const QString &callsign);
    // The host's addresses are known: the download starts, or finishes
    // with nothing.
    void resolved(const QString &callsign, int generation, const QUrl &address,
                  const QList<QHostAddress> &addresses);

    QNetworkAccessManager &m_manager;
    QStringList m_hosts;
    QHash<QString, Pending> m_pending;
    int m_generation = 0;
    Resolver m_resolve;
};

} // namespace tarvik
