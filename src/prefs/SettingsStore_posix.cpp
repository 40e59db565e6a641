#include "SettingsStore.h"

namespace tarvik
{

std::unique_ptr<QSettings> openSettingsStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Tarvik"), QStringLiteral("Tarvik"));
}

} // namespace tarvik
