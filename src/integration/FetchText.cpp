#include "FetchText.h"

#include "platform/TextCodec.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace tarvik
{

namespace
{

std::chrono::milliseconds s_limitForTests{0};

std::chrono::milliseconds fetchLimit()
{
    return s_limitForTests.count() > 0 ? s_limitForTests : kFetchTextLimit;
}

} // namespace

void setFetchTextLimitForTests(std::chrono::milliseconds limit)
{
    s_limitForTests = limit;
}

QString FetchText(const QString &address)
{
    const QUrl url(address);
    if (!url.isValid())
        return {};

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Tarvik/" TARVIK_VERSION_TEXT));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);

    QNetworkReply *reply = manager.get(request);
    QByteArray body;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        body += reply->read(kFetchTextMaxBytes - body.size());
        if (body.size() >= kFetchTextMaxBytes)
            loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // One limit for the whole fetch, so a server that drips a byte at a
    // time ends as surely as one that stalls.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(fetchLimit());
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (body.size() < kFetchTextMaxBytes)
        body += reply->read(kFetchTextMaxBytes - body.size());
    reply->abort();
    delete reply;
    return decodeWindows1252(body);
}

} // namespace tarvik
