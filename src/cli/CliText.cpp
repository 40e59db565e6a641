// text [FILE]: the plain text the lookup reads from a page, as produced
// (CR LF line breaks, UTF-8).

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "htmltext/HtmlText.h"

#include <QFile>

#include <cstdio>

namespace tarvik::cli
{

int textCommand(const QStringList &args)
{
    if (args.size() > 1)
        return usageError(QStringLiteral("text takes at most one file"));
    QFile file;
    bool opened = false;
    if (args.isEmpty() || args[0] == QLatin1String("-")) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(args[0]);
        opened = file.open(QIODevice::ReadOnly);
    }
    QByteArray page;
    if (opened)
        page = file.readAll();
    if (!opened || file.error() != QFileDevice::NoError) {
        const QString name = args.isEmpty() ? QStringLiteral("standard input") : args[0];
        writeError(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
        return kFailed;
    }
    // The page's text keeps its CR LF line breaks and its tabs; any other
    // control it holds is shown, never sent to the terminal as a command.
    const QByteArray text = terminalText(HTMLDecode(page), CarriageReturns::Kept).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return std::fflush(stdout) == 0 ? kOk : kFailed;
}

} // namespace tarvik::cli
