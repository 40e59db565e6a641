// "Callbook accounts" before a keyring that refuses the password (no
// unlocked login keyring, no prompt to make one): OK keeps the settings,
// the window stays open and says why the password is not in the keyring,
// and the password still serves this session.

#include "accounts/KeyringSession.h"
#include "accounts/CallbookAccounts.h"
#include "accounts/PasswordVault.h"
#include "app/dialogs/AccountsDialog.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using namespace tarvik;
using tarvik::test::KeyringSession;

class TestAccountsDialogKeyring : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_session = std::make_unique<KeyringSession>(KeyringSession::Keyring::None);
        QVERIFY2(m_session->address().startsWith(QLatin1String("unix:")),
                 "the D-Bus session did not start");
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_session->address().toLocal8Bit());
    }
    void cleanupTestCase() { m_session.reset(); }

    void refusedPasswordIsShown()
    {
        PasswordVault vault;
        QSignalSpy failed(&vault, &PasswordVault::keyringFailed);
        AccountsDialog dialog(vault);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // There is a keyring to ask: no note that passwords stay in memory.
        QVERIFY(!dialog.findChild<QLabel *>("lblKeyring")->isVisible());
        dialog.userBox(DataService::Qrz)->setText(QStringLiteral("DL1ABC"));
        dialog.passwordBox(DataService::Qrz)->setText(QStringLiteral("refused-pw"));
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        auto *error = dialog.findChild<QLabel *>("lblError");
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 30000);
        QVERIFY2(error->text().startsWith(QLatin1String("The keyring failed: ")),
                 qPrintable(error->text()));
        QVERIFY(!error->text().contains(QLatin1String("refused-pw")));
        QVERIFY(dialog.isVisible());
        QVERIFY(failed.count() >= 1);
        // The line under the password says where it went instead.
        QCOMPARE(dialog.keptLine(DataService::Qrz)->text(),
                 QStringLiteral("The password is kept in memory for this session only."));
        QVERIFY(dialog.keptLine(DataService::Qrz)->isVisible());
        QVERIFY(dialog.findChild<QPushButton *>("cmdOK")->isEnabled());
        // The settings are kept all the same.
        QCOMPARE(kCallbookAccounts.value().user(DataService::Qrz), QStringLiteral("DL1ABC"));

        bool answered = false;
        std::optional<QString> password;
        vault.readPassword(DataService::Qrz, QStringLiteral("DL1ABC"),
                           [&](const PasswordVault::ReadResult &read) {
                               password = read.password;
                               answered = true;
                           });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 30000);
        QCOMPARE(password.value_or(QStringLiteral("(none)")), QStringLiteral("refused-pw"));

        // A second OK with nothing changed closes the window.
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        QTRY_VERIFY(!dialog.isVisible());
    }

private:
    std::unique_ptr<KeyringSession> m_session;
};

TARVIK_TEST_MAIN_GUI(TestAccountsDialogKeyring)
#include "TestAccountsDialogKeyring.moc"
