// "Callbook accounts" with a keyring that takes the password (a D-Bus
// session of the test's own, its login keyring unlocked): the line under the
// password says that OK keeps it in the keyring, and, when the window opens
// again, that it is there, under a label a person can read.

#include "accounts/KeyringSession.h"
#include "accounts/CallbookAccounts.h"
#include "accounts/PasswordVault.h"
#include "app/dialogs/AccountsDialog.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <memory>

using namespace tarvik;
using tarvik::test::KeyringSession;

// Saves a password through one AccountsDialog, reads it back in a second one, and then asks the
// keyring itself with secret-tool. The session is started once and its address put into the
// environment before a PasswordVault is made, so the vault and the secret-tool process both reach
// this keyring.
class TestAccountsDialogInKeyring : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Stops at once if the session has no usable address, as the test would otherwise run against
    // no keyring at all.
    void initTestCase()
    {
        m_session = std::make_unique<KeyringSession>(KeyringSession::Keyring::Unlocked);
        QVERIFY2(m_session->address().startsWith(QLatin1String("unix:")),
                 "the keyring session did not start");
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_session->address().toLocal8Bit());
    }
    void cleanupTestCase() { m_session.reset(); }

    void saysThePasswordIsInTheKeyring()
    {
        // Both dialogs hold on to this vault, so it is declared outside their scopes.
        PasswordVault vault;
        {
            // The inner scope destroys this dialog before the second opens, so no widget text can
            // carry the password over.
            AccountsDialog dialog(vault);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QLabel *line = dialog.keptLine(DataService::Qrz);
            dialog.userBox(DataService::Qrz)->setText(QStringLiteral("K1OWN"));
            dialog.passwordBox(DataService::Qrz)->setFocus();
            QTest::keyClicks(dialog.passwordBox(DataService::Qrz), QStringLiteral("in-keyring"));
            QVERIFY(line->isVisible());
            QCOMPARE(line->text(), QStringLiteral("OK keeps the password in the keyring."));
            QTest::mouseClick(dialog.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
            // The keyring runs in another process and may take longer than the usual five seconds
            // to store the password.
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 30000);
            QVERIFY(!dialog.findChild<QLabel *>("lblError")->isVisible());
        }
        AccountsDialog again(vault);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        // The password must have arrived before the line under it is checked, since those checks
        // do not wait.
        QTRY_COMPARE_WITH_TIMEOUT(again.passwordBox(DataService::Qrz)->text(),
                                  QStringLiteral("in-keyring"), 30000);
        QVERIFY(again.keptLine(DataService::Qrz)->isVisible());
        QCOMPARE(again.keptLine(DataService::Qrz)->text(),
                 QStringLiteral("The password is in the keyring."));

        QProcess search;
        // Both output streams are read as one, so a failure message shows errors as well.
        search.setProcessChannelMode(QProcess::MergedChannels);
        search.start(QStringLiteral("secret-tool"),
                     {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("server"),
                      QStringLiteral("Tarvik")});
        // Also false if secret-tool could not be started.
        QVERIFY(search.waitForFinished(30000));
        const QString listed = QString::fromUtf8(search.readAll());
        // The label names the service and the user, here K1OWN.
        QVERIFY2(listed.contains(QLatin1String("label = Tarvik: QRZ XML (K1OWN)")),
                 qPrintable(listed));
    }

private:
    std::unique_ptr<KeyringSession> m_session;
};

TARVIK_TEST_MAIN_GUI(TestAccountsDialogInKeyring)
#include "TestAccountsDialogInKeyring.moc"
