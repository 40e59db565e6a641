// tarvik-cli lookup as a black box: the real binary, its settings store
// pointing at the fake callbook server, and the settings file of a program
// that has run before.

#include "FakeCallbookServer.h"
#include "geo/DistanceAndAzimuth.h"
#include "lookup/CookieJar.h"
#include "lookup/LookupFlow.h"
#include "platform/DataFolder.h"
#include "platform/Numbers.h"
#include "prefs/SettingsFile.h"
#include "records/CallRecord.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkCookie>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTcpServer>

#include <cmath>

using namespace tarvik;
using tarvik::test::FakeCallbookServer;
using Service = FakeCallbookServer::Service;

namespace
{

// What one run of the command left behind. An exitCode of -1 means that the run could not be
// completed: the program did not start, did not end in time, or the server still had open
// connections. cli() uses -2 for a crash, so neither can be mistaken for a status of the command
// itself.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Used twice: writeSettings() stores it for the command, and found() computes the expected
// distance and bearing from it. Both must use the same position.
const OwnPosition kOwn{51.5, -0.1};

} // namespace

// The tests share one fake server, one settings store with the hosts in it, and one settings file.
// A test that changes any of these puts it back, because the tests after it count on the state
// that initTestCase() set up.
class TestCliLookup : public QObject
{
    Q_OBJECT

    FakeCallbookServer m_server;

    // Writes the whole settings file anew, so a test that changes the default source or the own
    // position goes back by calling writeSettings(3). Source 3 is Callook, as the row without
    // --source in found_data() shows; 5 is the CD-ROM.
    void writeSettings(int defaultSource, const OwnPosition &own = kOwn)
    {
        Settings s;
        s.ownLatitude = own.latitude;
        s.ownLongitude = own.longitude;
        s.ownCallsign = "K1OWN";
        s.defaultSource = defaultSource;
        QDir().mkpath(dataFolder());
        QVERIFY(writeSettingsFile(settingsFilePath(dataFolder()), s));
    }

