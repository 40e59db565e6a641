// The vault on a real Secret Service keyring: a D-Bus session of the test's
// own (dbus-run-session) with gnome-keyring-daemon in it, unlocked with a
// fixed password, started and stopped here. What one program keeps, another
// reads back; secret-tool finds it in the keyring; no file holds it.

#include "KeyringSession.h"
#include "accounts/AccountLogins.h"
#include "accounts/CallbookAccounts.h"
#include "accounts/PasswordVault.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace tarvik;
using tarvik::test::KeyringSession;

namespace
{

// The helper program is expected in the same folder as this test program. The suffix macro is a
// string literal that joins the name at compile time.
QString toolPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vault-tool" TARVIK_EXE_SUFFIX);
}

// The result of one helper run. The status stays -1 when the program did not start, did not end in
// time or crashed, so it cannot be mistaken for the exit codes 0, 1 and 2 that the tests expect.
struct Run {
    int status = -1;
    QString out;
};

// Runs the helper as a process of its own on the given bus and blocks until it ends. The address
// is passed in because the tests use two sessions: the shared one and the bare one of
// keyringThatRefuses.
Run runTool(const QString &busAddress, const QStringList &args, const QByteArray &input = {})
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    // No prompt window may open: the keyring has no display to put it on.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    tool.setProcessEnvironment(env);
    tool.start(toolPath(), args);
    tool.write(input);
    // Input is buffered while the program starts, and the channel closes only after it is written.
    // The helper then sees the end of its input and cannot wait for more.
    tool.closeWriteChannel();
    Run run;
    // Also false when the program could not be started. After a timeout the QProcess destructor
    // kills the helper, so none is left running.
    if (!tool.waitForFinished(60000))
        return run;
    // An exit code means something only after a normal exit.
    run.status = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    return run;
}

// Lists the entries stored under the vault's service name, with their secrets, as secret-tool
// prints them. Both output channels are merged, so callers can look for labels, attributes and
// secrets in one text. A timeout returns a sentence instead of an empty text, which then shows up
// in the message of the failed check.
QString secretToolSearch(const QString &busAddress)
{
    QProcess search;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    search.setProcessEnvironment(env);
    search.setProcessChannelMode(QProcess::MergedChannels);
    search.start(QStringLiteral("secret-tool"),
                 {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("server"),
                  PasswordVault::keyringService()});
    if (!search.waitForFinished(30000))
        return QStringLiteral("secret-tool did not end");
    return QString::fromUtf8(search.readAll());
}

// Every file under the home folder that holds the text, in any of the forms
// a program would write it.
QStringList filesHolding(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // The same text as UTF-16 in the machine's byte order, two bytes for each unit and no
    // terminator: on a little-endian machine "K" is the bytes 4B 00.
    const QByteArray wide(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QStringList found;
    // Without the Hidden filter the search would pass over folders such as .config, where the
    // settings file lies.
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.contains(utf8) || bytes.contains(wide))
            found.append(file.fileName());
    }
    return found;
}

} // namespace

