// tarvik-cli loads the network, D-Bus and keyring libraries only for the
// commands that need them (lookup, account, from their plug-in): every other
// command starts as a small program. The dynamic loader names each library
// it loads (LD_DEBUG=files), dlopen'ed ones too.

#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

namespace
{

// What only the network and keyring commands may load.
const QRegularExpression
    kHeavy(QStringLiteral(R"(file=(lib(Qt6Network|Qt6DBus|qt6keychain|dbus-1|gssapi_krb5|proxy|)"
                          R"(libsecret-1|systemd)\.so[.0-9]*))"));

constexpr int kAnyEnd = -2; // done, or not found

struct Run {
    int status = -1;
    QByteArray err;
    QStringList heavy; // the libraries of kHeavy the loader loaded
};

} // namespace

class TestCliLibraries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_program = qEnvironmentVariable("TARVIK_BINARY_DIR") + "/bin/tarvik-cli";
        QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
        QVERIFY(m_home.isValid());
        // Every service at a closed local port: the lookup below fails at once.
        QSettings store(m_home.filePath(".config/Tarvik/Tarvik.conf"), QSettings::IniFormat);
        store.beginGroup("Hosts");
        for (const char *key : {"eHam", "QRZ", "QRZCQ", "Callook", "HamCall", "QRZXML", "HamQTH",
                                "QRZFiles", "StreetView", "Satellite"})
            store.setValue(key, "http://127.0.0.1:1");
        store.setValue("Maker", QString());
        store.endGroup();
        store.sync();
        QCOMPARE(store.status(), QSettings::NoError);
        QFile page(m_home.filePath("empty.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
    }

    void lightCommandsLoadNoNetworkOrKeyring_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        // clang-format off
        QTest::newRow("azimuth") << QStringList{"azimuth", "40", "5", "--from", "40", "0"} << 0;
        QTest::newRow("grid") << QStringList{"grid", "FN31"} << 0;
        QTest::newRow("locator") << QStringList{"locator", "41.7", "-72.7"} << 0;
        QTest::newRow("map") << QStringList{"map", "World Map", "41.7", "-72.7"} << 0;
        QTest::newRow("list") << QStringList{"list", "1"} << 0;
        QTest::newRow("text") << QStringList{"text", m_home.filePath("empty.html")} << 0;
        // 0 or 1, as the machine has a country file or not.
        QTest::newRow("prefix") << QStringList{"prefix", "DL1TVK"} << kAnyEnd;
        QTest::newRow("export") << QStringList{"export", "--adif", "1"} << 0;
        QTest::newRow("--help") << QStringList{"--help"} << 0;
        // clang-format on
    }
    void lightCommandsLoadNoNetworkOrKeyring()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        const Run r = run(m_program, args);
        QVERIFY2(status == kAnyEnd ? r.status == 0 || r.status == 1 : r.status == status,
                 r.err.right(2000).constData());
        QCOMPARE(r.heavy, QStringList());
    }

    // The probe sees them where they are loaded: a lookup loads the network
    // and keyring libraries through the plug-in.
    void lookupLoadsThem()
    {
        const Run r = run(m_program, {"lookup", "--source", "hamqth", "OK2TVK"});
        QVERIFY2(r.status != 0 && r.status != 1, r.err.right(2000).constData());
        QVERIFY2(r.heavy.contains("libQt6Network.so.6"), qPrintable(r.heavy.join(' ')));
        QVERIFY2(r.heavy.contains("libqt6keychain.so.1"), qPrintable(r.heavy.join(' ')));
    }

    // A program without its plug-in still runs every other command, and says
    // what a lookup lacks instead of failing to start.
    void withoutThePlugin()
    {
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString alone = bin.filePath("bin/tarvik-cli");
        QVERIFY(QDir().mkpath(bin.filePath("bin")));
        QVERIFY(QFile::copy(m_program, alone));
        const Run grid = run(alone, {"grid", "FN31"});
        QCOMPARE(grid.status, 0);
        const Run lookup = run(alone, {"lookup", "OK2TVK"});
        QCOMPARE(lookup.status, 1);
        QVERIFY2(lookup.err.contains("lookup needs") && lookup.err.contains("could not be loaded"),
                 lookup.err.constData());
        QCOMPARE(lookup.heavy, QStringList());
    }

private:
    Run run(const QString &program, const QStringList &args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = m_home.path();
        env.insert("HOME", home);
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        env.insert("XDG_CACHE_HOME", home + "/.cache");
        env.insert("LD_DEBUG", "files");
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(program, args);
        Run r;
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.err = p.readAllStandardError();
        auto it = kHeavy.globalMatch(QString::fromLocal8Bit(r.err));
        while (it.hasNext()) {
            const QString name = it.next().captured(1);
            if (!r.heavy.contains(name))
                r.heavy.append(name);
        }
        return r;
    }

    QString m_program;
    QTemporaryDir m_home;
};

TARVIK_TEST_MAIN_CORE(TestCliLibraries)
#include "TestCliLibraries.moc"
