/*
 * Reads, writes and deletes passwords through QtKeychain jobs, with m_memory taking over where no
 * keyring can be used. These operations first call findKeyring, which settles m_keeping; a job
 * that reports no backend can still move it from Keyring to Memory, and nothing here moves it
 * back. A password the keyring refuses is also held in m_memory while m_keeping stays Keyring, so
 * reads look there after the keyring. Results arrive through callbacks after the call has
 * returned.
 */
#include "PasswordVault.h"

#include "accounts/CallbookAccounts.h"
#include "accounts/KeyringLabel.h"
#include "accounts/KeyringReachable.h"
#include "lookup/DataServiceClient.h"
#include "platform/NoCoreDumps.h"

#include <QTimer>
#include <qt6keychain/keychain.h>

namespace tarvik
{

namespace
{

// The zero timer runs the answer from the event loop, so a caller sees the same order whether
// memory or the keyring replies. If context is destroyed first, the answer is dropped.
template <typename Answer, typename... Args>
void answerLater(QObject *context, Answer answer, Args... args)
{
    if (!answer)
        return;
    QTimer::singleShot(0, context, [answer, args...] { answer(args...); });
}

} // namespace

PasswordVault::PasswordVault(QObject *parent) : QObject(parent) {}

PasswordVault::~PasswordVault() = default;

// Gives for example "QRZ:op1". The same string is the key in m_memory, in the keyring and in the
// login provider's lists, so changing its form would leave stored passwords unfound.
QString PasswordVault::entryKey(DataService service, const QString &user)
{
    return dataServiceName(service) + u':' + user;
}

QString PasswordVault::keyringService()
{
    return QStringLiteral("Tarvik");
}

QString PasswordVault::entryLabel(DataService service, const QString &user)
{
    // The service as lookups name it: QRZ's account is for its XML
    // service, not for its web pages.
    return QStringLiteral("Tarvik: %1 (%2)").arg(DataServiceClient::serviceName(service), user);
}

// These must equal the attributes QtKeychain puts on an item written as text, or the search finds
// nothing to label.
QMap<QString, QString> PasswordVault::entryAttributes(DataService service, const QString &user)
{
    return {{QStringLiteral("server"), keyringService()},
            {QStringLiteral("user"), entryKey(service, user)},
            {QStringLiteral("type"), QStringLiteral("plaintext")}};
}

bool PasswordVault::keepsInMemory()
{
    findKeyring();
    return m_keeping == Keeping::Memory;
}

// Probes only while the state is Unknown, so a keyring that starts after a failed probe is not
// noticed by this vault.
void PasswordVault::findKeyring()
{
    if (m_keeping != Keeping::Unknown)
        return;
    if (keyringReachable())
        m_keeping = Keeping::Keyring;
    else
        turnToMemory();
}

void PasswordVault::turnToMemory()
{
    if (m_keeping == Keeping::Memory)
        return;
    // Set before the signal, so a slot that calls keepsInMemory already gets true. The check above
    // keeps the signal to one emission even when several jobs find no backend.
    m_keeping = Keeping::Memory;
    Q_EMIT keptInMemory();
}

QString PasswordVault::failureText(const QString &detail) const
{
    return tr("The keyring failed: %1").arg(detail);
}

void PasswordVault::readPassword(DataService service, const QString &user, ReadAnswer answer)
{
    const QString key = entryKey(service, user);
    findKeyring();
    if (m_keeping == Keeping::Memory) {
        ReadResult result;
        if (m_memory.contains(key)) {
            result.password = m_memory.value(key);
            result.inMemory = true;
        }
        answerLater(this, answer, result);
        return;
    }
    // QtKeychain jobs delete themselves after finishing by default, so none is freed by hand. With
    // this as the connection's context, a destroyed vault is not called back.
    auto *job = new QKeychain::ReadPasswordJob(keyringService());
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [this, key, answer](QKeychain::Job *done) {
        ReadResult result;
        const auto *read = static_cast<QKeychain::ReadPasswordJob *>(done);
        switch (done->error()) {
        case QKeychain::NoError:
            result.password = read->textData();
            break;
        // A missing entry is no failure: password and error both stay empty, and callers can tell
        // it from a keyring that broke.
        case QKeychain::EntryNotFound:
            break;
        // Leaves error empty too; the switch to memory is announced by keptInMemory instead.
        case QKeychain::NoBackendAvailable:
            turnToMemory();
            break;
        default:
            result.error = failureText(done->errorString());
            Q_EMIT keyringFailed(result.error);
            break;
        }
        // A password the keyring would not take this session is still known.
        if (!result.password && m_memory.contains(key)) {
            result.password = m_memory.value(key);
            result.inMemory = true;
        }
        if (result.password)
            keepOutOfCoreDumps();
        if (answer)
            answer(result);
    });
    job->start();
}

void PasswordVault::writePassword(DataService service, const QString &user, const QString &password,
                                  Done done)
{
    keepOutOfCoreDumps();
    const QString key = entryKey(service, user);
    findKeyring();
    if (m_keeping == Keeping::Memory) {
        m_memory.insert(key, password);
        answerLater(this, done, QString());
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(keyringService());
    job->setKey(key);
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this,
            [this, service, user, key, password, done](QKeychain::Job *finished) {
                QString error;
                switch (finished->error()) {
                case QKeychain::NoError:
                    // Drops a copy left by an earlier refused write, or a later failed read would
                    // answer with that outdated password.
                    m_memory.remove(key);
                    labelSecretItems(entryAttributes(service, user), entryLabel(service, user),
                                     this, [done] {
                                         if (done)
                                             done(QString());
                                     });
                    // Skips the done call below, because the labelling callback runs it; falling
                    // through would run it twice.
                    return;
                case QKeychain::NoBackendAvailable:
                    // The password is kept for the session, so done gets an empty error here.
                    turnToMemory();
                    m_memory.insert(key, password);
                    break;
                default:
                    // m_keeping stays Keyring, so the next write tries the keyring again while
                    // this copy serves reads.
                    m_memory.insert(key, password);
                    error = failureText(finished->errorString());
                    Q_EMIT keyringFailed(error);
                    break;
                }
                if (done)
                    done(error);
            });
    job->start();
}

void PasswordVault::forgetForSession(DataService service, const QString &user)
{
    m_memory.remove(entryKey(service, user));
}

void PasswordVault::removePassword(DataService service, const QString &user, Done done)
{
    const QString key = entryKey(service, user);
    // Dropped before the keyring is asked, so a failed deletion still leaves no copy in memory.
    m_memory.remove(key);
    findKeyring();
    if (m_keeping == Keeping::Memory) {
        answerLater(this, done, QString());
        return;
    }
    auto *job = new QKeychain::DeletePasswordJob(keyringService());
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [this, done](QKeychain::Job *finished) {
        QString error;
        switch (finished->error()) {
        case QKeychain::NoError:
        // Deleting an entry that does not exist counts as success, and done gets an empty error.
        case QKeychain::EntryNotFound:
            break;
        case QKeychain::NoBackendAvailable:
            turnToMemory();
            break;
        default:
            error = failureText(finished->errorString());
            Q_EMIT keyringFailed(error);
            break;
        }
        if (done)
            done(error);
    });
    job->start();
}

} // namespace tarvik
