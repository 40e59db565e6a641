// Setup > "Callbook accounts…" in the running program: the menu entry opens
// the window, its Test button logs in at the fake data services and shows
// their answer, and OK keeps the account for the lookups; with no keyring a
// lookup asks for the password once a session, and again after the
// service refused it.

#include "FakeCallbookServer.h"
#include "FakeDataServices.h"
#include "accounts/CallbookAccounts.h"
#include "app/AppWiring.h"
#include "app/dialogs/AccountsDialog.h"
#include "app/mainwindow/MainWindow.h"
#include "lookup/LookupSource.h"
#include "prefs/SettingsStore.h"
#include "session/AppState.h"
#include "session/Session.h"
#include "support/RecordingPrompter.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tarvik;
using tarvik::test::FakeCallbookServer;

Q_DECLARE_METATYPE(tarvik::DataService)

namespace
{

// The program as main puts it together, in folders of its own, the window
// shown after the session and the window have started.
struct RunningProgram {
    QTemporaryDir root;
    AppState state{root.filePath(QStringLiteral("data")), root.filePath(QStringLiteral("bin")),
                   qEnvironmentVariable("TARVIK_BINARY_DIR") + QStringLiteral("/share/tarvik")};
    test::RecordingPrompter prompter;
    Session session{state};
    MainWindow window{state, session, prompter};
    AppWiring wiring{state, window, prompter};

    bool start()
    {
        if (!session.start() || !window.start())
            return false;
        window.show();
        return true;
    }
    // Enter after the callsign typed into the callsign box.
    void lookUp(const char *call)
    {
        auto *txtCall = window.findChild<QLineEdit *>(QStringLiteral("txtCall"));
        txtCall->setFocus();
        txtCall->clear();
        QTest::keyClicks(txtCall, QLatin1String(call));
        QTest::keyClick(txtCall, Qt::Key_Return);
    }
    // The lookup, and the station found in the current list.
    bool lookUpAndFind(const char *call)
    {
        lookUp(call);
        const int list = state.lists.currentList();
        return QTest::qWaitFor(
            [&] { return state.lists.findCallsign(list, QString::fromLatin1(call)).has_value(); },
            20000);
    }
};

} // namespace

class TestAccountsWiring : public QObject
{
    Q_OBJECT

