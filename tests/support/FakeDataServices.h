#pragma once

// The callbooks' data services as the fake server speaks them, in their
// published formats: QRZ's XML service (/xml/current/?username=;password=;
// agent= gives a <Session><Key>, ?s=KEY;callsign= the <Callsign> record),
// HamQTH's (/xml.php?u=&p= gives <session_id>, ?id=&callsign=&prg= the
// <search> record) and Callook's JSON (/CALL/json).
//
// Accounts and records are the test's: standard() holds the ones the tests
// share (listed in FakeDataServices.cpp). Every key handed out stays good
// until expireSessions; an old key then gets the service's expiry error,
// which a client must answer by logging in again.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tarvik::test
{

class FakeDataServices
{
public:
    enum class Kind { QrzXml, HamQth, Callook, Count };

    struct Account {
        QString password;
        bool subscribed = true; // QRZ: a current XML subscription
    };
    // A record as the service holds it: element (or JSON) names and texts in
    // the order the service writes them. Texts may name "{QRZFiles}", the
    // picture host's address, which is filled in when the answer is made.
    using Record = QList<std::pair<QByteArray, QString>>;

    void addAccount(Kind kind, const QString &user, const Account &account);
    void addRecord(Kind kind, const QString &callsign, const Record &record);
    void clear();
    // The accounts and records the tests share.
    void loadStandard();

    void expireSessions(Kind kind);
    // Every key handed out from now on is expired before it can be used.
    void setKeysExpireAtOnce(Kind kind, bool atOnce)
    {
        m_services[static_cast<int>(kind)].expireAtOnce = atOnce;
    }
    // Callook answers UPDATING to every callsign while set.
    void setCallookUpdating(bool updating) { m_callookUpdating = updating; }
    int logins(Kind kind) const { return m_services[static_cast<int>(kind)].logins; }
    int lookups(Kind kind) const { return m_services[static_cast<int>(kind)].lookups; }
    void resetCounts();
    // The last password a log-in sent (to check that it arrived whole).
    QString lastPassword(Kind kind) const
    {
        return m_services[static_cast<int>(kind)].lastPassword;
    }

    // The answer (body, content type) to a request target, or nothing when
    // the target is none of the service's.
    std::optional<std::pair<QByteArray, QByteArray>> answer(Kind kind, const QByteArray &target,
                                                            const QString &picturesHost);

private:
    struct ServiceData {
        QHash<QString, Account> accounts;
        QHash<QString, Record> records;
        QHash<QString, QString> keys; // a good key and its user
        QHash<QString, QString> expiredKeys;
        int logins = 0;
        int lookups = 0;
        int issued = 0;
        bool expireAtOnce = false;
        QString lastPassword;
    };
    QByteArray qrz(const QHash<QString, QString> &query, const QString &picturesHost);
    QByteArray hamQth(const QHash<QString, QString> &query, const QString &picturesHost);
    QByteArray callook(const QString &callsign);
    QString issueKey(ServiceData &s, const QString &user);

    ServiceData m_services[static_cast<int>(Kind::Count)];
    bool m_callookUpdating = false;
};

} // namespace tarvik::test
