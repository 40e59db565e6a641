#pragma once

// The per-user settings store shared by the program and tarvik-cli,
// Tarvik.conf (window geometry in group "Me", service addresses in group
// "Hosts", the accounts in group "Accounts"). Only Preferences opens it in
// the programs; the tests open it to set a store up or look at it.

#include <QSettings>

#include <memory>

namespace tarvik
{

std::unique_ptr<QSettings> openSettingsStore();

} // namespace tarvik
