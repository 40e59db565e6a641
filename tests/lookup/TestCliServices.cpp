// tarvik-cli lookup through the data services, against the fake services,
// with the program's accounts and its keyring: a D-Bus session of the
// test's own (dbus-run-session) with gnome-keyring-daemon in it, started
// and stopped here. The passwords go into that keyring through the vault,
// never onto a command line. Each outcome has its own exit status and line.

#include "FakeCallbookServer.h"
#include "accounts/CallbookAccounts.h"
#include "accounts/KeyringSession.h"
#include "accounts/PasswordVault.h"
#include "support/TerminalSafe.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

using namespace tarvik;
using tarvik::test::FakeCallbookServer;
using tarvik::test::FakeDataServices;
using tarvik::test::KeyringSession;
using Service = FakeCallbookServer::Service;
using Behaviour = FakeCallbookServer::Behaviour;

namespace
{

// exitCode stays -1 when the run could not be completed and is -2 after a crash; other values are
// the command's own status.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// The tests share the fake server, one keyring session and the settings store. init() resets the
// server before each row but leaves the store and the keyring alone, so a test that needs accounts
// calls setAccounts() first.
class TestCliServices : public QObject
{
    Q_OBJECT

    FakeCallbookServer m_server;
    // Owns the D-Bus session with its keyring. It exists from initTestCase() to cleanupTestCase(),
    // and cli() needs its address.
    std::unique_ptr<KeyringSession> m_keyring;

    static QString storePath()
    {
        return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tarvik/Tarvik.conf");
    }

