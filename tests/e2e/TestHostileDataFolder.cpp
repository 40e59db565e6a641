// The real tarvik and tarvik-cli on a data folder whose files are not what
// their names promise: a FIFO, a link to a device, a 40 GB sparse file, a
// link to a file elsewhere. The window comes up and ends on SIGTERM as
// always (no hang in an open, no abort on an allocation), the link's target
// is never written, and tarvik-cli says which file it refused, in one line,
// with exit status 1.

#include "ProgramWindow.h"
#include "support/HostileFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using tarvik::test::xdotool;

QStringList visibleTarvikWindows()
{
    return tarvik::test::visibleWindows(QStringLiteral("^Tarvik$"));
}

// A home of its own, every service at a closed port of 127.0.0.1.
class Home
{
public:
    Home()
    {
        QDir().mkpath(data());
        QDir().mkpath(m_dir.path() + "/.config/Tarvik");
        QSettings hosts(m_dir.path() + "/.config/Tarvik/Tarvik.conf", QSettings::IniFormat);
        hosts.beginGroup("Hosts");
        for (const char *key : {"eHam", "QRZ", "QRZCQ", "Callook", "HamCall", "QRZXML", "HamQTH",
                                "QRZFiles", "StreetView", "Satellite"})
            hosts.setValue(key, "http://127.0.0.1:1");
        hosts.setValue("Maker", QString());
    }
    QString root() const { return m_dir.path(); }
    QString data() const { return m_dir.path() + "/.local/share/Tarvik"; }
    QString file(const QString &name) const { return data() + u'/' + name; }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", root());
        env.insert("XDG_DATA_HOME", root() + "/.local/share");
        env.insert("XDG_CONFIG_HOME", root() + "/.config");
        env.insert("XDG_CACHE_HOME", root() + "/.cache");
        return env;
    }

    // Puts kind under the data folder's name: "fifo", "sparse" (40 GB),
    // "outside" (a link to a file elsewhere) or a link to the device named.
    void makeHostile(const QString &name, const QString &kind) const
    {
        const QString path = file(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile::remove(path);
        if (kind == "outside") {
            QFile f(outside());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kOutsideBytes);
            f.close();
            QVERIFY(QFile::link(outside(), path));
        } else {
            const QString failed = tarvik::test::makeHostileFile(path, kind);
            QVERIFY2(failed.isEmpty(), qPrintable(failed));
        }
    }
    QString outside() const { return root() + "/outside.txt"; }
    static constexpr char kOutsideBytes[] = "someone else's file\n";

private:
    QTemporaryDir m_dir;
};

QString binary(const QString &name)
{
    return tarvik::test::binaryDir() + "/bin/" + name;
}

QString reasonOf(const QString &kind)
{
    if (kind == "fifo")
        return "a FIFO, not a regular file";
    if (kind == "sparse")
        return "larger than";
    return "a device, not a regular file";
}

} // namespace

class TestHostileDataFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windowStartsAndEnds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        for (const char *name :
             {"List1.dat", "Tarvik.cfg", "Cookies.txt", "Languages/Tarvik_English.Language"}) {
            QTest::addRow("%s a FIFO", name) << name << "fifo";
            QTest::addRow("%s a link to /dev/zero", name) << name << "/dev/zero";
        }
        QTest::newRow("List1.dat a link to /dev/urandom") << "List1.dat"
                                                          << "/dev/urandom";
        QTest::newRow("List1.dat 40 GB sparse") << "List1.dat"
                                                << "sparse";
        QTest::newRow("Tarvik.cfg 40 GB sparse") << "Tarvik.cfg"
                                                 << "sparse";
        QTest::newRow("List1.dat a link to a file elsewhere") << "List1.dat"
                                                              << "outside";
        QTest::newRow("Tarvik.cfg a link to a file elsewhere") << "Tarvik.cfg"
                                                               << "outside";
    }
    void windowStartsAndEnds()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        Home home;
        home.makeHostile(name, kind);
        QProcessEnvironment env = home.environment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        QProcess tarvik;
        tarvik.setProcessEnvironment(env);
        tarvik.setProcessChannelMode(QProcess::ForwardedChannels);
        tarvik.start(binary("tarvik"));
        QVERIFY(tarvik.waitForStarted());
        // Far under the test's time-out; a FIFO waited on would never show.
        QTRY_VERIFY_WITH_TIMEOUT(visibleTarvikWindows().size() >= 1, 30000);
        if (name.startsWith("Languages/")) {
            // The language file's message box (titled "Tarvik" too) holds
            // start-up until it is answered, as for a missing file.
            QTRY_VERIFY_WITH_TIMEOUT(visibleTarvikWindows().size() == 2, 30000);
            for (const QString &w : visibleTarvikWindows())
                xdotool({"windowfocus", "--sync", w});
            xdotool({"key", "Return"});
            QTRY_VERIFY_WITH_TIMEOUT(visibleTarvikWindows().size() == 1, 30000);
        }
        QCOMPARE(::kill(static_cast<pid_t>(tarvik.processId()), SIGTERM), 0);
        QVERIFY(tarvik.waitForFinished(20000));
        QCOMPARE(tarvik.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tarvik.exitCode(), 0);
        if (kind == "outside") {
            QFile outside(home.outside());
            QVERIFY(outside.open(QIODevice::ReadOnly));
            QCOMPARE(outside.readAll(), QByteArray(Home::kOutsideBytes));
            QVERIFY(!QFileInfo(home.file(name)).isSymLink());
        }
    }

    void cliNamesTheRefusal_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("args");
        const QStringList list{"list", "1"};
        const QStringList azimuth{"azimuth", "51.5", "-0.12"};
        const QStringList lookup{"lookup", "--source", "eham", "K1ABC"};
        for (const char *kind : {"fifo", "/dev/zero", "/dev/urandom", "sparse"}) {
            QTest::addRow("list, List1.dat %s", kind) << "List1.dat" << kind << list;
            QTest::addRow("azimuth, Tarvik.cfg %s", kind) << "Tarvik.cfg" << kind << azimuth;
            QTest::addRow("list, Tarvik.cfg %s", kind) << "Tarvik.cfg" << kind << list;
        }
        QTest::newRow("lookup, Cookies.txt a FIFO") << "Cookies.txt"
                                                    << "fifo" << lookup;
        QTest::newRow("lookup, Cookies.txt /dev/zero") << "Cookies.txt"
                                                       << "/dev/zero" << lookup;
    }
    void cliNamesTheRefusal()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QStringList, args);
        Home home;
        home.makeHostile(name, kind);
        QProcess cli;
        cli.setProcessEnvironment(home.environment());
        cli.start(binary("tarvik-cli"), args);
        QVERIFY(cli.waitForStarted());
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        QCOMPARE(cli.exitCode(), 1);
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        QCOMPARE(err.count(u'\n'), 1);
        QVERIFY2(err.contains(name) && err.contains(reasonOf(kind)), qPrintable(err));
        QVERIFY(cli.readAllStandardOutput().isEmpty());
    }
};

TARVIK_TEST_MAIN_GUI(TestHostileDataFolder)
#include "TestHostileDataFolder.moc"
