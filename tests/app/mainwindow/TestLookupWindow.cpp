// What the main window shows of its lookups, through its own view
// (MainLookupView) and the real window against the fake callbooks: the
// callsign box, the busy pointer and mark, the status line's looks, the row
// shown and its flash, the thumbnail drawn in the grid, the picture viewer,
// the Database menu's login state, and the window staying usable while
// pages load. What the handlers decide is TestLookupFlow's.

#include "FakeCallbookServer.h"
#include "HostsOf.h"
#include "LookupFixtures.h"
#include "app/LookupFlowHandlers.h"
#include "app/MainLookupView.h"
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
#include "support/MainWindowRig.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMovie>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTableView>

using namespace tarvik;
using namespace tarvik::test;
using Field = CallRecord::Field;
using Service = FakeCallbookServer::Service;

namespace
{

// The size of the thumbnail that list n's grid shows in row's Nickname cell.
QSize thumbnailShown(MainWindow &window, int n, int row)
{
    // The value comes from the model's role, not from painted pixels. A cell that has no thumbnail
    // yet yields a null QImage of size 0x0, so callers can poll with QTRY until the real size
    // turns up.
    const CallListModel *model = window.model(n);
    const QModelIndex cell = model->index(row, static_cast<int>(CallRecord::Field::Nickname));
    return model->data(cell, CallListModel::ThumbnailRole).value<QImage>().size();
}

// Bounding box of the pixels of rect that differ from colour.
QRect differingPixels(const QImage &image, const QRect &rect, QRgb colour)
{
    // The box starts as a null rectangle, and uniting a null rectangle with a pixel gives just
    // that pixel, so an area with no differing pixel returns null. The mask drops the alpha byte,
    // which a grabbed image and a plain colour may hold differently. The rectangle has to lie
    // inside the image, because QImage::pixel() has no valid answer outside it.
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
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
    // Nothing visible is built here. The lookups only get the shared network manager and the fake
    // hosts; the window, the view and the flow come into being in start().
    explicit LookupRig(const ServiceHosts &hosts)
        : stations(manager, hosts), pictures(manager, hosts)
    {
    }
    ~LookupRig()
    {
        // Every download answered, so that the fake server has counted its
        // requests before the next test starts counting.
        if (flow && !QTest::qWaitFor([this] { return !flow->busy(); }, 5000))
            qWarning("downloads still pending at the end of the test");
        // The flow was built with references to the view and the window's state, so it goes first,
        // then the view, and only then is the window shut down. The other order would leave the
        // flow holding a dead view.
        flow.reset();
        view.reset();
        // A test that failed before start() has no window, and one that closed its window has
        // already shut it down; neither must run shutdown again.
        if (rig.window && !rig.window->isShutDown())
            rig.window->shutdown();
    }

    // Builds the window, puts the view and the flow on it, and only then lets the program start.
    // Returns false when start-up refuses, so the calling test can fail on its own line.
    bool start(int source = kEHam)
    {
        rig.create();
        view = std::make_unique<MainLookupView>(*rig.window, rig.prompter);
        flow = std::make_unique<LookupFlowHandlers>(*rig.state, *view, rig.prompter, stations,
                                                    pictures);
        // Connected before startCreated(), because start-up itself asks for the first source's
        // page; a flow wired later would miss that request and the menu title would not get its
        // login state.
        view->forwardRequestsTo(*flow);
        if (!rig.startCreated())
            return false;
        // The rig comes up on eHam, so choosing it again is skipped. Another source is chosen
        // after start-up, which makes a second home page request on top of eHam's.
        if (source != kEHam)
            rig.window->controller().chooseSource(source);
        // Azimuths other than 0 need an own position.
        rig.state->settings.ownLatitude = 52.0;
        // The position is set after start-up and in both places that hold it, the settings here
        // and the lists below, so that the two agree.
        rig.state->settings.ownLongitude = 5.0;
        rig.state->lists.ownPosition = OwnPosition{52.0, 5.0};
        return true;
    }

    MainWindow &window() { return *rig.window; }
    CallLists &lists() { return rig.state->lists; }
    QLineEdit *txtCall() { return rig.find<QLineEdit>("txtCall"); }
    QLabel *status() { return rig.find<QLabel>("lblStatus"); }

    // Typed into the callsign box as the operator types it, then Enter.
    void typeAndEnter(const QString &text)
    {
        // The box may still hold the last callsign, so it is emptied first. The characters then go
        // in as single key events, which lets the box's own handling of typed text run, and Return
        // asks for the lookup.
        txtCall()->clear();
        QTest::keyClicks(txtCall(), text);
        QTest::keyClick(txtCall(), Qt::Key_Return);
    }
    bool pagesDone()
    {
        // Waits for pages only, at most 10 seconds. A picture is fetched after its page, so
        // thumbnails and picture files may still be on their way when this returns true; tests
        // that need them poll separately.
        return QTest::qWaitFor([this] { return flow->pagesLoading() == 0; }, 10000);
    }
    QString dataFile(const QString &name) const { return rig.dataFile(name); }
    QStringList fileLines(int n) const { return readLines(rig.listFile(n)); }
    const CallRecord &record(int n, const QString &call)
    {
        return lists().getRecord(n, lists().findCallsign(n, call).value_or(-1));
    }
    // Gives -1 when the list does not hold the callsign, which no valid row equals.
    int rowOf(int n, const QString &call) { return lists().findCallsign(n, call).value_or(-1); }

    // Members are built in this order and destroyed in reverse. The manager has to come before the
    // two lookups that are given it, and the rig, which owns the window, has to outlive the view
    // and the flow.
    Rig rig;
    QNetworkAccessManager manager;
    StationLookup stations;
    PictureDownload pictures;
    std::unique_ptr<MainLookupView> view;
    std::unique_ptr<LookupFlowHandlers> flow;
};

class TestLookupWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One server serves the whole class and fills in the hosts that each LookupRig is given. It is
    // reset before each test, so request counts and special behaviours do not carry over.
    void initTestCase() { QVERIFY(startFakeCallbooks(m_server, m_hosts)); }
    void init() { resetFakeCallbooks(m_server); }
    // Runs after a failed test as well, so the short stall limit set in usableWhileAPageLoads()
    // cannot leak into the next one.
    void cleanup() { restoreNetworkLimits(); }