    // The accounts as the accounts dialog keeps them: user names and
    // choices in the settings, passwords in the keyring.
    void setAccounts(const QString &qrzUser, const QString &qrzPassword, const QString &hamQthUser,
                     const QString &hamQthPassword)
    {
        CallbookAccounts accounts;
        accounts.account(DataService::Qrz).user = qrzUser;
        accounts.account(DataService::HamQth).user = hamQthUser;
        QSettings store(storePath(), QSettings::IniFormat);
        writeCallbookAccounts(store, accounts);
        // The command is another process and reads the file, so the accounts have to be on disk
        // before it starts.
        store.sync();
        PasswordVault vault;
        // Passwords kept in this process's memory would be out of the command's reach, and the
        // tests would then fail for the wrong reason.
        QVERIFY(!vault.keepsInMemory());
        for (const auto &[service, user, password] :
             {std::tuple{DataService::Qrz, qrzUser, qrzPassword},
              std::tuple{DataService::HamQth, hamQthUser, hamQthPassword}}) {
            if (user.isEmpty() || password.isEmpty())
                continue;
            bool done = false;
            QString error;
            // The answer comes later, through the event loop. The callback writes to two locals by
            // reference, and error is set before done, so once the wait below ends the error text
            // is final.
            vault.writePassword(service, user, password, [&](const QString &e) {
                error = e;
                done = true;
            });
            QVERIFY(QTest::qWaitFor([&] { return done; }, 20000));
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
    }

    Run cli(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The command gets the address of the test's own bus, so it finds the passwords that
        // setAccounts() stored there and does not touch the keyring of whoever runs the test.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_keyring->address());
        // Without either display variable the command runs as it would outside a graphical
        // session.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("TARVIK_BINARY_DIR") + "/bin/tarvik-cli" TARVIK_EXE_SUFFIX,
                QStringList{"lookup"} + args);
        Run r;
        if (!p.waitForStarted(10000))
            return r;
        // Spins the event loop while it waits, because the fake server answers from this thread.
        if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000))
            return r;
        // Requests that are still in the server's sockets are taken in now, so that they do not
        // count for the next run.
        if (!QTest::qWaitFor([this] { return m_server.openConnections() == 0; }, 10000))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!qEnvironmentVariableIsEmpty("TARVIK_BINARY_DIR"));
        // Both programs are required: without them the suite fails here by name instead of
        // skipping its tests.
        for (const char *program : {"dbus-run-session", "gnome-keyring-daemon"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(), program);
        QVERIFY(m_server.start());
        QVERIFY(m_server.loadRoutes());
        QSettings store(storePath(), QSettings::IniFormat);
        m_server.writeHosts(store);
        store.sync();
        QCOMPARE(store.status(), QSettings::NoError);
        // The keyring starts unlocked, since nobody is there to type a password for it.
        m_keyring = std::make_unique<KeyringSession>(KeyringSession::Keyring::Unlocked);
        QVERIFY2(m_keyring->address().startsWith(QLatin1String("unix:")),
                 "the keyring session did not start");
        // setAccounts() opens its vault in this process, so this process has to use the same bus.
        // The variable must be set before the first vault is made.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_keyring->address().toLocal8Bit());
    }
    void cleanupTestCase() { m_keyring.reset(); }
    // Runs before each test and each data row, so behaviours and request counts from one row do
    // not reach the next.
    void init()
    {
        m_server.clearBehaviours();
        m_server.dataServices().loadStandard();
        m_server.resetCounts();
    }

    // The exit statuses, as the rows show them: 0 found, 1 not found, 2 wrong command line, 6
    // login refused, 7 no subscription, 8 service failed. Status 9, for no account, has tests of
    // its own below.
    void outcomes_data()
    {
        // The password column comes before the user column, and the values in each row have to
        // follow that order.
        QTest::addColumn<QString>("qrzPassword");
        QTest::addColumn<QString>("qrzUser");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("behave"); // "SERVICE TARGET WHAT", or empty
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("err");
        // clang-format off
        QTest::newRow("HamQTH found") << "qrz-secret" << "k1own" << QStringList{"--source", "hamqth", "OK2TVK"} << "" << 0 << "callsign: OK2TVK" << "tarvik-cli: OK2TVK from HamQTH\n";
        QTest::newRow("HamQTH partial record") << "qrz-secret" << "k1own" << QStringList{"--source", "hamqth", "OK9PRT"} << "" << 0 << "callsign: OK9PRT" << "tarvik-cli: OK9PRT from HamQTH\n";
        QTest::newRow("HamQTH not found") << "qrz-secret" << "k1own" << QStringList{"--source", "hamqth", "OK9ZZZ"} << "" << 1 << "" << "tarvik-cli: OK9ZZZ not found in HamQTH\n";
        // The star stands for any target of the service, so the login already gets the 500.
        QTest::newRow("HamQTH down") << "qrz-secret" << "k1own" << QStringList{"--source", "hamqth", "OK2TVK"} << "HamQTH * 500" << 8 << "" << "tarvik-cli: HamQTH answered 500\n";
        QTest::newRow("QRZ through its service") << "qrz-secret" << "k1own" << QStringList{"--source", "qrz", "--service", "DL1TVK"} << "" << 0 << "callsign: DL1TVK" << "tarvik-cli: DL1TVK from QRZ XML\n";
        // No --service here: the page is tried first and the XML service steps in when it fails.
        // The broken connection leaves no line of its own, while the 500 from Callook's page
        // further down does.
        QTest::newRow("QRZ page down, its service") << "qrz-secret" << "k1own" << QStringList{"--source", "qrz", "DL1TVK"} << "QRZ /db/DL1TVK reset" << 0 << "callsign: DL1TVK" << "tarvik-cli: DL1TVK from QRZ XML\n";
        QTest::newRow("QRZ wrong password") << "not-it" << "k1own" << QStringList{"--source", "qrz", "--service", "W1PRT"} << "" << 6 << "" << "tarvik-cli: QRZ XML refused the user name or password\n";
        QTest::newRow("QRZ no subscription") << "lapsed-secret" << "k1lapsed" << QStringList{"--source", "qrz", "--service", "W1PRT"} << "" << 7 << "" << "tarvik-cli: QRZ XML needs a current subscription\n";
        QTest::newRow("Callook through its service") << "qrz-secret" << "k1own" << QStringList{"--source", "callook", "--service", "N1TVK"} << "" << 0 << "callsign: N1TVK" << "tarvik-cli: N1TVK from Callook JSON\n";
        QTest::newRow("Callook page down, its service") << "qrz-secret" << "k1own" << QStringList{"--source", "callook", "N1TVK"} << "Callook /N1TVK 500" << 0 << "callsign: N1TVK" << "tarvik-cli: Callook answered 500\ntarvik-cli: N1TVK from Callook JSON\n";
        // The fallback works in the other direction as well: with --service the XML is asked first
        // and the page answers after it fails.
        QTest::newRow("QRZ service down, its page") << "qrz-secret" << "k1own" << QStringList{"--source", "qrz", "--service", "DL1TVK"} << "QRZXML * 500" << 0 << "callsign: DL1TVK" << "tarvik-cli: QRZ XML answered 500\ntarvik-cli: DL1TVK from the QRZ page\n";
        // When both fail there is one line, and it names the service that was demanded, not the
        // page.
        QTest::newRow("Callook service and page down") << "qrz-secret" << "k1own" << QStringList{"--source", "callook", "--service", "N1TVK"} << "Callook * 500" << 8 << "" << "tarvik-cli: Callook JSON answered 500\n";
        // An empty err column means that the text is not compared; the status 2 is what counts.
        QTest::newRow("eHam has no service") << "qrz-secret" << "k1own" << QStringList{"--source", "eham", "--service", "K1TVK"} << "" << 2 << "" << "";
        // clang-format on
    }

    void outcomes()
    {
        QFETCH(QString, qrzUser);
        QFETCH(QString, qrzPassword);
        QFETCH(QStringList, args);
        QFETCH(QString, behave);
        setAccounts(qrzUser, qrzPassword, "k1own", "hamqth-secret");
        if (!behave.isEmpty()) {
            // Splits at single spaces into service, target and behaviour, so none of the three may
            // contain a space.
            const QStringList w = behave.split(' ');
            m_server.setBehaviour(*FakeCallbookServer::serviceFromName(w[0]), w[1].toUtf8(),
                                  *Behaviour::fromText(w[2]));
        }
        const Run r = cli(args);
        QTEST(r.exitCode, "exitCode");
        QFETCH(QString, firstLine);
        // Empty output gives an empty first line, so the failing rows also check that no record
        // was begun.
        QCOMPARE(r.out.section('\n', 0, 0), firstLine);
        QFETCH(QString, err);
        if (!err.isEmpty())
            QCOMPARE(r.err, err);
        // No password, no key on either stream.
        for (const QString &secret :
             {qrzPassword, QStringLiteral("hamqth-secret"), QStringLiteral("f0a9")})
            QVERIFY(!r.out.contains(secret) && !r.err.contains(secret));
    }

    // An answer that is more than a record can be ends the lookup at once
    // with the reason: thousands of attributes on one element, more bytes
    // than a record has (refused as they arrive, whatever the rest), a
    // document nested past any record's.
    void beyondARecord_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QByteArray>("answer"); // served where the log-in is answered
        QTest::addColumn<QString>("behave");    // or a behaviour there
        QTest::addColumn<QString>("err");
        // Each attribute takes five bytes plus the digits of its number. 6000 of them make 52,890
        // bytes, which is under the limit of 64 KiB (65,536), while 80000 make 788,890. That is
        // why the two rows expect different messages.
        const auto attributes = [](int n) {
            QByteArray a;
            for (int i = 0; i < n; ++i)
                a += " a" + QByteArray::number(i) + "=\"\"";
            return a;
        };
        const auto hamQth = [](const QByteArray &inner) {
            return "<?xml version=\"1.0\"?>\n<HamQTH version=\"2.8\">" + inner + "</HamQTH>";
        };
        // Only about 280 bytes long, so it is the depth that gets the document refused and not its
        // size.
        const QByteArray deep = QByteArray("<a>").repeated(40) + QByteArray("</a>").repeated(40);
        // clang-format off
        QTest::newRow("HamQTH 80000 attributes") << "hamqth" << hamQth("<session" + attributes(80000) + "><session_id>k9</session_id></session>") << "" << "tarvik-cli: HamQTH sent an answer over 64 KiB\n";
        QTest::newRow("HamQTH 6000 attributes") << "hamqth" << hamQth("<session" + attributes(6000) + "><session_id>k9</session_id></session>") << "" << "tarvik-cli: HamQTH sent an answer that cannot be read\n";
        // The session before the nested part is complete and well formed, yet the answer as a
        // whole is refused.
        QTest::newRow("HamQTH 40 levels deep") << "hamqth" << hamQth("<session><session_id>k9</session_id></session>" + deep) << "" << "tarvik-cli: HamQTH sent an answer that cannot be read\n";
        // The size is not announced beforehand, so the limit has to act on the bytes as they come
        // in: 100,000 is more than 65,536.
        QTest::newRow("HamQTH 100 KB unannounced") << "hamqth" << QByteArray() << "huge-unannounced:100000" << "tarvik-cli: HamQTH sent an answer over 64 KiB\n";
        QTest::newRow("QRZ 20 MB") << "qrz" << QByteArray() << "huge" << "tarvik-cli: QRZ XML sent an answer over 64 KiB\n";
        // clang-format on
    }

    void beyondARecord()
    {
        QFETCH(QString, service);
        QFETCH(QByteArray, answer);
        QFETCH(QString, behave);
        setAccounts("k1own", "qrz-secret", "k1own", "hamqth-secret");
        const bool qrz = service == "qrz";
        const Service port = qrz ? Service::QRZXML : Service::HamQTH;
        // The full request target, user name and password included, in the form each service
        // expects. It has to match what the command sends exactly, or the prepared answer is not
        // the one served.
        const QByteArray login =
            qrz ? "/xml/current/?username=k1own;password=qrz-secret;agent=Tarvik"
                : "/xml.php?u=k1own&p=hamqth-secret";
        // An empty answer column means that the row describes a behaviour instead.
        if (!answer.isEmpty())
            m_server.serve(port, login, answer, "text/xml");
        else
            m_server.setBehaviour(port, login, *Behaviour::fromText(behave));
        // QRZ's page, its fallback, is down too.
        if (qrz)
            m_server.setBehaviour(Service::QRZ, "/db/DL1TVK", Behaviour::httpStatus(500));
        // The prepared login answer would break the tests that follow, as they log in under the
        // same target, and init() does not take it away.
        const auto restore = qScopeGuard([&] {
            m_server.unserve(port, login);
            m_server.clearBehaviours();
        });
        const Run r = cli({"--source", service, "--service", qrz ? "DL1TVK" : "OK2TVK"});
        QCOMPARE(r.exitCode, 8);
        QCOMPARE(r.out, QString());
        QTEST(r.err, "err");
        // Exactly one request shows two things: the prepared target was the one asked, and the
        // refused answer was not asked for again.
        QCOMPARE(m_server.requestCount(port, login), 1);
    }

    // The station a service gives prints as a page's would, field by field.
    void serviceRecordPrinted()
    {
        setAccounts("k1own", "qrz-secret", "k1own", "hamqth-secret");
        const Run r = cli({"--source", "hamqth", "K1TVK"});
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = r.out.split('\n');
        // The comparison stops after the grid. The lines that follow, bearing and distances,
        // depend on an own position, which this test does not set.
        QCOMPARE(
            lines.mid(0, 9),
            (QStringList{"callsign: K1TVK", "nickname: Margaret", "fullname: Margaret E Holloway",
                         "address: 14 Orchard Lane", "city: Glastonbury, CT", "country: USA",
                         "latitude: 41.7123", "longitude: -72.6081", "grid: FN31rq"}));
    }

    // A Callook answer whose texts hold terminal commands: what is printed
    // shows them as characters, in the text lines and in JSON.
    void controlsInAnAnswerArePrintedAsText_data()
    {
        // Each control character is expected as one question mark, and the printable rest of a
        // sequence stays visible: ESC [2J is shown as ?[2J. No character is removed, so the reader
        // can see that something was there.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("fullnameLine");
        // clang-format off
        QTest::newRow("window title") << QString("AL\x1B]0;OWNED\x07 SMITH") << "FN31wk" << "fullname: AL?]0;OWNED? SMITH";
        QTest::newRow("clear screen") << QString("\x1B[2J\x1B[HAL SMITH") << "FN31wk" << "fullname: ?[2J?[HAL SMITH";
        QTest::newRow("hidden text") << QString("AL \x1B[8mHIDDEN\x1B[0m SMITH") << "FN31wk" << "fullname: AL ?[8mHIDDEN?[0m SMITH";
        QTest::newRow("clipboard write") << QString("AL\x1B]52;c;cm0gLXJmIH4=\x07 SMITH") << "FN31wk" << "fullname: AL?]52;c;cm0gLXJmIH4=? SMITH";
        // These are single characters from the range U+0080 to U+009F that terminals may take as
        // the start or end of a command without any ESC, so looking for ESC alone would let them
        // through.
        QTest::newRow("C1 CSI and OSC") << QString("AL\u009B2J\u009D0;X\u009C SMITH") << "FN31wk" << "fullname: AL?2J?0;X? SMITH";
        // The length is given because the text has a NUL in it, where a zero-terminated read would
        // stop. A, L, DEL, NUL, the space and SMITH make 10.
        QTest::newRow("DEL and NUL") << QString::fromUtf16(u"AL\u007F\u0000 SMITH", 10) << "FN31wk" << "fullname: AL?? SMITH";
        QTest::newRow("in the locator") << QString("AL SMITH") << "FN31\x1B[2J" << "fullname: AL SMITH";
        // clang-format on
    }
    void controlsInAnAnswerArePrintedAsText()
    {
        QFETCH(QString, name);
        QFETCH(QString, grid);
        QFETCH(QString, fullnameLine);
        // The station exists only for this test. Controls also sit in the street and the town
        // line, so the address and city are checked along with the name in each row.
        m_server.dataServices().addRecord(FakeDataServices::Kind::Callook, "N1ESC",
                                          {{"name", name},
                                           {"line1", "1 MAIN ST\x1B[31m"},
                                           {"line2", "ESSEX\u009D, CT 06426"},
                                           {"latitude", "41.35"},
                                           {"longitude", "-72.39"},
                                           {"gridsquare", grid}});
        const Run r = cli({"--source", "callook", "--service", "N1ESC"});
        QCOMPARE(r.exitCode, 0);
        // firstTerminalControl() gives an empty string when it finds nothing, so on failure the
        // comparison prints what it found.
        QCOMPARE(test::firstTerminalControl(r.out.toUtf8()), QString());
        QCOMPARE(test::firstTerminalControl(r.err.toUtf8()), QString());
        const QStringList lines = r.out.split('\n');
        QVERIFY2(lines.contains(fullnameLine), qPrintable(r.out));
        QVERIFY2(lines.contains("address: 1 MAIN ST?[31m"), qPrintable(r.out));
        // The control becomes a question mark and the postcode after CT is dropped, as in other
        // city texts.
        QVERIFY2(lines.contains("city: ESSEX?, CT"), qPrintable(r.out));

        // JSON escapes what it holds; the texts are what the lines show.
        const Run j = cli({"--source", "callook", "--service", "--json", "N1ESC"});
        QCOMPARE(j.exitCode, 0);
        QCOMPARE(test::firstTerminalControl(j.out.toUtf8()), QString());
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(j.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // The name already holds the question marks inside the JSON, just as in the text line.
        QCOMPARE("fullname: " + o.value("fullname").toString(), fullnameLine);
        // The locator is compared with the raw input. In the row "in the locator" its ESC is
        // written as a JSON escape, so the output has no control character, and parsing brings the
        // original back.
        QCOMPARE(o.value("grid").toString(), grid);
    }

    void demandedServiceWithoutAccount_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("no account") << QString();
        QTest::newRow("no password") << QString("k1nopass");
    }

    // --service names the service: without an account or a password for
    // it the lookup ends there, with the service's own status and line,
    // and never answers from the page instead as if it had asked.
    void demandedServiceWithoutAccount()
    {
        QFETCH(QString, user);
        // The password is empty in both rows, so the second differs by its user name alone.
        setAccounts(user, QString(), "k1own", "hamqth-secret");
        const Run r = cli({"--source", "qrz", "--service", "DL1TVK"});
        QCOMPARE(r.exitCode, 9);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, QString("tarvik-cli: No QRZ XML account or password is set up\n"));
        // Neither the page nor the service may be asked: the lookup has to stop before any request
        // to QRZ.
        QCOMPARE(m_server.requestCount(Service::QRZ, "/db/DL1TVK"), 0);
        QCOMPARE(m_server.requestCount(Service::QRZXML), 0);
    }

    // Callook's JSON and its page share one host, and one time limit: the
    // JSON stalls, the page on the same host is not asked after it, and the
    // line names the 20 s the lookup took.
    void stalledCallookHostOneTimeOut()
    {
        setAccounts("k1own", "qrz-secret", "k1own", "hamqth-secret");
        // Stalls the JSON and the page alike. Were the page asked after the JSON, the lookup would
        // wait through a second time limit.
        m_server.setBehaviour(Service::Callook, "*", Behaviour::stall());
        const Run r = cli({"--source", "callook", "--service", "N1TVK"});
        QCOMPARE(r.exitCode, 8);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, QString("tarvik-cli: Callook JSON did not answer in 20 s\n"));
        // One request for the JSON and none for the page shows that the lookup gave up on the host
        // and not just on one address.
        QCOMPARE(m_server.requestCount(Service::Callook, "/N1TVK/json"), 1);
        QCOMPARE(m_server.requestCount(Service::Callook, "/N1TVK"), 0);
    }

    // No user name set for HamQTH: the lookup says so, with its own status.
    void noAccount()
    {
        // Clears the HamQTH user name in the store. A password stored by an earlier test may still
        // be in the keyring, but without a user name it is not used.
        setAccounts("k1own", "qrz-secret", QString(), QString());
        const Run r = cli({"--source", "hamqth", "OK2TVK"});
        QCOMPARE(r.exitCode, 9);
        QCOMPARE(r.err, QString("tarvik-cli: No HamQTH account or password is set up\n"));
        QCOMPARE(m_server.requestCount(Service::HamQTH), 0);
    }

    // The second callbook of the accounts takes over when eHam fails.
    void secondCallbook()
    {
        setAccounts("k1own", "qrz-secret", "k1own", "hamqth-secret");
        {
            QSettings store(storePath(), QSettings::IniFormat);
            // Reads the accounts back and changes one field, so the names that setAccounts() has
            // just written are kept.
            CallbookAccounts accounts = readCallbookAccounts(store);
            accounts.askNext = SourceIndex::HamQth;
            writeCallbookAccounts(store, accounts);
        }
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", Behaviour::httpStatus(500));
        const Run r = cli({"--source", "eham", "K1TVK"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith("callsign: K1TVK\nnickname: Margaret\n"));
        // Two lines in the order of events: why the first callbook failed, then where the station
        // came from.
        QCOMPARE(r.err, QString("tarvik-cli: eHam answered 500\ntarvik-cli: K1TVK from HamQTH\n"));
        QSettings store(storePath(), QSettings::IniFormat);
        CallbookAccounts accounts = readCallbookAccounts(store);
        // init() does not touch the store, so the second callbook is taken out here; otherwise it
        // would step in for failing lookups in later tests.
        accounts.askNext.reset();
        writeCallbookAccounts(store, accounts);
    }
};

TARVIK_TEST_MAIN_CORE(TestCliServices)
#include "TestCliServices.moc"
