/*
 * Collects a reply's body in memory while a local event loop blocks the caller. The end of the
 * reply, a full body and the time limit all merely quit that loop, so a single path then drains,
 * aborts and decodes, with no error reported apart from the text.
 */
#include "FetchText.h"

#include "lookup/Fetch.h"
#include "platform/ProgramVersion.h"
#include "platform/TextCodec.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace tarvik
{

QString fetchText(const QString &address)
{
    const QUrl url(address);
    if (!isFetchableUrl(url))
        return {};
    const NetworkLimits limits = NetworkLimits::current();

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);

    QNetworkReply *reply = manager.get(request);
    QByteArray body;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // Reads no more than the room left: with a limit of 1000 and 900 bytes held, at most 100.
        body += reply->read(limits.maxBodyBytes - body.size());
        if (body.size() >= limits.maxBodyBytes)
            loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // One limit for the whole fetch, so a server that drips a byte at a
    // time ends as surely as one that stalls.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(limits.updateCheckMs);
    // A quit sent before exec is lost, so entering the loop with a finished reply would wait out
    // the whole limit.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Picks up bytes still buffered in the reply when the loop ended.
    if (body.size() < limits.maxBodyBytes)
        body += reply->read(limits.maxBodyBytes - body.size());
    reply->abort();
    delete reply;
    return decodeWindows1252(body);
}

} // namespace tarvik