// The tests share one keyring and run in the order they are declared, each leaving its entries
// behind. removed() depends on this: it deletes the QRZ entry made by keptInTheKeyring and expects
// the HamQTH entry of readsWhatAnotherProgramKept to remain. Moving or dropping a test can
// therefore break a later one.
class TestKeyring : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A failed check here keeps the tests from running at all, so a missing program is named once
    // instead of showing up as a failure in every test.
    void initTestCase()
    {
        for (const char *program : {"dbus-run-session", "gnome-keyring-daemon", "secret-tool"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(), program);
        QVERIFY(QFile::exists(toolPath()));
        m_session = std::make_unique<KeyringSession>(KeyringSession::Keyring::Unlocked);
        QVERIFY2(m_session->address().startsWith(QLatin1String("unix:")),
                 "the keyring session did not start");
        // This process's own vault talks to that bus too.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_session->address().toLocal8Bit());
    }

    void cleanupTestCase() { m_session.reset(); }

    void keptInTheKeyring()
    {
        const QString password = QStringLiteral("Keyring-Only-Pw-42");
        PasswordVault vault;
        // Counts the vault's signals that it fell back to memory. The check at the end expects
        // none, so the password was not merely held by this process.
        QSignalSpy kept(&vault, &PasswordVault::keptInMemory);
        QVERIFY(!vault.keepsInMemory());

        // Starts with a text because an empty error means success: only a callback that ran and
        // reported no error can make it empty. The wait below runs the event loop in which the
        // answer arrives.
        QString error = QStringLiteral("(no answer)");
        vault.writePassword(DataService::Qrz, QStringLiteral("DL1ABC"), password,
                            [&](const QString &e) { error = e; });
        QTRY_COMPARE_WITH_TIMEOUT(error, QString(), 20000);
        CallbookAccounts accounts;
        accounts.account(DataService::Qrz).user = QStringLiteral("DL1ABC");
        // Stores the user name but not the password. Finding DL1ABC in the settings file below
        // shows that the right file was read, which gives the password's absence from it a
        // meaning.
        kCallbookAccounts.set(accounts);

        // Another program (the next run of Tarvik, tarvik-cli) reads it back.
        const Run read =
            runTool(m_session->address(),
                    {QStringLiteral("read"), QStringLiteral("QRZ"), QStringLiteral("DL1ABC")});
        QCOMPARE(read.status, 0);
        QCOMPARE(read.out, password);

        const QString listed = secretToolSearch(m_session->address());
        // The user attribute joins the service and the user name with a colon, so one user name
        // can have an entry for each service.
        QVERIFY2(listed.contains(QStringLiteral("attribute.user = QRZ:DL1ABC")),
                 qPrintable(listed));
        QVERIFY2(listed.contains(QStringLiteral("secret = ") + password), qPrintable(listed));

        const QString conf = QDir::homePath() + QStringLiteral("/.config/Tarvik/Tarvik.conf");
        QFile confFile(conf);
        QVERIFY(confFile.open(QIODevice::ReadOnly));
        const QByteArray confText = confFile.readAll();
        QVERIFY(confText.contains("DL1ABC"));
        QVERIFY(!confText.contains(password.toUtf8()));
        // Nor any other file: the keyring keeps its file encrypted.
        QCOMPARE(filesHolding(password), QStringList());
        QCOMPARE(kept.count(), 0);
    }

    // An entry a person stores with secret-tool, by the label and the
    // attributes the manual page names, serves as one the program kept; and
    // one the program keeps carries its label.
    void secretToolStoresWhatTheVaultReads()
    {
        QProcess store;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_session->address());
        store.setProcessEnvironment(env);
        store.start(QStringLiteral("secret-tool"),
                    {QStringLiteral("store"), QStringLiteral("--label=Tarvik: HamQTH (ok2hand)"),
                     QStringLiteral("server"), QStringLiteral("Tarvik"), QStringLiteral("user"),
                     QStringLiteral("HamQTH:ok2hand"), QStringLiteral("type"),
                     QStringLiteral("plaintext")});
        // Written without a line end, so that the secret is exactly these bytes, as the exact
        // comparison below requires.
        store.write("stored-by-hand");
        store.closeWriteChannel();
        QVERIFY(store.waitForFinished(30000));
        QCOMPARE(store.exitCode(), 0);
        const Run read =
            runTool(m_session->address(),
                    {QStringLiteral("read"), QStringLiteral("HamQTH"), QStringLiteral("ok2hand")});
        QCOMPARE(read.status, 0);
        QCOMPARE(read.out, QStringLiteral("stored-by-hand"));

        // The opposite direction: the vault, run in the helper, makes the entry, and secret-tool
        // shows the label it was given.
        const Run write =
            runTool(m_session->address(),
                    {QStringLiteral("write"), QStringLiteral("QRZ"), QStringLiteral("w1lab")},
                    "labelled\n");
        QCOMPARE(write.status, 0);
        const QString listed = secretToolSearch(m_session->address());
        // The label says "QRZ XML" while the helper's argument and the user attribute say "QRZ":
        // the name shown to a person and the name used to find the entry are not the same.
        QVERIFY2(listed.contains(QStringLiteral("label = Tarvik: QRZ XML (w1lab)")),
                 qPrintable(listed));
        // Ties the label typed by hand for secret-tool above to the one the program makes for the
        // same account.
        QCOMPARE(PasswordVault::entryLabel(DataService::HamQth, QStringLiteral("ok2hand")),
                 QStringLiteral("Tarvik: HamQTH (ok2hand)"));
    }

    void readsWhatAnotherProgramKept()
    {
        const Run write =
            runTool(m_session->address(),
                    {QStringLiteral("write"), QStringLiteral("HamQTH"), QStringLiteral("ok1xyz")},
                    "from-the-other-program\n");
        QCOMPARE(write.status, 0);
        PasswordVault vault;
        // Counts how often the operator would have been asked. The question function below answers
        // at once with "typed", so a wrong turn to it ends in a wrong password and a count above 0
        // instead of a wait.
        int questions = 0;
        const SessionLogins logins = sessionLogins(
            vault,
            [] {
                CallbookAccounts accounts;
                accounts.account(DataService::HamQth).user = QStringLiteral("ok1xyz");
                return accounts;
            },
            [&](DataService, const QString &, std::function<void(std::optional<QString>)> answer) {
                ++questions;
                answer(QStringLiteral("typed"));
            });
        // A refusal between the lookups leaves the keyring's password where
        // it is, and nobody is asked instead.
        for (const bool refusedBefore : {false, true}) {
            if (refusedBefore)
                logins.forget(DataService::HamQth);
            // Declared inside the loop so that each pass waits for its own answer and cannot pass
            // on the result of the one before.
            bool answered = false;
            std::optional<ServiceLogin> login;
            logins.provide(DataService::HamQth, [&](std::optional<ServiceLogin> l) {
                login = l;
                answered = true;
            });
            QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
            QVERIFY(login.has_value());
            QCOMPARE(login->user, QStringLiteral("ok1xyz"));
            QCOMPARE(login->password, QStringLiteral("from-the-other-program"));
        }
        QCOMPARE(questions, 0);
        // A separate process reads the entry, so what it finds comes from the keyring and not from
        // anything this vault or its logins remember.
        const Run read =
            runTool(m_session->address(),
                    {QStringLiteral("read"), QStringLiteral("HamQTH"), QStringLiteral("ok1xyz")});
        QCOMPARE(read.status, 0);
        QCOMPARE(read.out.trimmed(), QStringLiteral("from-the-other-program"));
    }

    // With a keyring, a password not in it is simply not there: the
    // operator sets it in the accounts dialog, nobody is asked.
    void noPasswordNoQuestion()
    {
        PasswordVault vault;
        int questions = 0;
        const LoginProvider provide = loginProvider(
            vault,
            [] {
                CallbookAccounts accounts;
                accounts.account(DataService::Qrz).user = QStringLiteral("NOBODY");
                return accounts;
            },
            [&](DataService, const QString &, std::function<void(std::optional<QString>)> answer) {
                ++questions;
                answer(QStringLiteral("typed"));
            });
        // The flag is needed because the expected login is empty, just as it is before any answer:
        // without it, "no password" could not be told from "not answered yet".
        bool answered = false;
        std::optional<ServiceLogin> login;
        provide(DataService::Qrz, [&](std::optional<ServiceLogin> l) {
            login = l;
            answered = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
        QVERIFY(!login.has_value());
        QCOMPARE(questions, 0);
    }

    void removed()
    {
        // A new vault object deletes the entry that another one wrote in keptInTheKeyring, so
        // removal works from the service and user name alone.
        PasswordVault vault;
        QString error = QStringLiteral("(no answer)");
        vault.removePassword(DataService::Qrz, QStringLiteral("DL1ABC"),
                             [&](const QString &e) { error = e; });
        QTRY_COMPARE_WITH_TIMEOUT(error, QString(), 20000);
        const Run read =
            runTool(m_session->address(),
                    {QStringLiteral("read"), QStringLiteral("QRZ"), QStringLiteral("DL1ABC")});
        // The helper answers 1 when there is no password to read, as distinct from the 2 it gives
        // below when the keyring fails.
        QCOMPARE(read.status, 1);
        const QString listed = secretToolSearch(m_session->address());
        QVERIFY2(!listed.contains(QStringLiteral("QRZ:DL1ABC")), qPrintable(listed));
        // Shows that only the one entry went. It also guards the check before it, which an empty
        // or failed listing would pass as well.
        QVERIFY2(listed.contains(QStringLiteral("HamQTH:ok1xyz")), qPrintable(listed));
    }

    // A keyring that cannot take the password (no unlocked login keyring,
    // no prompt to make one): the error is told, and the password still
    // serves this session.
    void keyringThatRefuses()
    {
        // A second session beside the shared one, for this test only; its destructor stops it when
        // the test returns. The vault of this process stays on the shared bus, as only the helper
        // is given this address.
        KeyringSession bare(KeyringSession::Keyring::None);
        QVERIFY(bare.address().startsWith(QLatin1String("unix:")));
        const Run write =
            runTool(bare.address(),
                    {QStringLiteral("write"), QStringLiteral("QRZ"), QStringLiteral("DL1ABC")},
                    "refused-pw\n");
        QCOMPARE(write.status, 2);
        const QStringList lines = write.out.split(u'\n');
        // Exactly two parts mean a single line break in the output: the error, then the password
        // with no line end after it.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QLatin1String("The keyring failed: ")), qPrintable(lines[0]));
        // The error text may be shown to the operator, so it must not carry the password.
        QVERIFY(!lines[0].contains(QLatin1String("refused-pw")));
        QCOMPARE(lines[1], QStringLiteral("refused-pw"));
    }

private:
    // Null until initTestCase makes the session, because constructing a KeyringSession already
    // starts its processes.
    std::unique_ptr<KeyringSession> m_session;
};

TARVIK_TEST_MAIN_CORE(TestKeyring)
#include "TestKeyring.moc"
