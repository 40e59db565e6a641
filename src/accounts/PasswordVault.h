#pragma once

// The passwords of the operator's callbook accounts, kept in the desktop's
// Secret Service keyring (through QtKeychain) under the service name
// "Tarvik", one entry per data service and user name, labelled for the
// keyring's own tools ("Tarvik: QRZ XML (k1own)"). Where no keyring can
// be reached (no D-Bus session, no Secret Service), the vault keeps the
// passwords in memory for this session only and says so (keepsInMemory,
// keptInMemory). A password is never written anywhere else and never logged.

#include "lookup/DataService.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tarvik
{

class PasswordVault : public QObject
{
    Q_OBJECT
public:
    struct ReadResult {
        std::optional<QString> password; // nothing when none is kept
        QString error;                   // why the keyring failed; empty when it did not
        bool inMemory = false;           // the password is kept for this session only
    };
    using ReadAnswer = std::function<void(const ReadResult &)>;
    // The empty text when the password was kept, otherwise why not.
    using Done = std::function<void(const QString &error)>;

    explicit PasswordVault(QObject *parent = nullptr);
    ~PasswordVault() override;

    // Each answers once, later (from the event loop), also in memory.
    void readPassword(DataService service, const QString &user, ReadAnswer answer);
    // A password the keyring refuses is still kept in memory for this
    // session, so lookups work; the error says why it is not in the keyring.
    void writePassword(DataService service, const QString &user, const QString &password,
                       Done done = {});
    void removePassword(DataService service, const QString &user, Done done = {});
    // Drops the password this session keeps in memory (one the operator
    // typed, or one the keyring would not take); the keyring's entry stays.
    void forgetForSession(DataService service, const QString &user);

    // True when there is no keyring to keep passwords in: they last for this
    // session only. The first call looks for the keyring on the session bus.
    bool keepsInMemory();

    // The keyring's entry name of a service's user: "QRZ:dl1abc".
    static QString entryKey(DataService service, const QString &user);
    // The service name the keyring files the entries under.
    static QString keyringService();
    // The label of a service's user's entry: "Tarvik: QRZ XML (k1own)".
    static QString entryLabel(DataService service, const QString &user);
    // The attributes QtKeychain gives an entry and finds it by: "server"
    // (keyringService), "user" (entryKey) and "type" ("plaintext").
    static QMap<QString, QString> entryAttributes(DataService service, const QString &user);

Q_SIGNALS:
    // Once, when the vault finds that it keeps passwords in memory only.
    void keptInMemory();
    // The keyring answered with an error other than "no such entry" (locked,
    // access denied, the daemon failed): the window shows it.
    void keyringFailed(const QString &message);

private:
    enum class Keeping { Unknown, Keyring, Memory };
    void findKeyring();
    void turnToMemory();
    QString failureText(const QString &detail) const;

    Keeping m_keeping = Keeping::Unknown;
    QHash<QString, QString> m_memory;
};

} // namespace tarvik
