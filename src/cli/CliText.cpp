// text [FILE]: the plain text the lookup reads from a page, as produced
// (CR LF line breaks, UTF-8).

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "htmltext/HtmlText.h"
#include "lookup/Fetch.h"
#include "platform/BoundedFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace tarvik::cli
{

// The most a callbook page may be (what a lookup downloads at most), and so
// the most text reads: a device or an endless pipe stops there instead of
// filling memory.
const qint64 kMaxPageBytes = NetworkLimits{}.maxBodyBytes;

int textCommand(const QStringList &args)
{
    if (args.size() > 1)
        return usageError(QStringLiteral("text takes at most one file"));
    const bool fromInput = args.isEmpty() || args[0] == QLatin1String("-");
    const QString name = fromInput ? QStringLiteral("standard input") : args[0];
    QByteArray page;
    if (fromInput) {
        // A pipe hands its bytes over in pieces: read them up to one past the
        // bound, or to the end. Through the C stream, as Qt's file on a
        // Windows pipe takes a read at its end for a read error.
        char piece[64 * 1024];
        while (page.size() <= kMaxPageBytes) {
            const size_t want =
                size_t(std::min<qint64>(qint64(sizeof piece), kMaxPageBytes + 1 - page.size()));
            const size_t got = std::fread(piece, 1, want, stdin);
            page.append(piece, qsizetype(got));
            if (got < want)
                break;
        }
        if (std::ferror(stdin)) {
            writeError(QStringLiteral("cannot read %1: %2").arg(name, qt_error_string(errno)));
            return kFailed;
        }
        if (page.size() > kMaxPageBytes) {
            writeError(QStringLiteral("cannot read %1: larger than %2")
                           .arg(name, sizeText(kMaxPageBytes)));
            return kFailed;
        }
    } else {
        QString refusal;
        std::optional<QByteArray> bytes = readBoundedFile(name, kMaxPageBytes, &refusal);
        if (!bytes) {
            writeError(
                QStringLiteral("cannot read %1: %2")
                    .arg(name, refusal.isEmpty() ? QStringLiteral("no such file") : refusal));
            return kFailed;
        }
        page = std::move(*bytes);
    }
    // The page's text keeps its CR LF line breaks and its tabs; any other
    // control it holds is shown, never sent to the terminal as a command.
    const QByteArray text = terminalText(pageToText(page), CarriageReturns::Kept).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return std::fflush(stdout) == 0 ? kOk : kFailed;
}

} // namespace tarvik::cli
