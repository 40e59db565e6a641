#include "Fetch.h"

#include "platform/ProgramVersion.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace tarvik
{

Q_LOGGING_CATEGORY(lcFetch, "tarvik.fetch", QtWarningMsg)

namespace
{

NetworkLimits &limitsStore()
{
    static NetworkLimits limits;
    return limits;
}

} // namespace

NetworkLimits NetworkLimits::current()
{
    return limitsStore();
}

void NetworkLimits::setForTests(const NetworkLimits &limits)
{
    limitsStore() = limits;
}

bool isSameOrigin(const QUrl &a, const QUrl &b)
{
    const auto defaultPort = [](const QUrl &url) {
        return url.scheme() == QLatin1String("https") ? 443 : 80;
    };
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

bool isFetchableUrl(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

namespace
{

// An address as the debug output may show it: a query can hold a password
// or a session key (the data services want them there).
QUrl shown(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

constexpr qint64 kReadAheadBytes = 256 * 1024;
// The bytes every Fetch of the process holds (downloads run on the thread
// of the manager, but a count shared by all must not tear).
std::atomic<qint64> s_heldBytes{0};

QNetworkRequest freshRequest(const QUrl &url, int stallMs)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Fetch follows redirects itself, each as a request of its own, so that
    // each one is checked before it is made (the manager's user-verified
    // policy loses count after a few hops).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(stallMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    return request;
}

// The address a redirect answer sends the request on to; empty for any
// other answer.
QUrl redirectTarget(const QNetworkReply &reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 300 || status > 399)
        return {};
    const QUrl target = reply.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    return target.isEmpty() ? QUrl() : reply.url().resolved(target);
}

} // namespace

Fetch *Fetch::start(QNetworkAccessManager &manager, const QUrl &url, QObject *parent,
                    qint64 maxBytes)
{
    return start(manager, url, std::shared_ptr<HostBudget>(), parent, maxBytes);
}

Fetch *Fetch::start(QNetworkAccessManager &manager, const QUrl &url,
                    std::shared_ptr<HostBudget> budget, QObject *parent, qint64 maxBytes)
{
    if (!isFetchableUrl(url))
        return nullptr;
    FetchTimes times = FetchTimes::standard();
    if (budget) {
        const std::optional<FetchTimes> left = budget->next();
        if (!left)
            return nullptr;
        times = *left;
    }
    return new Fetch(manager, url, std::move(budget), times, parent, maxBytes);
}

Fetch::Fetch(QNetworkAccessManager &manager, const QUrl &url, std::shared_ptr<HostBudget> budget,
             FetchTimes times, QObject *parent, qint64 maxBytes)
    : QObject(parent), m_manager(manager), m_origin(url), m_budget(std::move(budget)),
      m_times(times), m_maxBytes(maxBytes > 0 ? maxBytes : NetworkLimits::current().maxBodyBytes)
{
    // Our own overall limit: the transfer time-out restarts on every byte, so
    // a server that drips would otherwise hold the download open for ever.
    m_overall = new QTimer(this);
    m_overall->setSingleShot(true);
    connect(m_overall, &QTimer::timeout, this, [this] {
        qCDebug(lcFetch) << "overall time limit" << shown(m_reply->url());
        fail(FetchFailure::timeLimit(FetchFailure::Kind::TooSlow, m_times.shownOverallMs));
    });
    m_overall->start(m_times.overallMs);
    ask(url);
}

int Fetch::stallMsNow() const
{
    if (!m_budget)
        return m_times.stallMs;
    // A redirect's request gets what is left by then; at least a moment, so
    // that it fails as a stall of its own rather than never.
    const std::optional<FetchTimes> left = m_budget->next();
    return left ? left->stallMs : 1;
}

void Fetch::ask(const QUrl &url)
{
    QNetworkReply *reply = m_manager.get(freshRequest(url, stallMsNow()));
    m_reply = reply;
    reply->setParent(this);
    // The network side reads no further ahead than this: without a bound it
    // buffers an answer as fast as the peer sends it, whatever we take. One
    // byte past the limit is enough to know a body is over it.
    reply->setReadBufferSize(std::min(kReadAheadBytes, m_maxBytes + 1));
    connect(reply, &QNetworkReply::readyRead, this, &Fetch::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &Fetch::onFinished);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (!m_done && redirectTarget(*m_reply).isEmpty())
            Q_EMIT progress(received, total);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        // Refuse an announced oversize body before any of it arrives.
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_maxBytes &&
            redirectTarget(*m_reply).isEmpty())
            fail(FetchFailure::tooLarge(m_maxBytes));
    });
}

