/*
 * Runs picture downloads side by side, one per key. DownloadFile starts a Fetch and files it in
 * m_pending; lambdas holding the key turn the fetch's progress and end into this control's
 * signals. An entry leaves m_pending when its download ends or a new request under the key
 * replaces it.
 */
#include "ucDnLoad.h"

#include "Fetch.h"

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

ucDnLoad::ucDnLoad(QNetworkAccessManager &manager, QObject *parent)
    : QObject(parent), m_manager(manager)
{
}

ucDnLoad::~ucDnLoad()
{
    for (const QPointer<Fetch> &fetch : std::as_const(m_pending)) {
        if (fetch)
            fetch->cancel();
    }
}

void ucDnLoad::DownloadFile(const QString &url, int cacheMode, const QString &key)
{
    Q_UNUSED(cacheMode);
    const auto it = m_pending.find(key);
    if (it != m_pending.end()) {
        if (*it)
            (*it)->cancel();
        m_pending.erase(it);
    }
    Fetch *fetch = Fetch::start(m_manager, QUrl(url, QUrl::StrictMode), this);
    if (!fetch) {
        Q_EMIT NoImage(key);
        return;
    }
    m_pending.insert(key, fetch);
    connect(fetch, &Fetch::progress, this, [this, key](qint64 received, qint64 total) {
        Q_EMIT Progress(key, clamp32(total), clamp32(received));
    });
    connect(fetch, &Fetch::finished, this,
            [this, key](bool ok, const QByteArray &body, const QByteArray &) {
                // Removed before the signals, so a handler may ask for the same key again without
                // its new entry being erased here.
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
