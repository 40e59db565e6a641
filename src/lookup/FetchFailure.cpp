#include "FetchFailure.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace tarvik
{

// Meant for NoAnswer and TooSlow, the kinds whose text shows seconds. 20000 ms gives 20, 1500 ms
// gives 2.
FetchFailure FetchFailure::timeLimit(Kind kind, int ms)
{
    FetchFailure f;
    f.kind = kind;
    // Rounded up, so a shortened limit never reads "0 s".
    f.seconds = (ms + 999) / 1000;
    return f;
}

FetchFailure FetchFailure::tooLarge(qint64 limitBytes)
{
    FetchFailure f;
    f.kind = Kind::TooLarge;
    f.limitBytes = limitBytes;
    return f;
}

FetchFailure FetchFailure::fromReply(const QNetworkReply &reply, int stallMs)
{
    FetchFailure f;
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        f.kind = Kind::Unreachable;
        break;
    // The transfer time-out ends a stalled transfer as a cancel; our own
    // cancel never reaches a finished reply.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return timeLimit(Kind::NoAnswer, stallMs);
    case QNetworkReply::TooManyRedirectsError:
        f.kind = Kind::TooManyRedirects;
        break;
    case QNetworkReply::InsecureRedirectError:
        f.kind = Kind::Elsewhere;
        break;
    case QNetworkReply::SslHandshakeFailedError:
        f.kind = Kind::NotSecure;
        break;
    default: {
        // An answer with an error status (the reply's error then only
        // restates it), or a 2xx answer without a body.
        const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 0 && (status < 200 || status > 299)) {
            f.kind = Kind::Status;
            f.status = status;
        } else if (status != 0 && reply.error() == QNetworkReply::NoError) {
            f.kind = Kind::Empty;
        } else if (status == 0 && reply.error() == QNetworkReply::UnknownNetworkError) {
            // The socket's own errors before any answer (no route to the
            // network or the host, no usable address) all come as this one:
            // nothing was ever connected, so nothing broke off.
            f.kind = Kind::Unreachable;
        } else {
            f.kind = Kind::Broken;
        }
        break;
    }
    }
    return f;
}

namespace
{

// QT_TRANSLATE_NOOP only marks a text for the translation tools; the lookup happens here, on each
// call. The context must be the same string in both places, or no translation is found.
QString said(const char *text)
{
    return QCoreApplication::translate("tarvik::FetchFailure", text);
}

// "64 KiB", "16 MiB": the limits are whole binary units (a limit that is
// not is given in KiB, rounded up).
QString sizeText(qint64 bytes)
{
    constexpr qint64 kKiB = 1024;
    if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (kKiB * kKiB));
    return QStringLiteral("%1 KiB").arg((bytes + kKiB - 1) / kKiB);
}

} // namespace

QString failureText(const QString &service, const FetchFailure &failure)
{
    using Kind = FetchFailure::Kind;
    switch (failure.kind) {
    case Kind::None:
        break;
    case Kind::NoAddress:
        return said(QT_TRANSLATE_NOOP("tarvik::FetchFailure", "%1 has no address")).arg(service);
    case Kind::Unreachable:
        return said(QT_TRANSLATE_NOOP("tarvik::FetchFailure", "%1 could not be reached"))
            .arg(service);
    case Kind::NoAnswer:
        return said(QT_TRANSLATE_NOOP("tarvik::FetchFailure", "%1 did not answer in %2 s"))
            .arg(service)
            .arg(failure.seconds);
    case Kind::TooSlow:
        return said(QT_TRANSLATE_NOOP("tarvik::FetchFailure", "%1 did not finish in %2 s"))
            .arg(service)
            .arg(failure.seconds);
    case Kind::Status:
        return said(QT_TRANSLATE_NOOP("tarvik::FetchFailure", "%1 answered %2"))
            .arg(service)
            .arg(failure.status);
    case Kind::Elsewhere:
        return said(QT_TRANSLATE_NOOP("tarvik::FetchFailure", "%1 redirected to another site"))
            .arg(service);
    case Kind::TooManyRedirects:
        return said(QT_TRANSLATE_NOOP("tarvik::FetchFailure", "%1 redirected too often"))
            .arg(service);
    case Kind::TooLarge:
        if (failure.limitBytes > 0)
            return said(QT_TRANSLATE_NOOP("tarvik::FetchFailure", "%1 sent an answer over %2"))
                .arg(service, sizeText(failure.limitBytes));
        return said(QT_TRANSLATE_NOOP("tarvik::FetchFailure", "%1 sent too much")).arg(service);
    case Kind::Empty:
        return said(QT_TRANSLATE_NOOP("tarvik::FetchFailure", "%1 sent an empty page"))
            .arg(service);
    case Kind::NotSecure:
        return said(QT_TRANSLATE_NOOP("tarvik::FetchFailure", "%1 could not be reached securely"))
            .arg(service);
    case Kind::Broken:
        return said(QT_TRANSLATE_NOOP("tarvik::FetchFailure", "%1 broke off the connection"))
            .arg(service);
    }
    return QString();
}

} // namespace tarvik
