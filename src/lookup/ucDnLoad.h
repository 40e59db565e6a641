#pragma once

// The download control for station pictures: downloads under a key, one at a
// time per key, and reports the bytes or the failure. Only addresses on the
// picture hosts are fetched (PictureHosts); any other is refused before a
// connection is made.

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

// A download under a key that is still pending is cancelled by a new request
// under the same key: each key reports exactly one FileReady or NoImage.
class ucDnLoad : public QObject
{
    Q_OBJECT
public:
    // The cache mode the program passes: always fetch afresh. Downloads are
    // always fresh whatever the value; it is kept for the callers' sake.
    static constexpr int kFreshFetch = 16;

    // The manager (and its cookie jar) must outlive the control. Pictures
    // come from the picture hosts of hosts (pictureHosts).
    ucDnLoad(QNetworkAccessManager &manager, const ServiceHosts &hosts, QObject *parent = nullptr);
    ~ucDnLoad() override;

    // Starts the download of url under key. A url that cannot be fetched,
    // or is on none of the picture hosts, raises NoImage(key) before this
    // returns; so does one whose host is given as a local or private
    // address (a host by name is resolved first, and refused the same way).
    void DownloadFile(const QString &url, int cacheMode, const QString &key);

    QStringList PendingDownloads() const;

    // How a host's name becomes its addresses: the system's resolver
    // (QHostInfo) unless replaced. answer may be called later, or at once.
    using Resolver = std::function<void(const QString &host, QObject *context,
                                        std::function<void(const QList<QHostAddress> &)> answer)>;
    // Test hook only: names resolved without asking the network.
    void setResolverForTests(Resolver resolver) { m_resolve = std::move(resolver); }
    // The body of the download that completed last.
    const QByteArray &PageBuffer() const { return m_pageBuffer; }

Q_SIGNALS:
    // The bytes exactly as received (also in PageBuffer).
    void FileReady(const QString &id, const QByteArray &bytes);
    void NoImage(const QString &id);
    // bytesMax is -1 while the size is not known.
    void Progress(const QString &id, qint32 bytesMax, qint32 bytesDone);

private:
    struct Pending {
        QPointer<Fetch> fetch; // none while the host's name is resolved
        int generation = 0;
    };
    void cancel(const QString &key);
    // The host's addresses are known: the download starts, or NoImage.
    void resolved(const QString &key, int generation, const QUrl &address,
                  const QList<QHostAddress> &addresses);

    QNetworkAccessManager &m_manager;
    QStringList m_hosts;
    QByteArray m_pageBuffer;
    QHash<QString, Pending> m_pending;
    int m_generation = 0;
    Resolver m_resolve;
};

} // namespace tarvik
