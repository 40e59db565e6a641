// tarvik-cli lookup and the password of a data service where no keyring can
// be reached (the session bus points nowhere): on a terminal it asks once,
// without echo, and the answer serves that run only; without a terminal it
// asks nobody and says that no account is set up.

#include "FakeCallbookServer.h"
#include "FakeDataServices.h"
#include "accounts/CallbookAccounts.h"
#include "prefs/SettingsStore.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sys/resource.h>

using namespace tarvik;
using tarvik::test::FakeCallbookServer;

namespace
{

const QByteArray kPassword = "hamqth-secret";
const QByteArray kPrompt = "HamQTH password for k1own (no keyring: kept for this run only): ";

// The process running program among the descendants of ancestor, or 0.
qint64 descendantRunning(qint64 ancestor, const QString &program)
{
    const QString wanted = QFileInfo(program).canonicalFilePath();
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        bool number = false;
        const qint64 id = pid.toLongLong(&number);
        if (!number ||
            QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != wanted)
            continue;
        // Up the parents (the fourth field of stat) to the ancestor.
        for (qint64 up = id; up > 1;) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(up));
            if (!stat.open(QIODevice::ReadOnly))
                break;
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            up = fields.value(1).toLongLong();
            if (up == ancestor)
                return id;
        }
    }
    return 0;
}

// The soft "Max core file size" of a process, from /proc/PID/limits.
QByteArray softCoreLimit(qint64 pid)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : limits.readAll().split('\n')) {
        if (line.startsWith("Max core file size"))
            return line.mid(26).simplified().split(' ').value(0);
    }
    return {};
}

} // namespace

class TestCliPassword : public QObject
{
    Q_OBJECT

    FakeCallbookServer m_server;
    QString m_program;

    QStringList lookupArgs() const
    {
        return {QStringLiteral("lookup"), QStringLiteral("--source"), QStringLiteral("hamqth"),
                QStringLiteral("OK2TVK")};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_program = qEnvironmentVariable("TARVIK_BINARY_DIR") +
                    QStringLiteral("/bin/tarvik-cli" TARVIK_EXE_SUFFIX);
        QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
        for (const char *tool : {"script", "setsid"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(), tool);
        QVERIFY(m_server.start());
        m_server.dataServices().loadStandard();
        auto store = openSettingsStore();
        m_server.writeHosts(*store);
        CallbookAccounts accounts;
        accounts.account(DataService::HamQth).user = QStringLiteral("k1own");
        writeCallbookAccounts(*store, accounts);
    }

    // script gives the program a terminal of its own; the password is typed
    // once the question stands there, as an operator would.
    void asksOnItsTerminalWithoutEcho()
    {
        // Core dumps on, for the program started from here.
        rlimit core{};
        QCOMPARE(getrlimit(RLIMIT_CORE, &core), 0);
        core.rlim_cur = core.rlim_max;
        QCOMPARE(setrlimit(RLIMIT_CORE, &core), 0);
        QVERIFY2(core.rlim_cur != 0, "the core file size limit cannot be raised");
        QProcess terminal;
        terminal.setProcessChannelMode(QProcess::MergedChannels);
        terminal.start(QStringLiteral("script"),
                       {QStringLiteral("-qefc"), m_program + u' ' + lookupArgs().join(u' '),
                        QStringLiteral("/dev/null")});
        QVERIFY(terminal.waitForStarted(10000));
        QByteArray seen;
        QVERIFY(QTest::qWaitFor(
            [&] {
                seen += terminal.readAll();
                return seen.contains(kPrompt) || terminal.state() == QProcess::NotRunning;
            },
            20000));
        QVERIFY2(seen.contains(kPrompt), seen.constData());
        // Asked for a password, the program can no longer leave a core file.
        const qint64 cli = descendantRunning(terminal.processId(), m_program);
        QVERIFY(cli != 0);
        QCOMPARE(softCoreLimit(cli), QByteArray("0"));
        terminal.write(kPassword + "\r");
        // The fake services answer from this process's event loop.
        QVERIFY(QTest::qWaitFor([&] { return terminal.state() == QProcess::NotRunning; }, 30000));
        seen += terminal.readAll();
        QVERIFY2(terminal.exitCode() == 0, seen.constData());
        QVERIFY2(seen.contains("fullname: Petr Hložek"), seen.constData());
        // The terminal never showed what was typed, and it was asked once.
        QVERIFY2(!seen.contains(kPassword), seen.constData());
        QCOMPARE(seen.count(kPrompt), 1);
        QCOMPARE(m_server.dataServices().lastPassword(test::FakeDataServices::Kind::HamQth),
                 QString::fromLatin1(kPassword));
    }

    // In a script or a service with no terminal: nobody to ask, no wait.
    void noTerminalNoQuestion()
    {
        QProcess cli;
        cli.start(QStringLiteral("setsid"),
                  QStringList{QStringLiteral("-w"), m_program} + lookupArgs());
        cli.closeWriteChannel();
        QVERIFY(QTest::qWaitFor([&] { return cli.state() == QProcess::NotRunning; }, 30000));
        const QByteArray out = cli.readAllStandardOutput();
        const QByteArray err = cli.readAllStandardError();
        QCOMPARE(cli.exitCode(), 9);
        QVERIFY2(!out.contains("password") && !err.contains("password for"), err.constData());
        QVERIFY2(err.contains("HamQTH"), err.constData());
    }
};

TARVIK_TEST_MAIN_CORE(TestCliPassword)
#include "TestCliPassword.moc"
