#pragma once

// The LoginProvider the lookup asks for a data service's login: the user
// name from the accounts, the password from the vault. Where the vault keeps
// passwords in memory only (no keyring), it asks the operator once per
// session through the asker and keeps the answer in memory, until the
// service refuses it: then the next lookup there asks again.

#include "accounts/CallbookAccounts.h"
#include "lookup/DataService.h"

#include <functional>
#include <optional>

namespace tarvik
{

class PasswordVault;

// How the program asks the operator for a password: a dialog in the window,
// a prompt without echo on tarvik-cli's terminal. Answers nothing when the
// operator declines or nobody can be asked; it may answer later.
using PasswordAsker = std::function<void(DataService service, const QString &user,
                                         std::function<void(std::optional<QString>)> answer)>;

// The accounts as they stand now (the operator may change them between
// lookups), e.g. kCallbookAccounts.value().
using AccountsReader = std::function<CallbookAccounts()>;

// The vault must outlive the provider's answers (a provider whose vault is
// gone answers nothing). Callook's login (no account) is answered at once;
// a service without a user name, or without a password the vault or the
// operator gives, answers nothing. An empty asker never asks.
LoginProvider loginProvider(PasswordVault &vault, AccountsReader accounts, PasswordAsker asker);

// The provider, and how to tell it that a service refused the login it
// gave: the password kept for this session is dropped and the operator may
// be asked once more. A password in the keyring stays there (the refusal
// may pass); it is not asked for instead.
struct SessionLogins {
    LoginProvider provide;
    std::function<void(DataService service)> forget;
};
SessionLogins sessionLogins(PasswordVault &vault, AccountsReader accounts, PasswordAsker asker);

} // namespace tarvik
