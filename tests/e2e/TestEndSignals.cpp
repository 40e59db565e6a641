// The real tarvik program ended by a signal rather than by a click on Close:
// SIGTERM (kill), SIGINT (Ctrl+C) and SIGHUP (the terminal or the session
// gone) run the same shutdown as closing the window, so the marks are
// cleared in the list file and the settings file is written.

#include "platform/TextCodec.h"
#include "session/Settings.h"
#include "session/SettingsFile.h"
#include "support/TestMain.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace
{

// A marked station (as a commit after a click leaves it in the file) and
// one that is not marked; both have a position, so both can be marked.
const QString kMarked =
    QStringLiteral("K1ABC*Al*0°*Al Smith*1 Main St*Hartford, CT*USA*41.76*-72.68*20240101120000*1");
const QString kUnmarked = QStringLiteral(
    "DL1XYZ*Udo*0°*Udo Lange*Hauptstr. 1*Berlin*Germany*52.52*13.40*20230101120000*");

QString xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(10000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QStringList visibleTarvikWindows()
{
    return xdotool({"search", "--onlyvisible", "--name", "^Tarvik$"})
        .split(u'\n', Qt::SkipEmptyParts);
}

QImage shot(const QString &window)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(window.toULongLong())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Client row of the black line under the header labels.
int headerLineY(const QImage &image)
{
    for (int y = 20; y < std::min(image.height(), 200); ++y) {
        int black = 0;
        for (int x = 5; x < 300 && x < image.width(); ++x)
            black += (image.pixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
        if (black > 250)
            return y;
    }
    return -1;
}

} // namespace

class TestEndSignals : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signalRunsTheShutdown_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM, as kill sends") << int(SIGTERM);
        QTest::newRow("SIGINT, Ctrl+C in the terminal") << int(SIGINT);
        QTest::newRow("SIGHUP, the terminal or session gone") << int(SIGHUP);
    }
    void signalRunsTheShutdown()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString data = home.path() + "/.local/share/Tarvik";
        const QString config = home.path() + "/.config/Tarvik";
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QDir().mkpath(config));
        {
            // Nothing leaves the machine: every service at a closed port.
            QSettings hosts(config + "/Tarvik.conf", QSettings::IniFormat);
            hosts.beginGroup("Hosts");
            for (const char *key : {"eHam", "QRZ", "QRZCQ", "Callook", "HamCall", "QRZXML",
                                    "HamQTH", "QRZFiles", "StreetView", "Satellite"})
                hosts.setValue(key, "http://127.0.0.1:1");
            hosts.setValue("Maker", QString());
        }
        tarvik::Settings settings;
        settings.OwnLatitude = 52.37;
        settings.OwnLongitude = 4.89;
        const QString cfg = tarvik::settingsFilePath(data);
        QVERIFY(tarvik::writeSettingsFile(cfg, settings));
        const QString list1 = data + "/List1.dat";
        QVERIFY(tarvik::writeTextLines(list1, {kMarked, kUnmarked}));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
        env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        env.insert("XDG_CACHE_HOME", home.path() + "/.cache");
        env.insert("QT_QPA_PLATFORM", "xcb");
        QProcess tarvik;
        tarvik.setProcessEnvironment(env);
        tarvik.setProcessChannelMode(QProcess::ForwardedChannels);
        tarvik.start(qEnvironmentVariable("TARVIK_BINARY_DIR") + "/bin/tarvik");
        QVERIFY(tarvik.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(visibleTarvikWindows().size() == 1, 20000);
        const QString window = visibleTarvikWindows().first();
        QTRY_VERIFY_WITH_TIMEOUT(headerLineY(shot(window)) > 0, 10000);

        // A click on the first row (DL1XYZ, sorted before K1ABC) marks it:
        // its cells take the mark colour.
        const int row0 = headerLineY(shot(window)) + 9;
        const QRgb before = shot(window).pixel(40, row0);
        xdotool({"mousemove", "--window", window, "40", QString::number(row0), "click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(shot(window).pixel(40, row0) != before, 5000);

        QVERIFY(QFile::remove(cfg));
        QCOMPARE(::kill(static_cast<pid_t>(tarvik.processId()), signalNumber), 0);
        QVERIFY(tarvik.waitForFinished(15000));
        QCOMPARE(tarvik.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tarvik.exitCode(), 0);

        const QStringList lines = tarvik::readTextLines(list1).value_or(QStringList{});
        QCOMPARE(lines.size(), 2);
        for (const QString &line : lines) {
            QCOMPARE(line.count(u'*'), 10);
            QVERIFY2(line.endsWith(u'*'), qPrintable(line));
        }
        QVERIFY(lines[0].startsWith("DL1XYZ*"));
        QVERIFY(lines[1].startsWith("K1ABC*"));
        const tarvik::Settings written = tarvik::readSettingsFile(cfg, {});
        QVERIFY(QFileInfo::exists(cfg));
        QCOMPARE(written.OwnLatitude, 52.37);
        QVERIFY(!QFileInfo::exists(data + "/Tarvik.lock"));
    }
};

TARVIK_TEST_MAIN_GUI(TestEndSignals)
#include "TestEndSignals.moc"
