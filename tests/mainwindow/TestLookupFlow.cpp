// The lookup flow of the main window (offscreen) against the fake callbooks:
// the Get command and its normalisation, the already-in-list path, the
// lookup's outcomes, storing a station in add and in update mode, the
// picture, its thumbnail in the row and the picture viewer, and the window
// staying usable while pages load.

#include "FakeCallbookServer.h"
#include "MainWindowRig.h"
#include "app/LookupFlowHandlers.h"
#include "app/dialogs/PictureViewer.h"
#include "app/mainwindow/BgrColour.h"
#include "app/mainwindow/CallListModel.h"
#include "app/mainwindow/Flashes.h"
#include "app/mainwindow/MainLayout.h"
#include "app/widgets/Mnemonics.h"
#include "lookup/Fetch.h"
#include "lookup/PictureDownload.h"
#include "lookup/ServiceHosts.h"
#include "lookup/StationLookup.h"
#include "platform/Numbers.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QCursor>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTcpServer>

using namespace tarvik;
using namespace tarvik::test;
using Field = CallRecord::Field;
using Service = FakeCallbookServer::Service;

namespace
{

// Source numbers as start() and chooseSource() take them. The other sources appear below as plain
// numbers: 2 is QRZCQ, 4 HamCall and 5 the CD-ROM.
constexpr int kEHam = 0;
constexpr int kQRZ = 1;
constexpr int kCallook = 3;

// Gives an empty array when the file cannot be opened, so a missing fixture shows up later as an
// empty page or a failed comparison and not as an error here.
QByteArray fixture(const QString &name)
{
    QFile f(FakeCallbookServer::fixtureDir() + u'/' + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A QRZ page laid out as the fixture DL1TVK, with the station's fields
// replaced. Empty coordinates leave the coordinate rows out.
struct QrzStation {
    QString call;
    // The defaults are the very texts qrzPage() searches for, so a field left alone is replaced by
    // itself and stays as the fixture has it.
    QString name = QStringLiteral("Jürgen Hartmann");
    QString add1 = QStringLiteral("Hauptstraße 12");
    QString add2 = QStringLiteral("80331 München");
    QString country = QStringLiteral("Germany");
    // Given as text because it goes into the page as it stands: "0" is a coordinate on the page,
    // while an empty latitude takes both coordinate rows out.
    QString latitude = QStringLiteral("48.137154");
    QString longitude = QStringLiteral("11.576124");
    QString grid = QStringLiteral("JN58td");
};

} // namespace

// Lets QrzStation be a column of a test table, for addColumn and QFETCH. The macro specialises a
// Qt template and must stand at global scope, which is why the unnamed namespace is closed before
// it and opened again after it.
Q_DECLARE_METATYPE(QrzStation)

namespace
{

QByteArray qrzPage(const QrzStation &s)
{
    // The replacements run one after the other over the whole page, so a text put in by an earlier
    // one is searched again by the later ones. A name holding "Germany", for example, would be
    // changed by the country's replacement.
    QString page = QString::fromUtf8(fixture(QStringLiteral("qrz/DL1TVK.html")));
    page.replace(QStringLiteral("DL1TVK"), s.call);
    page.replace(QStringLiteral("Jürgen Hartmann"), s.name);
    page.replace(QStringLiteral("Hauptstraße 12"), s.add1);
    page.replace(QStringLiteral("80331 München"), s.add2);
    page.replace(QStringLiteral("Germany"), s.country);
    page.replace(QStringLiteral("JN58td"), s.grid);
    // Both rows have to match the fixture character for character, with its spacing and degree
    // signs.
    const QString latRow =
        QStringLiteral(R"(<div class="row"><span class="dh">Latitude</span>)"
                       R"(<span class="di">48.137154 (48° 8' 13.75" N)</span></div>)");
    const QString lonRow =
        QStringLiteral(R"(<div class="row"><span class="dh">Longitude</span>)"
                       R"(<span class="di">11.576124 (11° 34' 34.05" E)</span></div>)");
    // remove() and replace() do nothing when their text is not found. Without this check a changed
    // fixture would keep its own coordinates, and the tests would measure the wrong position.
    Q_ASSERT(page.contains(latRow) && page.contains(lonRow));
    // The latitude alone decides. The locator rows of the table clear just the latitude, and the
    // longitude row goes with it.
    if (s.latitude.isEmpty()) {
        page.remove(latRow);
        page.remove(lonRow);
    } else {
        // The degrees in brackets go too, so the page shows the bare value: "0" gives a cell
        // holding 0 and nothing else.
        page.replace(QStringLiteral("48.137154 (48° 8' 13.75\" N)"), s.latitude);
        page.replace(QStringLiteral("11.576124 (11° 34' 34.05\" E)"), s.longitude);
    }
    return page.toUtf8();
}

// An eHam page for another callsign, laid out as the fixture K1TVK.
QByteArray eHamPage(const QString &call, const QString &name)
{
    // Just the callsign and the name change. Address, town and coordinates stay those of K1TVK, so
    // tests tell two such stations apart by their full name.
    QString page = QString::fromUtf8(fixture(QStringLiteral("eham/K1TVK.html")));
    page.replace(QStringLiteral("K1TVK"), call);
    page.replace(QStringLiteral("Margaret E Holloway"), name);
    return page.toUtf8();
}

// Where the picture host keeps a station's picture.
QByteArray picturePathOf(const QString &call)
{
    // The folder is the last character of the callsign in lower case: K1TVK gives
    // /k/k1tvk/k1tvk.jpg and N9ZZZ gives /z/n9zzz/n9zzz.jpg.
    const QByteArray c = call.toLower().toUtf8();
    return "/" + c.right(1) + "/" + c + "/" + c + ".jpg";
}

// The fields in the order of their numbers, so that a whole record can be compared with one list
// of texts and a mismatch names the index that differs.
QStringList fieldsOf(const CallRecord &r)
{
    QStringList f;
    for (int c = 0; c < CallRecord::kFieldCount; ++c)
        f.append(r.field(c));
    return f;
}

// The size of the thumbnail that list n's grid shows in row's Nickname cell.
QSize thumbnailShown(MainWindow &window, int n, int row)
{
    const CallListModel *model = window.model(n);
    const QModelIndex cell = model->index(row, static_cast<int>(CallRecord::Field::Nickname));
    // A cell that holds no image yields a null QImage, whose size is 0 x 0. Tests can therefore
    // poll this until the thumbnail has been drawn in.
    return model->data(cell, CallListModel::ThumbnailRole).value<QImage>().size();
}

// Bounding box of the pixels of rect that differ from colour.
QRect differingPixels(const QImage &image, const QRect &rect, QRgb colour)
{
    // Starts as a null rectangle, which takes on the first differing pixel as it is and grows from
    // there. When no pixel differs, the null rectangle is returned.
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // The mask drops the alpha byte, so two pixels of the same colour match whatever their
            // opacity. rect has to lie inside the image and is counted in image pixels.
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

// A main window whose lookup flow talks to the fake callbooks.
class LookupRig
{
public:
    // Builds no window yet. A test can write list and picture files first and then call start(),
    // which reads them. The hosts are passed on to both download classes, which share one network
    // manager.
    explicit LookupRig(const ServiceHosts &hosts)
        : stations(manager, hosts), pictures(manager, hosts)
    {
    }
    ~LookupRig()
    {
        // Every download answered, so that the fake server has counted its
        // requests before the next test starts counting.
        const bool answered = QTest::qWaitFor([this] { return !flow || !flow->busy(); }, 5000);
        if (!answered)
            qWarning("downloads still pending at the end of the test");
        // The flow was given references to the window, the state, the prompter and both download
        // classes, so it goes first, while they still exist. Shutdown() is left out when the test
        // has already closed the window down.
        flow.reset();
        if (rig.window && !rig.window->isShutDown())
            rig.window->Shutdown();
    }

    bool start(int source = kEHam)
    {
        // create() has to come first, since it makes the state and the window that the flow is
        // built on. The flow is in place before startCreated() runs, so it is there for whatever
        // the start sets off, such as loading the source's home page.
        rig.create();
        flow = std::make_unique<LookupFlowHandlers>(*rig.state, *rig.window, rig.prompter, stations,
                                                    pictures);
        if (!rig.startCreated())
            return false;
        // eHam is the source after a start with cleared settings, so it needs no choosing.
        if (source != kEHam)
            rig.window->chooseSource(source);
        // Azimuths other than 0 need an own position.
        rig.state->settings.ownLatitude = 52.0;
        // The position is set in the settings and in the lists. The tests compute their expected
        // azimuths from the one in the lists.
        rig.state->settings.ownLongitude = 5.0;
        rig.state->lists.ownPosition = OwnPosition{52.0, 5.0};
        return true;
    }

    MainWindow &window() { return *rig.window; }
    AppState &state() { return *rig.state; }
    CallLists &lists() { return rig.state->lists; }
    QLineEdit *txtCall() { return rig.find<QLineEdit>("txtCall"); }
    QLabel *status() { return rig.find<QLabel>("lblStatus"); }

    // Typed into the callsign box as the operator types it, then Enter.
    void typeAndEnter(const QString &text)
    {
        // keyClicks() adds to what is in the box, and a lookup leaves its callsign standing there,
        // so the box is emptied first.
        txtCall()->clear();
        QTest::keyClicks(txtCall(), text);
        // Key events are delivered to the box directly, so the lookup has begun by the time this
        // returns. Tests can check the busy state on the next line, before the event loop has
        // brought in an answer.
        QTest::keyClick(txtCall(), Qt::Key_Return);
    }
    // Waits for the pages and not for the pictures, which are asked for after a page has been
    // stored. Tests of pictures go on polling for the file or the thumbnail. With no page loading
    // it returns true at once.
    bool pagesDone()
    {
        return QTest::qWaitFor([this] { return flow->pagesLoading() == 0; }, 10000);
    }
    QString dataFile(const QString &name) const { return rig.dataFile(name); }
    QStringList fileLines(int n) const { return readLines(rig.listFile(n)); }
    const CallRecord &record(int n, const QString &call)
    {
        // A callsign that is not in the list asks for row -1, so tests check the record count
        // first or compare the fields afterwards.
        return lists().getRecord(n, lists().findCallsign(n, call).value_or(-1));
    }
    // Gives -1 when the callsign is missing. The row holds until the list is sorted or changed, so
    // look it up again after an update.
    int rowOf(int n, const QString &call) { return lists().findCallsign(n, call).value_or(-1); }

    // The order of these members matters. They are built from the top down, and the manager must
    // exist before the two download classes that use it. They are destroyed from the bottom up, so
    // the flow goes before what it refers to and the window's rig goes last.
    Rig rig;
    QNetworkAccessManager manager;
    StationLookup stations;
    PictureDownload pictures;
    std::unique_ptr<LookupFlowHandlers> flow;
};

class TestLookupFlow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test. One server serves the whole class, and m_hosts points the
    // callbooks and the picture host at it, so the lookups stay on this machine.
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.loadRoutes());
        m_hosts.eHam = m_server.host(Service::EHam);
        m_hosts.qrz = m_server.host(Service::QRZ);
        m_hosts.qrzcq = m_server.host(Service::QRZCQ);
        m_hosts.callook = m_server.host(Service::Callook);
        m_hosts.hamCall = m_server.host(Service::HamCall);
        m_hosts.qrzXml = m_server.host(Service::QRZXML);
        m_hosts.hamQth = m_server.host(Service::HamQTH);
        m_hosts.qrzXml = m_server.host(Service::QRZXML);
        m_hosts.hamQth = m_server.host(Service::HamQTH);
        m_hosts.qrzFiles = m_server.host(Service::QRZFiles);
        m_hosts.qrzcqMarker = QStringLiteral("QRZCQ.com");
    }
    void init()
    {
        // Runs before each test and each table row. Stored settings are cleared so that a source
        // or list chosen by one test is not the start of the next. Pages put up with serve() are
        // not reset here: tests either use a callsign of their own or put the fixture back
        // themselves.
        openSettingsStore()->clear();
        m_server.clearBehaviours();
        m_server.resetCounts();
    }
    // Qt calls this after a failed check as well, so a shortened time-out cannot leak into the
    // next test.
    void cleanup() { NetworkLimits::setForTests(NetworkLimits{}); }

    // ---------------------------------------------------------- home pages

    void databaseTitleShowsLoginState_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("ownCallsign");
        QTest::addColumn<QString>("title");
        // clang-format off
        QTest::newRow("eHam") << kEHam << "" << "eHam  (Logged in)";
        // QRZ counts as logged in when its home page holds the operator's own callsign. This row
        // and the next load the same page and differ in the callsign alone.
        QTest::newRow("QRZ, own callsign on the page") << kQRZ << "K1OWN" << "QRZ  (Logged in)";
        QTest::newRow("QRZ, another callsign") << kQRZ << "W9NONE" << "QRZ  (Login required)";
        QTest::newRow("Callook has no login") << kCallook << "" << "CALLOOK";
        // clang-format on
    }
    void databaseTitleShowsLoginState()
    {
        QFETCH(int, source);
        QFETCH(QString, ownCallsign);
        QFETCH(QString, title);
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        // Set before the source changes, since the QRZ home page is judged against it.
        r.state().settings.ownCallsign = ownCallsign;
        QMenu *database = r.rig.find<QMenu>("mnuDatabase");
        // The start loads eHam's home page first. Waiting for its title keeps that page from
        // arriving in the middle of the second half, and for the eHam row this is the whole check.
        QTRY_COMPARE(withoutMnemonic(database->title()), QString("eHam  (Logged in)"));
        if (source != kEHam) {
            r.window().chooseSource(source);
            QTRY_COMPARE(withoutMnemonic(database->title()), title);
        }
    }

    void lateHomePageOfAnEarlierSourceIsIgnored()
    {
        // Holds eHam's home page back by 300 ms, long enough for the source to change to QRZ in
        // the meantime.
        m_server.setBehaviour(Service::EHam, "/", FakeCallbookServer::Behaviour::slow(300));
        // A QRZ home page without the own callsign: not logged in there.
        m_server.serve(Service::QRZ, "/", "<html><body>QRZ.com Log in</body></html>");
        // serve() replaces the fixture's home page for the whole class, so it is put back on
        // leaving, also when a check fails and returns early.
        const auto restore = qScopeGuard([this] {
            m_server.serveFile(Service::QRZ, "/",
                               FakeCallbookServer::fixtureDir() + "/qrz/home.html");
        });
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        // eHam's page holds the own callsign, which QRZ's login rule looks for.
        r.state().settings.ownCallsign = "K1OWN";
        // From here the title belongs to QRZ. If eHam's late page were still judged, by QRZ's
        // rule, it would turn the title to "Logged in".
        r.window().chooseSource(kQRZ);
        QMenu *database = r.rig.find<QMenu>("mnuDatabase");
        // Both home pages answered, the earlier source's late.
        QTRY_COMPARE(m_server.requestCount(Service::EHam, "/"), 1);
        QTRY_COMPARE(m_server.openConnections(), 0);
        // The server having no open connection does not mean that the window has handled the page.
        // The pause gives a late page the time to change the title before it is compared.
        QTest::qWait(100);
        QCOMPARE(withoutMnemonic(database->title()), QString("QRZ  (Login required)"));
    }

    // ---------------------------------------------------------- Get

    // "DE " goes; a compound call is kept as typed, asked so first and then
    // as its home call, and the record, its picture and its thumbnail are
    // the typed call's.
    void typedPrefixCutCompoundCallKept()
    {
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        // Three forms of the callsign come out of this: the box shows DE K1TVK/P, the record is
        // kept as K1TVK/P, and the page that answers is K1TVK's.
        r.typeAndEnter("de k1tvk/p");
        QCOMPARE(r.txtCall()->text(), QString("DE K1TVK/P"));
        QCOMPARE(r.txtCall()->selectedText(), QString("DE K1TVK/P"));
        QVERIFY(r.txtCall()->hasFocus() || QApplication::focusWidget() == r.txtCall());
        // Working while the page loads: a busy pointer and the turning mark.
        QVERIFY(r.window().isLookupBusy());
        QCOMPARE(r.txtCall()->cursor().shape(), Qt::BusyCursor);
        QVERIFY(r.rig.find<QAction>("busyMark")->isVisible());
        QVERIFY(r.pagesDone());
        QVERIFY(!r.window().isLookupBusy());
        QVERIFY(!r.rig.find<QAction>("busyMark")->isVisible());
        // The slash is sent as %2F so that the callsign stays one part of the path. The typed call
        // is asked for first, and the home call follows because the first gave no station.
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK%2FP"), 1);
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 1);
        QCOMPARE(r.status()->text(), QString("K1TVK/P looked up as K1TVK"));
        // White marks a notice about a lookup that worked; failures are shown on red.
        QCOMPARE(r.status()->palette().color(QPalette::Window), QColor(Qt::white));

        QCOMPARE(r.lists().recordCount(1), 1);
        QVERIFY(r.lists().findCallsign(1, u"K1TVK/P"));
        const CallRecord &k = r.record(1, "K1TVK/P");
        // The stamp depends on the clock, so the record's own value stands in the expected list
        // and just its length is checked further down. The nickname is the first word of the full
        // name.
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
        // The expected azimuth comes from the program's own function. This check makes sure that
        // both sides are not merely empty or 0°, as they could be without an own position.
        QVERIFY(k.field(Field::Azimuth).endsWith(u'°') && k.field(Field::Azimuth) != "0°");
        QCOMPARE(k.field(Field::Stamp).size(), 14);
        QCOMPARE(r.fileLines(1), QStringList{k.toLine()});
        QCOMPARE(r.rig.prompter.beeps, 1);
        QCOMPARE(r.rig.find<QComboBox>("cboList")->itemText(0), QString(" List 1  (1)"));
        // The new row is current and flashes.
        QCOMPARE(r.window().grid(1)->currentIndex(), r.window().model(1)->index(0, 0));
        QVERIFY(r.window().controller().timer2().isActive());
        // Not pink: the station has a position.
        QCOMPARE(r.lists().list(1).cellColour(0, Field::Azimuth), kPlainCellColour);
        // The home call's picture, kept under the typed call.
        QTRY_VERIFY(QFileInfo::exists(r.dataFile("Images/Thumbs/K1TVK-P.jpg")));
        QCOMPARE(m_server.requestCount(Service::QRZFiles, picturePathOf("K1TVK")), 1);
        QVERIFY(QFileInfo::exists(r.dataFile("Images/K1TVK-P.jpg")));
        QVERIFY(!QFileInfo::exists(r.dataFile("Images/K1TVK.jpg")));
        // The file on disk comes before the thumbnail in the row, so the row is polled separately.
        QTRY_COMPARE(thumbnailShown(r.window(), 1, 0).height(), 16);
    }

    // A callsign longer than the list's callsign field holds is looked up
    // and stored cut to the field's bound, and the status line says so.
    void longCallsignIsCutAndSaid()
    {
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        // 2 + 298 makes 300 characters, and the field holds 200, so the last 100 are dropped.
        const QString typed = "K1" + QString(298, u'X');
        const QString cut = typed.left(CallRecord::kTextFieldLength);
        r.txtCall()->setText(typed);
        QTest::keyClick(r.txtCall(), Qt::Key_Return);
        QVERIFY(r.status()->isVisible());
        // Compared before the page is waited for, because the outcome of the lookup is told on the
        // same status line.
        QCOMPARE(r.status()->text(), QString("Callsign cut to its first 200 characters"));
        QVERIFY(r.pagesDone());
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/" + cut.toLatin1()), 1);
        // The full 300 characters must not have been asked for, so the cut comes before the
        // request and not just before storing.
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/" + typed.toLatin1()), 0);
    }

    void emptyOrCdRomLooksNothingUp_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("typed");
        // Nothing stands before the slash in the first row, and nothing is left after the prefix
        // in the second. The third has a proper callsign but a source that is not asked over the
        // network.
        QTest::newRow("only a suffix") << kEHam << "/P";
        QTest::newRow("only DE and a space") << kEHam << "de ";
        QTest::newRow("CD-ROM source") << 5 << "K1TVK";
    }
    void emptyOrCdRomLooksNothingUp()
    {
        QFETCH(int, source);
        QFETCH(QString, typed);
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        if (source != kEHam)
            r.window().chooseDefaultSource(source);
        // Drops the requests made during the start. The home page may still come in after this,
        // which the comparison below allows for.
        m_server.resetCounts();
        r.typeAndEnter(typed);
        QVERIFY(!r.window().isLookupBusy());
        // Gives a request that should not have been sent the time to reach the server.
        QTest::qWait(100);
        // Home page requests are taken off the total: one request in all, and that one for "/",
        // gives 0.
        QCOMPARE(m_server.requestCount(Service::EHam) - m_server.requestCount(Service::EHam, "/"),
                 0);
        QCOMPARE(r.lists().recordCount(1), 0);
        QCOMPARE(r.rig.prompter.beeps, 0);
    }

    void alreadyInCurrentListIsNotFetched()
    {
        LookupRig r(m_hosts);
        // Enough rows that the found one can stand in the middle of a page.
        QStringList lines;
        // Rows 0 to 39 become K0A00 to K0A39 and rows 40 to 79 become K2A40 to K2A79. K1TVK sorts
        // between the two groups and lands on row 40, although it is written last in the file.
        for (int i = 0; i < 80; ++i)
            lines.append(
                recordLine(QString("K%1A%2").arg(i < 40 ? 0 : 2).arg(i, 2, 10, QChar(u'0')), "A",
                           "A B", "40", "-70"));
        lines.append(recordLine("K1TVK", "Maggie", "Margaret E Holloway", "41.7", "-72.6"));
        r.rig.writeList(1, lines);
        QVERIFY(r.start());
        const int row = r.rowOf(1, "K1TVK");
        QCOMPARE(row, 40);
        r.typeAndEnter("k1tvk");
        QVERIFY(!r.window().isLookupBusy());
        QCOMPARE(r.rig.prompter.beeps, 1);
        // The box is emptied here, whereas a lookup that goes to the network leaves the callsign
        // in it, selected.
        QCOMPARE(r.txtCall()->text(), QString());
        // The row found flashes by timer1; a newly stored one uses timer2.
        QVERIFY(r.window().controller().timer1().isActive());
        QCOMPARE(r.window().grid(1)->currentIndex(), r.window().model(1)->index(row, 0));
        const int perPage = r.window().rowsPerPage();
        // With fewer rows to a page, the middle of the page could hardly be told from its top.
        QVERIFY(perPage > 4);
        // The found row is placed half a page down: with 20 rows to a page, row 40 would put row
        // 30 at the top.
        QCOMPARE(r.window().topRow(1), row - perPage / 2);
        QTest::qWait(200);
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 0);
        QCOMPARE(r.lists().recordCount(1), 81);
    }

    void inAnotherListIsFetchedAndAdded()
    {
        LookupRig r(m_hosts);
        const QString old = recordLine("K1TVK", "Maggie", "Margaret E Holloway", "41.7", "-72.6");
        // The station is in list 2 while list 1 is the current one. Just the current list counts
        // as "already there", so the page is fetched.
        r.rig.writeList(2, {old});
        QVERIFY(r.start());
        r.typeAndEnter("K1TVK");
        QVERIFY(r.pagesDone());
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 1);
        QCOMPARE(r.record(1, "K1TVK").field(Field::Nickname), QString("Margaret"));
        // Adding to list 1 leaves the copy in list 2 as it was, down to the stored line.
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

        // One station is altered from row to row and keeps its earlier values until it is set back
        // to QrzStation{}. Each row has a callsign of its own, since the page served for it stays
        // on the server.
        QrzStation s;
        s.call = "W1TAIL";
        // The postal code and the space before it are cut, leaving "Newington, CT". The rows below
        // show the edges: "Oslo" stays whole, and "123456" keeps its first four characters.
        s.add2 = "Newington, CT 06111";
        s.country = "United States";
        // clang-format off
        QTest::newRow("town, state and postal code") << s << "Jürgen" << "Newington, CT" << "USA" << 48.137154 << 11.576124 << true;
        s.call = "W1FOUR";
        s.add2 = "Oslo";
        // "United States" becomes USA in upper, lower or mixed case, but just as the whole text:
        // "United States of America" further down is kept.
        s.country = "uNiTeD sTaTeS";
        QTest::newRow("four characters, mixed case") << s << "Jürgen" << "Oslo" << "USA" << 48.137154 << 11.576124 << true;
        s.call = "W1SIX";
        s.add2 = "123456";
        s.country = "UNITED STATES";
        QTest::newRow("six digits") << s << "Jürgen" << "1234" << "USA" << 48.137154 << 11.576124 << true;
        s = QrzStation{};
        s.call = "W1ONE";
        // The nickname is what stands before the first space. A name without one gives an empty
        // nickname.
        s.name = "Hiram";
        s.country = "United States of America";
        QTest::newRow("name without a space") << s << "" << "80331 München" << "United States of America" << 48.137154 << 11.576124 << true;
        s = QrzStation{};
        s.call = "W1GRID";
        s.latitude.clear();
        // Without coordinates the position is the middle of the locator's field. FN31 starts at
        // 41, -74; "pr" adds 17 x 2.5' of latitude and 15 x 5' of longitude, and half a field more
        // gives 41.72917, -72.70833.
        s.grid = "FN31pr";
        QTest::newRow("six-character locator") << s << "Jürgen" << "80331 München" << "Germany" << 41.729166666666664 << -72.70833333333333 << true;
        s.call = "W1GRD4";
        // A four-character locator is worked out as if "mm" followed: 41 + 12 x 2.5' + 1.25' is
        // 41.52083, and -74 + 12 x 5' + 2.5' is -72.95833. The station keeps its empty latitude
        // from the row before.
        s.grid = "FN31";
        QTest::newRow("four-character locator") << s << "Jürgen" << "80331 München" << "Germany" << 41.52083333333334 << -72.95833333333333 << true;
        s = QrzStation{};
        s.call = "W1ZERO";
        // A new record with latitude 0 counts as having no position, even with a longitude. The
        // coordinates are stored, but the azimuth stays empty and its cell is marked. The locator
        // is cleared so that it cannot supply a position.
        s.latitude = "0";
        s.longitude = "-72.5";
        s.grid.clear();
        QTest::newRow("latitude 0") << s << "Jürgen" << "80331 München" << "Germany" << 0.0 << -72.5 << false;
        s = QrzStation{};
        s.call = "VP8ABC";
        // A non-breaking space counts as no country, so the country is taken from the callsign:
        // VP8 gives the Falkland Islands.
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
        // Put up before the lookup, under the path that QRZ's page for this callsign is asked
        // from.
        m_server.serve(Service::QRZ, "/db/" + station.call.toUtf8(), qrzPage(station));
        LookupRig r(m_hosts);
        QVERIFY(r.start(kQRZ));
        r.typeAndEnter(station.call);
        QVERIFY(r.pagesDone());
        QCOMPARE(r.lists().recordCount(1), 1);
        const CallRecord &k = r.record(1, station.call);
        QCOMPARE(k.field(Field::FullName), station.name);
        QCOMPARE(k.field(Field::Nickname), nickname);
        QCOMPARE(k.field(Field::Address), station.add1);
        QCOMPARE(k.field(Field::City), city);
        QCOMPARE(k.field(Field::Country), country);
        // Compared as numbers, because a position worked out from a locator need not be written
        // with the same digits as the expected value.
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
        // QRZ has a page for this station but shows its details to members alone, which is told
        // apart from a station that does not exist.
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
        // Shortens the time the notice stays, so the test need not wait out the full 3 s. It has
        // to be set before the lookup shows the notice and starts the timer.
        r.window().controller().timer3().setInterval(300);
        r.typeAndEnter(call);
        QVERIFY(r.pagesDone());
        QVERIFY(r.status()->isVisible());
        QCOMPARE(r.status()->text(), notice);
        QCOMPARE(r.status()->palette().color(QPalette::Window), QColor(Qt::red));
        QCOMPARE(r.status()->palette().color(QPalette::WindowText), QColor(Qt::white));
        // The notice and the list box take turns: the box is hidden while the notice shows and
        // comes back when timer3 ends it.
        QVERIFY(!r.rig.find<QComboBox>("cboList")->isVisible());
        QVERIFY(r.window().controller().timer3().isActive());
        QCOMPARE(r.rig.prompter.beeps, 1);
        QCOMPARE(QApplication::focusWidget(), r.txtCall());
        QCOMPARE(r.lists().recordCount(1), 0);
        // The list was empty and nothing was stored, so no list file may have been made either.
        QVERIFY(!QFileInfo::exists(r.rig.listFile(1)));
        QTRY_VERIFY(!r.status()->isVisible());
        QVERIFY(r.rig.find<QComboBox>("cboList")->isVisible());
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
        // The redirect ends at a page that loads properly but belongs to another callsign. It must
        // be refused and not stored under K1TVK.
        QTest::newRow("page without the callsign")
            << QByteArray("redirect:/callbook/K1ZZZ") << "eHam sent a page without K1TVK";
    }
    // A page that does not come changes no list and no file; the status
    // line says why, without a beep.
    void failedPagesChangeNothing()
    {
        QFETCH(QByteArray, behaviour);
        QFETCH(QString, notice);
        // The texts in the table have to be ones that fromText() knows, since its result is used
        // directly.
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                              *FakeCallbookServer::Behaviour::fromText(behaviour));
        LookupRig r(m_hosts);
        r.rig.writeList(1, {recordLine("W1AW", "Hiram", "Hiram Percy Maxim", "41.7", "-72.7")});
        QVERIFY(r.start());
        // Taken after the start and not from the line written above, so that the comparison covers
        // the lookup alone.
        const QStringList before = r.fileLines(1);
        r.typeAndEnter("K1TVK");
        QVERIFY(r.pagesDone());
        QVERIFY(!r.window().isLookupBusy());
        QTest::qWait(100);
        QVERIFY(r.status()->isVisible());
        QCOMPARE(r.status()->text(), notice);
        // A beep belongs to an answer, be it a stored station or "not found". A page that failed
        // to come stays silent.
        QCOMPARE(r.rig.prompter.beeps, 0);
        QVERIFY(r.rig.prompter.messages.isEmpty());
        QCOMPARE(r.fileLines(1), before);
        QCOMPARE(m_server.requestCount(Service::QRZFiles, picturePathOf("K1TVK")), 0);
    }

    void unreachableSourceChangesNothing()
    {
        ServiceHosts hosts = m_hosts;
        // A port nothing listens on: the server's own, closed again.
        {
            // The inner server is destroyed at the end of this block, which frees its port before
            // the lookup. Its address has been copied out by then.
            FakeCallbookServer gone;
            QVERIFY(gone.start());
            hosts.eHam = gone.host(Service::EHam);
        }
        LookupRig r(hosts);
        QVERIFY(r.start());
        r.typeAndEnter("K1TVK");
        QVERIFY(r.pagesDone());
        QCOMPARE(r.lists().recordCount(1), 0);
        QVERIFY(r.status()->isVisible());
        QCOMPARE(r.status()->text(), QString("eHam could not be reached"));
        QCOMPARE(r.rig.prompter.beeps, 0);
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
    // The red status line says in one line why a callbook gave no page, and
    // the busy ring stops; the line goes after its 3 s like any notice.
    void failureSaysWhy()
    {
        QFETCH(QString, what);
        QFETCH(QString, notice);
        NetworkLimits limits;
        // The limit also appears in the notice: 1000 ms is told as "1 s". It is set before the
        // lookup starts, and cleanup() puts the default back.
        limits.stallMs = 1000;
        NetworkLimits::setForTests(limits);
        // A copy, so that the dead address for QRZ does not reach the tests that follow.
        ServiceHosts hosts = m_hosts;
        if (what == "refused") {
            // Listening picks a free port. The socket closes at the end of this branch, after its
            // number has been written into the address, so the lookup is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            hosts.qrz = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        } else {
            m_server.setBehaviour(Service::QRZ, "/db/DL1TVK",
                                  *FakeCallbookServer::Behaviour::fromText(what));
        }
        LookupRig r(hosts);
        QVERIFY(r.start(kQRZ));
        r.window().controller().timer3().setInterval(300);
        r.typeAndEnter("DL1TVK");
        QVERIFY(r.pagesDone());
        QVERIFY(!r.window().isLookupBusy());
        QVERIFY(r.status()->isVisible());
        QCOMPARE(r.status()->text(), notice);
        QCOMPARE(r.status()->palette().color(QPalette::Window), QColor(Qt::red));
        QVERIFY(!r.rig.find<QComboBox>("cboList")->isVisible());
        QCOMPARE(r.lists().recordCount(1), 0);
        QTRY_VERIFY(!r.status()->isVisible());
        QVERIFY(r.rig.find<QComboBox>("cboList")->isVisible());
    }

    // ---------------------------------------------------------- busy

    void usableWhileAPageLoads()
    {
        NetworkLimits limits;
        // Long enough for the steps below to run while K1STL hangs, and short enough for the test
        // to see it end.
        limits.stallMs = 1500;
        NetworkLimits::setForTests(limits);
        m_server.serve(Service::EHam, "/callbook/K1STL", eHamPage("K1STL", "Stanley Still"));
        // The page is served above and stalled here, so K1STL would be a good station if its
        // answer came. That it is missing at the end is due to the stall.
        m_server.setBehaviour(Service::EHam, "/callbook/K1STL",
                              FakeCallbookServer::Behaviour::stall());
        LookupRig r(m_hosts);
        r.rig.writeList(2, {recordLine("W1AW", "Hiram", "Hiram Percy Maxim", "41.7", "-72.7")});
        QVERIFY(r.start());
        r.typeAndEnter("K1STL");
        QVERIFY(r.window().isLookupBusy());

        // Another lookup, list and sort choices and a menu, all while the
        // first page hangs.
        r.typeAndEnter("K1TVK");
        // The second lookup is stored while the first still hangs, so lookups do not wait for one
        // another. The window stays busy as long as one page is open.
        QTRY_COMPARE(r.lists().recordCount(1), 1);
        QVERIFY(r.window().isLookupBusy());
        // The controller counts list choices from 0: choice 1 is list 2, and choice 0 further down
        // goes back to list 1.
        r.window().controller().listSelected(1);
        QCOMPARE(r.lists().currentList(), 2);
        r.window().controller().sortSelected(1);
        QCOMPARE(r.lists().sortMode(), 1);
        QMenu *database = r.rig.find<QMenu>("mnuDatabase");
        // popup() returns at once, unlike exec(), so the test keeps running while the menu is
        // open.
        database->popup(QPoint(10, 10));
        QTRY_VERIFY(database->isVisible());
        database->hide();
        r.window().controller().listSelected(0);

        // K1STL ends by the 1.5 s limit. It then stores nothing, and the pointer returns to the
        // text cursor.
        QVERIFY(r.pagesDone());
        QVERIFY(!r.window().isLookupBusy());
        QCOMPARE(r.txtCall()->cursor().shape(), Qt::IBeamCursor);
        QCOMPARE(r.lists().recordCount(1), 1);
        QVERIFY(!r.lists().findCallsign(1, u"K1STL"));
    }

    void pagesInFlightKeepTheirOwnCallsignAndSource()
    {
        m_server.serve(Service::EHam, "/callbook/K2TVK", eHamPage("K2TVK", "Kevin Second"));
        // The first page comes 400 ms late, so K2TVK is stored before it although it was asked for
        // second.
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                              FakeCallbookServer::Behaviour::slow(400));
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        r.typeAndEnter("K1TVK");
        r.typeAndEnter("K2TVK");
        // The operator picks another source while the first page loads.
        QTRY_COMPARE(r.lists().recordCount(1), 1);
        // K1TVK's page is still on its way here. It has to be read by eHam's rules, as the page it
        // is, and not by those of the source chosen now.
        r.window().chooseSource(kQRZ);
        QVERIFY(r.pagesDone());
        QCOMPARE(r.lists().recordCount(1), 2);
        QCOMPARE(r.record(1, "K2TVK").field(Field::FullName), QString("Kevin Second"));
        QCOMPARE(r.record(1, "K1TVK").field(Field::FullName), QString("Margaret E Holloway"));
        QCOMPARE(r.record(1, "K1TVK").field(Field::City), QString("Glastonbury, CT"));
    }

    void switchedListDuringLoadHoldsNoDuplicate()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                              FakeCallbookServer::Behaviour::slow(300));
        LookupRig r(m_hosts);
        r.rig.writeList(2, {recordLine("K1TVK", "Maggie", "Old Name", "1", "2")});
        QVERIFY(r.start());
        r.typeAndEnter("K1TVK");
        // K1TVK was not in list 1 when the lookup began, so its page is loading. The station is
        // stored into the list that is current when the page arrives, here list 2, which already
        // holds it.
        r.window().controller().listSelected(1);
        QVERIFY(r.pagesDone());
        QCOMPARE(r.lists().recordCount(2), 1);
        // The old record was replaced by the new one, so the list still has one entry, and so has
        // its file.
        QCOMPARE(r.record(2, "K1TVK").field(Field::FullName), QString("Margaret E Holloway"));
        QCOMPARE(r.fileLines(2).size(), 1);
    }

    // ---------------------------------------------------------- update

    void updateEveryCopy()
    {
        LookupRig r(m_hosts);
        // The same old record goes into lists 1 and 3, at different places, and list 2 has none.
        // The update has to reach the two copies and leave list 2 alone.
        const QString k1 = recordLine("K1TVK", "Maggie", "Old Name", "1", "2", "20200101000000");
        r.rig.writeList(1, {k1, recordLine("W1AW", "Hiram", "Hiram Percy Maxim", "41.7", "-72.7")});
        r.rig.writeList(
            3, {recordLine("W1AW", "Hiram", "Hiram P M", "41.7", "-72.7", "20230101000000"), k1});
        const QStringList list2{recordLine("W1AW", "Hiram", "Hiram Percy Maxim", "41.7", "-72.7")};
        r.rig.writeList(2, list2);
        QVERIFY(r.start());
        r.lists().setSortMode(1); // newest first: the updated record moves up
        // The nickname cell starts out highlighted, so the plain colour checked after the update
        // shows that the highlight was taken away.
        QCOMPARE(r.lists().list(1).cellColour(r.rowOf(1, "K1TVK"), Field::Nickname),
                 kNicknameColour);

        // Through the record popup, as the operator does it.
        QTableView *g = r.window().grid(1);
        const int row = r.rowOf(1, "K1TVK");
        QTest::mouseClick(g->viewport(), Qt::RightButton, {},
                          g->visualRect(g->model()->index(row, 0)).center());
        QMenu *popup = r.window().recordPopup();
        QTRY_VERIFY(popup->isVisible());
        QAction *update = popup->findChild<QAction *>("mnuUpdate");
        QVERIFY(update->isEnabled());
        QCOMPARE(withoutMnemonic(update->text()), QString("Update K1TVK from eHam"));
        update->trigger();
        popup->hide();
        // The update mode is set when the menu entry is chosen and holds until the page has been
        // dealt with. It makes the answer replace existing records where a plain lookup would add
        // one.
        QVERIFY(r.state().lookup.UpdateMode);
        QVERIFY(r.pagesDone());

        QVERIFY(!r.state().lookup.UpdateMode);
        QCOMPARE(r.status()->text(), QString("K1TVK updated"));
        QCOMPARE(r.rig.prompter.beeps, 1);
        QCOMPARE(r.lists().recordCount(1), 2);
        QCOMPARE(r.lists().recordCount(3), 2);
        for (int n : {1, 3}) {
            // Looked up again, because the new stamp has moved the record within the sorted list.
            const int i = r.rowOf(n, "K1TVK");
            QCOMPARE(i, 0); // sorted by the new stamp
            const CallRecord &k = r.lists().getRecord(n, i);
            QCOMPARE(k.field(Field::Nickname), QString("Margaret"));
            QCOMPARE(k.field(Field::FullName), QString("Margaret E Holloway"));
            QCOMPARE(k.field(Field::City), QString("Glastonbury, CT"));
            QCOMPARE(k.field(Field::Latitude), QString("41.7123"));
            // Stamps are 14 digits with the year first, so comparing them as text compares them in
            // time.
            QVERIFY(k.field(Field::Stamp) > QString("20240101000000"));
            QCOMPARE(r.lists().list(n).cellColour(i, Field::Nickname), kPlainCellColour);
            QCOMPARE(r.fileLines(n).value(0), k.toLine());
        }
        QCOMPARE(r.fileLines(2), list2);
        // One page serves both copies; the update does not ask again for each list.
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 1);
        QTRY_COMPARE(m_server.requestCount(Service::QRZFiles, "/k/k1tvk/k1tvk.jpg"), 1);
    }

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
    void updateAzimuthRule()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(bool, azimuthKept);
        QrzStation s;
        s.call = "W1UPD";
        s.latitude = latitude;
        s.longitude = longitude;
        // Without this the page would still offer the fixture's locator as a position.
        s.grid.clear();
        m_server.serve(Service::QRZ, "/db/W1UPD", qrzPage(s));
        LookupRig r(m_hosts);
        r.rig.writeList(1, {recordLine("W1UPD", "Old", "Old Name", "41.7", "-72.7")});
        QVERIFY(r.start(kQRZ));
        const QString before = r.record(1, "W1UPD").field(Field::Azimuth);
        QVERIFY(!before.isEmpty());
        // Asks for the update of list 1, row 0, by the window's signal and without going through
        // the popup menu.
        Q_EMIT r.window().updateRequested(1, 0);
        QVERIFY(r.pagesDone());
        const CallRecord &k = r.record(1, "W1UPD");
        // The coordinates are overwritten in both rows, also where the azimuth stays as it was.
        QCOMPARE(k.field(Field::Latitude), latitude);
        QCOMPARE(k.field(Field::Longitude), longitude);
        if (azimuthKept) {
            QCOMPARE(k.field(Field::Azimuth), before);
        } else {
            // Either coordinate counts here, unlike a new record.
            double miles = 0;
            double azimuth = 0;
            // The numbers are those of the first table row, the one that reaches this branch. The
            // distance is filled in too but not needed.
            DistanceAndAzimuth(r.lists().ownPosition, 0, -72.5, miles, azimuth);
            QCOMPARE(k.field(Field::Azimuth), numberText(azimuth) + u'°');
        }
    }

    void failedUpdateLeavesNoUpdateMode()
    {
        m_server.setBehaviour(Service::EHam, "/callbook/K1TVK",
                              FakeCallbookServer::Behaviour::httpStatus(500));
        LookupRig r(m_hosts);
        r.rig.writeList(1, {recordLine("K1TVK", "Maggie", "Old Name", "1", "2")});
        QVERIFY(r.start());
        Q_EMIT r.window().updateRequested(1, 0);
        QVERIFY(r.pagesDone());
        // Had the mode stayed on after the failure, the lookup below would be taken for an update
        // of the copy in list 1 and would add nothing to list 2.
        QVERIFY(!r.state().lookup.UpdateMode);
        // A later lookup of the callsign into another list adds it there.
        m_server.clearBehaviours();
        r.window().controller().listSelected(1);
        r.typeAndEnter("K1TVK");
        QVERIFY(r.pagesDone());
        QCOMPARE(r.lists().recordCount(2), 1);
        QCOMPARE(r.record(1, "K1TVK").field(Field::FullName), QString("Old Name"));
    }

    // ---------------------------------------------------------- pictures

    void pictureAndThumbnail()
    {
        LookupRig r(m_hosts);
        r.rig.writeList(2, {recordLine("K1TVK", "Maggie", "Margaret E Holloway", "1", "2")});
        QVERIFY(r.start());
        r.typeAndEnter("K1TVK");
        const QString thumb = r.dataFile("Images/Thumbs/K1TVK.jpg");
        QTRY_VERIFY(QFileInfo::exists(thumb));
        QCOMPARE(m_server.requestCount(Service::QRZFiles, "/k/k1tvk/k1tvk.jpg"), 1);
        QFile picture(r.dataFile("Images/K1TVK.jpg"));
        QVERIFY(picture.open(QIODevice::ReadOnly));
        // The picture is kept byte for byte as it was sent, not decoded and saved again.
        QCOMPARE(picture.readAll(), fixture("pictures/k1tvk.jpg"));
        QImageReader reader(thumb);
        // The thumbnail is a BMP although its name ends in .jpg. Without this the reader would go
        // by the name.
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        // Scaled to a height of 16 with the proportions kept: 16 x 400 / 300 is 21 in whole
        // numbers, for a picture of 400 x 300.
        QCOMPARE(reader.size(), QSize(16 * 400 / 300, 16));

        // Drawn into the row, and into the station's row of the other list.
        for (int n : {1, 2}) {
            QTRY_VERIFY(r.lists().list(n).display(0).hasThumbnail());
            QCOMPARE(thumbnailShown(r.window(), n, 0), QSize(21, 16));
        }
        // Stops the new row's flashing, which would otherwise change colours under the pixel
        // comparison.
        r.window().controller().timer2().stop();
        QTableView *g = r.window().grid(1);
        QVERIFY(QTest::qWaitForWindowExposed(&r.window()));
        // The current row's frame is no part of the thumbnail.
        g->setCurrentIndex(QModelIndex());
        const QImage shot = g->viewport()->grab().toImage();
        // Set TARVIK_SAVE_GRID to a file name to keep the grabbed grid for looking at.
        if (qEnvironmentVariableIsSet("TARVIK_SAVE_GRID"))
            shot.save(qEnvironmentVariable("TARVIK_SAVE_GRID"));
        const QRect cell = g->visualRect(g->model()->index(0, 1));
        // The right end of the cell, past the text.
        const QRect right(cell.right() - 30, cell.top(), 31, cell.height());
        // In this strip the thumbnail is the one thing that differs from the plain cell colour, so
        // the box around the differing pixels is the thumbnail itself.
        const QRect box = differingPixels(shot, right, colourFromBgr(kPlainCellColour).rgb());
        QCOMPARE(box.size(), QSize(21, 16));
        QVERIFY2(cell.right() - box.right() <= 4,
                 qPrintable(QString::number(cell.right() - box.right())));
        QVERIFY(qAbs(box.center().y() - cell.center().y()) <= 1);

        // "Show image" now shows.
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cell.topLeft() + QPoint(5, 5));
        QAction *show = r.window().recordPopup()->findChild<QAction *>("mnuShowPic");
        QVERIFY(show->isVisible());
        QVERIFY(show->isEnabled());
        r.window().recordPopup()->hide();
    }

    // A picture or thumbnail that cannot be written is told once, naming the
    // file and why; the station stays in its list, and a thumbnail made
    // from the picture still shows in its row.
    void pictureNotSavedIsTold_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<bool>("thumbnailShown");
        // If the picture cannot be written, the row gets no thumbnail. If just the thumbnail file
        // is blocked, the one made in memory is still drawn.
        QTest::newRow("picture") << "Images/K1TVK.jpg" << false;
        QTest::newRow("thumbnail") << "Images/Thumbs/K1TVK.jpg" << true;
    }
    void pictureNotSavedIsTold()
    {
        QFETCH(QString, blocked);
        // Hides the helper function of the same name within this test.
        QFETCH(bool, thumbnailShown);
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        // A folder where the file belongs cannot be replaced by a file.
        QVERIFY(QDir().mkpath(r.dataFile(blocked)));
        r.typeAndEnter("K1TVK");
        auto *status = r.window().findChild<QLabel *>("lblStatus");
        QTRY_COMPARE(status->text(), blocked + " not saved: a folder is in the way");
        QVERIFY(status->isVisible());
        QCOMPARE(r.lists().recordCount(1), 1);
        QCOMPARE(r.lists().getRecord(1, 0).field(Field::Callsign), QString("K1TVK"));
        QCOMPARE(r.lists().list(1).display(0).hasThumbnail(), thumbnailShown);
        QVERIFY(QFileInfo(r.dataFile(blocked)).isDir());

        // A picture kept in memory reaches its file at closing once the
        // way is clear.
        QVERIFY(QDir(r.dataFile(blocked)).removeRecursively());
        // Closing tries again to write what could not be saved, so the folder has to be gone
        // before this. In the first case the thumbnail file follows along with the picture.
        r.window().close();
        QVERIFY(QFileInfo(r.dataFile("Images/K1TVK.jpg")).isFile());
        if (blocked == "Images/K1TVK.jpg")
            QVERIFY(QFileInfo(r.dataFile("Images/Thumbs/K1TVK.jpg")).isFile());
    }

    void thumbnailClickOpensViewer_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<bool>("opens");
        // Click positions from the left edge of the grid, in twips. The two inner ones fall on the
        // thumbnail, the outer ones just left and right of it.
        QTest::newRow("2190") << 2190 << false;
        QTest::newRow("2220") << 2220 << true;
        QTest::newRow("2480") << 2480 << true;
        QTest::newRow("2520") << 2520 << false;
    }
    void thumbnailClickOpensViewer()
    {
        QFETCH(int, twips);
        QFETCH(bool, opens);
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        r.typeAndEnter("K1TVK");
        QTRY_VERIFY(r.lists().recordCount(1) == 1 && r.lists().list(1).display(0).hasThumbnail());
        MainWindow &w = r.window();
        QTableView *g = w.grid(1);
        const QPoint before(33, 44);
        // A known place for the pointer. The viewer moves it to its own middle and puts it back
        // here on closing.
        QCursor::setPos(before);
        const int y = g->visualRect(g->model()->index(0, 1)).center().y();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(twips / kTwipsPerPixel, y));
        PictureViewer *viewer = r.flow->viewer();
        QCOMPARE(viewer != nullptr, opens);
        // Otherwise the click was an ordinary one: it marks the row.
        QCOMPARE(r.lists().list(1).isMarked(0), !opens);
        if (!opens)
            return;
        QVERIFY(viewer->isVisible());
        // The viewer blocks the main window while it is open but stays usable itself.
        QVERIFY(!w.isEnabled());
        QVERIFY(viewer->isEnabled());
        // The window is 20 pixels larger than the 400 x 300 picture each way. Half of 420 x 320
        // gives the 210 and 160 used below for the middle.
        QCOMPARE(viewer->size(), QSize(420, 320));
        QCOMPARE(viewer->pictureLabel()->geometry(), QRect(7, 7, 400, 300));
        // A screen reader says whose picture it is.
        QCOMPARE(viewer->pictureLabel()->accessibleName(), QString("Picture of K1TVK"));
        const QRect main = w.frameGeometry();
        QCOMPARE(viewer->pos(),
                 QPoint(main.x() + main.width() / 2 - 210, main.y() + main.height() / 2 - 160));
        QCOMPARE(QCursor::pos(), QPoint(viewer->x() + 210, viewer->y() + 160));

        // A click beside the picture closes the viewer too. It goes away through the event loop,
        // hence the polling.
        QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(!r.flow->viewer());
        QVERIFY(w.isEnabled());
        QCOMPARE(QCursor::pos(), before);
    }

    void animatedPictureFromMenu()
    {
        LookupRig r(m_hosts);
        QVERIFY(r.start(kQRZ));
        r.typeAndEnter("DL1TVK");
        QTRY_VERIFY(r.lists().recordCount(1) == 1 && r.lists().list(1).display(0).hasThumbnail());
        // By the 20 pixels the viewer adds, its 80 x 100 below means a picture of 60 x 80, and 16
        // x 60 / 80 gives a width of 12.
        QCOMPARE(thumbnailShown(r.window(), 1, 0), QSize(12, 16));
        const QPoint before(20, 30);
        QCursor::setPos(before);
        Q_EMIT r.window().showImageRequested(1, 0);
        PictureViewer *viewer = r.flow->viewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isAnimated());
        // A count of 0 is accepted because QMovie gives 0 when the format cannot tell its number
        // of frames.
        QVERIFY(viewer->movie()->frameCount() > 1 || viewer->movie()->frameCount() == 0);
        QCOMPARE(viewer->movie()->state(), QMovie::Running);
        QCOMPARE(viewer->size(), QSize(80, 100));
        const int first = viewer->movie()->currentFrameNumber();
        QTRY_VERIFY(viewer->movie()->currentFrameNumber() != first);
        // Opened from the menu: the pointer stays where it is.
        QCOMPARE(QCursor::pos(), before);
        viewer->close();
        QTRY_VERIFY(!r.flow->viewer());
        QVERIFY(r.window().isEnabled());
    }

    // Only bytes that decode as a picture are kept as one: a short text, an
    // error page or a broken picture that came with a success status
    // writes nothing, and the station's earlier picture and thumbnail stay.
    void notAPictureIsNotStored_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("20 bytes of text")
            << QByteArray("no picture here, ok\n") << QByteArray("text/plain");
        QTest::newRow("an HTML page")
            << QByteArray("<!DOCTYPE html><html><body><h1>Welcome</h1></body></html>")
            << QByteArray("text/html");
        QTest::newRow("a broken JPEG")
            << fixture("pictures/corrupt.jpg") << QByteArray("image/jpeg");
    }
    void notAPictureIsNotStored()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        const QByteArray target = picturePathOf("K1TVK");
        // Takes the place of K1TVK's proper picture, which other tests rely on, so the guard below
        // puts it back.
        m_server.serve(Service::QRZFiles, target, body, type);
        const auto restore = qScopeGuard([&] {
            m_server.serve(Service::QRZFiles, target, fixture("pictures/k1tvk.jpg"), "image/jpeg");
        });
        LookupRig r(m_hosts);
        // Another station's picture stands in for the earlier one, so that overwriting either file
        // would show in the comparison.
        const QByteArray old = fixture("pictures/dl1tvk.gif");
        QVERIFY(QDir().mkpath(r.dataFile("Images/Thumbs")));
        for (const QString &name :
             {QStringLiteral("Images/K1TVK.jpg"), QStringLiteral("Images/Thumbs/K1TVK.jpg")}) {
            QFile f(r.dataFile(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        QVERIFY(r.start());
        // Set up before the lookup, so that the end of the download cannot be missed.
        QSignalSpy arrived(&r.pictures, &PictureDownload::finished);
        r.typeAndEnter("K1TVK");
        QVERIFY(arrived.wait(10000));
        // Shows that the bytes did arrive. Otherwise a download that failed would leave the old
        // files alone and pass for a refusal.
        QCOMPARE(arrived.at(0).at(1).toByteArray(), body);
        QCOMPARE(m_server.requestCount(Service::QRZFiles, target), 1);
        for (const QString &name :
             {QStringLiteral("Images/K1TVK.jpg"), QStringLiteral("Images/Thumbs/K1TVK.jpg")}) {
            QFile f(r.dataFile(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
        }
        // No leftover or half-written file may stand beside the old picture.
        QCOMPARE(QDir(r.dataFile("Images")).entryList(QDir::Files), QStringList{"K1TVK.jpg"});
        QCOMPARE(r.lists().recordCount(1), 1);
    }

    void corruptOrMissingPicture()
    {
        LookupRig r(m_hosts);
        r.rig.writeList(1, {recordLine("W1AW", "Hiram", "Hiram Percy Maxim", "41.7", "-72.7")});
        QVERIFY(r.start(kCallook));
        QSignalSpy arrived(&r.pictures, &PictureDownload::finished);
        r.typeAndEnter("N1TVK");
        // A broken picture is not stored.
        QVERIFY(arrived.wait(10000));
        // Leaves time for a wrongly stored file to appear before its absence is checked.
        QTest::qWait(100);
        QVERIFY(!QFileInfo::exists(r.dataFile("Images/N1TVK.jpg")));
        QVERIFY(!QFileInfo::exists(r.dataFile("Images/Thumbs/N1TVK.jpg")));
        const int n1 = r.rowOf(1, "N1TVK");
        QVERIFY(!r.lists().list(1).display(n1).hasThumbnail());
        // No thumbnail file: no "Show image".
        QVERIFY(!r.window().controller().popupEntries(n1).showPic.visible);
        // One station had a broken picture and the other has none. Both get the same message, and
        // the main window is not left disabled.
        for (const QString &call : {QStringLiteral("N1TVK"), QStringLiteral("W1AW")}) {
            r.rig.prompter.messages.clear();
            Q_EMIT r.window().showImageRequested(1, r.rowOf(1, call));
            QVERIFY(!r.flow->viewer());
            QCOMPARE(r.rig.prompter.texts(),
                     QStringList{"The image may be corrupt\nand can not be displayed."});
            QCOMPARE(r.rig.prompter.messages[0].icon, Prompter::Icon::Information);
            QVERIFY(r.window().isEnabled());
        }
    }

private:
    // Shared by the tests of this class, so behaviours and counts are reset in init(), while a
    // changed page lasts until a test puts it back.
    FakeCallbookServer m_server;
    // Filled once in initTestCase(). A test that needs another address changes a copy.
    ServiceHosts m_hosts;
};

TARVIK_TEST_MAIN_GUI(TestLookupFlow)
#include "TestLookupFlow.moc"