    FakeCallbookServer m_server;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_server.dataServices().loadStandard();
    }
    void init()
    {
        auto store = openSettingsStore();
        store->clear();
        m_server.writeHosts(*store);
    }

    void testButton_data()
    {
        QTest::addColumn<DataService>("service");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("QRZ") << DataService::Qrz << "k1own" << "qrz-secret" << "Logged in: QRZ XML answers.";
        QTest::newRow("QRZ wrong password") << DataService::Qrz << "k1own" << "wrong" << "QRZ XML refused the user name or password";
        QTest::newRow("HamQTH") << DataService::HamQth << "k1own" << "hamqth-secret" << "Logged in: HamQTH answers.";
        QTest::newRow("Callook") << DataService::Callook << "" << "" << "Callook JSON answers.";
        // clang-format on
    }
    void testButton()
    {
        QFETCH(DataService, service);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, shown);
        RunningProgram program;
        QVERIFY(program.start());
        MainWindow &window = program.window;

        window.findChild<QAction *>(QStringLiteral("mnuAccounts"))->trigger();
        AccountsDialog *dialog = window.findChild<AccountsDialog *>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        if (needsAccount(service)) {
            dialog->userBox(service)->setText(user);
            dialog->passwordBox(service)->setText(password);
        }
        QTest::mouseClick(dialog->testButton(service), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->testResult(service)->text(), shown, 20000);

        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")),
                          Qt::LeftButton);
        QTRY_VERIFY(!window.findChild<AccountsDialog *>());
        if (needsAccount(service))
            QCOMPARE(kCallbookAccounts.value().user(service), user);
        // Nothing the program showed carries the password.
        if (!password.isEmpty())
            QVERIFY(!program.prompter.everything().join(u' ').contains(password));
    }

    // No keyring: a lookup at HamQTH asks for the password once, in a box
    // that says it is kept for this session only; the next lookups use it
    // without asking again.
    void asksOncePerSession()
    {
        CallbookAccounts accounts;
        accounts.account(DataService::HamQth).user = QStringLiteral("k1own");
        kCallbookAccounts.set(accounts);
        RunningProgram program;
        test::RecordingPrompter &prompter = program.prompter;
        prompter.passwordAnswer = QStringLiteral("hamqth-secret");
        QVERIFY(program.start());
        program.window.controller().chooseSource(static_cast<int>(SourceIndex::HamQth));
        for (const char *call : {"OK2TVK", "K1TVK"})
            QVERIFY2(program.lookUpAndFind(call), call);
        QCOMPARE(prompter.passwordPrompts.size(), 1);
        QVERIFY2(prompter.passwordPrompts[0].contains(QLatin1String("HamQTH")) &&
                     prompter.passwordPrompts[0].contains(QLatin1String("k1own")) &&
                     prompter.passwordPrompts[0].contains(QLatin1String("this session only")),
                 qPrintable(prompter.passwordPrompts[0]));
        QCOMPARE(m_server.dataServices().lastPassword(test::FakeDataServices::Kind::HamQth),
                 QStringLiteral("hamqth-secret"));
        // Nowhere on disk.
        QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                QVERIFY2(!file.readAll().contains("hamqth-secret"), qPrintable(file.fileName()));
        }
    }

    // No keyring: a password HamQTH refuses fails that lookup with the
    // refusal in the status line, and the next lookup asks again (once);
    // the right password then finds the station and is not asked for again.
    void refusedPasswordIsAskedAgain()
    {
        CallbookAccounts accounts;
        accounts.account(DataService::HamQth).user = QStringLiteral("k1own");
        kCallbookAccounts.set(accounts);
        RunningProgram program;
        test::RecordingPrompter &prompter = program.prompter;
        prompter.passwordAnswers = {QStringLiteral("mistyped"), QStringLiteral("hamqth-secret")};
        prompter.passwordAnswer = QStringLiteral("asked-too-often");
        QVERIFY(program.start());
        program.window.controller().chooseSource(static_cast<int>(SourceIndex::HamQth));
        auto *status = program.window.findChild<QLabel *>(QStringLiteral("lblStatus"));
        QVERIFY(status);
        const int list = program.state.lists.currentList();

        program.lookUp("OK2TVK");
        QTRY_COMPARE_WITH_TIMEOUT(
            status->text(), QStringLiteral("HamQTH refused the user name or password"), 20000);
        QVERIFY(!program.state.lists.findCallsign(list, QStringLiteral("OK2TVK")));
        QCOMPARE(prompter.passwordPrompts.size(), 1);
        QCOMPARE(m_server.dataServices().lastPassword(test::FakeDataServices::Kind::HamQth),
                 QStringLiteral("mistyped"));

        for (const char *call : {"OK2TVK", "K1TVK"})
            QVERIFY2(program.lookUpAndFind(call), call);
        QCOMPARE(prompter.passwordPrompts.size(), 2);
        QCOMPARE(prompter.passwordPrompts[1], prompter.passwordPrompts[0]);
        QCOMPARE(m_server.dataServices().lastPassword(test::FakeDataServices::Kind::HamQth),
                 QStringLiteral("hamqth-secret"));
    }

    // The window's lookups take the accounts as they were when it started
    // and, from then on, as the accounts window saves them; a change to the
    // store behind its back (another program's) waits for the next start.
    void savedAccountsReachTheNextLookup()
    {
        for (const char *user : {"k1old", "k1new"})
            m_server.dataServices().addAccount(test::FakeDataServices::Kind::HamQth,
                                               QString::fromLatin1(user),
                                               {QStringLiteral("hamqth-secret"), true});
        CallbookAccounts accounts;
        accounts.account(DataService::HamQth).user = QStringLiteral("k1old");
        kCallbookAccounts.set(accounts);
        RunningProgram program;
        test::RecordingPrompter &prompter = program.prompter;
        MainWindow &window = program.window;
        prompter.passwordAnswer = QStringLiteral("hamqth-secret");
        QVERIFY(program.start());
        window.controller().chooseSource(static_cast<int>(SourceIndex::HamQth));

        accounts.account(DataService::HamQth).user = QStringLiteral("k1else");
        writeCallbookAccounts(*openSettingsStore(), accounts);
        QVERIFY(program.lookUpAndFind("OK2TVK"));
        QCOMPARE(prompter.passwordPrompts.size(), 1);
        QVERIFY2(prompter.passwordPrompts[0].contains(QLatin1String("k1old")),
                 qPrintable(prompter.passwordPrompts[0]));

        window.findChild<QAction *>(QStringLiteral("mnuAccounts"))->trigger();
        AccountsDialog *dialog = window.findChild<AccountsDialog *>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        dialog->userBox(DataService::HamQth)->setText(QStringLiteral("k1new"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")),
                          Qt::LeftButton);
        QTRY_VERIFY(!window.findChild<AccountsDialog *>());
        QVERIFY(program.lookUpAndFind("K1TVK"));
        QCOMPARE(prompter.passwordPrompts.size(), 2);
        QVERIFY2(prompter.passwordPrompts[1].contains(QLatin1String("k1new")),
                 qPrintable(prompter.passwordPrompts[1]));
    }
};

TARVIK_TEST_MAIN_GUI(TestAccountsWiring)
#include "TestAccountsWiring.moc"
