// The network plug-in's entry (NetworkCommands.h): the commands that reach
// the network or the keyring.

#include "cli/Commands.h"
#include "cli/NetworkCommands.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT int tarvikCliNetworkCommand(const QString &name, const QStringList &args)
{
    if (name == QLatin1String("lookup"))
        return tarvik::cli::lookupCommand(args);
    if (name == QLatin1String("account"))
        return tarvik::cli::accountCommand(args);
    return tarvik::cli::usageError(QStringLiteral("unknown command \"%1\"").arg(name));
}

// The entry's type is the one the program calls it by.
static_assert(std::is_same_v<decltype(&tarvikCliNetworkCommand), tarvik::cli::NetworkCommandEntry>);
