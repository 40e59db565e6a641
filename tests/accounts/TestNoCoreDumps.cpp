// Core dumps on (a core file size limit above 0, the process dumpable):
// once a password is in the vault, the process can no longer be dumped, so
// no core file holds it. Each step in this one process, in order.

#include "accounts/PasswordVault.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <sys/prctl.h>
#include <sys/resource.h>

using namespace tarvik;

namespace
{

// The soft limit of "Max core file size" in /proc/self/limits: a number, or
// "unlimited".
QString softCoreLimit()
{
    QFile limits(QStringLiteral("/proc/self/limits"));
    if (!limits.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(limits.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Max core file size\\s+(\\S+)"),
                           QRegularExpression::MultilineOption)
            .match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool answered(const std::function<void(std::function<void()>)> &start)
{
    bool done = false;
    start([&] { done = true; });
    return QTest::qWaitFor([&] { return done; }, 10000);
}

} // namespace

class TestNoCoreDumps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // No keyring: the vault keeps passwords in this process's memory.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                "unix:path=" + QDir::homePath().toLocal8Bit() + "/no-bus-here");
        // Dumps on, as far as the hard limit lets them be.
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_CORE, &limit), 0);
        if (limit.rlim_max == 0)
            QSKIP("the core file size limit is 0 and cannot be raised");
        limit.rlim_cur = limit.rlim_max;
        QCOMPARE(setrlimit(RLIMIT_CORE, &limit), 0);
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1);
        QVERIFY(softCoreLimit() != QLatin1String("0"));
    }

    // A vault that holds no password changes nothing.
    void noPasswordKeepsDumps()
    {
        PasswordVault vault;
        QVERIFY(vault.keepsInMemory());
        QVERIFY(answered([&](std::function<void()> done) {
            vault.readPassword(DataService::Qrz, QStringLiteral("DL1ABC"),
                               [done](const PasswordVault::ReadResult &r) {
                                   QVERIFY(!r.password);
                                   done();
                               });
        }));
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1);
        QVERIFY(softCoreLimit() != QLatin1String("0"));
    }

    void aPasswordTurnsDumpsOff()
    {
        PasswordVault vault;
        QVERIFY(answered([&](std::function<void()> done) {
            vault.writePassword(DataService::Qrz, QStringLiteral("DL1ABC"),
                                QStringLiteral("s3cret"), [done](const QString &) { done(); });
        }));
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
        QCOMPARE(softCoreLimit(), QStringLiteral("0"));
    }
};

TARVIK_TEST_MAIN_CORE(TestNoCoreDumps)
#include "TestNoCoreDumps.moc"