    // Runs the command while this process's event loop serves the fake
    // services.
    // A wrapper (such as "unshare -rn") runs it in its place.
    Run cli(const QStringList &args, const QStringList &wrapper = {})
    {
        QProcess p;
        const QString program =
            qEnvironmentVariable("TARVIK_BINARY_DIR") + "/bin/tarvik-cli" TARVIK_EXE_SUFFIX;
        // The wrapper's first word is the program to start; its other words come before the path
        // of tarvik-cli, so "unshare -rn" becomes "unshare -rn <path> lookup ...".
        if (wrapper.isEmpty())
            p.start(program, QStringList{"lookup"} + args);
        else
            p.start(wrapper.first(), wrapper.mid(1) + QStringList{program, "lookup"} + args);
        Run r;
        if (!p.waitForStarted(10000))
            return r;
        // The wait has to run the event loop, since m_server answers from this same thread. A
        // blocking waitForFinished() would leave the command without answers. The 60 s leave room
        // for a lookup that uses up its own 20 s limit.
        if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000))
            return r;
        // What the command sent before it ended may still wait in the
        // server's sockets: count it here, not in the next test.
        if (!QTest::qWaitFor([this] { return m_server.openConnections() == 0; }, 10000))
            return r;
        // exitCode() means nothing after a crash, so a crash gets a number of its own.
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!qEnvironmentVariableIsEmpty("TARVIK_BINARY_DIR"));
        // The server has to be listening before writeHosts(), because the hosts it writes carry
        // the ports it was given.
        QVERIFY(m_server.start());
        QVERIFY(m_server.loadRoutes());
        // The command inherits XDG_CONFIG_HOME from this process, so it opens this same store and
        // finds the fake hosts in it.
        QSettings store(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tarvik/Tarvik.conf",
                        QSettings::IniFormat);
        m_server.writeHosts(store);
        QCOMPARE(store.status(), QSettings::NoError);
        writeSettings(3);
    }

    // Each row is looked up for real and compared with the full printed record. An empty grid next
    // to a known position shows that the locator is not worked out from the coordinates.
    void found_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("country");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("grid");
        // clang-format off
        QTest::newRow("eham") << QStringList{"--source", "eham", "K1TVK"} << "K1TVK" << "Margaret E Holloway" << "14 Orchard Lane" << "Glastonbury, CT" << "USA" << 41.7123 << -72.6081 << "";
        // The grid is the one the callbook gives: for this position locatorOf() would return
        // JN58sd, as the ADIF test shows, not JN58td.
        QTest::newRow("qrz") << QStringList{"--source", "qrz", "DL1TVK"} << "DL1TVK" << "Jürgen Hartmann" << "Hauptstraße 12" << "80331 München" << "Germany" << 48.137154 << 11.576124 << "JN58td";
        QTest::newRow("qrzcq") << QStringList{"--source", "qrzcq", "UA3TVK"} << "UA3TVK" << "Ivan Sergeyevich Petrov" << "ul. Tverskaya 7, kv. 12" << "Moskva" << "Russian Federation" << 55.7558 << 37.6173 << "";
        // The expected texts are in Latin letters: what the page has in Cyrillic is printed
        // transliterated, the country included, which is why it reads Rossiya here and not Russian
        // Federation.
        QTest::newRow("qrzcq, a page in Cyrillic") << QStringList{"--source", "qrzcq", "UA3DMZ"} << "UA3DMZ" << "Dmitriy Alekseyevich Zhukov" << "ul. Tverskaya 7, kv. 12" << "Moskva" << "Rossiya" << 55.7558 << 37.6173 << "";
        // Without --source the stored default decides, so this row depends on the 3 that
        // initTestCase() wrote.
        QTest::newRow("callook, the default source") << QStringList{"N1TVK"} << "N1TVK" << "DOROTHY A PRESCOTT" << "PO BOX 117" << "EAST HADDAM, CT" << "U.S.A." << 41.4591 << -72.4634 << "FN31wk";
        // The position is the centre of square FN31WH. Longitude: -80 + 3 * 2 + 22 * 5' + 2.5' =
        // -72.125. Latitude: 40 + 1 + 7 * 2.5' + 1.25' = 41.3125.
        QTest::newRow("callook, position from the locator") << QStringList{"KB1GRD", "--source", "callook"} << "KB1GRD" << "SAMUEL T OKAFOR" << "88 RIVER RD" << "ESSEX, CT" << "U.S.A." << 41.3125 << -72.125 << "FN31WH";
        QTest::newRow("no country: the callsign's entity") << QStringList{"--source", "eham", "VP8TVK"} << "VP8TVK" << "Margaret E Holloway" << "14 Orchard Lane" << "Glastonbury, CT" << "Falkland Islands" << 41.7123 << -72.6081 << "";
        // The callsign is a single argument with a space in it. The leading de and the trailing -1
        // are dropped and the rest is upper-cased before the callbook is asked.
        QTest::newRow("hamcall") << QStringList{"--source", "hamcall", "de w6tvk-1"} << "W6TVK" << "Robert L Fennimore" << "2200 Cañon Rd" << "La Cañada Flintridge, CA" << "USA" << 34.1625 << -118.0912 << "";
        // clang-format on
    }

    void found()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, callsign);
        QFETCH(QString, fullName);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, address);
        QFETCH(QString, city);
        QFETCH(QString, country);
        QFETCH(QString, grid);
        const Run r = cli(args);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        double miles = 0;
        double azimuth = 0;
        distanceAndAzimuthIfOwnSet(kOwn, latitude, longitude, miles, azimuth);
        // Guards the expected values themselves: were kOwn taken for an unset position, the lines
        // below would be built from a distance of 0.
        QVERIFY(miles > 0);
        // The lines are in the order in which they are printed, as the whole output is compared.
        // Kilometres come from the untruncated miles and are rounded down once: 10.9 miles give
        // 17.54 and so 17, while starting from 10 whole miles would give 16.
        const QStringList expected{
            "callsign: " + callsign,
            "nickname: " + firstNameOf(fullName),
            "fullname: " + fullName,
            "address: " + address,
            "city: " + city,
            "country: " + country,
            "latitude: " + numberText(latitude),
            "longitude: " + numberText(longitude),
            "grid: " + grid,
            "azimuth: " + numberText(azimuth) + "°",
            "distance: " + numberText(miles),
            "distance_km: " +
                numberText(std::floor(
                    distanceAndAzimuthUntruncated(kOwn, latitude, longitude).distance * 1.609344)),
        };
        QCOMPARE(r.out, expected.join('\n') + '\n');
        QVERIFY(r.err.isEmpty());

        // --json: one object, the same names and texts, nothing else.
        const Run j = cli(args + QStringList{"--json"});
        QVERIFY2(j.exitCode == 0, qPrintable(j.err));
        // A single newline means that the object is printed compactly on one line.
        QCOMPARE(j.out.count('\n'), 1);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(j.out.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(doc.isObject());
        const QJsonObject object = doc.object();
        // The equal count, together with the lookup of each key below, rules out extra keys in the
        // object.
        QCOMPARE(object.size(), expected.size());
        for (const QString &line : expected) {
            // Splits at the first ": ", so a value may contain one itself. "latitude: 41.7123"
            // gives the key latitude and the text 41.7123; numbers are JSON strings too.
            const qsizetype colon = line.indexOf(QStringLiteral(": "));
            const QString key = line.left(colon);
            QVERIFY2(object.value(key).isString(), qPrintable(key));
            QCOMPARE(object.value(key).toString(), line.mid(colon + 2));
        }
    }

    // QRZCQ's pages may print its domain in any letter case.
    void qrzcqDomainInAnyCase_data()
    {
        QTest::addColumn<QByteArray>("domain");
        QTest::newRow("www.qrzcq.com") << QByteArray("www.qrzcq.com");
        QTest::newRow("QRZCQ.COM") << QByteArray("QRZCQ.COM");
    }

    void qrzcqDomainInAnyCase()
    {
        QFETCH(QByteArray, domain);
        QFile file(FakeCallbookServer::fixtureDir() + "/qrzcq/UA3TVK.html");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray fixture = file.readAll();
        // If the fixture no longer had this spelling, the replacement below would change nothing
        // and the test would pass without testing a thing.
        QVERIFY(fixture.contains("QRZCQ.com"));
        m_server.serve(Service::QRZCQ, "/call/UA3TVK",
                       QByteArray(fixture).replace("QRZCQ.com", domain));
        // Runs on each way out of the method, a failed check included, so later tests get the
        // fixture's own page again.
        const auto restore = qScopeGuard([this] { QVERIFY(m_server.loadRoutes()); });
        const Run r = cli({"--source", "qrzcq", "UA3TVK"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // The leading newline ties the match to the start of a line.
        QVERIFY2(r.out.contains("\nfullname: Ivan Sergeyevich Petrov\n"), qPrintable(r.out));
        QVERIFY2(r.out.contains("\nlatitude: 55.7558\n"), qPrintable(r.out));
    }

    // The exit status tells three cases apart: 1 when the callbook was asked and gives no details,
    // 2 when the command line is wrong, 3 when no page was obtained. For the rows with an empty
    // message the wording is left open.
    void notFound_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("not in the callbook") << QStringList{"--source", "eham", "K1ZZZ"} << 1 << "K1ZZZ not found";
        QTest::newRow("QRZ no results") << QStringList{"--source", "qrz", "K9ZZZ"} << 1 << "K9ZZZ not found";
        QTest::newRow("QRZ login") << QStringList{"--source", "qrz", "DL9LOG"} << 1 << "Details require QRZ login.";
        QTest::newRow("QRZCQ error page") << QStringList{"--source", "qrzcq", "UA9ZZZ"} << 1 << "UA9ZZZ not found";
        QTest::newRow("no page") << QStringList{"--source", "hamcall", "W0NONE"} << 3 << "no page for W0NONE";
        QTest::newRow("unknown source") << QStringList{"--source", "qrzcd", "K1TVK"} << 2 << "";
        QTest::newRow("no callsign") << QStringList{"--source", "eham"} << 2 << "";
        QTest::newRow("two callsigns") << QStringList{"K1TVK", "N1TVK"} << 2 << "";
        QTest::newRow("unknown option") << QStringList{"--fast", "K1TVK"} << 2 << "";
        // clang-format on
    }

    void notFound()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = cli(args);
        QTEST(r.exitCode, "exitCode");
        QVERIFY(r.out.isEmpty());
        // contains() is true for an empty message, so for the wrong command lines it is the second
        // condition that demands some text on standard error.
        QVERIFY2(r.err.contains(message) && !r.err.isEmpty(), qPrintable(r.err));
    }

    // An unreachable callbook is a missing page, reported in one line.
    void unreachable()
    {
        const QString path = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tarvik/Tarvik.conf";
        {
            // The inner block ends the life of the QSettings object, which writes the change to
            // disk before the command starts and reads it. The other tests here use such blocks
            // for the same reason.
            QSettings store(path, QSettings::IniFormat);
            store.setValue("Hosts/eHam", "http://127.0.0.1:1");
        }
        const Run r = cli({"--source", "eham", "K1TVK"});
        {
            // The hosts are put back before the first check, because a failed QCOMPARE leaves the
            // method at once.
            QSettings store(path, QSettings::IniFormat);
            m_server.writeHosts(store);
        }
        QCOMPARE(r.exitCode, 3);
        QCOMPARE(r.err.count('\n'), 1);
    }

    // The asked column lists the requests in order: first the call as typed, with its slash sent
    // as %2F so that it stays one path segment, then the home call.
    void compoundCalls_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("err");
        // clang-format off
        QTest::newRow("portable") << "eham" << "k1tvk/p" << QStringList{"eHam /callbook/K1TVK%2FP", "eHam /callbook/K1TVK"} << "USA" << "tarvik-cli: K1TVK/P looked up as K1TVK\n";
        QTest::newRow("maritime mobile") << "eham" << "K1TVK/MM" << QStringList{"eHam /callbook/K1TVK%2FMM", "eHam /callbook/K1TVK"} << "USA" << "tarvik-cli: K1TVK/MM looked up as K1TVK\n";
        QTest::newRow("low power") << "eham" << "K1TVK/QRP" << QStringList{"eHam /callbook/K1TVK%2FQRP", "eHam /callbook/K1TVK"} << "USA" << "tarvik-cli: K1TVK/QRP looked up as K1TVK\n";
        // The home call can stand on either side of the slash. W1 belongs to the same country as
        // K1TVK, so the country stays USA.
        QTest::newRow("call area before") << "eham" << "W1/K1TVK" << QStringList{"eHam /callbook/W1%2FK1TVK", "eHam /callbook/K1TVK"} << "USA" << "tarvik-cli: W1/K1TVK looked up as K1TVK\n";
        // Name and address come from DL1TVK's page, but the prefix OZ decides the country:
        // Denmark, not Germany.
        QTest::newRow("another country") << "qrz" << "OZ/DL1TVK" << QStringList{"QRZ /db/OZ%2FDL1TVK", "QRZ /db/DL1TVK"} << "Denmark" << "tarvik-cli: OZ/DL1TVK looked up as DL1TVK\n";
        // A lone digit names a call area and no other entity, so the country of the page is kept.
        QTest::newRow("call area digit") << "qrz" << "DL1TVK/5" << QStringList{"QRZ /db/DL1TVK%2F5", "QRZ /db/DL1TVK"} << "Germany" << "tarvik-cli: DL1TVK/5 looked up as DL1TVK\n";
        // clang-format on
    }

    // A compound call through tarvik-cli: asked as typed, then as its home
    // call; the record keeps the callsign as typed, standard error says how
    // it was found, and a prefix that names another entity gives the
    // country.
    void compoundCalls()
    {
        QFETCH(QString, source);
        QFETCH(QString, callsign);
        const QString path = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tarvik/Tarvik.conf";
        const QString countries = QFINDTESTDATA("fixtures/cty-three.dat");
        // QFINDTESTDATA gives an empty string when it cannot find the file; without this check the
        // test would store an empty path.
        QVERIFY(!countries.isEmpty());
        {
            QSettings store(path, QSettings::IniFormat);
            store.setValue("Countries/File", countries);
        }
        const auto cleanup = qScopeGuard([&] {
            QSettings store(path, QSettings::IniFormat);
            store.remove("Countries/File");
        });
        QStringList asked;
        // The lambda runs while cli() spins the event loop and writes to a local list through a
        // reference. The connection must therefore be cut before this method returns, as m_server
        // goes on sending the signal in later tests.
        const QMetaObject::Connection c =
            connect(&m_server, &FakeCallbookServer::requestReceived,
                    [&](Service service, const QByteArray &target) {
                        if (target != "/")
                            asked << FakeCallbookServer::serviceName(service) + u' ' +
                                         QString::fromUtf8(target);
                    });
        const Run r = cli({"--source", source, callsign});
        disconnect(c);
        QCOMPARE(r.exitCode, 0);
        // Compares the order as well as the targets, so asking the home call first would fail.
        QTEST(asked, "asked");
        const QStringList lines = r.out.split('\n');
        QCOMPARE(lines.value(0), "callsign: " + callsign.toUpper());
        QFETCH(QString, country);
        QVERIFY2(lines.contains("country: " + country), qPrintable(r.out));
        QTEST(r.err, "err");
    }

    // With no network at all (a network namespace of its own, with not
    // even its loopback up), nothing is ever connected: the line says the
    // callbook could not be reached, not that it broke off.
    void networkUnreachable()
    {
        const QStringList wrapper{"unshare", "-rn"};
        // Tries the wrapper on a harmless command first. Where the system forbids such namespaces
        // the test is skipped, so a failure further down concerns tarvik-cli and not the machine.
        QProcess probe;
        probe.start(wrapper.first(), wrapper.mid(1) + QStringList{"true"});
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
            probe.exitCode() != 0)
            QSKIP("no network namespace may be made here (unshare -rn)");
        m_server.resetCounts();
        const Run r = cli({"--source", "eham", "K1TVK"}, wrapper);
        QCOMPARE(r.exitCode, 3);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, QString("tarvik-cli: no page for K1TVK: eHam could not be reached\n"));
        // The count was reset just before the run, so zero means that this run did not reach the
        // server.
        QCOMPARE(m_server.requestCount(Service::EHam), 0);
    }

    // "refused" is handled by the test itself; the other texts go to Behaviour::fromText(). The
    // stall row takes the full 20 s of the lookup's time limit.
    void couldNotAsk_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("line");
        QTest::newRow("refused port") << "refused"
                                      << "no page for K1TVK: eHam could not be reached";
        QTest::newRow("stall") << "stall"
                               << "no page for K1TVK: eHam did not answer in 20 s";
        QTest::newRow("status 500") << "500"
                                    << "no page for K1TVK: eHam answered 500";
        QTest::newRow("status 404") << "404"
                                    << "no page for K1TVK: eHam answered 404";
        // The redirect stays on the same host and is followed, so a page does arrive. It is
        // refused because it does not mention the callsign asked for.
        QTest::newRow("page without the callsign")
            << "redirect:/callbook/K1ZZZ"
            << "no page for K1TVK: eHam sent a page without K1TVK";
    }

    // A callbook that cannot be asked: exit status 3 and one line on
    // standard error that says why.
    void couldNotAsk()
    {
        QFETCH(QString, what);
        const QString path = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tarvik/Tarvik.conf";
        const auto cleanup = qScopeGuard([&] {
            m_server.clearBehaviours();
            QSettings store(path, QSettings::IniFormat);
            m_server.writeHosts(store);
        });
        if (what == "refused") {
            // Listening for a moment yields a port that was free. The socket closes at the end of
            // this block, before the command runs, so the connection is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            QSettings store(path, QSettings::IniFormat);
            store.setValue("Hosts/eHam", QString("http://127.0.0.1:%1").arg(closed.serverPort()));
        } else {
            // The result of fromText() is dereferenced without a test, so a new row needs a text
            // that it understands.
            m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                                  *FakeCallbookServer::Behaviour::fromText(what));
        }
        const Run r = cli({"--source", "eham", "K1TVK"});
        QCOMPARE(r.exitCode, 3);
        QVERIFY(r.out.isEmpty());
        QFETCH(QString, line);
        QCOMPARE(r.err, "tarvik-cli: " + line + "\n");
    }

    // The fake services as a program of their own: its first line names the
    // ports, its hosts file points the store at them, and a behaviour given
    // on its command line applies.
    void withTheServerProgram()
    {
        const QString storePath = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Tarvik/Tarvik.conf";
        QProcess server;
        // Callook's page and its JSON address both get the 500. With just the page failing, the
        // lookup would fall back to the JSON and succeed.
        server.start(qEnvironmentVariable("TARVIK_BINARY_DIR") +
                         "/tests/support/fake-callbook-server" TARVIK_EXE_SUFFIX,
                     {"--hosts-file", storePath, "--behave", "Callook", "/N1TVK", "500", "--behave",
                      "Callook", "/N1TVK/json", "500"});
        QVERIFY(server.waitForStarted(10000));
        // The store is read back only after the first line has arrived, which shows that the
        // server program is up.
        QVERIFY(server.waitForReadyRead(10000));
        const QString first = QString::fromUtf8(server.readLine()).trimmed();
        const QStringList ports = first.split(' ');
        QCOMPARE(ports.size(), FakeCallbookServer::kServiceCount);
        QVERIFY(ports[0].startsWith("eHam="));
        // Relies on Callook being fourth in the order of the services; the next check catches a
        // change of that order.
        const QString callook = ports[3];
        QVERIFY(callook.startsWith("Callook="));
        QCOMPARE(QSettings(storePath, QSettings::IniFormat).value("Hosts/Callook").toString(),
                 "http://127.0.0.1:" + callook.section('=', 1));

        // The test's own server is not asked: the program answers.
        m_server.resetCounts();
        // cli() is not needed here: the answers come from another process, so blocking waits do no
        // harm.
        QProcess p;
        const QString cli =
            qEnvironmentVariable("TARVIK_BINARY_DIR") + "/bin/tarvik-cli" TARVIK_EXE_SUFFIX;
        p.start(cli, {"lookup", "--source", "eham", "K1TVK"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardOutput().startsWith("callsign: K1TVK\nnickname: Margaret\n"));
        p.start(cli, {"lookup", "--source", "callook", "N1TVK"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 3);
        QCOMPARE(m_server.requestCount(FakeCallbookServer::Service::EHam), 0);

        server.terminate();
        QVERIFY(server.waitForFinished(10000));
        // The store still points at the program that has just ended, so it is turned back to this
        // test's own server.
        QSettings store(storePath, QSettings::IniFormat);
        m_server.writeHosts(store);
    }

    void redirects_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("another host") << "host" << 3;
        QTest::newRow("same host, another path") << "path" << 0;
        QTest::newRow("a loop") << "loop" << 3;
    }

    // The program's login cookie goes with a redirect on the callbook's own
    // host; a redirect to another host is never followed, so that host sees
    // neither a request nor the cookie, and no station is printed from its
    // page.
    void redirects()
    {
        QFETCH(QString, where);
        FakeCallbookServer other;
        // A second loopback address is needed, not just a second port: cookies are kept per host
        // and do not tell ports apart.
        QVERIFY(other.start(QHostAddress("127.0.0.2")));
        QVERIFY(other.loadRoutes());
        const QString jarFile = PersistentCookieJar::defaultFilePath();
        {
            PersistentCookieJar jar(jarFile);
            QNetworkCookie login("login", "SECRET");
            // A cookie without an expiry date belongs to one session; the date a day ahead makes
            // it one that is kept for the next program.
            login.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(1));
            QVERIFY(jar.setCookiesFromUrl({login}, QUrl(m_server.host(Service::Callook))));
        }
        const auto cleanup = qScopeGuard([&] {
            QFile::remove(jarFile);
            m_server.clearBehaviours();
            m_server.loadRoutes();
        });
        m_server.serveFile(Service::Callook, "/N1TVK-moved",
                           FakeCallbookServer::fixtureDir() + "/callook/N1TVK.html");
        using Behaviour = FakeCallbookServer::Behaviour;
        if (where == "host")
            m_server.setBehaviour(
                Service::Callook, "/N1TVK",
                Behaviour::redirect(other.host(Service::Callook).toUtf8() + "/N1TVK"));
        else if (where == "path")
            m_server.setBehaviour(Service::Callook, "/N1TVK", Behaviour::redirect("/N1TVK-moved"));
        else
            m_server.setBehaviour(Service::Callook, "/N1TVK", Behaviour::redirectLoop());
        // Callook's data service, the fallback of its page, is down too: the
        // page's fate is the lookup's.
        m_server.setBehaviour(Service::Callook, "/N1TVK/json", Behaviour::httpStatus(404));
        m_server.resetCounts();

        const Run r = cli({"--source", "callook", "N1TVK"});
        QTEST(r.exitCode, "exitCode");
        // Holds in each of the rows: the cookie did go out with the first request. That gives the
        // empty header at the other host its meaning.
        QCOMPARE(m_server.lastRequestHeader(Service::Callook, "/N1TVK", "Cookie"),
                 QByteArray("login=SECRET"));
        QCOMPARE(other.requestCount(Service::Callook), 0);
        QVERIFY(other.lastRequestHeader(Service::Callook, "/N1TVK", "Cookie").isEmpty());
        if (where == "path") {
            QVERIFY(r.out.startsWith("callsign: N1TVK\nnickname: DOROTHY\n"));
            QCOMPARE(m_server.lastRequestHeader(Service::Callook, "/N1TVK-moved", "Cookie"),
                     QByteArray("login=SECRET"));
        } else {
            QVERIFY(r.out.isEmpty());
            QCOMPARE(r.err.count('\n'), 1);
        }
    }

    // While the own position is unset the bearing reads 0° as the lists
    // keep it, and no distance is given: 0 would be no distance at all.
    void noDistanceWithoutAnOwnPosition()
    {
        writeSettings(3, OwnPosition{});
        const Run r = cli({"--source", "eham", "K1TVK"});
        const Run j = cli({"--source", "eham", "K1TVK", "--json"});
        // Both runs need the unset position, and the restore has to come before the checks, since
        // a failed one would leave it unset for the tests that follow.
        writeSettings(3);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QStringList lines = r.out.split(u'\n');
        QVERIFY2(lines.contains("azimuth: 0°"), qPrintable(r.out));
        QVERIFY2(lines.contains("distance: "), qPrintable(r.out));
        QVERIFY2(lines.contains("distance_km: "), qPrintable(r.out));
        QVERIFY2(j.exitCode == 0, qPrintable(j.err));
        const QJsonObject object = QJsonDocument::fromJson(j.out.toUtf8()).object();
        // The default "-" is returned for an absent key or a value that is no string, so this
        // demands that the key is there with an empty text.
        QCOMPARE(object.value("distance").toString("-"), QString());
        QCOMPARE(object.value("distance_km").toString("-"), QString());
    }

    // A stored CD-ROM default source looks nothing up and asks nobody.
    void cdRomDefaultSource()
    {
        writeSettings(5);
        m_server.resetCounts();
        const Run r = cli({"K1TVK"});
        writeSettings(3);
        QCOMPARE(r.exitCode, 2);
        // Casts each index to a service, so a service added to the count is covered without a
        // change here.
        for (int i = 0; i < FakeCallbookServer::kServiceCount; ++i)
            QCOMPARE(m_server.requestCount(FakeCallbookServer::Service(i)), 0);
    }
};

TARVIK_TEST_MAIN_CORE(TestCliLookup)
#include "TestCliLookup.moc"
