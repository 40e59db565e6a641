#include "SettingsStore.h"
#include "platform/DataFolder.h"

#include <QDir>

namespace tarvik
{

// A file, as on Linux, rather than the registry: Tarvik.conf in the data
// folder, so the settings roam with the lists and the operator can point the
// [Hosts] addresses elsewhere with a text editor. XDG_CONFIG_HOME, which no
// Windows desktop sets, gives a test or a script a file of its own, as on
// Linux.
std::unique_ptr<QSettings> openSettingsStore()
{
    const QString given = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString path =
        given.isEmpty() ? dataFolder() + QStringLiteral("/Tarvik.conf")
                        : QDir::fromNativeSeparators(given) + QStringLiteral("/Tarvik/Tarvik.conf");
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

} // namespace tarvik
