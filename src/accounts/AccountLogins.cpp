/*
 * Builds the two closures that give a lookup its login and drop one a service refused. provide
 * takes the user name from the accounts and the password from the vault, then falls back to the
 * asker. Both closures share one Asking record, which lives as long as a closure or pending
 * callback holds it. Lookups for a key that arrive while a read or question is open join its
 * waiting list, and one answer serves them together.
 */
#include "AccountLogins.h"

#include "accounts/PasswordVault.h"
#include "platform/NoCoreDumps.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>

#include <memory>

namespace tarvik
{

namespace
{

using Answer = std::function<void(std::optional<ServiceLogin>)>;

// What one provider remembers for this session: whom it asked already (they
// are asked once), and the lookups waiting while a question is open.
struct Asking {
    QSet<QString> asked;
    QHash<QString, QList<Answer>> waiting;
};

void answerAll(Asking &asking, const QString &key, const std::optional<ServiceLogin> &login)
{
    // take empties the entry before an answer runs, so an answer that starts another lookup for
    // this key opens a new request instead of joining a list already being served.
    const QList<Answer> answers = asking.waiting.take(key);
    for (const Answer &answer : answers)
        answer(login);
}

} // namespace

LoginProvider loginProvider(PasswordVault &vault, AccountsReader accounts, PasswordAsker asker)
{
    return sessionLogins(vault, std::move(accounts), std::move(asker)).provide;
}

SessionLogins sessionLogins(PasswordVault &vault, AccountsReader accounts, PasswordAsker asker)
{
    auto asking = std::make_shared<Asking>();
    QPointer<PasswordVault> vaultPtr(&vault);
    SessionLogins logins;
    logins.forget = [vaultPtr, accounts, asking](DataService service) {
        const QString user = accounts ? accounts().user(service) : QString();
        if (user.isEmpty() || !needsAccount(service))
            return;
        // Without clearing this mark, mayAsk would stay false for the key and the operator could
        // not be asked again.
        asking->asked.remove(PasswordVault::entryKey(service, user));
        if (vaultPtr)
            vaultPtr->forgetForSession(service, user);
    };
    logins.provide = [vaultPtr, accounts = std::move(accounts), asker = std::move(asker),
                      asking](DataService service, Answer answer) {
        if (!needsAccount(service)) {
            answer(ServiceLogin{});
            return;
        }
        const QString user = accounts ? accounts().user(service) : QString();
        if (user.isEmpty() || !vaultPtr) {
            answer(std::nullopt);
            return;
        }
        const QString key = PasswordVault::entryKey(service, user);
        if (asking->waiting.contains(key)) {
            asking->waiting[key].append(answer);
            return;
        }
        // Queued before the read starts, so answerAll finds this answer however soon the reply
        // comes.
        asking->waiting[key].append(answer);
        vaultPtr->readPassword(
            service, user,
            [vaultPtr, asker, asking, service, user, key](const PasswordVault::ReadResult &read) {
                if (read.password) {
                    answerAll(*asking, key, ServiceLogin{user, *read.password});
                    return;
                }
                // keepsInMemory is asked after the read, because a read that finds no keyring
                // backend turns the vault to memory.
                const bool mayAsk =
                    asker && vaultPtr && vaultPtr->keepsInMemory() && !asking->asked.contains(key);
                if (!mayAsk) {
                    answerAll(*asking, key, std::nullopt);
                    return;
                }
                // Marked before the reply, so declining also uses up the one question.
                asking->asked.insert(key);
                asker(service, user,
                      [vaultPtr, asking, service, user, key](std::optional<QString> typed) {
                          if (!typed || typed->isEmpty()) {
                              answerAll(*asking, key, std::nullopt);
                              return;
                          }
                          keepOutOfCoreDumps();
                          if (vaultPtr)
                              vaultPtr->writePassword(service, user, *typed);
                          answerAll(*asking, key, ServiceLogin{user, *typed});
                      });
            });
    };
    return logins;
}

} // namespace tarvik
