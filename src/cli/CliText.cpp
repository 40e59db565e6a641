// text [FILE]: the plain text the lookup reads from a page, as produced
// (CR LF line breaks, UTF-8).

#include "cli/Commands.h"
#include "htmltext/HtmlText.h"

#include <QFile>

#include <cstdio>

namespace tarvik::cli {

int textCommand(const QStringList &args)
{
    if (args.size() > 1)
        return usageError(QStringLiteral("text takes at most one file"));
    QFile file;
    bool opened = false;
    // No argument and "-" both mean standard input; a file really called "-" has to be given as
    // "./-".
    if (args.isEmpty() || args[0] == QLatin1String("-")) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(args[0]);
        opened = file.open(QIODevice::ReadOnly);
    }
    QByteArray page;
    if (opened)
        page = file.readAll();
    // readAll has no failure result of its own, so the error state is checked after reading: a
    // page cut off by a read error is reported instead of being decoded as if complete.
    if (!opened || file.error() != QFileDevice::NoError) {
        const QString name = args.isEmpty() ? QStringLiteral("standard input") : args[0];
        std::fprintf(stderr, "tarvik-cli: cannot read %s: %s\n", qPrintable(name),
                     qPrintable(file.errorString()));
        return kFailed;
    }
    const QByteArray text = HTMLDecode(page).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    // Output is buffered, so flushing here lets a failure to write the rest, such as a full disk,
    // reach the exit status.
    return std::fflush(stdout) == 0 ? kOk : kFailed;
}

} // namespace tarvik::cli
