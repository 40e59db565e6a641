#pragma once

// The callbook accounts as tarvik-cli uses them: the program's accounts and
// keyring, and, where there is no keyring, the password asked once on the
// terminal without echo (never taken from the command line or the
// environment).

#include "lookup/DataService.h"

#include <QString>

#include <optional>

namespace tarvik
{
class PasswordVault;
}

namespace tarvik::cli
{

// The login provider of a lookup. The vault must outlive it.
LoginProvider cliLoginProvider(PasswordVault &vault);

// Asks on the controlling terminal with echo off; nothing when there is no
// terminal or the operator ends the input.
std::optional<QString> askOnTerminal(const QString &prompt);

// True when the program has a controlling terminal to ask on.
bool hasTerminal();

} // namespace tarvik::cli
