#pragma once

// Why a download failed, and the one short line that tells the operator
// ("QRZ answered 500", "eHam did not answer in 20 s").

#include <QMetaType>
#include <QString>

class QNetworkReply;

namespace tarvik
{

struct FetchFailure {
    enum class Kind {
        None,
        NoAddress,        // not an http or https address with a host
        Unreachable,      // no connection: refused, no such host, no network
        NoAnswer,         // nothing arrived for `seconds` (the stall limit)
        TooSlow,          // not finished within `seconds` in all
        Status,           // an HTTP status outside 2xx
        Elsewhere,        // a redirect to another scheme, host or port
        TooManyRedirects, // more redirects in a row than the limit
        TooLarge,         // over the size limit (limitBytes, when it was the body's own)
        Empty,            // no body at all
        NotSecure,        // the TLS handshake or the certificate failed
        Broken,           // the connection broke off, or an answer that is not HTTP
    };
    Kind kind = Kind::None;
    int status = 0;        // for Status
    int seconds = 0;       // for NoAnswer and TooSlow
    qint64 limitBytes = 0; // for TooLarge: the body's limit; 0 when all downloads together were

    // The failure of a finished reply that brought no good answer (an error,
    // a status outside 2xx, no body); stallMs is the transfer time-out the
    // request was given.
    static FetchFailure fromReply(const QNetworkReply &reply, int stallMs);
    static FetchFailure timeLimit(Kind kind, int ms);
    static FetchFailure tooLarge(qint64 limitBytes);
};

// One short line naming the service: "QRZ could not be reached".
QString failureText(const QString &service, const FetchFailure &failure);

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::FetchFailure)
