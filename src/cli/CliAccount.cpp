// account SERVICE USER [--forget]: keeps the password of a data service's
// account in the keyring, asked on the terminal without echo, and USER as
// the account's user name in the settings store, as the accounts window
// does; --forget takes the password out of the keyring again.

#include "accounts/CallbookAccounts.h"
#include "accounts/PasswordVault.h"
#include "cli/CliAccounts.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include <QEventLoop>

namespace tarvik::cli
{

namespace
{

const QString kForgetOption = QStringLiteral("--forget");

// The services with an account, by the names lookup --source takes.
std::optional<DataService> serviceNamed(const QString &name)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("qrz"))
        return DataService::Qrz;
    if (lower == QLatin1String("hamqth"))
        return DataService::HamQth;
    return std::nullopt;
}

// The vault's answer, once its event comes: the empty text when it is done.
template <typename Ask> QString waitFor(Ask ask)
{
    QEventLoop loop;
    QString error;
    ask([&](const QString &e) {
        error = e;
        loop.quit();
    });
    loop.exec();
    return error;
}

} // namespace

int accountCommand(const QStringList &args)
{
    const Arguments a = parseArguments(args, {{kForgetOption, 0}});
    if (!a.error.isEmpty())
        return usageError(a.error);
    if (a.words.size() != 2)
        return usageError(QStringLiteral("account needs a service (qrz, hamqth) and a user name"));
    const std::optional<DataService> service = serviceNamed(a.words[0]);
    if (!service) {
        if (a.words[0].compare(QLatin1String("callook"), Qt::CaseInsensitive) == 0)
            return usageError(QStringLiteral("Callook needs no account"));
        return usageError(QStringLiteral("no data service \"%1\" (qrz, hamqth)").arg(a.words[0]));
    }
    const QString user = a.words[1].trimmed();
    if (user.isEmpty())
        return usageError(QStringLiteral("account needs a user name"));
    const QString label = PasswordVault::entryLabel(*service, user);

    PasswordVault vault;
    if (vault.keepsInMemory()) {
        // A password this run kept in memory would end with it.
        writeError(QStringLiteral("no keyring to keep the password in (no Secret Service on the "
                                  "session bus); nothing changed"));
        return kFailed;
    }
    if (a.options.contains(kForgetOption)) {
        const QString error =
            waitFor([&](PasswordVault::Done done) { vault.removePassword(*service, user, done); });
        if (!error.isEmpty()) {
            writeError(error);
            return kFailed;
        }
        writeOut(QStringLiteral("\"%1\" is not in the keyring\n").arg(label));
        return kOk;
    }

    if (!hasTerminal()) {
        writeError(QStringLiteral("no terminal to ask the %1 password for %2 on (a password is "
                                  "never taken from the command line or the environment)")
                       .arg(dataServiceName(*service), user));
        return kNoAccount;
    }
    const std::optional<QString> password =
        askOnTerminal(QStringLiteral("%1 password for %2: ").arg(dataServiceName(*service), user));
    if (!password || password->isEmpty()) {
        writeError(QStringLiteral("no password given; nothing changed"));
        return kNoAccount;
    }
    const QString error = waitFor(
        [&](PasswordVault::Done done) { vault.writePassword(*service, user, *password, done); });
    if (!error.isEmpty()) {
        writeError(error);
        return kFailed;
    }
    // The user name goes where the accounts window keeps it; the old user's
    // password goes with the old user name, as there.
    CallbookAccounts accounts = kCallbookAccounts.value();
    const QString before = accounts.user(*service);
    accounts.account(*service).user = user;
    kCallbookAccounts.set(accounts);
    if (!before.isEmpty() && before != user)
        waitFor([&](PasswordVault::Done done) { vault.removePassword(*service, before, done); });
    writeOut(QStringLiteral("\"%1\" is in the keyring\n").arg(label));
    return kOk;
}

} // namespace tarvik::cli
