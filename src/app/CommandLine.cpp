#include "CommandLine.h"

#include "platform/ProgramVersion.h"

#include <QCommandLineParser>

#include <cstdio>

namespace tarvik
{

std::optional<int> answerCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Look up radio amateur callsigns and keep station lists.\n"
                       "Setup > Help opens the help text; man tarvik tells more."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Qt's own options (-platform, -display, ...) are not ours to refuse.
    parser.parse(arguments);
    // The parser's own --help-all too: the window's Qt options are Qt's.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s\n", kVersionLine);
        return 0;
    }
    return std::nullopt;
}

} // namespace tarvik
