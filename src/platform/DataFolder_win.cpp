#include "DataFolder.h"

#include <QDir>

namespace tarvik
{

// The roaming application-data folder, which follows the operator from one
// computer of a domain to the next (Qt's GenericDataLocation is the local
// one); the system names it in APPDATA for every process. XDG_DATA_HOME,
// which no Windows desktop sets, stands in for it where a test or a script
// gives the program a folder of its own, as on Linux.
QString dataFolder()
{
    const QString given = qEnvironmentVariable("XDG_DATA_HOME");
    if (!given.isEmpty())
        return QDir::fromNativeSeparators(given) + QStringLiteral("/Tarvik");
    const QString roaming = qEnvironmentVariable("APPDATA");
    if (!roaming.isEmpty())
        return QDir::fromNativeSeparators(roaming) + QStringLiteral("/Tarvik");
    return QDir::homePath() + QStringLiteral("/AppData/Roaming/Tarvik");
}

} // namespace tarvik
