// Network faults through the real main window and its real wiring: twenty
// callsigns typed into txtCall with Enter, each page held by a faulty source
// (stall, one byte a second, reset, a 20 MB answer, a redirect loop, a
// certificate that no one signed). Meanwhile the window must never stand
// still for what an operator would call a freeze (a second), a lookup at
// another source must still be stored, nothing may be stored from a failed
// page, and the process must stay under 200 MB. How long the window's event
// loop is held up at most is printed: bench/stress/network-faults runs this
// program alone and reports that figure.
//
// The fake services run as a child process (fake-callbook-server), so the
// window's process does only its own work; the TLS source is a QSslServer
// here, with a certificate made by openssl for this run.

#include "app/AppWiring.h"
#include "app/mainwindow/MainWindow.h"
#include "lookup/Fetch.h"
#include "platform/TextCodec.h"
#include "prefs/SettingsStore.h"
#include "session/AppState.h"
#include "session/Session.h"
#include "support/FakeCallbookServer.h"
#include "support/RecordingPrompter.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tarvik;
using tarvik::test::FakeCallbookServer;

namespace
{

constexpr int kHangingLookups = 20;
constexpr int kFreezeMs = 1000;
constexpr qint64 kMaxPeakResidentMiB = 200;

// Shortened for the test: a stalled page fails after 3 s, any page after 6 s.
constexpr int kStallMs = 3000;
constexpr int kOverallMs = 6000;

QString hangingCallsign(int i)
{
    // Letters after the digit only, so no typed zero turns into anything else.
    return QStringLiteral("KA1A") + QChar(u'A' + i / 26) + QChar(u'A' + i % 26);
}

qint64 peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression hwm(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    const QRegularExpressionMatch m = hwm.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() / 1024 : -1;
}

bool sanitized()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

// The largest time between two ticks of a 10 ms timer while it runs.
class TickWatch : public QObject
{
public:
    TickWatch()
    {
        m_timer.setInterval(10);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_worst = std::max(m_worst, m_clock.restart());
            ++m_ticks;
        });
    }
    void start()
    {
        m_worst = 0;
        m_ticks = 0;
        m_clock.start();
        m_timer.start();
    }
    void stop()
    {
        m_timer.stop();
        m_worst = std::max(m_worst, m_clock.elapsed());
    }
    qint64 worstGapMs() const { return m_worst; }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_worst = 0;
    int m_ticks = 0;
};

// An HTTPS callbook with a self-signed certificate: it would answer every
// callsign page with a found page, if a client accepted the certificate.
class UntrustedServer : public QObject
{
public:
    bool start(const QString &certFile, const QString &keyFile, const QByteArray &page)
    {
        QFile cert(certFile);
        QFile key(keyFile);
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(cert.readAll(), QSsl::Pem));
        config.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem));
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(config);
        m_page = page;
        QObject::connect(&m_server, &QSslServer::startedEncryptionHandshake, this,
                         [this](QSslSocket *) { ++handshakes; });
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                serve(s);
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString host() const
    {
        return QStringLiteral("https://127.0.0.1:%1").arg(m_server.serverPort());
    }
    quint16 port() const { return m_server.serverPort(); }

    int handshakes = 0;

private:
    void serve(QTcpSocket *socket)
    {
        auto *request = new QByteArray;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QObject::destroyed, socket, [request] { delete request; });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            // The page of whatever callsign was asked for.
            const QByteArray target = request->split(' ').value(1);
            QByteArray page = m_page;
            page.replace("K1TVK", target.mid(target.lastIndexOf('/') + 1));
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                          "Connection: close\r\nContent-Length: " +
                          QByteArray::number(page.size()) + "\r\n\r\n" + page);
            socket->disconnectFromHost();
        });
    }

    QSslServer m_server;
    QByteArray m_page;
};

} // namespace

class TestNetworkFaults : public QObject
{
    Q_OBJECT

