// tarvik-cli: the command-line companion. It reads the program's data folder,
// settings file and settings store, and writes only through import (the
// lists) and account (an account's user name and its password), each an
// operator's explicit request.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/NetworkCommands.h"
#include "platform/FileSizeSignal.h"
#include "platform/ProgramVersion.h"
#include "platform/StandardStreams.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <map>

namespace tarvik::cli
{

namespace
{

using Command = std::function<int(const QStringList &)>;

std::map<QString, Command> commands()
{
    return {
        {QStringLiteral("azimuth"), azimuthCommand}, {QStringLiteral("grid"), gridCommand},
        {QStringLiteral("locator"), locatorCommand}, {QStringLiteral("map"), mapCommand},
        {QStringLiteral("list"), listCommand},       {QStringLiteral("text"), textCommand},
        {QStringLiteral("export"), exportCommand},   {QStringLiteral("import"), importCommand},
        {QStringLiteral("prefix"), prefixCommand},
    };
}

} // namespace

} // namespace tarvik::cli

int main(int argc, char **argv)
{
    tarvik::ignoreFileSizeSignal();
    tarvik::keepStandardStreamsBinary();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return tarvik::cli::usageError();
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        std::fputs(tarvik::cli::kUsage, stdout);
        return tarvik::cli::kOk;
    }
    if (name == QLatin1String("--version")) {
        std::printf("tarvik-cli %s\n", tarvik::kVersion);
        return tarvik::cli::kOk;
    }
    // Only these load the network and keyring libraries, with their plug-in.
    if (tarvik::cli::isNetworkCommand(name))
        return tarvik::cli::runNetworkCommand(name, args);
    const auto table = tarvik::cli::commands();
    const auto it = table.find(name);
    if (it == table.end())
        return tarvik::cli::usageError(QStringLiteral("unknown command \"%1\"").arg(name));
    return it->second(args);
}