// A redirect to another scheme, host or port is refused and counts as a
// failed download: the callbook's cookies must not go along to another host,
// and a station must never be read from a page that another host served.
void Fetch::followRedirect(const QUrl &target)
{
    if (!isSameOrigin(m_origin, target)) {
        qCDebug(lcFetch) << "redirect to another origin refused" << shown(target);
        fail({FetchFailure::Kind::Elsewhere});
        return;
    }
    if (++m_redirects > NetworkLimits::current().maxRedirects) {
        fail({FetchFailure::Kind::TooManyRedirects});
        return;
    }
    disconnect(m_reply, nullptr, this, nullptr);
    m_reply->deleteLater();
    ask(target);
}

Fetch::~Fetch()
{
    stop();
}

void Fetch::onReadyRead()
{
    if (m_done || !m_reply->isOpen())
        return;
    // The body of a redirect answer is not the page.
    if (!redirectTarget(*m_reply).isEmpty()) {
        m_reply->readAll();
        return;
    }
    const qint64 incoming = m_reply->bytesAvailable();
    if (m_received + incoming > m_maxBytes) {
        qCDebug(lcFetch) << "body over the limit" << shown(m_reply->url());
        fail(FetchFailure::tooLarge(m_maxBytes));
        return;
    }
    if (s_heldBytes + incoming > NetworkLimits::current().maxHeldBytes) {
        qCDebug(lcFetch) << "downloads together over the limit" << shown(m_reply->url());
        fail({FetchFailure::Kind::TooLarge});
        return;
    }
    m_chunks.append(m_reply->readAll());
    m_received += m_chunks.back().size();
    s_heldBytes += m_chunks.back().size();
}

void Fetch::onFinished()
{
    if (m_done)
        return;
    onReadyRead();
    if (m_done)
        return;
    if (const QUrl target = redirectTarget(*m_reply); !target.isEmpty()) {
        followRedirect(target);
        return;
    }
    const QNetworkReply::NetworkError error = m_reply->error();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // setTransferTimeout ends a stalled transfer as OperationCanceledError;
    // our own cancel never gets here, so any error is a failed download.
    if (error != QNetworkReply::NoError || status < 200 || status > 299 || m_received == 0) {
        qCDebug(lcFetch) << "failed" << shown(m_reply->url()) << error << status << m_received;
        fail(FetchFailure::fromReply(*m_reply, m_times.shownStallMs));
        return;
    }
    m_done = true;
    const QByteArray contentType = m_reply->rawHeader(QByteArrayLiteral("Content-Type"));
    const QByteArray body = m_chunks.size() == 1 ? m_chunks.front() : m_chunks.join();
    stop();
    Q_EMIT finished(true, body, contentType, {});
    deleteLater();
}

void Fetch::fail(const FetchFailure &failure)
{
    if (m_done)
        return;
    m_done = true;
    if (m_budget && (failure.kind == FetchFailure::Kind::NoAnswer ||
                     failure.kind == FetchFailure::Kind::TooSlow))
        m_budget->spend();
    stop();
    Q_EMIT finished(false, {}, {}, failure);
    deleteLater();
}

void Fetch::cancel()
{
    if (m_done)
        return;
    m_done = true;
    stop();
    deleteLater();
}

void Fetch::stop()
{
    s_heldBytes -= m_received;
    m_received = 0;
    m_chunks.clear();
    if (m_overall)
        m_overall->stop();
    if (m_reply) {
        // Disconnect first: abort() reports finished synchronously.
        disconnect(m_reply, nullptr, this, nullptr);
        if (m_reply->isRunning())
            m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
}

} // namespace tarvik
