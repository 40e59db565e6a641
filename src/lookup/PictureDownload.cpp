/*
 * Carries a picture request from address check to delivered bytes. An accepted address goes to
 * resolved(), directly or through the resolver, and resolved() alone starts a Fetch. The entry in
 * m_pending ties the steps together: its generation tells whether a late resolver answer still
 * counts, and it is removed before finished is raised, so a slot may call fetch() again for the
 * same callsign.
 */
#include "PictureDownload.h"

#include "Fetch.h"
#include "PictureHosts.h"
#include "ServiceHosts.h"

#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QUrl>

namespace tarvik
{

PictureDownload::PictureDownload(QNetworkAccessManager &manager, const ServiceHosts &hosts,
                                 QObject *parent)
    : QObject(parent), m_manager(manager), m_hosts(pictureHosts(hosts)),
      m_resolve([](const QString &host, QObject *context,
                   std::function<void(const QList<QHostAddress> &)> answer) {
          QHostInfo::lookupHost(host, context, [answer = std::move(answer)](const QHostInfo &info) {
              answer(info.addresses());
          });
      })
{
}

PictureDownload::~PictureDownload()
{
    // keys() returns a list of its own, so cancel() can erase from m_pending during the loop.
    for (const QString &callsign : m_pending.keys())
        cancel(callsign);
}

void PictureDownload::cancel(const QString &callsign)
{
    const auto it = m_pending.find(callsign);
    if (it == m_pending.end())
        return;
    // A name still being resolved comes back to a generation no longer
    // pending, and is dropped then.
    if (it->fetch)
        it->fetch->cancel();
    m_pending.erase(it);
}

void PictureDownload::fetch(const QString &url, const QString &callsign)
{
    cancel(callsign);
    const std::optional<QUrl> address = pictureAddressOnHosts(QUrl(url, QUrl::StrictMode), m_hosts);
    if (!address || !isFetchableUrl(*address)) {
        Q_EMIT finished(callsign, {});
        return;
    }
    // Asked twice for one callsign, the entry goes from generation 1 to 2; the resolver's answer
    // carrying 1 then no longer matches.
    const int generation = ++m_generation;
    // The entry must exist before m_resolve runs, since an answer given at once looks it up in
    // resolved().
    m_pending.insert(callsign, Pending{nullptr, generation});
    // A host as the settings name it, or an address given as such, is
    // judged before anything is sent; another host of a callbook's domain
    // once its name is resolved.
    const QHostAddress literal(address->host());
    // The empty list passes only for a host the settings name; a literal address goes on as its
    // own single address and is judged in resolved().
    if (!literal.isNull() || mayFetchPictureFrom(*address, {}, m_hosts)) {
        resolved(callsign, generation, *address,
                 literal.isNull() ? QList<QHostAddress>{} : QList<QHostAddress>{literal});
        return;
    }
    m_resolve(
        address->host(), this,
        [this, callsign, generation, address = *address](const QList<QHostAddress> &addresses) {
            resolved(callsign, generation, address, addresses);
        });
}

void PictureDownload::resolved(const QString &callsign, int generation, const QUrl &address,
                               const QList<QHostAddress> &addresses)
{
    const auto it = m_pending.find(callsign);
    if (it == m_pending.end() || it->generation != generation)
        return;
    // An empty list, as from a failed lookup, refuses any host the settings don't name.
    Fetch *fetch = mayFetchPictureFrom(address, addresses, m_hosts)
                       ? Fetch::start(m_manager, address, this)
                       : nullptr;
    if (!fetch) {
        m_pending.erase(it);
        Q_EMIT finished(callsign, {});
        return;
    }
    it->fetch = fetch;
    connect(fetch, &Fetch::finished, this,
            [this, callsign](bool ok, const QByteArray &body, const QByteArray &) {
                m_pending.remove(callsign);
                Q_EMIT finished(callsign, ok ? body : QByteArray());
            });
}

} // namespace tarvik
