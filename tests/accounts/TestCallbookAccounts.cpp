// The accounts in the per-user settings store: what they read as when
// nothing is stored, what comes back of what was written, and which services
// count as on.

#include "accounts/CallbookAccounts.h"
#include "prefs/SettingsStore.h"
#include "support/TestMain.h"

#include <QSettings>
#include <QTest>

using namespace tarvik;

// The data tables below use these two types as columns, and QTest carries column values through
// Qt's meta-type system.
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(tarvik::DataService)

namespace
{

// Removes every key in the store, not only those of the accounts, and syncs so that the empty
// state is written out before a test opens the store again.
void clearStore()
{
    auto store = openSettingsStore();
    store->clear();
    store->sync();
}

} // namespace

class TestCallbookAccounts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this before each test function and before each row of a data table, so no row
    // sees what the row before it stored.
    void init() { clearStore(); }

    void nothingStored()
    {
        const CallbookAccounts accounts = kCallbookAccounts.value();
        // Walks the services by number, which relies on the DataService values running from 0 to
        // kDataServiceCount - 1 without a gap.
        for (int i = 0; i < kDataServiceCount; ++i) {
            const auto service = static_cast<DataService>(i);
            QVERIFY(accounts.user(service).isEmpty());
            QVERIFY(!accounts.isOn(service));
        }
        // Being set up and being on are separate answers: with an empty store Callook is set up,
        // as it needs no user name, yet the loop above found it off.
        QVERIFY(accounts.isSetUp(DataService::Callook));
        QVERIFY(!accounts.isSetUp(DataService::Qrz));
        QVERIFY(!accounts.isSetUp(DataService::HamQth));
        QVERIFY(!accounts.askNext.has_value());
    }

    void serviceOn_data()
    {
        QTest::addColumn<DataService>("service");
        QTest::addColumn<QString>("user");
        QTest::addColumn<std::optional<bool>>("use");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("setUp");
        // An empty optional means that nobody has chosen, which differs from a stored false: QRZ
        // with a user name is on when unchosen but off when false.
        const std::optional<bool> unchosen;
        // clang-format off
        QTest::newRow("QRZ with an account comes on") << DataService::Qrz << "DL1ABC" << unchosen << true << true;
        QTest::newRow("QRZ turned off stays off") << DataService::Qrz << "DL1ABC" << std::optional(false) << false << true;
        // The choice alone is not enough: use is true here, but with no user name the service is
        // neither on nor set up.
        QTest::newRow("QRZ on without an account is off") << DataService::Qrz << "" << std::optional(true) << false << false;
        QTest::newRow("HamQTH with an account comes on") << DataService::HamQth << "ok1xyz" << unchosen << true << true;
        QTest::newRow("HamQTH without an account") << DataService::HamQth << "" << unchosen << false << false;
        QTest::newRow("Callook is off until chosen") << DataService::Callook << "" << unchosen << false << true;
        QTest::newRow("Callook chosen on") << DataService::Callook << "" << std::optional(true) << true << true;
        QTest::newRow("Callook chosen off still serves") << DataService::Callook << "" << std::optional(false) << false << true;
        // clang-format on
    }
    void serviceOn()
    {
        QFETCH(DataService, service);
        QFETCH(QString, user);
        QFETCH(std::optional<bool>, use);
        QFETCH(bool, on);
        QFETCH(bool, setUp);
        CallbookAccounts written;
        written.account(service) = {user, use};
        kCallbookAccounts.set(written);
        const CallbookAccounts read = kCallbookAccounts.value();
        // A service that needs no account must read back without a user name. An empty and a null
        // QString compare equal, so rows with "" pass either way.
        QCOMPARE(read.user(service), needsAccount(service) ? user : QString());
        // The stored choice is compared apart from its effect: for QRZ on without an account, use
        // reads back as true while isOn is false.
        QCOMPARE(read.account(service).use, use);
        QCOMPARE(read.isOn(service), on);
        QCOMPARE(read.isSetUp(service), setUp);
    }

    void roundTrip()
    {
        CallbookAccounts written;
        // The three services cover the three states of the choice in one write: false, not chosen
        // and true.
        written.account(DataService::Qrz) = {QStringLiteral("DL1ABC"), false};
        written.account(DataService::HamQth) = {QStringLiteral("ok1xyz"), std::nullopt};
        written.account(DataService::Callook) = {QString(), true};
        written.askNext = SourceIndex::HamCall;
        kCallbookAccounts.set(written);
        const CallbookAccounts read = kCallbookAccounts.value();
        for (int i = 0; i < kDataServiceCount; ++i) {
            const auto service = static_cast<DataService>(i);
            QCOMPARE(read.user(service), written.user(service));
            QCOMPARE(read.account(service).use, written.account(service).use);
        }
        QCOMPARE(read.askNext, written.askNext);

        // Taking the choice back forgets it: the default applies again.
        written.account(DataService::Qrz).use.reset();
        written.askNext.reset();
        // This write goes over the first one with no clearing between. An unset value must
        // therefore remove its stored key; if it were merely skipped, the earlier false and
        // HamCall would be read back.
        kCallbookAccounts.set(written);
        const CallbookAccounts again = kCallbookAccounts.value();
        QVERIFY(!again.account(DataService::Qrz).use.has_value());
        // The user name DL1ABC is still stored, so without a choice QRZ counts as on again.
        QVERIFY(again.isOn(DataService::Qrz));
        QVERIFY(!again.askNext.has_value());
    }

    void storedText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("qrzUser");
        QTest::addColumn<int>("askNext"); // -1: none
        // clang-format off
        QTest::newRow("user name trimmed") << "QRZ/User" << QVariant(QStringLiteral("  DL1ABC \t")) << "DL1ABC" << -1;
        QTest::newRow("blank user name is none") << "QRZ/User" << QVariant(QStringLiteral("   ")) << "" << -1;
        QTest::newRow("ask eHam next") << "AskNext" << QVariant(0) << "" << 0;
        QTest::newRow("ask Callook next") << "AskNext" << QVariant(3) << "" << 3;
        QTest::newRow("CD-ROM source is none") << "AskNext" << QVariant(5) << "" << -1;
        QTest::newRow("beyond the catalogue") << "AskNext" << QVariant(99) << "" << -1;
        QTest::newRow("negative") << "AskNext" << QVariant(-7) << "" << -1;
        // A plain conversion of this text to a number would give 0, which is the valid source of
        // the eHam row, so text must be told apart from a real 0.
        QTest::newRow("not a number") << "AskNext" << QVariant(QStringLiteral("QRZ")) << "" << -1;
        // clang-format on
    }
    void storedText()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(QString, qrzUser);
        QFETCH(int, askNext);
        {
            auto store = openSettingsStore();
            // Writes the raw value past kCallbookAccounts.set, as a settings file edited by hand
            // would hold it. The key "QRZ/User" becomes "Accounts/QRZ/User".
            store->setValue(QStringLiteral("Accounts/") + key, value);
            store->sync();
        }
        const CallbookAccounts read = kCallbookAccounts.value();
        QCOMPARE(read.user(DataService::Qrz), qrzUser);
        QCOMPARE(read.askNext.has_value(), askNext >= 0);
        // An expected -1 ends with the check above, since an empty optional must not be
        // dereferenced.
        if (askNext >= 0)
            QCOMPARE(static_cast<int>(*read.askNext), askNext);
    }

    // The accounts share the store with the rest of the program's settings.
    void otherGroupsKept()
    {
        {
            auto store = openSettingsStore();
            store->setValue(QStringLiteral("Hosts/QRZ"), QStringLiteral("http://127.0.0.1:1"));
            store->sync();
        }
        CallbookAccounts written;
        written.account(DataService::Qrz).user = QStringLiteral("DL1ABC");
        kCallbookAccounts.set(written);
        // Reads the raw keys instead of going through kCallbookAccounts, which also pins the name
        // under which the user name is stored.
        auto store = openSettingsStore();
        QCOMPARE(store->value(QStringLiteral("Hosts/QRZ")).toString(),
                 QStringLiteral("http://127.0.0.1:1"));
        QCOMPARE(store->value(QStringLiteral("Accounts/QRZ/User")).toString(),
                 QStringLiteral("DL1ABC"));
    }
};

TARVIK_TEST_MAIN_CORE(TestCallbookAccounts)
#include "TestCallbookAccounts.moc"
