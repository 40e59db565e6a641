#pragma once

// The per-user settings store shared by the program and tarvik-cli
// (window geometry in group "Me", service addresses in group "Hosts").

#include <QSettings>

#include <memory>

namespace tarvik {

std::unique_ptr<QSettings> openSettingsStore();

} // namespace tarvik
