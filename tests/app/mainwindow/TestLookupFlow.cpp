// The lookup flow of the main window against the fake callbooks, through a
// view without widgets: the Get command and its normalisation, the
// already-in-list path, the lookup's outcomes, storing a station in add and
// in update mode, the picture and its thumbnail, what the window is told to
// show of each, and lookups side by side. What the window draws of it is
// TestLookupWindow's.

#include "FakeCallbookServer.h"
#include "FakeLookupRig.h"
#include "HostsOf.h"
#include "LookupFixtures.h"
#include "lookup/Fetch.h"
#include "lookup/ServiceHosts.h"
#include "platform/Numbers.h"
#include "support/TestMain.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>

using namespace tarvik;
using namespace tarvik::test;
using Field = CallRecord::Field;
using Service = FakeCallbookServer::Service;
using Flash = LookupView::Flash;
using Row = FakeLookupView::Row;

// Drives lookups from the typed callsign to the stored record over real HTTP, with one fake server
// shared by the whole class. A test first shapes the server's answers, then builds a LookupRig on
// the server's addresses, starts it and calls the flow. It then compares what the view recorded,
// the lists, the list files and the server's request counts. Behaviours and seeded list files must
// be in place before the step that reads them. pagesDone() covers the callbook pages only; a
// picture arrives later, so tests that need one wait for it separately.
class TestLookupFlow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(startFakeCallbooks(m_server, m_hosts)); }
    // Runs before each test function and each data row, so request counts and behaviours set by
    // one row do not reach the next.
    void init() { resetFakeCallbooks(m_server); }
    // Qt Test calls this after a failed test too, so the short time-out that failureSaysWhy() sets
    // cannot leak into later tests.
    void cleanup() { restoreNetworkLimits(); }

    // ---------------------------------------------------------- home pages

    void loginStateOfTheSource_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("ownCallsign");
        QTest::addColumn<bool>("loggedIn");
        // clang-format off
        QTest::newRow("QRZ, own callsign on the page") << kQRZ << "K1OWN" << true;
        QTest::newRow("QRZ, another callsign") << kQRZ << "W9NONE" << false;
        QTest::newRow("Callook has no login") << kCallook << "" << false;
        // clang-format on
    }
    // The view collects login states in order of arrival. The start with eHam gives the first,
    // true, and the chosen source appends the second, so the QRZ row with another callsign ends as
    // {true, false}. Waiting for the first state before switching matters: a home page that is
    // still loading when the source changes is dropped, and the list would then hold one entry.
    void loginStateOfTheSource()
    {
        QFETCH(int, source);
        QFETCH(QString, ownCallsign);
        QFETCH(bool, loggedIn);
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        QTRY_COMPARE(r.view.loginStates, QList<bool>{true}); // eHam's page says logged in
        r.state->settings.ownCallsign = ownCallsign;
        r.chooseSource(source);
        QTRY_COMPARE(r.view.loginStates, (QList<bool>{true, loggedIn}));
    }

    // eHam's home page takes 300 ms and the source changes to QRZ before it answers. If the late
    // page were still judged, QRZ's rule would find K1OWN in it and append true. The expected list
    // of one false therefore shows both that QRZ's own page was read and that eHam's was dropped.
    void lateHomePageOfAnEarlierSourceIsIgnored()
    {
        m_server.setBehaviour(Service::EHam, "/", FakeCallbookServer::Behaviour::slow(300));
        // A QRZ home page without the own callsign: not logged in there.
        m_server.serve(Service::QRZ, "/", "<html><body>QRZ.com Log in</body></html>");
        // QVERIFY and QCOMPARE leave the function when they fail, so the fixture page is put back
        // by a scope guard and not by a last statement. The server is shared, and other tests
        // start on QRZ's home page.
        const auto restore = qScopeGuard([this] {
            m_server.serveFile(Service::QRZ, "/",
                               FakeCallbookServer::fixtureDir() + "/qrz/home.html");
        });
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        // eHam's page holds the own callsign, which QRZ's login rule looks for.
        r.state->settings.ownCallsign = "K1OWN";
        r.chooseSource(kQRZ);
        // Both home pages answered, the earlier source's late.
        QTRY_COMPARE(m_server.requestCount(Service::EHam, "/"), 1);
        // The request count rises when a request arrives, not when its answer has been sent.
        // Waiting for no open connections covers the delayed answer, and the further 100 ms lets
        // the client's event loop handle it before the list is compared.
        QTRY_COMPARE(m_server.openConnections(), 0);
        QTest::qWait(100);
        QCOMPARE(r.view.loginStates, QList<bool>{false});
    }

    // ---------------------------------------------------------- Get

    // "DE " goes; a compound call is kept as typed, asked so first and then
    // as its home call, and the record, its picture and its thumbnail are
    // the typed call's.
    void typedPrefixCutCompoundCallKept()
    {
        // The typed "de k1tvk/p" becomes K1TVK/P: the prefix goes, the letters are raised and the
        // suffix stays. The page for K1TVK/P is asked for first, and the one for K1TVK supplies
        // the data.
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        r.flow->lookUpTyped("de k1tvk/p");
        QCOMPARE(r.view.selections, 1);
        // Working while the page loads.
        QVERIFY(r.view.busy);
        QVERIFY(r.pagesDone());
        QVERIFY(!r.view.busy);
        // The slash is sent as %2F, so the compound call stays one path segment. A count of 1 for
        // both paths shows that neither page was asked for twice.
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK%2FP"), 1);
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 1);
        // News, not a failure.
        QCOMPARE(r.view.news, QStringList{"K1TVK/P looked up as K1TVK"});
        QCOMPARE(r.view.notices, QStringList());

        QCOMPARE(r.lists().recordCount(1), 1);
        QVERIFY(r.lists().findCallsign(1, u"K1TVK/P"));
        const CallRecord &k = r.record(1, "K1TVK/P");
        // The texts follow the order of the record's fields. The stamp depends on the time of the
        // run, so it is taken from the record itself and compares equal here whatever it is; the
        // size check below is what tests it.
        const QStringList expected{"K1TVK/P",
                                   "Margaret",
                                   azimuthText(u"41.7123", u"-72.6081", r.lists().ownPosition),
                                   "Margaret E Holloway",
                                   "14 Orchard Lane",
                                   "Glastonbury, CT",
                                   "USA",
                                   "41.7123",
                                   "-72.6081",
                                   k.field(Field::Stamp),
                                   ""};
        QCOMPARE(fieldsOf(k), expected);
        // An azimuth of "0°" would also end in the degree sign, so it is ruled out separately to
        // show that a real direction was worked out.
        QVERIFY(k.field(Field::Azimuth).endsWith(u'°') && k.field(Field::Azimuth) != "0°");
        QCOMPARE(k.field(Field::Stamp).size(), 14);
        QCOMPARE(r.fileLines(1), QStringList{k.toLine()});
        QCOMPARE(r.prompter.beeps, 1);
        QVERIFY(r.view.selectorRefreshes > 0);
        // The new row is shown, and flashes as a new one.
        QCOMPARE(r.view.rows, (QList<Row>{{1, 0, Flash::NewRecord}}));
        // Not pink: the station has a position.
        QCOMPARE(r.lists().list(1).cellColour(0, Field::Azimuth), kPlainCellColour);
        // The home call's picture, kept under the typed call.
        QTRY_VERIFY(QFileInfo::exists(r.dataFile("Images/Thumbs/K1TVK-P.jpg")));
        // The picture is fetched under the home call, K1TVK, yet saved under the typed one, with
        // the slash turned into a hyphen because it cannot stand in a file name: K1TVK-P.jpg. No
        // file may appear under K1TVK, where it would pass for the home station's own.
        QCOMPARE(m_server.requestCount(Service::QRZFiles, picturePathOf("K1TVK")), 1);
        QVERIFY(QFileInfo::exists(r.dataFile("Images/K1TVK-P.jpg")));
        QVERIFY(!QFileInfo::exists(r.dataFile("Images/K1TVK.jpg")));
        QTRY_COMPARE(r.view.thumbnails.size(), 1);
        QCOMPARE(r.view.thumbnails.first().height(), 16);
        QVERIFY(r.lists().list(1).display(0).hasThumbnail());
    }

    // A callsign longer than the list's callsign field holds is looked up
    // and stored cut to the field's bound, and the status line says so.
    void longCallsignIsCutAndSaid()
    {
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        // 2 + 298 gives 300 characters, of which the notice says 200 remain. The request must
        // carry the cut text and not the typed one.
        const QString typed = "K1" + QString(298, u'X');
        const QString cut = typed.left(CallRecord::kTextFieldLength);
        r.flow->lookUpTyped(typed);
        // value(0) looks at the first notice only and gives an empty string when there is none, so
        // a notice about the page itself may follow without upsetting the check.
        QCOMPARE(r.view.notices.value(0), QString("Callsign cut to its first 200 characters"));
        QVERIFY(r.pagesDone());
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/" + cut.toLatin1()), 1);
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/" + typed.toLatin1()), 0);
    }

    void emptyOrCdRomLooksNothingUp_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("typed");
        QTest::newRow("only a suffix") << kEHam << "/P";
        QTest::newRow("only DE and a space") << kEHam << "de ";
        QTest::newRow("CD-ROM source") << 5 << "K1TVK";
    }
    // Both "/P" and "de " leave no callsign once the suffix or prefix is gone, and source 5 has no
    // page to load. In all three rows the flow must return before it turns busy, which is why
    // busyStarts is checked at once, without waiting.
    void emptyOrCdRomLooksNothingUp()
    {
        QFETCH(int, source);
        QFETCH(QString, typed);
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        if (source != kEHam)
            r.state->lookup.currentSource = source;
        m_server.resetCounts();
        r.flow->lookUpTyped(typed);
        QCOMPARE(r.view.busyStarts, 0);
        QTest::qWait(100);
        // The home page asked for at start-up may arrive after the counts were reset, so requests
        // for "/" are taken off the total. What remains is lookup requests, and the 100 ms before
        // gives a stray one time to show up.
        QCOMPARE(m_server.requestCount(Service::EHam) - m_server.requestCount(Service::EHam, "/"),
                 0);
        QCOMPARE(r.lists().recordCount(1), 0);
        QCOMPARE(r.prompter.beeps, 0);
    }

    // The file holds K0A00 to K0A39, then K2A40 to K2A79, and K1TVK last. Loading sorts the list,
    // so K1TVK moves from the 81st line to row 40, between the two groups. The view must be
    // pointed at that sorted row, not at the position in the file.
    void alreadyInCurrentListIsNotFetched()
    {
        LookupRig r(m_hosts);
        QStringList lines;
        for (int i = 0; i < 80; ++i)
            lines.append(
                recordLine(QString("K%1A%2").arg(i < 40 ? 0 : 2).arg(i, 2, 10, QChar(u'0')), "A",
                           "A B", "40", "-70"));
        lines.append(recordLine("K1TVK", "Maggie", "Margaret E Holloway", "41.7", "-72.6"));
        r.rig.writeList(1, lines);
        QVERIFY(r.start());
        const int row = r.rowOf(1, "K1TVK");
        QCOMPARE(row, 40);
        r.flow->lookUpTyped("k1tvk");
        QCOMPARE(r.view.busyStarts, 0);
        QCOMPARE(r.prompter.beeps, 1);
        QCOMPARE(r.view.rows, (QList<Row>{{1, row, Flash::AlreadyInList}}));
        QTest::qWait(200);
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 0);
        QCOMPARE(r.lists().recordCount(1), 81);
    }

    // Only the current list counts as already holding a station. K1TVK in list 2 does not stop the
    // fetch into list 1, and list 2's file must keep its line exactly, with the old nickname
    // Maggie.
    void inAnotherListIsFetchedAndAdded()
    {
        LookupRig r(m_hosts);
        const QString old = recordLine("K1TVK", "Maggie", "Margaret E Holloway", "41.7", "-72.6");
        r.rig.writeList(2, {old});
        QVERIFY(r.start());
        r.flow->lookUpTyped("K1TVK");
        QVERIFY(r.pagesDone());
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 1);
        QCOMPARE(r.record(1, "K1TVK").field(Field::Nickname), QString("Margaret"));
        QCOMPARE(r.fileLines(2), QStringList{old});
    }

    // ---------------------------------------------------------- the page

    void pageFieldsBecomeTheRecord_data()
    {
        QTest::addColumn<QrzStation>("station");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("country");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("positioned");

        // Fields not set in a row keep QrzStation's defaults, which is where Jürgen, München and
        // the 48.137154 position come from. The object is reused, so what one row sets carries
        // into the next until it is replaced by a fresh QrzStation; a new row must be placed with
        // that in mind.
        QrzStation s;
        s.call = "W1TAIL";
        s.add2 = "Newington, CT 06111";
        s.country = "United States";
        // clang-format off
        QTest::newRow("town, state and postal code") << s << "Jürgen" << "Newington, CT" << "USA" << 48.137154 << 11.576124 << true;
        s.call = "W1FOUR";
        s.add2 = "Oslo";
        s.country = "uNiTeD sTaTeS";
        QTest::newRow("four characters, mixed case") << s << "Jürgen" << "Oslo" << "USA" << 48.137154 << 11.576124 << true;
        s.call = "W1SIX";
        s.add2 = "123456";
        s.country = "UNITED STATES";
        QTest::newRow("six digits") << s << "Jürgen" << "1234" << "USA" << 48.137154 << 11.576124 << true;
        // "United States" becomes USA in any mix of cases, but only as the whole text: "United
        // States of America" stays as it is. A name without a space gives no nickname, though the
        // full name is still stored.
        s = QrzStation{};
        s.call = "W1ONE";
        s.name = "Hiram";
        s.country = "United States of America";
        QTest::newRow("name without a space") << s << "" << "80331 München" << "United States of America" << 48.137154 << 11.576124 << true;
        s = QrzStation{};
        s.call = "W1GRID";
        // With the latitude empty, both coordinates come from the locator, even though the page
        // still has a longitude. FN31pr gives the centre of its subsquare: longitude -180 + 100 +
        // 6 + 1.25 + 0.041667 = -72.708333, latitude -90 + 130 + 1 + 0.708333 + 0.020833 =
        // 41.729167.
        s.latitude.clear();
        s.grid = "FN31pr";
        QTest::newRow("six-character locator") << s << "Jürgen" << "80331 München" << "Germany" << 41.729166666666664 << -72.70833333333333 << true;
        s.call = "W1GRD4";
        // A four-character locator is placed as if it ended in "mm", which is half a subsquare off
        // the middle of the square: -74 + 1 + 0.041667 = -72.958333 and 41 + 0.5 + 0.020833 =
        // 41.520833, not -73 and 41.5.
        s.grid = "FN31";
        QTest::newRow("four-character locator") << s << "Jürgen" << "80331 München" << "Germany" << 41.52083333333334 << -72.95833333333333 << true;
        s = QrzStation{};
        s.call = "W1ZERO";
        // For a new record a latitude of 0 alone means no position, even beside a longitude of
        // -72.5: the numbers are stored, but no azimuth is. An update treats the same pair
        // differently, see updateAzimuthRule(). The locator is cleared so that it cannot supply a
        // position instead.
        s.latitude = "0";
        s.longitude = "-72.5";
        s.grid.clear();
        QTest::newRow("latitude 0") << s << "Jürgen" << "80331 München" << "Germany" << 0.0 << -72.5 << false;
        s = QrzStation{};
        s.call = "VP8ABC";
        s.country = "&nbsp;";
        QTest::newRow("no country: the callsign's entity") << s << "Jürgen" << "80331 München" << "Falkland Islands" << 48.137154 << 11.576124 << true;
        // clang-format on
    }
    void pageFieldsBecomeTheRecord()
    {
        QFETCH(QrzStation, station);
        QFETCH(QString, nickname);
        QFETCH(QString, city);
        QFETCH(QString, country);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, positioned);
        m_server.serve(Service::QRZ, "/db/" + station.call.toUtf8(), qrzPage(station));
        LookupRig r(m_hosts);
        QVERIFY(r.start(kQRZ));
        r.flow->lookUpTyped(station.call);
        QVERIFY(r.pagesDone());
        QCOMPARE(r.lists().recordCount(1), 1);
        const CallRecord &k = r.record(1, station.call);
        QCOMPARE(k.field(Field::FullName), station.name);
        QCOMPARE(k.field(Field::Nickname), nickname);
        QCOMPARE(k.field(Field::Address), station.add1);
        QCOMPARE(k.field(Field::City), city);
        QCOMPARE(k.field(Field::Country), country);
        // The record keeps coordinates as text, so they are read back as numbers and compared
        // within 1e-9 degrees; the digits that a locator's result is written with are not part of
        // the test.
        QVERIFY2(qAbs(leadingNumber(k.field(Field::Latitude)) - latitude) < 1e-9,
                 qPrintable(k.field(Field::Latitude)));
        QVERIFY2(qAbs(leadingNumber(k.field(Field::Longitude)) - longitude) < 1e-9,
                 qPrintable(k.field(Field::Longitude)));
        QCOMPARE(!k.field(Field::Azimuth).isEmpty(), positioned);
        // The no-position mark; the nickname cell never carries a highlight
        // after a lookup, even when the name has no space.
        QCOMPARE(r.lists().list(1).cellColour(0, Field::Azimuth),
                 positioned ? kPlainCellColour : kNoPositionColour);
        QCOMPARE(r.lists().list(1).cellColour(0, Field::Nickname), kPlainCellColour);
        QCOMPARE(r.fileLines(1), QStringList{k.toLine()});
    }

    void notFoundAndLogin_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("notice");
        // clang-format off
        QTest::newRow("eHam") << kEHam << "K1ZZZ" << "K1ZZZ not found";
        QTest::newRow("QRZ") << kQRZ << "K9ZZZ" << "K9ZZZ not found";
        QTest::newRow("QRZ login") << kQRZ << "DL9LOG" << "Details require QRZ login.";
        QTest::newRow("QRZCQ") << 2 << "UA9ZZZ" << "UA9ZZZ not found";
        QTest::newRow("Callook") << kCallook << "N9ZZZ" << "N9ZZZ not found";
        QTest::newRow("HamCall") << 4 << "W9ZZZ" << "W9ZZZ not found";
        // clang-format on
    }
    void notFoundAndLogin()
    {
        QFETCH(int, source);
        QFETCH(QString, call);
        QFETCH(QString, notice);
        LookupRig r(m_hosts);
        QVERIFY(r.start(source));
        r.flow->lookUpTyped(call);
        QVERIFY(r.pagesDone());
        // A failure, with a beep, and the callsign box to type the next.
        QCOMPARE(r.view.notices, QStringList{notice});
        QCOMPARE(r.view.news, QStringList());
        QCOMPARE(r.prompter.beeps, 1);
        QVERIFY(r.view.focusRequests > 0);
        QCOMPARE(r.lists().recordCount(1), 0);
        // The list started empty and without a file, and a lookup that finds nothing must not
        // create one.
        QVERIFY(!QFileInfo::exists(r.rig.listFile(1)));
        // No picture is asked for a station that was not stored.
        QCOMPARE(m_server.requestCount(Service::QRZFiles, picturePathOf(call)), 0);
    }

    void failedPagesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("behaviour");
        QTest::addColumn<QString>("notice");
        QTest::newRow("reset") << QByteArray("reset") << "eHam broke off the connection";
        QTest::newRow("500") << QByteArray("500") << "eHam answered 500";
        QTest::newRow("empty") << QByteArray("empty") << "eHam sent an empty page";
        // The redirect ends on a page for K1ZZZ. It must be refused because K1TVK is not on it,
        // and reported as such, not as "K1TVK not found".
        QTest::newRow("page without the callsign")
            << QByteArray("redirect:/callbook/K1ZZZ") << "eHam sent a page without K1TVK";
    }
    void failedPagesChangeNothing()
    {
        QFETCH(QByteArray, behaviour);
        QFETCH(QString, notice);
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                              *FakeCallbookServer::Behaviour::fromText(behaviour));
        LookupRig r(m_hosts);
        r.rig.writeList(1, {recordLine("W1AW", "Hiram", "Hiram Percy Maxim", "41.7", "-72.7")});
        QVERIFY(r.start());
        const QStringList before = r.fileLines(1);
        r.flow->lookUpTyped("K1TVK");
        QVERIFY(r.pagesDone());
        QVERIFY(!r.view.busy);
        QTest::qWait(100);
        QCOMPARE(r.view.notices, QStringList{notice});
        // Here the source failed, not the callsign, so there is no beep; a station that was not
        // found gives one, as notFoundAndLogin() checks.
        QCOMPARE(r.prompter.beeps, 0);
        QVERIFY(r.prompter.messages.isEmpty());
        QCOMPARE(r.fileLines(1), before);
        QCOMPARE(m_server.requestCount(Service::QRZFiles, picturePathOf("K1TVK")), 0);
    }

    void unreachableSourceChangesNothing()
    {
        ServiceHosts hosts = m_hosts;
        // A port nothing listens on: the server's own, closed again.
        {
            // The address is taken while this server runs, and the end of the block closes it
            // before the rig starts. The changed address goes into a copy, so m_hosts still points
            // at the shared server for the other tests.
            FakeCallbookServer gone;
            QVERIFY(gone.start());
            hosts.eHam = gone.host(Service::EHam);
        }
        LookupRig r(hosts);
        QVERIFY(r.start());
        r.flow->lookUpTyped("K1TVK");
        QVERIFY(r.pagesDone());
        QCOMPARE(r.lists().recordCount(1), 0);
        // eHam's home page cannot be reached either, but that adds no notice: the list holds the
        // lookup's failure alone.
        QCOMPARE(r.view.notices, QStringList{"eHam could not be reached"});
        QCOMPARE(r.prompter.beeps, 0);
        QVERIFY(!QFileInfo::exists(r.rig.listFile(1)));
    }

    void failureSaysWhy_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("notice");
        QTest::newRow("refused port") << "refused"
                                      << "QRZ could not be reached";
        QTest::newRow("stall past the time-out") << "stall"
                                                 << "QRZ did not answer in 1 s";
        QTest::newRow("status 500") << "500"
                                    << "QRZ answered 500";
        QTest::newRow("status 404") << "404"
                                    << "QRZ answered 404";
    }
    void failureSaysWhy()
    {
        QFETCH(QString, what);
        QFETCH(QString, notice);
        NetworkLimits limits;
        // Shortens the time-out so that the stalled row ends soon. The notice quotes this limit,
        // so 1000 ms must match the "1 s" in that row's text.
        limits.stallMs = 1000;
        NetworkLimits::setForTests(limits);
        ServiceHosts hosts = m_hosts;
        if (what == "refused") {
            // listen() without a port lets the system pick a free one, and the socket closes at
            // the end of the block, so the connection is refused at once. The other rows hold
            // texts for Behaviour::fromText(); "refused" is not one of them and is handled here.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            hosts.qrz = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        } else {
            m_server.setBehaviour(Service::QRZ, "/db/DL1TVK",
                                  *FakeCallbookServer::Behaviour::fromText(what));
        }
        LookupRig r(hosts);
        QVERIFY(r.start(kQRZ));
        r.flow->lookUpTyped("DL1TVK");
        QVERIFY(r.pagesDone());
        QVERIFY(!r.view.busy);
        QCOMPARE(r.view.notices, QStringList{notice});
        QCOMPARE(r.lists().recordCount(1), 0);
    }

    // ---------------------------------------------------------- busy

    void pagesInFlightKeepTheirOwnCallsignAndSource()
    {
        m_server.serve(Service::EHam, "/callbook/K2TVK", eHamPage("K2TVK", "Kevin Second"));
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                              FakeCallbookServer::Behaviour::slow(400));
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        r.flow->lookUpTyped("K1TVK");
        r.flow->lookUpTyped("K2TVK");
        // The operator picks another source while the first page loads.
        QTRY_COMPARE(r.lists().recordCount(1), 1);
        r.chooseSource(kQRZ);
        QVERIFY(r.pagesDone());
        QCOMPARE(r.lists().recordCount(1), 2);
        QCOMPARE(r.record(1, "K2TVK").field(Field::FullName), QString("Kevin Second"));
        QCOMPARE(r.record(1, "K1TVK").field(Field::FullName), QString("Margaret E Holloway"));
        QCOMPARE(r.record(1, "K1TVK").field(Field::City), QString("Glastonbury, CT"));
    }

    // listSelected() counts from 0, so 1 is list 2. The lookup starts in list 1, but its page is
    // stored in the list that is current when it arrives. That list already holds K1TVK, so the
    // old record takes the new data and no second one is added, neither in memory nor in the file.
    void switchedListDuringLoadHoldsNoDuplicate()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                              FakeCallbookServer::Behaviour::slow(300));
        LookupRig r(m_hosts);
        r.rig.writeList(2, {recordLine("K1TVK", "Maggie", "Old Name", "1", "2")});
        QVERIFY(r.start());
        r.flow->lookUpTyped("K1TVK");
        r.controller->listSelected(1);
        QVERIFY(r.pagesDone());
        QCOMPARE(r.lists().recordCount(2), 1);
        QCOMPARE(r.record(2, "K1TVK").field(Field::FullName), QString("Margaret E Holloway"));
        QCOMPARE(r.fileLines(2).size(), 1);
    }

    // ---------------------------------------------------------- update

    void updateAzimuthRule_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<bool>("azimuthKept");
        // clang-format off
        QTest::newRow("latitude 0, a longitude") << "0" << "-72.5" << false;
        QTest::newRow("no position") << "0" << "0" << true;
        // clang-format on
    }
    // An update recomputes the azimuth if either coordinate is not 0, so 0 and -72.5 give a new
    // one. With 0 and 0 the coordinates are overwritten, but the azimuth from the old position
    // 41.7, -72.7 stays.
    void updateAzimuthRule()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(bool, azimuthKept);
        QrzStation s;
        s.call = "W1UPD";
        s.latitude = latitude;
        s.longitude = longitude;
        // Without this the page's locator could stand in for the zero coordinates, and neither row
        // would test the rule.
        s.grid.clear();
        m_server.serve(Service::QRZ, "/db/W1UPD", qrzPage(s));
        LookupRig r(m_hosts);
        r.rig.writeList(1, {recordLine("W1UPD", "Old", "Old Name", "41.7", "-72.7")});
        QVERIFY(r.start(kQRZ));
        const QString before = r.record(1, "W1UPD").field(Field::Azimuth);
        QVERIFY(!before.isEmpty());
        r.flow->updateRecord(1, 0);
        QVERIFY(r.pagesDone());
        const CallRecord &k = r.record(1, "W1UPD");
        QCOMPARE(k.field(Field::Latitude), latitude);
        QCOMPARE(k.field(Field::Longitude), longitude);
        if (azimuthKept) {
            QCOMPARE(k.field(Field::Azimuth), before);
        } else {
            // Either coordinate counts here, unlike a new record.
            double miles = 0;
            double azimuth = 0;
            // The position is written out here and not taken from the row, so a further row that
            // expects a new azimuth must be 0, -72.5 as well or change this call.
            distanceAndAzimuthIfOwnSet(r.lists().ownPosition, 0, -72.5, miles, azimuth);
            QCOMPARE(k.field(Field::Azimuth), numberText(azimuth) + u'°');
        }
    }

    // Update mode must end with the failed page too. If it stayed on, the next lookup would count
    // as an update and not add K1TVK to list 2. The record in list 1 keeps its old name through
    // both lookups.
    void failedUpdateLeavesNoUpdateMode()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                              FakeCallbookServer::Behaviour::httpStatus(500));
        LookupRig r(m_hosts);
        r.rig.writeList(1, {recordLine("K1TVK", "Maggie", "Old Name", "1", "2")});
        QVERIFY(r.start());
        r.flow->updateRecord(1, 0);
        QVERIFY(r.pagesDone());
        QVERIFY(!(*r.state).lookup.updateMode);
        // A later lookup of the callsign into another list adds it there.
        m_server.clearBehaviours();
        r.controller->listSelected(1);
        r.flow->lookUpTyped("K1TVK");
        QVERIFY(r.pagesDone());
        QCOMPARE(r.lists().recordCount(2), 1);
        QCOMPARE(r.record(1, "K1TVK").field(Field::FullName), QString("Old Name"));
    }

    // ---------------------------------------------------------- pictures

    void pictureNotSavedIsTold_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<bool>("thumbnailShown");
        QTest::newRow("picture") << "Images/K1TVK.jpg" << false;
        QTest::newRow("thumbnail") << "Images/Thumbs/K1TVK.jpg" << true;
    }
    // With the picture's path blocked, no thumbnail is shown. With only the thumbnail's path
    // blocked, the picture is saved and the thumbnail is still shown from memory. In both rows the
    // record is stored and the notice names the blocked file.
    void pictureNotSavedIsTold()
    {
        QFETCH(QString, blocked);
        QFETCH(bool, thumbnailShown);
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        // A folder where the file belongs cannot be replaced by a file.
        QVERIFY(QDir().mkpath(r.dataFile(blocked)));
        r.flow->lookUpTyped("K1TVK");
        QTRY_COMPARE(r.view.notices, QStringList{blocked + " not saved: a folder is in the way"});
        QCOMPARE(r.lists().recordCount(1), 1);
        QCOMPARE(r.lists().getRecord(1, 0).field(Field::Callsign), QString("K1TVK"));
        QCOMPARE(r.lists().list(1).display(0).hasThumbnail(), thumbnailShown);
        QVERIFY(QFileInfo(r.dataFile(blocked)).isDir());

        // A picture kept in memory reaches its file at closing once the
        // way is clear.
        QVERIFY(QDir(r.dataFile(blocked)).removeRecursively());
        r.flow->retryUnsavedPictures();
        QVERIFY(QFileInfo(r.dataFile("Images/K1TVK.jpg")).isFile());
        // Only the row whose picture was blocked checks the thumbnail's file after the retry; the
        // other row checks just that the picture is still there.
        if (blocked == "Images/K1TVK.jpg")
            QVERIFY(QFileInfo(r.dataFile("Images/Thumbs/K1TVK.jpg")).isFile());
    }

    void notAPictureIsNotStored_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("20 bytes of text")
            << QByteArray("no picture here, ok\n") << QByteArray("text/plain");
        QTest::newRow("an HTML page")
            << QByteArray("<!DOCTYPE html><html><body><h1>Welcome</h1></body></html>")
            << QByteArray("text/html");
        // This row has the right content type but bytes that do not decode, so the type sent by
        // the server cannot be what decides.
        QTest::newRow("a broken JPEG")
            << fixture("pictures/corrupt.jpg") << QByteArray("image/jpeg");
    }
    void notAPictureIsNotStored()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        const QByteArray target = picturePathOf("K1TVK");
        m_server.serve(Service::QRZFiles, target, body, type);
        const auto restore = qScopeGuard([&] {
            m_server.serve(Service::QRZFiles, target, fixture("pictures/k1tvk.jpg"), "image/jpeg");
        });
        LookupRig r(m_hosts);
        // The old files hold GIF bytes under .jpg names. They are only compared byte for byte
        // afterwards, so they need to differ from the served body, not to match their names.
        const QByteArray old = fixture("pictures/dl1tvk.gif");
        QVERIFY(QDir().mkpath(r.dataFile("Images/Thumbs")));
        for (const QString &name :
             {QStringLiteral("Images/K1TVK.jpg"), QStringLiteral("Images/Thumbs/K1TVK.jpg")}) {
            QFile f(r.dataFile(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        QVERIFY(r.start());
        // The spy has to be connected before the lookup starts, or it could miss the signal. Its
        // second argument is the body as received, which shows that the download succeeded and
        // that the bytes were turned down afterwards.
        QSignalSpy arrived(&r.pictures, &PictureDownload::finished);
        r.flow->lookUpTyped("K1TVK");
        QVERIFY(arrived.wait(10000));
        QCOMPARE(arrived.at(0).at(1).toByteArray(), body);
        QCOMPARE(m_server.requestCount(Service::QRZFiles, target), 1);
        for (const QString &name :
             {QStringLiteral("Images/K1TVK.jpg"), QStringLiteral("Images/Thumbs/K1TVK.jpg")}) {
            QFile f(r.dataFile(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
        }
        // Nothing besides the old picture may remain in the folder, such as a partly written file.
        // Thumbs does not show up because only files are listed.
        QCOMPARE(QDir(r.dataFile("Images")).entryList(QDir::Files), QStringList{"K1TVK.jpg"});
        QCOMPARE(r.lists().recordCount(1), 1);
    }

private:
    // Lives as long as the test object, so a page replaced with serve() may outlast its test;
    // those that replace a fixture others need put it back.
    FakeCallbookServer m_server;
    // Filled once by initTestCase(). A test that needs a different address changes its own copy.
    ServiceHosts m_hosts;
};

TARVIK_TEST_MAIN_GUI(TestLookupFlow)
#include "TestLookupFlow.moc"
