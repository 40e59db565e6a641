#include "ucDnLoad.h"

#include "Fetch.h"
#include "PictureHosts.h"
#include "ServiceHosts.h"

#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace tarvik
{

namespace
{

qint32 clamp32(qint64 value)
{
    // -1 passes through as unknown size, and 3000000000 becomes 2147483647 instead of wrapping to
    // a negative number.
    return static_cast<qint32>(std::clamp<qint64>(value, -1, std::numeric_limits<qint32>::max()));
}

} // namespace

ucDnLoad::ucDnLoad(QNetworkAccessManager &manager, const ServiceHosts &hosts, QObject *parent)
    : QObject(parent), m_manager(manager), m_hosts(pictureHosts(hosts)),
      m_resolve([](const QString &host, QObject *context,
                   std::function<void(const QList<QHostAddress> &)> answer) {
          QHostInfo::lookupHost(host, context, [answer = std::move(answer)](const QHostInfo &info) {
              answer(info.addresses());
          });
      })
{
}

ucDnLoad::~ucDnLoad()
{
    for (const QString &key : m_pending.keys())
        cancel(key);
}

void ucDnLoad::cancel(const QString &key)
{
    const auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;
    // A name still being resolved comes back to a generation no longer
    // pending, and is dropped then.
    if (it->fetch)
        it->fetch->cancel();
    m_pending.erase(it);
}

void ucDnLoad::DownloadFile(const QString &url, int cacheMode, const QString &key)
{
    Q_UNUSED(cacheMode);
    cancel(key);
    const std::optional<QUrl> address = pictureAddressOnHosts(QUrl(url, QUrl::StrictMode), m_hosts);
    if (!address || !isFetchableUrl(*address)) {
        Q_EMIT NoImage(key);
        return;
    }
    const int generation = ++m_generation;
    m_pending.insert(key, Pending{nullptr, generation});
    // A host as the settings name it, or an address given as such, is
    // judged before anything is sent; another host of a callbook's domain
    // once its name is resolved.
    const QHostAddress literal(address->host());
    if (!literal.isNull() || mayFetchPictureFrom(*address, {}, m_hosts)) {
        resolved(key, generation, *address,
                 literal.isNull() ? QList<QHostAddress>{} : QList<QHostAddress>{literal});
        return;
    }
    m_resolve(address->host(), this,
              [this, key, generation, address = *address](const QList<QHostAddress> &addresses) {
                  resolved(key, generation, address, addresses);
              });
}

void ucDnLoad::resolved(const QString &key, int generation, const QUrl &address,
                        const QList<QHostAddress> &addresses)
{
    const auto it = m_pending.find(key);
    if (it == m_pending.end() || it->generation != generation)
        return;
    Fetch *fetch = mayFetchPictureFrom(address, addresses, m_hosts)
                       ? Fetch::start(m_manager, address, this)
                       : nullptr;
    if (!fetch) {
        m_pending.erase(it);
        Q_EMIT NoImage(key);
        return;
    }
    it->fetch = fetch;
    connect(fetch, &Fetch::progress, this, [this, key](qint64 received, qint64 total) {
        Q_EMIT Progress(key, clamp32(total), clamp32(received));
    });
    connect(fetch, &Fetch::finished, this,
            [this, key](bool ok, const QByteArray &body, const QByteArray &) {
                m_pending.remove(key);
                if (!ok) {
                    Q_EMIT NoImage(key);
                    return;
                }
                m_pageBuffer = body;
                Q_EMIT FileReady(key, body);
            });
}

QStringList ucDnLoad::PendingDownloads() const
{
    QStringList keys = m_pending.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace tarvik
