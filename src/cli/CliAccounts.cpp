/*
 * Builds the login provider for command line lookups from the vault, the stored accounts and a
 * terminal prompt.
 */
#include "CliAccounts.h"

#include "accounts/AccountLogins.h"
#include "accounts/CallbookAccounts.h"
#include "accounts/PasswordVault.h"
#include "cli/CliSupport.h"

namespace tarvik::cli
{

LoginProvider cliLoginProvider(PasswordVault &vault)
{
    return loginProvider(
        vault, [] { return kCallbookAccounts.value(); },
        [](DataService service, const QString &user,
           std::function<void(std::optional<QString>)> answer) {
            // The keyring cannot be reached: the password serves this run only.
            answer(askOnTerminal(
                QStringLiteral("%1 password for %2 (no keyring: kept for this run only): ")
                    .arg(dataServiceName(service), user)));
        });
}

} // namespace tarvik::cli
