/*
 * Hands the lookup and account commands to a plug-in loaded at run time. main asks
 * isNetworkCommand first; runNetworkCommand then loads the plug-in, finds its one export and
 * passes the name and words on.
 */
#include "NetworkCommands.h"

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "platform/DataFolder.h"

#include <QDir>
#include <QLibrary>

namespace tarvik::cli
{

// These names have to match the ones tarvikCliNetworkCommand tells apart.
bool isNetworkCommand(const QString &name)
{
    return name == QLatin1String("lookup") || name == QLatin1String("account");
}

int runNetworkCommand(const QString &name, const QStringList &args)
{
    const QString file =
        QDir::cleanPath(programFolder() +
                        QStringLiteral("/" TARVIK_CLI_NETWORK_FOLDER "/" TARVIK_CLI_NETWORK_FILE));
    QLibrary plugin(file);
    // Its symbols stay its own: it carries its copies of the libraries the
    // program links too.
    plugin.setLoadHints(QLibrary::PreventUnloadHint);
    if (!plugin.load()) {
        writeError(QStringLiteral("%1 needs %2, which could not be loaded: %3")
                       .arg(name, file, plugin.errorString()));
        return kFailed;
    }
    // The cast cannot check the signature; the static_assert in NetworkPlugin.cpp does that when
    // the plug-in is built.
    const auto entry = reinterpret_cast<NetworkCommandEntry>(plugin.resolve(kNetworkCommandEntry));
    if (!entry) {
        writeError(QStringLiteral("%1 is not tarvik-cli's network plug-in").arg(file));
        return kFailed;
    }
    return entry(name, args);
}

} // namespace tarvik::cli