    void databaseTitleShowsLoginState_data()
    {
        // The own callsign only matters to the QRZ rows: the fake page counts as logged in when it
        // carries that callsign, so the same page gives both outcomes. Callook shows its bare name
        // whatever the page says.
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("ownCallsign");
        QTest::addColumn<QString>("title");
        // clang-format off
        QTest::newRow("eHam") << kEHam << "" << "eHam  (Logged in)";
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
        // Set before the source is chosen below, because choosing it fetches the page that is
        // searched for this callsign.
        r.rig.state->settings.ownCallsign = ownCallsign;
        QMenu *database = r.rig.find<QMenu>("mnuDatabase");
        // Waited for in every row, so eHam's answer has come in before another source is chosen
        // and the second title can only stem from the second choice. For the eHam row this is the
        // whole test.
        QTRY_COMPARE(withoutMnemonic(database->title()), QString("eHam  (Logged in)"));
        if (source != kEHam) {
            r.window().controller().chooseSource(source);
            QTRY_COMPARE(withoutMnemonic(database->title()), title);
        }
    }

    // A lookup from the callsign box: the box's text selected, the busy
    // pointer and mark while the page loads, the news in the neutral style,
    // the new row current and flashing, its thumbnail drawn.
    void lookupThroughTheWindow()
    {
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        // The typed text has a "de" in front and a suffix behind. The box keeps it in capitals,
        // while the lookup finds the station under the bare K1TVK, as the status text further down
        // shows.
        r.typeAndEnter("de k1tvk/p");
        QCOMPARE(r.txtCall()->text(), QString("DE K1TVK/P"));
        QCOMPARE(r.txtCall()->selectedText(), QString("DE K1TVK/P"));
        QVERIFY(r.txtCall()->hasFocus() || QApplication::focusWidget() == r.txtCall());
        // These busy checks have to follow the key press directly: pagesDone() runs the event
        // loop, and the page's answer ends the busy state.
        QVERIFY(r.window().isLookupBusy());
        QCOMPARE(r.txtCall()->cursor().shape(), Qt::BusyCursor);
        QVERIFY(r.rig.find<QAction>("busyMark")->isVisible());
        QVERIFY(r.pagesDone());
        QVERIFY(!r.window().isLookupBusy());
        QVERIFY(!r.rig.find<QAction>("busyMark")->isVisible());
        QCOMPARE(r.status()->text(), QString("K1TVK/P looked up as K1TVK"));
        QCOMPARE(r.status()->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(r.rig.find<QComboBox>("cboList")->itemText(0), QString(" List 1  (1)"));
        QCOMPARE(r.window().grid(1)->currentIndex(), r.window().model(1)->index(0, 0));
        QVERIFY(r.window().controller().newRecordTimer().isActive());
        // The picture is fetched only once the page has named it, so the thumbnail comes after
        // pagesDone() and has to be polled for.
        QTRY_COMPARE(thumbnailShown(r.window(), 1, 0).height(), 16);
    }

    // A callsign the list holds: its row in the middle of the page,
    // current, flashing, and the box cleared by the flash.
    void rowAlreadyInTheList()
    {
        LookupRig r(m_hosts);
        QStringList lines;
        // The digit is 0 for the first forty callsigns and 2 for the others, so in callsign order
        // K1TVK falls between them at row 40. That leaves enough rows on both sides for it to
        // stand in the middle without the list's ends getting in the way.
        for (int i = 0; i < 80; ++i)
            lines.append(
                recordLine(QString("K%1B%2").arg(i < 40 ? 0 : 2).arg(i, 2, 10, QChar(u'0')), "B",
                           "B C", "40", "-70"));
        lines.append(recordLine("K1TVK", "Maggie", "Margaret E Holloway", "41.7", "-72.6"));
        r.rig.writeList(1, lines);
        QVERIFY(r.start());
        const int row = r.rowOf(1, "K1TVK");
        r.typeAndEnter("k1tvk");
        // Not busy straight after Enter: the list already holds the callsign, so no page is asked
        // for.
        QVERIFY(!r.window().isLookupBusy());
        QCOMPARE(r.txtCall()->text(), QString());
        QVERIFY(r.window().controller().alreadyInListTimer().isActive());
        QCOMPARE(r.window().grid(1)->currentIndex(), r.window().model(1)->index(row, 0));
        const int perPage = r.window().rowsPerPage();
        QVERIFY(perPage > 4);
        // Integer division puts the row half a page below the top: with 20 rows to a page, row 40
        // gives top row 30.
        QCOMPARE(r.window().topRow(1), row - perPage / 2);
    }

    // A failure in the red status line, over the list selector, until its
    // time is up; the callsign box has the focus.
    void failureInTheStatusLine()
    {
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        // Shortened from the usual three seconds before the notice appears, so the wait for the
        // line to go stays brief. It is still long enough for the checks made while the line
        // shows.
        r.window().controller().statusTimer().setInterval(300);
        r.typeAndEnter("K1ZZZ");
        QVERIFY(r.pagesDone());
        QVERIFY(r.status()->isVisible());
        QCOMPARE(r.status()->text(), QString("K1ZZZ not found"));
        QCOMPARE(r.status()->palette().color(QPalette::Window), QColor(Qt::red));
        QCOMPARE(r.status()->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(!r.rig.find<QComboBox>("cboList")->isVisible());
        QVERIFY(r.window().controller().statusTimer().isActive());
        QCOMPARE(QApplication::focusWidget(), r.txtCall());
        QTRY_VERIFY(!r.status()->isVisible());
        QVERIFY(r.rig.find<QComboBox>("cboList")->isVisible());
    }

    void usableWhileAPageLoads()
    {
        // The limits have to be in place before the lookup begins. The stalled page is given up
        // after 1.5 seconds, well inside the 10 seconds that pagesDone() allows.
        NetworkLimits limits;
        limits.stallMs = 1500;
        NetworkLimits::setForTests(limits);
        m_server.serve(Service::EHam, "/callbook/K1STL", eHamPage("K1STL", "Stanley Still"));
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
        // The second page arrives while the first still hangs, so lookups do not queue behind each
        // other. The window stays busy until the last page is done.
        QTRY_COMPARE(r.lists().recordCount(1), 1);
        QVERIFY(r.window().isLookupBusy());
        // The controller takes selector indexes counted from 0, so 1 means list 2. List 1 is
        // chosen again further down with index 0.
        r.window().controller().listSelected(1);
        QCOMPARE(r.lists().currentList(), 2);
        r.window().controller().sortSelected(1);
        QCOMPARE(r.lists().sortMode(), 1);
        QMenu *database = r.rig.find<QMenu>("mnuDatabase");
        database->popup(QPoint(10, 10));
        QTRY_VERIFY(database->isVisible());
        database->hide();
        r.window().controller().listSelected(0);

        QVERIFY(r.pagesDone());
        QVERIFY(!r.window().isLookupBusy());
        QCOMPARE(r.txtCall()->cursor().shape(), Qt::IBeamCursor);
        // The stalled lookup ends without leaving a record: list 1 holds only K1TVK.
        QCOMPARE(r.lists().recordCount(1), 1);
        QVERIFY(!r.lists().findCallsign(1, u"K1STL"));
    }

    void updateEveryCopy()
    {
        LookupRig r(m_hosts);
        // The old record differs from the callbook in name, city, position and stamp, so each
        // field checked at the end has to come from the page. Its 2020 stamp also makes it older
        // than list 3's W1AW.
        const QString k1 = recordLine("K1TVK", "Maggie", "Old Name", "1", "2", "20200101000000");
        r.rig.writeList(1, {k1, recordLine("W1AW", "Hiram", "Hiram Percy Maxim", "41.7", "-72.7")});
        r.rig.writeList(
            3, {recordLine("W1AW", "Hiram", "Hiram P M", "41.7", "-72.7", "20230101000000"), k1});
        // List 2 does not hold K1TVK. Its lines are compared at the end to show that an update
        // leaves such a list's file as it was.
        const QStringList list2{recordLine("W1AW", "Hiram", "Hiram Percy Maxim", "41.7", "-72.7")};
        r.rig.writeList(2, list2);
        QVERIFY(r.start());
        r.lists().setSortMode(1); // newest first: the updated record moves up
        // "Maggie" is not the first name in "Old Name", so the nickname has its own colour now.
        // After the update "Margaret" matches "Margaret E Holloway" and the cell has to be plain
        // again.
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
        // Update mode is on from the menu entry until the page has been dealt with. It makes the
        // flow change the existing copies instead of treating the callsign as already in the list.
        QVERIFY((*r.rig.state).lookup.updateMode);
        QVERIFY(r.pagesDone());

        QVERIFY(!(*r.rig.state).lookup.updateMode);
        QCOMPARE(r.status()->text(), QString("K1TVK updated"));
        QCOMPARE(r.rig.prompter.beeps, 1);
        QCOMPARE(r.lists().recordCount(1), 2);
        QCOMPARE(r.lists().recordCount(3), 2);
        for (int n : {1, 3}) {
            const int i = r.rowOf(n, "K1TVK");
            QCOMPARE(i, 0); // sorted by the new stamp
            const CallRecord &k = r.lists().getRecord(n, i);
            QCOMPARE(k.field(Field::Nickname), QString("Margaret"));
            QCOMPARE(k.field(Field::FullName), QString("Margaret E Holloway"));
            QCOMPARE(k.field(Field::City), QString("Glastonbury, CT"));
            QCOMPARE(k.field(Field::Latitude), QString("41.7123"));
            // Stamps are fixed-width digits from year to second, so comparing them as text orders
            // them by time.
            QVERIFY(k.field(Field::Stamp) > QString("20240101000000"));
            QCOMPARE(r.lists().list(n).cellColour(i, Field::Nickname), kPlainCellColour);
            QCOMPARE(r.fileLines(n).value(0), k.toLine());
        }
        QCOMPARE(r.fileLines(2), list2);
        // One page and one picture serve both copies. The picture request follows the page, so its
        // count is polled for.
        QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 1);
        QTRY_COMPARE(m_server.requestCount(Service::QRZFiles, "/k/k1tvk/k1tvk.jpg"), 1);
    }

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
        // The stored picture is byte for byte what the server sent; only the thumbnail is
        // converted.
        QCOMPARE(picture.readAll(), fixture("pictures/k1tvk.jpg"));
        QImageReader reader(thumb);
        // The thumbnail file is named .jpg but holds a bitmap, so the reader must go by the
        // content and not by the extension.
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        // Thumbnails are 16 pixels high with the width scaled to match and cut to a whole number:
        // a 400 by 300 picture gives 16 * 400 / 300 = 21.
        QCOMPARE(reader.size(), QSize(16 * 400 / 300, 16));

        // Drawn into the row, and into the station's row of the other list.
        for (int n : {1, 2}) {
            QTRY_VERIFY(r.lists().list(n).display(0).hasThumbnail());
            QCOMPARE(thumbnailShown(r.window(), n, 0), QSize(21, 16));
        }
        // Stopped so that no tick of the flash repaints the row while its pixels are compared with
        // the plain cell colour.
        r.window().controller().newRecordTimer().stop();
        QTableView *g = r.window().grid(1);
        QVERIFY(QTest::qWaitForWindowExposed(&r.window()));
        // The current row's frame is no part of the thumbnail.
        g->setCurrentIndex(QModelIndex());
        const QImage shot = g->viewport()->grab().toImage();
        if (qEnvironmentVariableIsSet("TARVIK_SAVE_GRID"))
            shot.save(qEnvironmentVariable("TARVIK_SAVE_GRID"));
        const QRect cell = g->visualRect(g->model()->index(0, 1));
        // The right end of the cell, past the text.
        const QRect right(cell.right() - 30, cell.top(), 31, cell.height());
        // What differs from the plain cell colour in this strip is the thumbnail itself. The strip
        // is 31 pixels wide, room for the 21 of the thumbnail and the small gap at its right.
        const QRect box = differingPixels(shot, right, colourFromBgr(kPlainCellColour).rgb());
        QCOMPARE(box.size(), QSize(21, 16));
        QVERIFY2(cell.right() - box.right() <= 4,
                 qPrintable(QString::number(cell.right() - box.right())));
        // One pixel of slack, because a 16-pixel image cannot stand exactly in the centre of a row
        // whose height has the other parity.
        QVERIFY(qAbs(box.center().y() - cell.center().y()) <= 1);

        // "Show image" now shows.
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cell.topLeft() + QPoint(5, 5));
        QAction *show = r.window().recordPopup()->findChild<QAction *>("mnuShowPic");
        QVERIFY(show->isVisible());
        QVERIFY(show->isEnabled());
        r.window().recordPopup()->hide();
    }

    void thumbnailClickOpensViewer_data()
    {
        // The click positions lie around the edges of the thumbnail in the Nickname column. At 15
        // twips to the pixel they are x 146, 148, 165 and 168; the first two columns end after 67
        // + 100 = 167 pixels, so the last one already falls outside the cell.
        QTest::addColumn<int>("twips");
        QTest::addColumn<bool>("opens");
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
        // The pointer starts at a known place, so the end of the test can tell that closing the
        // viewer puts it back there.
        QCursor::setPos(before);
        const int y = g->visualRect(g->model()->index(0, 1)).center().y();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(twips / kTwipsPerPixel, y));
        PictureViewer *viewer = r.view->viewer();
        QCOMPARE(viewer != nullptr, opens);
        // Otherwise the click was an ordinary one: it marks the row.
        QCOMPARE(r.lists().list(1).isMarked(0), !opens);
        if (!opens)
            return;
        QVERIFY(viewer->isVisible());
        // The viewer holds the main window by disabling it, so the window has to be enabled again
        // when the viewer goes.
        QVERIFY(!w.isEnabled());
        QVERIFY(viewer->isEnabled());
        // The picture is 400 by 300 and the viewer adds 20 pixels each way. Half of 420 by 320
        // gives the 210 and 160 used below, for centring the viewer on the main window and the
        // pointer on the viewer.
        QCOMPARE(viewer->size(), QSize(420, 320));
        QCOMPARE(viewer->pictureLabel()->geometry(), QRect(7, 7, 400, 300));
        // A screen reader says whose picture it is.
        QCOMPARE(viewer->pictureLabel()->accessibleName(), QString("Picture of K1TVK"));
        const QRect main = w.frameGeometry();
        QCOMPARE(viewer->pos(),
                 QPoint(main.x() + main.width() / 2 - 210, main.y() + main.height() / 2 - 160));
        QCOMPARE(QCursor::pos(), QPoint(viewer->x() + 210, viewer->y() + 160));

        // The point (3, 3) lies outside the picture label, which begins at (7, 7), so a click on
        // the border closes the viewer too.
        QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(!r.view->viewer());
        QVERIFY(w.isEnabled());
        QCOMPARE(QCursor::pos(), before);
    }

    void animatedPictureFromMenu()
    {
        LookupRig r(m_hosts);
        QVERIFY(r.start(kQRZ));
        r.typeAndEnter("DL1TVK");
        QTRY_VERIFY(r.lists().recordCount(1) == 1 && r.lists().list(1).display(0).hasThumbnail());
        // The viewer's 80 by 100 less the 20-pixel border leaves a 60 by 80 picture, and 16 * 60 /
        // 80 = 12 is the thumbnail's width.
        QCOMPARE(thumbnailShown(r.window(), 1, 0), QSize(12, 16));
        const QPoint before(20, 30);
        QCursor::setPos(before);
        Q_EMIT r.window().showImageRequested(1, 0);
        PictureViewer *viewer = r.view->viewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isAnimated());
        // QMovie reports 0 frames when the format cannot tell their number in advance, so 0 is
        // accepted beside any count above one. That the frame number changes is what shows the
        // animation running.
        QVERIFY(viewer->movie()->frameCount() > 1 || viewer->movie()->frameCount() == 0);
        QCOMPARE(viewer->movie()->state(), QMovie::Running);
        QCOMPARE(viewer->size(), QSize(80, 100));
        const int first = viewer->movie()->currentFrameNumber();
        QTRY_VERIFY(viewer->movie()->currentFrameNumber() != first);
        // Opened from the menu: the pointer stays where it is.
        QCOMPARE(QCursor::pos(), before);
        viewer->close();
        QTRY_VERIFY(!r.view->viewer());
        QVERIFY(r.window().isEnabled());
    }

    void corruptOrMissingPicture()
    {
        LookupRig r(m_hosts);
        r.rig.writeList(1, {recordLine("W1AW", "Hiram", "Hiram Percy Maxim", "41.7", "-72.7")});
        QVERIFY(r.start(kCallook));
        // The spy has to exist before the lookup, or a quick answer could be missed.
        QSignalSpy arrived(&r.pictures, &PictureDownload::finished);
        r.typeAndEnter("N1TVK");
        // A broken picture is not stored.
        QVERIFY(arrived.wait(10000));
        QTest::qWait(100);
        QVERIFY(!QFileInfo::exists(r.dataFile("Images/N1TVK.jpg")));
        QVERIFY(!QFileInfo::exists(r.dataFile("Images/Thumbs/N1TVK.jpg")));
        const int n1 = r.rowOf(1, "N1TVK");
        QVERIFY(!r.lists().list(1).display(n1).hasThumbnail());
        // No thumbnail file: no "Show image".
        QVERIFY(!r.window().controller().popupEntries(n1).showPic.visible);
        // N1TVK's download was broken and W1AW has no picture file at all. The operator gets the
        // same message for both, and the window stays enabled because no viewer opens.
        for (const QString &call : {QStringLiteral("N1TVK"), QStringLiteral("W1AW")}) {
            r.rig.prompter.messages.clear();
            Q_EMIT r.window().showImageRequested(1, r.rowOf(1, call));
            QVERIFY(!r.view->viewer());
            QCOMPARE(r.rig.prompter.texts(),
                     QStringList{"The image may be corrupt\nand can not be displayed."});
            QCOMPARE(r.rig.prompter.messages[0].icon, Prompter::Icon::Information);
            QVERIFY(r.window().isEnabled());
        }
    }

    // HamQTH stands right after HamCall in both menus, and choosing it
    // makes it the source the title names (its login state through its
    // service is TestServiceLookups').
    void hamQthInTheMenus()
    {
        LookupRig r(m_hosts);
        QVERIFY(r.start());
        for (const char *menu : {"mnuDatabase", "mnuDB"}) {
            QStringList visible;
            for (QAction *a : r.rig.find<QMenu>(menu)->actions()) {
                if (a->isVisible())
                    visible << withoutMnemonic(a->text());
            }
            // HamCall and HamQTH are the fifth and sixth visible entries, and with six in all
            // HamQTH is the last. Its action is still number 7, because hidden entries in between
            // keep their numbers.
            QCOMPARE(visible.mid(4, 2), (QStringList{"HamCall", "HamQTH"}));
            QCOMPARE(visible.size(), 6);
        }
        QMenu *database = r.rig.find<QMenu>("mnuDatabase");
        r.rig.find<QAction>("mnuSource7")->trigger();
        QCOMPARE(r.rig.state->lookup.currentSource, 7);
        QVERIFY(withoutMnemonic(database->title()).startsWith(QLatin1String("HamQTH")));
    }

private:
    FakeCallbookServer m_server;
    ServiceHosts m_hosts;
};

TARVIK_TEST_MAIN_GUI(TestLookupWindow)
#include "TestLookupWindow.moc"