    QTemporaryDir m_keys;
    QString m_cert;
    QString m_key;

private Q_SLOTS:
    void initTestCase()
    {
        NetworkLimits limits = NetworkLimits::current();
        limits.stallMs = kStallMs;
        limits.overallMs = kOverallMs;
        NetworkLimits::setForTests(limits);

        m_cert = m_keys.filePath(QStringLiteral("cert.pem"));
        m_key = m_keys.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), m_key, QStringLiteral("-out"), m_cert,
                       QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        QVERIFY2(openssl.waitForFinished(60'000), "openssl did not finish");
        QVERIFY2(openssl.exitCode() == 0, openssl.readAllStandardError().constData());
    }

    void faultyPages_data()
    {
        QTest::addColumn<QString>("behaviour");
        // The same pages served well: every lookup is stored, so the rows
        // below fail only by their fault.
        QTest::newRow("served") << QString();
        QTest::newRow("stall") << QStringLiteral("stall");
        QTest::newRow("one byte a second") << QStringLiteral("drip:1000");
        QTest::newRow("reset") << QStringLiteral("reset");
        QTest::newRow("20 MB announced") << QStringLiteral("huge");
        QTest::newRow("20 MB unannounced") << QStringLiteral("huge-unannounced");
        QTest::newRow("redirect loop") << QStringLiteral("redirect-loop");
        QTest::newRow("untrusted certificate") << QStringLiteral("tls");
    }

    void faultyPages()
    {
        QFETCH(QString, behaviour);
        const bool tls = behaviour == u"tls";
        const QString binaries = qEnvironmentVariable("TARVIK_BINARY_DIR");

        // The fake services with the standard fixtures and a found page for
        // each hanging callsign, each of those pages faulty.
        QTemporaryDir pages;
        QFile page(FakeCallbookServer::fixtureDir() + QStringLiteral("/eham/K1TVK.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray foundPage = page.readAll();
        QStringList routes;
        QStringList args;
        for (int i = 0; i < kHangingLookups; ++i) {
            const QString call = hangingCallsign(i);
            QFile f(pages.filePath(call + QStringLiteral(".html")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(foundPage).replace("K1TVK", call.toLatin1()));
            routes.append(
                QStringLiteral("eHam /callbook/%1 %1.html text/html; charset=utf-8").arg(call));
            if (!behaviour.isEmpty() && !tls)
                args << QStringLiteral("--behave") << QStringLiteral("eHam")
                     << QStringLiteral("/callbook/") + call << behaviour;
        }
        QFile routesFile(pages.filePath(QStringLiteral("routes.txt")));
        QVERIFY(routesFile.open(QIODevice::WriteOnly));
        routesFile.write(routes.join(u'\n').toUtf8() + '\n');
        routesFile.close();
        args << QStringLiteral("--routes") << FakeCallbookServer::standardRoutesFile()
             << QStringLiteral("--routes") << routesFile.fileName();
        QProcess server;
        server.start(binaries +
                         QStringLiteral("/tests/support/fake-callbook-server" TARVIK_EXE_SUFFIX),
                     args);
        QVERIFY2(server.waitForStarted(), qPrintable(server.errorString()));
        auto stopServer = qScopeGuard([&server] {
            server.kill();
            server.waitForFinished();
        });
        while (!server.canReadLine())
            QVERIFY2(server.waitForReadyRead(10'000), "fake server printed no ports");
        const QString ports = QString::fromLatin1(server.readLine()).trimmed();

        UntrustedServer untrusted;
        QVERIFY(untrusted.start(m_cert, m_key, foundPage));

        {
            std::unique_ptr<QSettings> store = openSettingsStore();
            store->remove(QStringLiteral("Hosts"));
            store->beginGroup(QStringLiteral("Hosts"));
            for (const QString &pair : ports.split(u' ')) {
                const QString name = pair.section(u'=', 0, 0);
                const QString host = QStringLiteral("http://127.0.0.1:") + pair.section(u'=', 1);
                if (name == u"Map") {
                    store->setValue(QStringLiteral("StreetView"), host);
                    store->setValue(QStringLiteral("Satellite"), host);
                } else if (name != u"Maker") {
                    store->setValue(name, host);
                }
            }
            if (tls)
                store->setValue(QStringLiteral("eHam"), untrusted.host());
            store->endGroup();
        }

        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("data"));
        AppState state(data, root.filePath(QStringLiteral("bin")),
                       binaries + QStringLiteral("/share/tarvik"));
        test::RecordingPrompter prompter;
        prompter.answerYes = false;
        Session session(state);
        MainWindow window(state, session, prompter);
        AppWiring wiring(state, window, prompter);
        QVERIFY(session.start());
        QVERIFY(window.start());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *txtCall = window.findChild<QLineEdit *>(QStringLiteral("txtCall"));
        QVERIFY(txtCall);
        window.controller().chooseSource(0); // eHam

        TickWatch watch;
        watch.start();
        for (int i = 0; i < kHangingLookups; ++i) {
            txtCall->setFocus();
            QTest::keyClicks(txtCall, hangingCallsign(i));
            QTest::keyClick(txtCall, Qt::Key_Return);
            QTest::qWait(20);
        }
        // While they hang, a lookup at another source goes through.
        QTest::qWait(500);
        window.controller().chooseSource(1); // QRZ
        QTest::keyClicks(txtCall, QStringLiteral("DL1TVK"));
        QTest::keyClick(txtCall, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(state.lists.findCallsign(1, u"DL1TVK"), 5000);
        // Until every faulty page has run out of time.
        QTest::qWait(kOverallMs + 1000);
        watch.stop();

        if (tls) {
            QVERIFY2(untrusted.handshakes > 0, "no lookup reached the TLS source");
            // The certificate is all that stood in the way: accepted, the
            // same source gives the page.
            QSslSocket probe;
            probe.setPeerVerifyMode(QSslSocket::VerifyNone);
            QByteArray answer;
            QObject::connect(&probe, &QSslSocket::encrypted, &probe, [&probe] {
                probe.write("GET /callbook/KA1AAA HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            });
            QObject::connect(&probe, &QSslSocket::readyRead, &probe,
                             [&] { answer += probe.readAll(); });
            probe.connectToHostEncrypted(QStringLiteral("127.0.0.1"), untrusted.port());
            QTRY_VERIFY_WITH_TIMEOUT(answer.contains("KA1AAA"), 5000);
            QVERIFY(answer.startsWith("HTTP/1.1 200"));
        }

        qInfo("%s: worst timer gap %lld ms over %d ticks, peak resident %lld MiB",
              qPrintable(behaviour), watch.worstGapMs(), watch.ticks(), peakResidentMiB());
        // The instrumented build runs several times slower.
        const int maxGapMs = sanitized() ? 5 * kFreezeMs : kFreezeMs;
        QVERIFY2(
            watch.worstGapMs() < maxGapMs,
            qPrintable(QStringLiteral("the window stood still for %1 ms").arg(watch.worstGapMs())));

        // Only the stations of good pages, in the window and in the file.
        QStringList expected{QStringLiteral("DL1TVK")};
        for (int i = 0; i < kHangingLookups && behaviour.isEmpty(); ++i)
            expected.append(hangingCallsign(i));
        expected.sort();
        QStringList shown;
        for (int i = 0; i < state.lists.recordCount(1); ++i)
            shown.append(state.lists.getRecord(1, i).field(CallRecord::Field::Callsign));
        shown.sort();
        QCOMPARE(shown, expected);
        for (int n = 2; n <= kListCount; ++n)
            QCOMPARE(state.lists.recordCount(n), 0);
        QStringList saved;
        for (const QString &line :
             readTextLines(state.lists.listFilePath(1)).value_or(QStringList()))
            saved.append(line.section(u'*', 0, 0));
        saved.sort();
        QCOMPARE(saved, expected);
        // A page that fails changes nothing and says nothing.
        QVERIFY2(prompter.everything().isEmpty(), qPrintable(prompter.everything().join(u'|')));

        if (sanitized())
            qInfo("resident memory not checked under the address sanitizer");
        else
            QVERIFY2(peakResidentMiB() < kMaxPeakResidentMiB,
                     qPrintable(QStringLiteral("%1 MiB").arg(peakResidentMiB())));
        window.close();
    }
};

TARVIK_TEST_MAIN_GUI(TestNetworkFaults)
#include "TestNetworkFaults.moc"
