// The picture download control against the fake picture host, the two
// picture files of a station, the thumbnail, and pictures meant to hurt.

#include "FakeCallbookServer.h"
#include "HostsOf.h"
#include "lookup/Fetch.h"
#include "lookup/PictureDownload.h"
#include "lookup/PictureHosts.h"
#include "lookup/Pictures.h"
#include "pictures/PictureReader.h"
#include "pictures/Thumbnail.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace tarvik;
using tarvik::test::FakeCallbookServer;
using tarvik::test::hostsOf;
using Service = FakeCallbookServer::Service;
using Behaviour = FakeCallbookServer::Behaviour;

namespace
{

// Every download's end: "Arrived" with its bytes, or "Nothing".
struct EventLog {
    // One entry per finished signal, in the order they came, so a test can compare order as well
    // as outcome.
    QStringList events;
    // Filled on arrivals alone: after "Nothing A" and "Arrived B", bytes[0] belongs to B, so the
    // indexes of the two lists can differ.
    QList<QByteArray> bytes;

    // The lambda keeps a pointer to this log, so the log must stay where it is, neither copied nor
    // moved, for as long as the control can still report.
    void watch(PictureDownload &control)
    {
        QObject::connect(&control, &PictureDownload::finished,
                         [this](const QString &callsign, const QByteArray &b) {
                             // Empty bytes are how the control reports a failure; there is no
                             // separate error signal to watch here.
                             if (b.isEmpty()) {
                                 events << "Nothing " + callsign;
                                 return;
                             }
                             events << "Arrived " + callsign;
                             bytes << b;
                         });
    }
};

// An unreadable fixture comes back as an empty array, not as an error, so a caller that expects a
// refusal has to rule out the empty case itself.
QByteArray fixture(const QString &name)
{
    QFile f(FakeCallbookServer::fixtureDir() + "/pictures/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the n low bytes of v, the least significant first: 60000 is 0xEA60, so n = 4 gives 60 EA
// 00 00. The array must already reach at + n.
void putLE(QByteArray &b, qsizetype at, quint32 v, int n)
{
    for (int i = 0; i < n; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

// A BMP header that claims a 60000 x 60000 picture and holds a few bytes.
QByteArray hugeBmp()
{
    // A 14-byte file header, a 40-byte info header and 16 bytes of pixels. The zero fill also sets
    // the fields not written below, among them the compression field, where 0 means uncompressed.
    QByteArray b(54 + 16, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLE(b, 2, b.size(), 4);
    // The pixels start right behind both headers, 14 + 40 = 54.
    putLE(b, 10, 54, 4);
    putLE(b, 14, 40, 4);
    // Width and height. At the 24 bits a pixel set below, that is 60000 x 60000 x 3 bytes, 10.8
    // thousand million, claimed by a file of 70.
    putLE(b, 18, 60000, 4);
    putLE(b, 22, 60000, 4);
    putLE(b, 26, 1, 2);
    putLE(b, 28, 24, 2);
    return b;
}

// The fixture JPEG with its frame header claiming side x side pixels.
QByteArray bigJpeg(quint16 side)
{
    // Changes the claimed size alone and leaves the compressed data as it was, so the file still
    // looks like a JPEG to a decoder. Returns an empty array when the fixture or its frame header
    // is not found.
    QByteArray b = fixture("k1tvk.jpg");
    // FF C0 marks a baseline frame header. The length of 2 is given because these are raw bytes,
    // not text.
    const qsizetype sof = b.indexOf(QByteArray("\xff\xc0", 2));
    if (sof < 0)
        return {};
    // Behind the two marker bytes come two of length and one of precision, so the height is at +5
    // and the width at +7.
    for (qsizetype at : {sof + 5, sof + 7}) {
        // JPEG stores the high byte first, so putLE does not fit here: 65000 is 0xFDE8 and goes in
        // as FD E8.
        b[at] = char(side >> 8);
        b[at + 1] = char(side & 0xff);
    }
    return b;
}

// The fixture GIF with its screen and first frame claiming side x side.
QByteArray bigGif(quint16 side)
{
    QByteArray b = fixture("dl1tvk.gif");
    // The screen's width and height follow the six signature bytes, low byte first: 5000 is 0x1388
    // and goes in as 88 13.
    putLE(b, 6, side, 2);
    putLE(b, 8, side, 2);
    // A comma opens a frame's descriptor; two bytes each of left and top follow, which puts the
    // width at +5 and the height at +7. The search takes the first comma byte in the file, so a
    // new fixture must have none in its header or colour table.
    const qsizetype frame = b.indexOf(',');
    if (frame > 0) {
        putLE(b, frame + 5, side, 2);
        putLE(b, frame + 7, side, 2);
    }
    return b;
}

// Shows that a picture with a forged size is one Qt can decode, so that a refusal by readPicture
// can be put down to the allocation limit and not to broken data.
bool decodesWithoutLimit(const QByteArray &bytes)
{
    // QBuffer wants a pointer to an array it may change, which a const reference cannot give.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // 0 switches the limit off. The setting is static, so it holds for the whole process and
    // outlasts this reader: a test that relies on Qt's limit must run before this call or set the
    // limit again. hostilePictures is declared before allocationLimitRefuses and so runs first.
    reader.setAllocationLimit(0);
    return !reader.read().isNull();
}

// Counts every request made through it: a refused address must not even
// get that far.
class CountingManager : public QNetworkAccessManager
{
public:
    int requests = 0;

protected:
    // The manager's get, head, post and the like all end in this virtual, so one override counts
    // them, whatever becomes of the reply.
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request,
                                 QIODevice *data) override
    {
        ++requests;
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row, with init before each run.
// The fake server is shared by the tests, so what one of them sets on it must be undone by init.
class TestDownloads : public QObject
{
    Q_OBJECT

    FakeCallbookServer m_server;
    // For tests that neither count requests nor need cookies of their own; those make a local
    // manager.
    QNetworkAccessManager m_manager;
    // The limits as they were before any test touched them. failures() shrinks them for the whole
    // process and init() puts these back.
    NetworkLimits m_defaults;

    // Waits for at least n events, then a little longer. Callers compare the whole list
    // afterwards, so a surplus event must have the time to show up.
    bool waitForEvents(const EventLog &log, int n, int timeoutMs = 5000)
    {
        if (!QTest::qWaitFor([&] { return log.events.size() >= n; }, timeoutMs))
            return false;
        // Without this pause a second, wrong event arriving just after the nth would go unseen.
        QTest::qWait(100);
        return true;
    }

    // The address of a call's picture on the fake picture host.
    QString address(const QString &callsign) const
    {
        // The qualifier is needed: the test slot of the same name hides the free function inside
        // this class.
        return tarvik::pictureAddress(m_server.host(Service::QRZFiles), callsign);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        // Must be read here, before the first test changes the limits.
        m_defaults = NetworkLimits::current();
    }

    // Runs before each data row, not just before each test function, so a row starts with plain
    // routes, zero counts and the default limits whatever the row before it did.
    void init()
    {
        m_server.clearBehaviours();
        QVERIFY(m_server.loadRoutes());
        // Tests assert exact counts, such as 0 requests to the Maker service, which hold only if
        // counting starts afresh.
        m_server.resetCounts();
        NetworkLimits::setForTests(m_defaults);
    }

    void pictureAddress_data()
    {
        // The path is the call's last character, the call, then the call with ".jpg", all in lower
        // case: K1TVK gives k/k1tvk/k1tvk.jpg.
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("address");
        // clang-format off
        QTest::newRow("plain") << "K1TVK" << "https://files.example/k/k1tvk/k1tvk.jpg";
        // The slashed zero becomes a plain 0, so both spellings of a call lead to one address.
        QTest::newRow("slashed zero") << QString::fromUtf8("OZ1ØAB") << "https://files.example/b/oz10ab/oz10ab.jpg";
        QTest::newRow("digit last") << "DL1TV2" << "https://files.example/2/dl1tv2/dl1tv2.jpg";
        // The slash is written as %2F, so the call stays one folder name; the first folder is
        // still the last character, p.
        QTest::newRow("slash cannot leave the path") << "W1AW/P" << "https://files.example/p/w1aw%2Fp/w1aw%2Fp.jpg";
        // With no last character there is no folder to name, so the result is empty and not a
        // half-built address.
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }

    void pictureAddress()
    {
        QFETCH(QString, callsign);
        QTEST(tarvik::pictureAddress("https://files.example", callsign), "address");
    }

    // Where an answer's picture address may lead: the picture hosts of the
    // settings only, an http address on a host kept as https over https,
    // another host of a callbook's own domain on its usual port.
    void pictureAddressOnHosts_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("fetched"); // empty: refused
        const QString fake = "http://127.0.0.1:8101";
        // clang-format off
        QTest::newRow("the picture host") << "https://files.qrz.com/k/k1tvk/k1tvk.jpg" << "https://files.qrz.com/k/k1tvk/k1tvk.jpg";
        QTest::newRow("letter case of the host") << "https://FILES.qrz.com/a.jpg" << "https://files.qrz.com/a.jpg";
        QTest::newRow("HamQTH over http") << "http://www.hamqth.com/userfiles/o/ok/ok2cqr/_profile/ok2cqr.jpg" << "https://www.hamqth.com/userfiles/o/ok/ok2cqr/_profile/ok2cqr.jpg";
        QTest::newRow("HamQTH's bare host over http") << "http://hamqth.com/userfiles/ok2cqr.jpg" << "https://hamqth.com/userfiles/ok2cqr.jpg";
        // Port 80 belongs to http. It has to go when the scheme becomes https, or the request
        // would speak https to the http port.
        QTest::newRow("HamQTH in capitals, the http port") << "HTTP://WWW.HamQTH.com:80/userfiles/ok2cqr.jpg" << "https://www.hamqth.com/userfiles/ok2cqr.jpg";
        QTest::newRow("HamQTH over https") << "https://www.hamqth.com/userfiles/x.jpg?ver=10" << "https://www.hamqth.com/userfiles/x.jpg?ver=10";
        // A host in the domain of a configured one. This step lets it through by name;
        // mayFetchPictureFrom then judges what the name resolves to.
        QTest::newRow("QRZ's picture cache") << "https://cdn-xml.qrz.com/q/aa7bq/fred1962.jpg" << "https://cdn-xml.qrz.com/q/aa7bq/fred1962.jpg";
        QTest::newRow("QRZ's own domain over http") << "http://files.qrz.com/q/aa7bq/aa7bq.jpg" << "https://files.qrz.com/q/aa7bq/aa7bq.jpg";
        QTest::newRow("user name dropped") << "https://me:pw@files.qrz.com/a.jpg" << "https://files.qrz.com/a.jpg";
        QTest::newRow("the fake picture host") << fake + "/k/k1tvk/k1tvk.jpg" << fake + "/k/k1tvk/k1tvk.jpg";
        // A configured IP address matches with its port: 8101 is on the list, 8102 on the same
        // machine is not.
        QTest::newRow("the fake's address, another port") << "http://127.0.0.1:8102/admin/delete-everything?x=1" << "";
        QTest::newRow("loopback not configured") << "http://127.0.0.2:8101/internal.jpg" << "";
        QTest::newRow("localhost") << "http://localhost:8101/a.jpg" << "";
        QTest::newRow("private 10.x") << "http://10.0.0.1/a.jpg" << "";
        QTest::newRow("private 192.168.x") << "http://192.168.1.1/cgi-bin/reboot" << "";
        QTest::newRow("link-local") << "http://169.254.169.254/latest/meta-data/" << "";
        QTest::newRow("the fake host as a number") << "http://2130706433:8101/a.jpg" << "http://127.0.0.1:8101/a.jpg";
        QTest::newRow("loopback as a number, another port") << "http://2130706433:8102/a.jpg" << "";
        QTest::newRow("IPv6 loopback") << "http://[::1]:8101/a.jpg" << "";
        QTest::newRow("another port of the picture host") << "https://files.qrz.com:8443/a.jpg" << "";
        // This host begins with the domain and the next one ends with its letters. A match needs
        // qrz.com at the end with a dot before it.
        QTest::newRow("the domain inside another") << "https://qrz.com.example.net/a.jpg" << "";
        QTest::newRow("a name that ends like it") << "https://evilqrz.com/a.jpg" << "";
        QTest::newRow("another callbook's host") << "https://www.eham.net/a.jpg" << "";
        QTest::newRow("ftp") << "ftp://files.qrz.com/a.jpg" << "";
        QTest::newRow("local file") << "file:///etc/passwd" << "";
        // clang-format on
    }
    void pictureAddressOnHosts()
    {
        QFETCH(QString, address);
        ServiceHosts hosts = ServiceHosts::defaults();
        // The default hosts plus one local address, standing where the fake server's would.
        const QStringList list = pictureHosts(hosts) << "http://127.0.0.1:8101";
        // StrictMode keeps QUrl from repairing a malformed address into something that might
        // match.
        const std::optional<QUrl> fetched =
            tarvik::pictureAddressOnHosts(QUrl(address, QUrl::StrictMode), list);
        // A refusal is turned into an empty string, which is how the table writes it.
        QTEST(fetched ? fetched->toString() : QString(), "fetched");
    }

    void isPublicAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("isPublic");
        // clang-format off
        for (const char *a : {"127.0.0.1", "127.9.9.9", "10.1.2.3", "172.16.0.1", "172.31.255.255", "192.168.1.1", "169.254.169.254", "100.64.0.1", "0.0.0.0", "224.0.0.1", "255.255.255.255", "240.0.0.1", "::", "::1", "fe80::1", "fec0::1", "fd00::1", "fc00::1", "ff02::1", "::ffff:10.0.0.1", "::ffff:127.0.0.1", "64:ff9b::a00:1"})
            QTest::newRow(a) << a << false;
        // The same wrappers around a public address stay public: 808:808 is 8.8.8.8.
        for (const char *a : {"8.8.8.8", "172.32.0.1", "93.184.216.34", "::ffff:8.8.8.8", "2001:4860:4860::8888", "64:ff9b::808:808"})
            QTest::newRow(a) << a << true;
        // clang-format on
    }
    void isPublicAddress()
    {
        QFETCH(QString, address);
        const QHostAddress a(address);
        // Catches a mistyped row, which would otherwise be judged as a null address.
        QVERIFY(!a.isNull());
        QTEST(tarvik::isPublicAddress(a), "isPublic");
    }

    // A host of the settings may be anywhere; another host of its domain
    // only where the internet is.
    void mayFetchPictureFrom_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("resolved");
        QTest::addColumn<bool>("may");
        // clang-format off
        QTest::newRow("the fake host") << "http://127.0.0.1:8101/a.jpg" << QStringList{"127.0.0.1"} << true;
        // A configured name passes with no addresses at all, so the name must be checked before
        // the resolved list.
        QTest::newRow("a configured name") << "https://files.qrz.com/a.jpg" << QStringList{} << true;
        QTest::newRow("public") << "https://cdn-xml.qrz.com/a.jpg" << QStringList{"93.184.216.34"} << true;
        QTest::newRow("resolves to loopback") << "https://cdn-xml.qrz.com/a.jpg" << QStringList{"127.0.0.1"} << false;
        QTest::newRow("resolves to a private address") << "https://cdn-xml.qrz.com/a.jpg" << QStringList{"10.0.0.5"} << false;
        // One private address spoils the lot, since the connection might be made to that one.
        QTest::newRow("one of them private") << "https://cdn-xml.qrz.com/a.jpg" << QStringList{"93.184.216.34", "192.168.0.2"} << false;
        // An empty list must count as a refusal; a bare "none of them is private" would let it
        // pass.
        QTest::newRow("does not resolve") << "https://cdn-xml.qrz.com/a.jpg" << QStringList{} << false;
        // clang-format on
    }
    void mayFetchPictureFrom()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, resolved);
        QList<QHostAddress> addresses;
        for (const QString &a : resolved)
            addresses.append(QHostAddress(a));
        const QStringList hosts = pictureHosts(ServiceHosts::defaults()) << "http://127.0.0.1:8101";
        QTEST(tarvik::mayFetchPictureFrom(QUrl(address), addresses, hosts), "may");
    }

    // An answer's picture address off the picture hosts is refused before
    // any request is made: it finishes with nothing before fetch returns,
    // no request goes through the manager, nothing reaches the server the
    // address names. The picture host of the settings is fetched.
    void refusedAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("picture host of the settings") << "picture host" << true;
        QTest::newRow("loopback not configured") << "127.0.0.2" << false;
        QTest::newRow("the fake's address, another service") << "maker" << false;
        QTest::newRow("private 10.x") << "http://10.255.0.1/internal.jpg" << false;
        QTest::newRow("private 192.168.x")
            << "http://192.168.77.1/admin/delete-everything?x=1" << false;
        QTest::newRow("link-local") << "http://169.254.169.254/latest/meta-data/" << false;
    }
    void refusedAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, fetched);
        FakeCallbookServer other;
        // A second fake on another loopback address, which the settings do not name.
        QVERIFY(other.start(QHostAddress("127.0.0.2")));
        // Real pictures wait at the forbidden addresses, so a request that slipped through would
        // end in "Arrived" or a count above 0, not in a 404 that looks like a refusal.
        other.serve(Service::QRZFiles, "/internal.jpg", fixture("k1tvk.jpg"), "image/jpeg");
        m_server.serve(Service::Maker, "/admin/delete-everything?x=1", fixture("k1tvk.jpg"),
                       "image/jpeg");
        // The member function address is called through this below, because the fetched column of
        // the same name hides it.
        QString url = address;
        if (address == "picture host")
            url = this->address("K1TVK");
        else if (address == "127.0.0.2")
            url = other.host(Service::QRZFiles) + "/internal.jpg";
        else if (address == "maker")
            url = m_server.host(Service::Maker) + "/admin/delete-everything?x=1";
        CountingManager manager;
        PictureDownload control(manager, hostsOf(m_server));
        EventLog log;
        log.watch(control);
        control.fetch(url, "K1TVK");
        if (fetched) {
            QVERIFY(waitForEvents(log, 1));
            QCOMPARE(log.events, QStringList{"Arrived K1TVK"});
            QCOMPARE(manager.requests, 1);
            return;
        }
        // Checked with no event loop run since fetch, which proves that the refusal is reported
        // before fetch returns.
        QCOMPARE(log.events, QStringList{"Nothing K1TVK"});
        QCOMPARE(manager.requests, 0);
        // Time for a late request or a second event to show before the same checks are made again.
        QTest::qWait(200);
        QCOMPARE(log.events, QStringList{"Nothing K1TVK"});
        QCOMPARE(other.requestCount(Service::QRZFiles), 0);
        QCOMPARE(m_server.requestCount(Service::Maker), 0);
    }

    // Another host of a picture host's domain is asked for only once its
    // name resolves to public addresses: a name that leads to this machine
    // or a local network is refused with no request made. A host the
    // settings name is fetched without that check (the fake on localhost).
    void resolvedAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("resolved");
        QTest::addColumn<bool>("resolverAsked");
        QTest::addColumn<bool>("fetched");
        // A sibling of files.qrz.test, which the test puts in the settings. Names under .test are
        // reserved and lead nowhere, so the answer can come from the stub alone.
        const QString sibling = "https://cdn.qrz.test/k/k1tvk/k1tvk.jpg";
        // clang-format off
        QTest::newRow("resolves to loopback") << sibling << QStringList{"127.0.0.1"} << true << false;
        QTest::newRow("resolves to 10.x") << sibling << QStringList{"10.0.0.5"} << true << false;
        QTest::newRow("resolves to 192.168.x among public") << sibling << QStringList{"93.184.216.34", "192.168.1.20"} << true << false;
        QTest::newRow("resolves to link-local IPv6") << sibling << QStringList{"fe80::1"} << true << false;
        QTest::newRow("does not resolve") << sibling << QStringList{} << true << false;
        QTest::newRow("the settings' own name") << "localhost" << QStringList{} << false << true;
        // clang-format on
    }
    void resolvedAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, resolved);
        QFETCH(bool, resolverAsked);
        QFETCH(bool, fetched);
        ServiceHosts hosts = hostsOf(m_server);
        // Makes qrz.test a picture host's domain, so that cdn.qrz.test passes the check by name
        // and reaches the resolver.
        hosts.qrzXml = "https://files.qrz.test";
        // The fake server by name instead of by number: localhost is loopback, yet it is fetched
        // because the settings name it.
        hosts.hamQth = QStringLiteral("http://localhost:%1").arg(m_server.port(Service::QRZFiles));
        if (address == "localhost")
            address = hosts.hamQth + "/k/k1tvk/k1tvk.jpg";
        CountingManager manager;
        PictureDownload control(manager, hosts);
        QStringList asked;
        // Stands in for the name lookup and answers within the call, so a refusal is already in
        // the log when fetch returns.
        control.setResolverForTests([&](const QString &host, QObject *,
                                        std::function<void(const QList<QHostAddress> &)> answer) {
            asked.append(host);
            QList<QHostAddress> addresses;
            for (const QString &a : resolved)
                addresses.append(QHostAddress(a));
            answer(addresses);
        });
        EventLog log;
        log.watch(control);
        control.fetch(address, "K1TVK");
        // The resolver gets the bare host name, once, and is not asked for a host the settings
        // name.
        QCOMPARE(asked, resolverAsked ? QStringList{"cdn.qrz.test"} : QStringList{});
        if (fetched) {
            QVERIFY(waitForEvents(log, 1));
            QCOMPARE(log.events, QStringList{"Arrived K1TVK"});
            QCOMPARE(log.bytes.value(0), fixture("k1tvk.jpg"));
            return;
        }
        QCOMPARE(log.events, QStringList{"Nothing K1TVK"});
        QCOMPARE(manager.requests, 0);
    }

    // A second request under the same key while the first one's host name
    // is being resolved replaces it: one answer, the second's.
    void replacedWhileResolving()
    {
        ServiceHosts hosts = hostsOf(m_server);
        hosts.qrzXml = "https://files.qrz.test";
        CountingManager manager;
        PictureDownload control(manager, hosts);
        // The answers are kept back here, so the test decides when and in which order the lookups
        // end.
        QList<std::function<void(const QList<QHostAddress> &)>> waiting;
        control.setResolverForTests([&](const QString &, QObject *,
                                        std::function<void(const QList<QHostAddress> &)> answer) {
            waiting.append(std::move(answer));
        });
        EventLog log;
        log.watch(control);
        control.fetch("https://cdn.qrz.test/a.jpg", "K1TVK");
        control.fetch("https://cdn.qrz.test/b.jpg", "K1TVK");
        // The second fetch does not wait for the first lookup, and the first one's answer can
        // still come in.
        QCOMPARE(waiting.size(), 2);
        // The late answer to the replaced request. It must not even produce "Nothing", because the
        // key K1TVK now belongs to the second request.
        waiting[0]({QHostAddress("127.0.0.1")});
        QVERIFY(log.events.isEmpty());
        // A private address, so the second request ends at once and with no request sent; the
        // single event is its own.
        waiting[1]({QHostAddress("10.1.1.1")});
        QCOMPARE(log.events, QStringList{"Nothing K1TVK"});
        QCOMPARE(manager.requests, 0);
    }

    // The bytes arrive exactly as served.
    void picturesArriveAsServed()
    {
        PictureDownload control(m_manager, hostsOf(m_server));
        EventLog log;
        log.watch(control);
        control.fetch(address("K1TVK"), "K1TVK");
        QVERIFY(waitForEvents(log, 1));
        QCOMPARE(log.events, QStringList{"Arrived K1TVK"});
        // Byte for byte, so the control neither decodes nor rewrites what it hands on.
        QCOMPARE(log.bytes.value(0), fixture("k1tvk.jpg"));
    }

    void failures_data()
    {
        // 404, refused, no-address and file are set up by the test itself; the other texts are
        // names that Behaviour::fromText must know.
        QTest::addColumn<QString>("what");
        QTest::newRow("no picture (404)") << "404";
        QTest::newRow("500") << "500";
        QTest::newRow("refused") << "refused";
        QTest::newRow("reset") << "reset";
        QTest::newRow("stall") << "stall";
        QTest::newRow("drip past the overall limit") << "drip";
        QTest::newRow("oversize") << "huge";
        QTest::newRow("oversize unannounced") << "huge-unannounced";
        QTest::newRow("redirect loop") << "redirect-loop";
        QTest::newRow("empty body") << "empty";
        QTest::newRow("no address") << "no-address";
        QTest::newRow("local file address") << "file";
    }

    // Each failure ends in exactly one download with nothing.
    void failures()
    {
        QFETCH(QString, what);
        // Short limits keep the slow rows quick: 300 ms without data, 1200 ms overall, 1 MiB of
        // body. init() restores the defaults before the next row.
        NetworkLimits limits = m_defaults;
        limits.stallMs = 300;
        limits.overallMs = 1200;
        limits.maxBodyBytes = 1024 * 1024;
        NetworkLimits::setForTests(limits);

        // The picture host of the settings, where nothing listens.
        ServiceHosts hosts = hostsOf(m_server);
        // Listening gives a free port from the system; closing it again leaves a port where a
        // connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString closedHost = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        // The closed port has to be among the settings' hosts, or the address would be turned down
        // by name and no connection would be tried.
        hosts.qrzXml = closedHost;
        PictureDownload control(m_manager, hosts);
        EventLog log;
        log.watch(control);
        // A first download under the same key, so the failing one runs on a control that has been
        // used. Its event is cleared to leave just the second one's to count.
        control.fetch(address("K1TVK"), "K1TVK");
        QVERIFY(waitForEvents(log, 1));
        log.events.clear();

        QString url = address("K1TVK");
        if (what == "refused") {
            url = tarvik::pictureAddress(closedHost, u"K1TVK");
        } else if (what == "404") {
            // A call the fake host has no picture for.
            url = address("W6TVK");
        } else if (what == "no-address") {
            url.clear();
        } else if (what == "file") {
            // The file does exist, so "Nothing" shows that the scheme was refused and not that the
            // file was missing.
            url = "file://" + FakeCallbookServer::fixtureDir() + "/pictures/k1tvk.jpg";
        } else {
            const auto behaviour = Behaviour::fromText(what);
            QVERIFY(behaviour);
            m_server.setBehaviour(Service::QRZFiles, "/k/k1tvk/k1tvk.jpg", *behaviour);
        }
        control.fetch(url, "K1TVK");
        // The tests above can take up to the overall limit of 1200 ms; 10 seconds leaves room for
        // a slow machine.
        QVERIFY(waitForEvents(log, 1, 10000));
        QCOMPARE(log.events, QStringList{"Nothing K1TVK"});
    }

    // A picture follows a redirect on its own host, but one to another
    // host or port is never asked for: no request, no cookie, no picture.
    void redirects_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("arrives");
        QTest::newRow("same host, another path") << "path" << true;
        QTest::newRow("another host") << "host" << false;
        QTest::newRow("another port") << "port" << false;
    }
    void redirects()
    {
        QFETCH(QString, where);
        QFETCH(bool, arrives);
        FakeCallbookServer other;
        QVERIFY(other.start(QHostAddress("127.0.0.2")));
        QVERIFY(other.loadRoutes());
        // Without a host in front, the redirect stays on the server that sent it; the other two
        // rows put a host or another port before the same path.
        QByteArray location = "/k/k1tvk/k1tvk.jpg";
        if (where == "host")
            location = other.host(Service::QRZFiles).toUtf8() + location;
        else if (where == "port")
            location = m_server.host(Service::Map).toUtf8() + location;
        // Cuts the host off again, leaving the path, and serves a picture there on the Map
        // service. A redirect wrongly followed to the other port would then succeed and be
        // noticed.
        m_server.serve(Service::Map, location.mid(location.indexOf("/k/")), fixture("k1tvk.jpg"),
                       "image/jpeg");
        m_server.setBehaviour(Service::QRZFiles, "/k/k1tvk/moved.jpg",
                              Behaviour::redirect(location));
        QNetworkAccessManager manager;
        // Cookies are bound to a host and not to a port, so a request to the Map service on the
        // same address would carry this log-in too. That is why the counts below must be 0.
        manager.cookieJar()->setCookiesFromUrl({QNetworkCookie("login", "SECRET")},
                                               QUrl(m_server.host(Service::QRZFiles)));
        PictureDownload control(manager, hostsOf(m_server));
        EventLog log;
        log.watch(control);
        control.fetch(m_server.host(Service::QRZFiles) + "/k/k1tvk/moved.jpg", "K1TVK");
        QVERIFY(waitForEvents(log, 1));
        QCOMPARE(log.events, QStringList{(arrives ? "Arrived " : "Nothing ") + QString("K1TVK")});
        // The target is asked for once when the redirect is followed, and not on the picture host
        // when it leads elsewhere.
        QCOMPARE(m_server.requestCount(Service::QRZFiles, "/k/k1tvk/k1tvk.jpg"), arrives ? 1 : 0);
        QCOMPARE(other.requestCount(Service::QRZFiles), 0);
        QCOMPARE(m_server.requestCount(Service::Map), 0);
        // On its own host the redirected request still carries the log-in.
        if (arrives)
            QCOMPARE(m_server.lastRequestHeader(Service::QRZFiles, "/k/k1tvk/k1tvk.jpg", "Cookie"),
                     QByteArray("login=SECRET"));
    }

    // The same picture asked for twice in quick succession arrives once.
    void replaceByKey()
    {
        // The 300 ms delay keeps the first K1TVK request open when the second one under that key
        // replaces it.
        m_server.setBehaviour(Service::QRZFiles, "/k/k1tvk/k1tvk.jpg", Behaviour::slow(300));
        PictureDownload control(m_manager, hostsOf(m_server));
        EventLog log;
        log.watch(control);
        control.fetch(address("K1TVK"), "K1TVK");
        control.fetch(address("K1TVK"), "K1TVK");
        control.fetch(address("DL1TVK"), "DL1TVK");
        QVERIFY(waitForEvents(log, 2));
        // Longer than the delay, so an answer to the replaced request would be in the log by now.
        QTest::qWait(500);
        // DL1TVK has a key and an answer of its own and is not delayed, so it overtakes K1TVK.
        QCOMPARE(log.events, (QStringList{"Arrived DL1TVK", "Arrived K1TVK"}));
    }

    // What the main window does with a picture that arrived: the picture as received and
    // its thumbnail, whatever format the ".jpg" holds.
    void storedPictureAndThumbnail_data()
    {
        QTest::addColumn<QString>("file");
        // The width at a height of 16: 400 x 16 / 300 = 21.3, so 21, and 60 x 16 / 80 = 12. A 0
        // means that no thumbnail may come out.
        QTest::addColumn<int>("thumbWidth");
        QTest::newRow("JPEG 400 x 300") << "k1tvk.jpg" << 21;
        QTest::newRow("GIF 60 x 80") << "dl1tvk.gif" << 12;
        QTest::newRow("corrupt") << "corrupt.jpg" << 0;
    }

    void storedPictureAndThumbnail()
    {
        QFETCH(QString, file);
        QFETCH(int, thumbWidth);
        QTemporaryDir data;
        const QByteArray bytes = fixture(file);
        // Storing does not look into the bytes: the corrupt file is kept as received too, and
        // fails only when the thumbnail is made from it.
        QVERIFY(storePicture(data.path(), u"K1TVK", bytes));
        QFile picture(data.path() + "/Images/K1TVK.jpg");
        QVERIFY(picture.open(QIODevice::ReadOnly));
        QCOMPARE(picture.readAll(), bytes);

        const std::optional<QImage> thumb = makeStoredThumbnail(data.path(), u"K1TVK");
        const QString thumbPath = data.path() + "/Images/Thumbs/K1TVK.jpg";
        if (thumbWidth == 0) {
            QVERIFY(!thumb);
            // A failed thumbnail must leave no file behind, not even an empty one.
            QVERIFY(!QFile::exists(thumbPath));
            return;
        }
        QVERIFY(thumb);
        QCOMPARE(thumb->size(), QSize(thumbWidth, kThumbHeight));
        QFile stored(thumbPath);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The thumbnail is written as a BMP although its name ends in .jpg, so readers must go by
        // the content.
        QCOMPARE(stored.read(2), QByteArray("BM"));
        const std::optional<QImage> back = readPictureFile(thumbPath, kThumbnailFileMaxBytes);
        QVERIFY(back);
        QCOMPARE(back->size(), QSize(thumbWidth, kThumbHeight));
    }

    // A name that could leave the folder, or is no file name at all, is refused by both store
    // functions before they create anything.
    void unsafeNamesWriteNothing()
    {
        QTemporaryDir data;
        // Besides the plain climbs, "a/../../b" goes down first and then up twice, "..\\x" uses
        // the Windows separator, and the last holds a line break.
        for (const char *name : {"", "..", "../b", "a/../../b", "..\\x", "K1\nTVK"}) {
            QVERIFY(!storePicture(data.path(), QString::fromLatin1(name), "x"));
            QVERIFY(!storeThumbnail(data.path(), QString::fromLatin1(name),
                                    QImage(2, 2, QImage::Format_RGB32)));
        }
        // Hidden entries count as well, and so would an Images folder made ahead of the refusal.
        QCOMPARE(QDir(data.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                     .size(),
                 0);
        // The listing above sees the data folder; this looks beside it, where "../b" could have
        // led.
        QVERIFY(!QFile::exists(data.path() + "/../b.jpg"));
    }

    // A compound call's picture and thumbnail are files in their folders,
    // the slashes of the call as dashes.
    void compoundCallFiles()
    {
        QTemporaryDir data;
        QVERIFY(storePicture(data.path(), u"OZ/DL1TVK/P", "x"));
        QVERIFY(storeThumbnail(data.path(), u"OZ/DL1TVK/P", QImage(2, 2, QImage::Format_RGB32)));
        QCOMPARE(picturePath(data.path(), u"OZ/DL1TVK/P"), data.path() + "/Images/OZ-DL1TVK-P.jpg");
        QVERIFY(QFile::exists(data.path() + "/Images/OZ-DL1TVK-P.jpg"));
        QVERIFY(QFile::exists(data.path() + "/Images/Thumbs/OZ-DL1TVK-P.jpg"));
        // The files of Images alone: the Thumbs folder is not listed, and the picture is not split
        // over folders named after parts of the call.
        QCOMPARE(QDir(data.path() + "/Images").entryList(QDir::Files),
                 QStringList{"OZ-DL1TVK-P.jpg"});
    }

    void thumbnailSize_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("width");
        // The width follows the picture's shape at a fixed height, rounded down here: 400 x 16 /
        // 300 gives 21.
        QTest::newRow("400 x 300") << QSize(400, 300) << 21;
        QTest::newRow("300 x 400") << QSize(300, 400) << 12;
        QTest::newRow("square") << QSize(48, 48) << 16;
        // Small pictures are enlarged: 8 x 4 grows fourfold to 32 x 16.
        QTest::newRow("already small") << QSize(8, 4) << 32;
        // 1 x 16 / 100 would round to 0, an empty image, so the width is at least 1.
        QTest::newRow("very tall") << QSize(1, 100) << 1;
        // 3000 x 16 / 2 = 24000, cut to the greatest width allowed.
        QTest::newRow("very wide") << QSize(3000, 2) << kThumbMaxWidth;
    }

    void thumbnailSize()
    {
        QFETCH(QSize, picture);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QImage thumb = makeThumbnail(image);
        QTEST(thumb.width(), "width");
        QCOMPARE(thumb.height(), kThumbHeight);
        QCOMPARE(thumb.pixelColor(0, 0), QColor(Qt::red));
        // A null image gives a null thumbnail, with no division by its height of 0.
        QVERIFY(makeThumbnail(QImage()).isNull());
    }

    // Transparent parts of a picture come out white, not black.
    void transparencyOnWhite()
    {
        // Qt::transparent is black with an alpha of 0, so merely dropping the alpha would give a
        // black thumbnail. Pixel (8, 8) is the middle of the 16 x 16 result.
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QCOMPARE(makeThumbnail(image).pixelColor(8, 8), QColor(Qt::white));
    }

    // A picture whose header claims billions of pixels is refused before
    // anything that size is allocated; so is a broken one.
    void hostilePictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("BMP 60000 x 60000") << hugeBmp();
        QTest::newRow("JPEG 65000 x 65000") << bigJpeg(65000);
        QTest::newRow("GIF 65535 x 65535") << bigGif(65535);
        // Small enough to be decoded, unlike the sizes above; allocationLimitRefuses shows that
        // for this row and the next.
        QTest::newRow("JPEG 5000 x 5000") << bigJpeg(5000);
        QTest::newRow("GIF 5000 x 5000") << bigGif(5000);
        QTest::newRow("corrupt JPEG") << fixture("corrupt.jpg");
        QTest::newRow("HTML error page") << QByteArray("<html><body>Not here</body></html>");
        QTest::newRow("empty") << QByteArray();
    }

    void hostilePictures()
    {
        QFETCH(QByteArray, bytes);
        // A missing fixture arrives here as empty bytes, which are refused as well, so the row
        // would pass without having tested its picture.
        if (bytes.isEmpty() && QString(QTest::currentDataTag()) != "empty")
            QFAIL("fixture missing");
        QVERIFY(!readPicture(bytes));
    }

    // The 5000 x 5000 pictures could be decoded (about 100 MB); the
    // allocation limit is what refuses them.
    void allocationLimitRefuses()
    {
        // At 4 bytes a pixel, 5000 x 5000 makes 100,000,000 bytes. The compressed data still
        // describes the small original, and the decoders give an image all the same.
        QVERIFY(decodesWithoutLimit(bigJpeg(5000)));
        QVERIFY(decodesWithoutLimit(bigGif(5000)));
    }

    void goodPicturesRead()
    {
        // The same two fixtures with their true sizes, so the refusals of the forged copies come
        // from the changed headers and not from the files themselves.
        const std::optional<QImage> jpeg = readPicture(fixture("k1tvk.jpg"));
        QVERIFY(jpeg);
        QCOMPARE(jpeg->size(), QSize(400, 300));
        const std::optional<QImage> gif = readPicture(fixture("dl1tvk.gif"));
        QVERIFY(gif);
        QCOMPARE(gif->size(), QSize(60, 80));
    }
};

TARVIK_TEST_MAIN_CORE(TestDownloads)
#include "TestDownloads.moc"
