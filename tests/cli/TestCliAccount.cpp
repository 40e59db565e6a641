// tarvik-cli account on a real Secret Service keyring (a D-Bus session of the
// test's own): the password asked on a terminal of its own (script) without
// echo, kept in the keyring under a label a person can read, the user name
// kept where the accounts window keeps it; --forget; no terminal, no
// question.

#include "accounts/KeyringSession.h"
#include "accounts/CallbookAccounts.h"
#include "accounts/PasswordVault.h"
#include "prefs/SettingsStore.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace tarvik;
using tarvik::test::KeyringSession;

namespace
{

struct Run {
    int status = -1;
    QByteArray out; // standard output and the terminal, or standard output alone
    QByteArray err;
};

} // namespace

class TestCliAccount : public QObject
{
    Q_OBJECT

    std::unique_ptr<KeyringSession> m_session;
    QString m_bus; // the bus the commands run on: the session's
    QString m_program;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus);
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    // The command on a terminal of its own; the password is typed once the
    // question stands there, as an operator would.
    Run onTerminal(const QStringList &args, const QByteArray &prompt, const QByteArray &typed)
    {
        QProcess terminal;
        terminal.setProcessEnvironment(environment());
        terminal.setProcessChannelMode(QProcess::MergedChannels);
        terminal.start(QStringLiteral("script"),
                       {QStringLiteral("-qefc"), m_program + u' ' + args.join(u' '),
                        QStringLiteral("/dev/null")});
        Run r;
        if (!terminal.waitForStarted(10000))
            return r;
        (void)QTest::qWaitFor(
            [&] {
                r.out += terminal.readAll();
                return r.out.contains(prompt) || terminal.state() == QProcess::NotRunning;
            },
            30000);
        if (r.out.contains(prompt))
            terminal.write(typed + "\r");
        (void)QTest::qWaitFor([&] { return terminal.state() == QProcess::NotRunning; }, 30000);
        r.out += terminal.readAll();
        if (terminal.state() == QProcess::NotRunning &&
            terminal.exitStatus() == QProcess::NormalExit)
            r.status = terminal.exitCode();
        return r;
    }

    // The command without a terminal (setsid: a session of its own).
    Run withoutTerminal(const QStringList &args)
    {
        QProcess cli;
        cli.setProcessEnvironment(environment());
        cli.start(QStringLiteral("setsid"), QStringList{QStringLiteral("-w"), m_program} + args);
        cli.closeWriteChannel();
        Run r;
        if (!cli.waitForFinished(30000))
            return r;
        r.status = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        r.out = cli.readAllStandardOutput();
        r.err = cli.readAllStandardError();
        return r;
    }

    QString secretToolSearch()
    {
        QProcess search;
        search.setProcessEnvironment(environment());
        search.setProcessChannelMode(QProcess::MergedChannels);
        search.start(QStringLiteral("secret-tool"),
                     {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("server"),
                      QStringLiteral("Tarvik")});
        if (!search.waitForFinished(30000))
            return QStringLiteral("secret-tool did not end");
        return QString::fromUtf8(search.readAll());
    }

    // What the program's vault reads for the account: the password, or
    // "(none)".
    QString kept(DataService service, const QString &user)
    {
        PasswordVault vault;
        std::optional<QString> password;
        bool answered = false;
        vault.readPassword(service, user, [&](const PasswordVault::ReadResult &read) {
            password = read.password;
            answered = true;
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(answered, 30000); }();
        return password.value_or(QStringLiteral("(none)"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *tool :
             {"script", "setsid", "dbus-run-session", "gnome-keyring-daemon", "secret-tool"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
        m_program = qEnvironmentVariable("TARVIK_BINARY_DIR") +
                    QStringLiteral("/bin/tarvik-cli" TARVIK_EXE_SUFFIX);
        QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
        m_session = std::make_unique<KeyringSession>(KeyringSession::Keyring::Unlocked);
        QVERIFY2(m_session->address().startsWith(QLatin1String("unix:")),
                 "the keyring session did not start");
        m_bus = m_session->address();
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.toLocal8Bit());
        // Nothing leaves the machine, should anything look a station up.
        auto store = openSettingsStore();
        store->beginGroup(QStringLiteral("Hosts"));
        for (const char *key : {"eHam", "QRZ", "QRZCQ", "Callook", "HamCall", "QRZXML", "HamQTH",
                                "QRZFiles", "StreetView", "Satellite"})
            store->setValue(QLatin1String(key), QStringLiteral("http://127.0.0.1:1"));
        store->setValue(QStringLiteral("Maker"), QString());
        store->endGroup();
        store->sync();
    }
    void cleanupTestCase() { m_session.reset(); }

    void keepsThePasswordAndTheUserName()
    {
        const Run r =
            onTerminal({"account", "qrz", "k1own"}, "QRZ password for k1own: ", "Qrz-Secret-77");
        QVERIFY2(r.status == 0, r.out.constData());
        QVERIFY2(r.out.contains("\"Tarvik: QRZ XML (k1own)\" is in the keyring"),
                 r.out.constData());
        // Asked once, and what was typed never showed.
        QCOMPARE(r.out.count("QRZ password for k1own: "), 1);
        QVERIFY2(!r.out.contains("Qrz-Secret-77"), r.out.constData());

        QCOMPARE(kept(DataService::Qrz, "k1own"), QStringLiteral("Qrz-Secret-77"));
        // As the keyring's own tool shows it: the label, and the attributes
        // the manual page names.
        const QString listed = secretToolSearch();
        for (const char *line : {"label = Tarvik: QRZ XML (k1own)", "attribute.server = Tarvik",
                                 "attribute.user = QRZ:k1own", "attribute.type = plaintext",
                                 "schema = org.qt.keychain", "secret = Qrz-Secret-77"})
            QVERIFY2(listed.contains(QLatin1String(line)), qPrintable(listed));
        // The user name where the accounts window keeps it, no password there.
        QCOMPARE(kCallbookAccounts.value().user(DataService::Qrz), QStringLiteral("k1own"));
        QFile conf(openSettingsStore()->fileName());
        QVERIFY(conf.open(QIODevice::ReadOnly));
        const QByteArray confText = conf.readAll();
        QVERIFY2(confText.contains("[Accounts]") && confText.contains("QRZ\\User=k1own"),
                 confText.constData());
        QVERIFY(!confText.contains("Qrz-Secret-77"));
    }

    // A new user name takes the old one's place; the old password goes.
    void anotherUserReplacesTheFirst()
    {
        QVERIFY(onTerminal({"account", "hamqth", "ok1abc"}, "HamQTH password for ok1abc: ", "first")
                    .status == 0);
        const Run r =
            onTerminal({"account", "HamQTH", "ok1xyz"}, "HamQTH password for ok1xyz: ", "second");
        QVERIFY2(r.status == 0, r.out.constData());
        QCOMPARE(kCallbookAccounts.value().user(DataService::HamQth), QStringLiteral("ok1xyz"));
        QCOMPARE(kept(DataService::HamQth, "ok1xyz"), QStringLiteral("second"));
        QCOMPARE(kept(DataService::HamQth, "ok1abc"), QStringLiteral("(none)"));
        QVERIFY(secretToolSearch().contains("label = Tarvik: HamQTH (ok1xyz)"));
    }

    // --forget takes the password out of the keyring, with no terminal
    // needed; the user name stays.
    void forgetRemovesThePassword()
    {
        QVERIFY(onTerminal({"account", "qrz", "k1own"}, "QRZ password for k1own: ", "to-forget")
                    .status == 0);
        QCOMPARE(kept(DataService::Qrz, "k1own"), QStringLiteral("to-forget"));
        const Run r = withoutTerminal({"account", "--forget", "qrz", "k1own"});
        QVERIFY2(r.status == 0, r.err.constData());
        QCOMPARE(r.out, QByteArray("\"Tarvik: QRZ XML (k1own)\" is not in the keyring\n"));
        QCOMPARE(kept(DataService::Qrz, "k1own"), QStringLiteral("(none)"));
        QVERIFY(!secretToolSearch().contains("QRZ:k1own"));
        QCOMPARE(kCallbookAccounts.value().user(DataService::Qrz), QStringLiteral("k1own"));
    }

    // In a script or a service: nobody to ask, nothing changed.
    void noTerminalNoQuestion()
    {
        const Run r = withoutTerminal({"account", "qrz", "w1new"});
        QCOMPARE(r.status, 9);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.startsWith("tarvik-cli: no terminal to ask the QRZ password for w1new"),
                 r.err.constData());
        QCOMPARE(r.err.count('\n'), 1);
        QCOMPARE(kept(DataService::Qrz, "w1new"), QStringLiteral("(none)"));
        QVERIFY(kCallbookAccounts.value().user(DataService::Qrz) != QStringLiteral("w1new"));
    }

    // An empty answer (Enter alone) keeps nothing either.
    void emptyAnswerKeepsNothing()
    {
        const Run r = onTerminal({"account", "qrz", "w2new"}, "QRZ password for w2new: ", "");
        QVERIFY2(r.status == 9, r.out.constData());
        QVERIFY2(r.out.contains("no password given"), r.out.constData());
        QCOMPARE(kept(DataService::Qrz, "w2new"), QStringLiteral("(none)"));
        QVERIFY(kCallbookAccounts.value().user(DataService::Qrz) != QStringLiteral("w2new"));
    }

    // A keyring that will not take the password (no unlocked login
    // keyring, no prompt to make one): the reason, status 1, and neither the
    // password nor the user name kept.
    void refusingKeyringChangesNothing()
    {
        KeyringSession refusing(KeyringSession::Keyring::None);
        QVERIFY2(refusing.address().startsWith(QLatin1String("unix:")),
                 "the second D-Bus session did not start");
        m_bus = refusing.address();
        const auto back = qScopeGuard([this] { m_bus = m_session->address(); });
        const Run r =
            onTerminal({"account", "qrz", "w3ref"}, "QRZ password for w3ref: ", "refused-pw");
        QVERIFY2(r.status == 1, r.out.constData());
        QVERIFY2(r.out.contains("tarvik-cli: The keyring failed: "), r.out.constData());
        QVERIFY2(!r.out.contains("refused-pw"), r.out.constData());
        QVERIFY(kCallbookAccounts.value().user(DataService::Qrz) != QStringLiteral("w3ref"));
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("no user") << QStringList{"account", "qrz"} << QByteArray("a user name");
        QTest::newRow("Callook") << QStringList{"account", "callook", "k1own"}
                                 << QByteArray("Callook needs no account");
        QTest::newRow("no such service")
            << QStringList{"account", "eham", "k1own"} << QByteArray("no data service \"eham\"");
        QTest::newRow("a password option") << QStringList{"account", "qrz", "k1own", "--password"}
                                           << QByteArray("unknown option \"--password\"");
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, reason);
        const Run r = withoutTerminal(args);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(reason), r.err.constData());
        QCOMPARE(r.out, QByteArray());
    }
};

TARVIK_TEST_MAIN_CORE(TestCliAccount)
#include "TestCliAccount.moc"
