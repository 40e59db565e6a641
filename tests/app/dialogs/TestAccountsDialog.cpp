// "Callbook accounts": it opens in its first box with Tab in reading order,
// fills itself from the settings and the vault, keeps what OK finds in the
// settings and the passwords in the vault only, says when there is no
// keyring, and shows what a Test log-in answered. The session bus points
// nowhere here, so the vault keeps the passwords in memory.

#include "accounts/CallbookAccounts.h"
#include "accounts/PasswordVault.h"
#include "app/dialogs/AccountsDialog.h"
#include "prefs/SettingsStore.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using namespace tarvik;

// Drives a shown AccountsDialog with simulated keys and clicks, then compares its boxes with the
// value in kCallbookAccounts and the passwords in the vault. init() clears the settings store and
// makes a new vault, so a test that needs kept data writes it first and only then calls open(),
// which builds the dialog on that vault. The vault answers through callbacks, so readNow() and
// writeNow() run the event loop until the answer is in. The metatype declaration lets DataService
// be a column type in testButton_data().
Q_DECLARE_METATYPE(tarvik::DataService)

namespace
{

// Turns the vault's callback into a plain return value. The callback writes to locals of this
// function, so it must not return before the answer came; that is why a timeout ends the process
// through qFatal() instead of returning. An empty optional means no password was found, which is
// not the same as an empty password.
std::optional<QString> readNow(PasswordVault &vault, DataService service, const QString &user)
{
    bool answered = false;
    std::optional<QString> password;
    vault.readPassword(service, user, [&](const PasswordVault::ReadResult &r) {
        password = r.password;
        answered = true;
    });
    // The condition is tested before any waiting, so a callback that already ran inside
    // readPassword() costs no time.
    if (!QTest::qWaitFor([&] { return answered; }))
        qFatal("the vault never answered");
    return password;
}

// Waits until the write is answered, so a dialog opened afterwards can find the password. The
// answer's text is not looked at; the tests see from a later read whether the password was stored.
void writeNow(PasswordVault &vault, DataService service, const QString &user,
              const QString &password)
{
    bool answered = false;
    vault.writePassword(service, user, password, [&](const QString &) { answered = true; });
    if (!QTest::qWaitFor([&] { return answered; }))
        qFatal("the vault never answered");
}

// Gives a missing password a printable form, so one QCOMPARE covers both cases. A stored empty
// password would come out as "" and not match "(none)".
QString shown(const std::optional<QString> &password)
{
    return password.value_or(QStringLiteral("(none)"));
}

// Replaces the text by key events, as an operator would; setText() would not emit textEdited().
// With an empty text only the selection and Backspace take effect, which is how the tests empty a
// box.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

} // namespace

class TestAccountsDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and again before each data row, so an account saved by one
    // row cannot fill the boxes of the next.
    void init()
    {
        auto store = openSettingsStore();
        store->clear();
        store->sync();
        m_vault = std::make_unique<PasswordVault>();
    }
    // The dialog was built on a reference to the vault, so it has to go first.
    void cleanup()
    {
        m_dialog.reset();
        m_vault.reset();
    }

    void opensInFirstBoxWithTabInReadingOrder()
    {
        open();
        // Keyboard focus needs an active window; without this wait focusWidget() could be null and
        // the key clicks would have no target.
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
        QTRY_COMPARE(QApplication::focusWidget(), m_dialog->userBox(DataService::Qrz));
        QStringList walked;
        // The walk ends when Tab comes back to the first box, here after nine steps. The limit of
        // 30 only stops the loop if the focus never gets back there.
        for (int k = 0; k < 30; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
            if (walked.last() == QStringLiteral("txtUserQRZ"))
                break;
        }
        // The service switches and Test buttons of a service without an
        // account are off, and Tab passes them by; Callook's are on.
        QCOMPARE(walked, (QStringList{"txtPasswordQRZ", "txtUserHamQTH", "txtPasswordHamQTH",
                                      "chkUseCallook", "cmdTestCallook", "cboAskNext", "cmdOK",
                                      "cmdCancel", "txtUserQRZ"}));
        // With an account the service's switch and Test come into the walk.
        QTest::keyClicks(m_dialog->userBox(DataService::Qrz), QStringLiteral("DL1ABC"));
        // Focus is on the user box, where the walk ended: the first Tab reaches the password box,
        // the second the switch that has just come on, and the third the Test button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_dialog->useBox(DataService::Qrz));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_dialog->testButton(DataService::Qrz));
    }

    // Every control tells a screen reader what it is, and the password
    // boxes never show what is typed.
    void namedForScreenReaders()
    {
        open();
        for (QWidget *w : m_dialog->findChildren<QWidget *>()) {
            // Tests one bit of the policy, so labels and containers that Tab does not reach need
            // no name.
            if (!(w->focusPolicy() & Qt::TabFocus))
                continue;
            // Buttons and check boxes count as named without an accessible name, because Qt gives
            // a screen reader their text instead.
            const bool named = !w->accessibleName().isEmpty() || qobject_cast<QPushButton *>(w) ||
                               qobject_cast<QCheckBox *>(w);
            QVERIFY2(named, qPrintable(w->objectName()));
        }
        for (DataService service : {DataService::Qrz, DataService::HamQth}) {
            QCOMPARE(m_dialog->passwordBox(service)->echoMode(), QLineEdit::Password);
            QVERIFY(m_dialog->passwordBox(service)->accessibleName().contains(
                dataServiceName(service)));
        }
        // There is no user box for a service without an account: the accessor returns null, so
        // code that goes through the services must ask needsAccount() first.
        QVERIFY(!m_dialog->userBox(DataService::Callook));
    }

    void okKeepsSettingsAndPasswords()
    {
        open();
        typeInto(m_dialog->userBox(DataService::Qrz), QStringLiteral("DL1ABC"));
        typeInto(m_dialog->passwordBox(DataService::Qrz), QStringLiteral("Qrz-Secret-1"));
        typeInto(m_dialog->userBox(DataService::HamQth), QStringLiteral("ok1xyz"));
        typeInto(m_dialog->passwordBox(DataService::HamQth), QStringLiteral("HamQth-Secret-2"));
        // Typing the account has switched HamQTH on, so this click switches it off and makes that
        // an explicit choice. Callook starts off, so the next click switches it on.
        QTest::mouseClick(m_dialog->useBox(DataService::HamQth), Qt::LeftButton);
        QTest::mouseClick(m_dialog->useBox(DataService::Callook), Qt::LeftButton);
        QComboBox *askNext = m_dialog->askNextBox();
        // findText() gives -1 for a missing entry, which would leave nothing selected and fail the
        // askNext check below.
        askNext->setCurrentIndex(askNext->findText(QStringLiteral("HamCall")));
        // Has to listen before OK is clicked, or the signal would be missed.
        QSignalSpy saved(m_dialog.get(), &AccountsDialog::accountsSaved);
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        QTRY_VERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(saved.count(), 1);

        const CallbookAccounts accounts = kCallbookAccounts.value();
        QCOMPARE(accounts.user(DataService::Qrz), QStringLiteral("DL1ABC"));
        QVERIFY(accounts.isOn(DataService::Qrz));
        // QRZ's switch was not clicked, so no choice is stored and isOn() is true because of the
        // account alone. HamQTH and Callook were clicked and hold false and true.
        QVERIFY(!accounts.account(DataService::Qrz).use.has_value());
        QCOMPARE(accounts.user(DataService::HamQth), QStringLiteral("ok1xyz"));
        QCOMPARE(accounts.account(DataService::HamQth).use, std::optional(false));
        QCOMPARE(accounts.account(DataService::Callook).use, std::optional(true));
        QCOMPARE(accounts.askNext, std::optional(SourceIndex::HamCall));

        // Passwords are looked up by service and user together, so the names must match what OK
        // stored.
        QCOMPARE(shown(readNow(*m_vault, DataService::Qrz, QStringLiteral("DL1ABC"))),
                 QStringLiteral("Qrz-Secret-1"));
        QCOMPARE(shown(readNow(*m_vault, DataService::HamQth, QStringLiteral("ok1xyz"))),
                 QStringLiteral("HamQth-Secret-2"));
        // Reads each file below the home folder for the two passwords in plain text. The Hidden
        // flag matters, because settings usually lie in dot folders that would otherwise be passed
        // over.
        QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            ++files;
            QVERIFY2(!bytes.contains("Qrz-Secret-1") && !bytes.contains("HamQth-Secret-2"),
                     qPrintable(file.fileName()));
        }
        // With no file found the loop would pass without having checked anything.
        QVERIFY(files >= 1);
    }

    void cancelKeepsNothing()
    {
        open();
        typeInto(m_dialog->userBox(DataService::Qrz), QStringLiteral("DL1ABC"));
        typeInto(m_dialog->passwordBox(DataService::Qrz), QStringLiteral("never-kept"));
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        // Cancel has to hide the window within the click itself, so this is not polled as it is
        // after OK.
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(kCallbookAccounts.value().user(DataService::Qrz).isEmpty());
        QCOMPARE(shown(readNow(*m_vault, DataService::Qrz, QStringLiteral("DL1ABC"))),
                 QStringLiteral("(none)"));
    }

    // QRZ and HamQTH come on with an account, until the operator chooses.
    void serviceComesOnWithAnAccount()
    {
        open();
        QCheckBox *use = m_dialog->useBox(DataService::Qrz);
        QVERIFY(!use->isChecked());
        QVERIFY(!use->isEnabled());
        QVERIFY(!m_dialog->testButton(DataService::Qrz)->isEnabled());
        // The account alone checks the switch and enables both it and the Test button, with no
        // password typed yet.
        typeInto(m_dialog->userBox(DataService::Qrz), QStringLiteral("DL1ABC"));
        QVERIFY(use->isChecked());
        QVERIFY(use->isEnabled());
        QVERIFY(m_dialog->testButton(DataService::Qrz)->isEnabled());
        QTest::mouseClick(use, Qt::LeftButton);
        QVERIFY(!use->isChecked());
        // typeInto() empties the box before it types, so the account goes away and comes back
        // here. The operator's "off" must outlast both changes.
        typeInto(m_dialog->userBox(DataService::Qrz), QStringLiteral("DL2XYZ"));
        QVERIFY(!use->isChecked());
        // accounts() gives the state of the open window, so the choice can be checked without
        // pressing OK.
        QCOMPARE(m_dialog->accounts().account(DataService::Qrz).use, std::optional(false));
        // Callook needs no account: its switch and Test are always there.
        QVERIFY(m_dialog->useBox(DataService::Callook)->isEnabled());
        QVERIFY(!m_dialog->useBox(DataService::Callook)->isChecked());
        QVERIFY(m_dialog->testButton(DataService::Callook)->isEnabled());
    }

    void opensWithWhatIsKept()
    {
        CallbookAccounts kept;
        // A user together with an explicit false: the switch must open unchecked although an
        // account is there, so a kept choice outranks the automatic "on".
        kept.account(DataService::Qrz) = {QStringLiteral("DL1ABC"), false};
        kept.askNext = SourceIndex::EHam;
        kCallbookAccounts.set(kept);
        writeNow(*m_vault, DataService::Qrz, QStringLiteral("DL1ABC"), QStringLiteral("kept-pw"));
        open();
        QCOMPARE(m_dialog->userBox(DataService::Qrz)->text(), QStringLiteral("DL1ABC"));
        // The user name is there as soon as the window is, but the password comes with the vault's
        // answer and has to be waited for.
        QTRY_COMPARE(m_dialog->passwordBox(DataService::Qrz)->text(), QStringLiteral("kept-pw"));
        QVERIFY(!m_dialog->useBox(DataService::Qrz)->isChecked());
        QCOMPARE(m_dialog->askNextBox()->currentText(), QStringLiteral("eHam"));
        QVERIFY(m_dialog->userBox(DataService::HamQth)->text().isEmpty());
    }

    // The last two columns say what the vault holds after OK, for DL1ABC and for the user then in
    // the box. Each row starts with DL1ABC and "old-pw" already kept.
    void passwordsFollowTheBoxes_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("oldUserKeeps");
        QTest::addColumn<QString>("newUserKeeps");
        // clang-format off
        QTest::newRow("unchanged") << "DL1ABC" << "old-pw" << "old-pw" << "old-pw";
        QTest::newRow("new password") << "DL1ABC" << "new-pw" << "new-pw" << "new-pw";
        // An emptied box removes the entry; it does not store an empty password.
        QTest::newRow("password emptied") << "DL1ABC" << "" << "(none)" << "(none)";
        // A changed user moves the account: DL1ABC's entry goes away and DL2XYZ gets "other-pw".
        QTest::newRow("another user") << "DL2XYZ" << "other-pw" << "(none)" << "other-pw";
        // The password box still holds "old-pw", but without a user there is nothing to keep it
        // under, so the old entry goes too.
        QTest::newRow("user emptied") << "" << "old-pw" << "(none)" << "(none)";
        // clang-format on
    }
    void passwordsFollowTheBoxes()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, oldUserKeeps);
        QFETCH(QString, newUserKeeps);
        CallbookAccounts kept;
        kept.account(DataService::Qrz).user = QStringLiteral("DL1ABC");
        kCallbookAccounts.set(kept);
        writeNow(*m_vault, DataService::Qrz, QStringLiteral("DL1ABC"), QStringLiteral("old-pw"));
        open();
        // Typing before the kept password has arrived would race with the vault's answer filling
        // the same box.
        QTRY_COMPARE(m_dialog->passwordBox(DataService::Qrz)->text(), QStringLiteral("old-pw"));
        // A box is touched only if the row changes it, so "unchanged" presses OK on a window
        // nobody typed in.
        if (user != QLatin1String("DL1ABC"))
            typeInto(m_dialog->userBox(DataService::Qrz), user);
        if (password != QLatin1String("old-pw"))
            typeInto(m_dialog->passwordBox(DataService::Qrz), password);
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        QTRY_VERIFY(!m_dialog->isVisible());
        QCOMPARE(kCallbookAccounts.value().user(DataService::Qrz), user);
        QCOMPARE(shown(readNow(*m_vault, DataService::Qrz, QStringLiteral("DL1ABC"))),
                 oldUserKeeps);
        // An empty user has no entry of its own to look up.
        if (!user.isEmpty())
            QCOMPARE(shown(readNow(*m_vault, DataService::Qrz, user)), newUserKeeps);
    }

    void saysThereIsNoKeyring()
    {
        open();
        auto *note = m_dialog->findChild<QLabel *>("lblKeyring");
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains(QLatin1String("memory")));
        // A missing keyring is told as a note and must not show up as an error.
        QVERIFY(!m_dialog->findChild<QLabel *>("lblError")->isVisible());
    }

    // Under the password the window says where OK will keep it, and, when
    // it opens again, where it is: here memory, for this session only.
    void saysWherePasswordsGo()
    {
        open();
        QLabel *line = m_dialog->keptLine(DataService::Qrz);
        QVERIFY(line);
        QVERIFY(!line->isVisible());
        // A user name alone does not bring up the line; it takes a password to be kept.
        typeInto(m_dialog->userBox(DataService::Qrz), QStringLiteral("DL1ABC"));
        QVERIFY(!line->isVisible());
        typeInto(m_dialog->passwordBox(DataService::Qrz), QStringLiteral("Qrz-Secret-1"));
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(),
                 QStringLiteral("OK keeps the password in memory for this session only."));
        QVERIFY(!m_dialog->keptLine(DataService::HamQth)->isVisible());
        QTest::mouseClick(m_dialog->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        QTRY_VERIFY(!m_dialog->isVisible());

        // open() destroys the first dialog and its labels, so the line must be fetched again. The
        // vault stays the same one, which is why the password kept in memory is still found.
        open();
        line = m_dialog->keptLine(DataService::Qrz);
        QTRY_VERIFY(line->isVisible());
        QCOMPARE(line->text(),
                 QStringLiteral("The password is kept in memory for this session only."));
        // Emptied, it is kept nowhere once OK goes through.
        typeInto(m_dialog->passwordBox(DataService::Qrz), QString());
        QVERIFY(!line->isVisible());
    }

    void testButton_data()
    {
        QTest::addColumn<DataService>("service");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // clang-format off
        QTest::newRow("QRZ") << DataService::Qrz << "DL1ABC" << "typed-pw";
        // An empty password is passed on as it is; the button does not need one to ask for a test.
        QTest::newRow("HamQTH") << DataService::HamQth << "ok1xyz" << "";
        QTest::newRow("Callook") << DataService::Callook << "" << "";
        // clang-format on
    }
    // The button logs in with what the boxes say now, even before OK.
    void testButton()
    {
        QFETCH(DataService, service);
        QFETCH(QString, user);
        QFETCH(QString, password);
        open();
        // Callook has no boxes to type into, and its request must carry an empty user and
        // password.
        if (needsAccount(service)) {
            // The blanks around the name must be gone in the request: " DL1ABC " is asked for as
            // "DL1ABC".
            typeInto(m_dialog->userBox(service), QStringLiteral(" ") + user + QStringLiteral(" "));
            typeInto(m_dialog->passwordBox(service), password);
        }
        QList<std::pair<DataService, ServiceLogin>> asked;
        connect(m_dialog.get(), &AccountsDialog::testRequested, this,
                [&](DataService s, const ServiceLogin &login) {
                    asked.append({s, login});
                });
        QTest::mouseClick(m_dialog->testButton(service), Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].first, service);
        QCOMPARE(asked[0].second.user, user);
        QCOMPARE(asked[0].second.password, password);
        QLabel *result = m_dialog->testResult(service);
        // Some text must stand there right after the click, before a result has been handed in.
        QVERIFY(!result->text().isEmpty());
        // The dialog only emits the request; the test plays the receiver and hands the answer
        // back.
        m_dialog->showTestResult(service, QStringLiteral("Wrong user name or password"));
        QCOMPARE(result->text(), QStringLiteral("Wrong user name or password"));
        QVERIFY(result->isVisible());
        // The other services' lines say nothing.
        for (int i = 0; i < kDataServiceCount; ++i) {
            if (static_cast<DataService>(i) != service)
                QVERIFY(m_dialog->testResult(static_cast<DataService>(i))->text().isEmpty());
        }
        // Testing keeps nothing.
        QVERIFY(kCallbookAccounts.value().user(service).isEmpty());
    }

private:
    // The dialog takes its content from the settings and the vault, so whatever it should find
    // must be stored before this call. A second call replaces the dialog, and pointers to the old
    // one's widgets are then dead.
    void open()
    {
        m_dialog = std::make_unique<AccountsDialog>(*m_vault);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    // Declared before the dialog, so it is destroyed after it; it also outlives the first dialog
    // in tests that open a second.
    std::unique_ptr<PasswordVault> m_vault;
    std::unique_ptr<AccountsDialog> m_dialog;
};

TARVIK_TEST_MAIN_GUI(TestAccountsDialog)
#include "TestAccountsDialog.moc"
