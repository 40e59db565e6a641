/*
 * Changes a set of call lists and checks what a grid would then get from the item model on top of
 * them: texts, colours, pictures, headers and signals. The tests do not change the model itself: a
 * change goes into CallLists, the model announces it, and the test reads the result back through
 * data() or headerData(). Pictures take a second path, from a file under Images/Thumbs through a
 * ThumbnailCache that the test shares with the model. The model keeps reading the lists and the
 * cache after it is built, so both are declared before it and outlive it.
 */
#include "app/mainwindow/BgrColour.h"
#include "app/mainwindow/CallListModel.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

using namespace tarvik;
using Field = CallRecord::Field;
using Change = std::function<void(CallLists &)>;
// Lets a test table hold a function as a column, since addColumn and QFETCH pass their values
// through Qt's meta-type system.
Q_DECLARE_METATYPE(Change)

namespace
{

// Only the callsign and the stamp are filled, the two fields the sort orders in these tests depend
// on. Stamps are digits with the year first, so a greater one is a later one.
CallRecord rec(const QString &callsign, const QString &stamp = {})
{
    CallRecord r;
    r.setField(Field::Callsign, callsign);
    r.setField(Field::Stamp, stamp);
    return r;
}

// Thumbnails are bitmaps named ".jpg".
void writeThumbnail(const QString &path, QSize size)
{
    // QImage::save does not create folders. mkpath also succeeds when the folder is already there,
    // so several thumbnails can go into one folder.
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The format is named because save would otherwise take it from the ".jpg" suffix. QVERIFY
    // returns without a value on failure, so this helper has to stay void.
    QVERIFY(image.save(path, "BMP"));
}

// Asks for the picture as the grid does, in the nickname column, so a call may itself fill the
// cache. With no picture the variant is invalid and converts to a null QImage, whose size is 0 x
// 0; tests compare with QSize(0, 0) for "nothing shown".
QSize thumbnailShown(const CallListModel &model, int row)
{
    const int nickname = static_cast<int>(Field::Nickname);
    return model.data(model.index(row, nickname), CallListModel::ThumbnailRole)
        .value<QImage>()
        .size();
}

} // namespace

// Each test function builds its own lists, cache and model, so no state passes from one to the
// next. A slot ending in _data fills the table for the slot of the same name, which Qt Test then
// runs once per table row.
class TestCallListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Two records cover both sides of each case: row 0 has a position and a thumbnail file, row 1
    // has neither.
    void showsTheList()
    {
        QTemporaryDir dir;
        writeThumbnail(dir.filePath("Images/Thumbs/W1AW.jpg"), QSize(24, 16));

        CallLists lists(dir.path());
        // The own position comes before refreshDerived, because the azimuth is worked out from it.
        // From 40 N 0 E to a station at 40 N 5 E the great circle starts a little north of due
        // east, at about 88.4 degrees, which column 2 shows as 88°.
        lists.ownPosition = {40, 0};
        // The values are in column order: the empty one at index 2 is the azimuth, left to be
        // derived, and indexes 7 and 8 are latitude and longitude.
        lists.appendRecord(3, CallRecord::fromFields(
                                  {"W1AW", "Hi", "", "Hiram Maxim", "", "Town", "USA", "40", "5"}));
        lists.appendRecord(3, CallRecord::fromFields({"K1ABC", "Al"}));
        lists.refreshDerived(3, 0);
        lists.refreshDerived(3, 1);
        // Set by hand after the refresh, so the check below is about how the model passes a colour
        // on, not about when a row gets it.
        lists.setCellColour(3, 1, Field::Azimuth, kNoPositionColour);

        ThumbnailCache thumbnails;
        CallListModel model(lists, 3, thumbnails);
        // In QtTest mode a broken item-model rule counts as a failure of the running test.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), CallRecord::kFieldCount);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString("W1AW"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QString::fromUtf8("88°"));
        QCOMPARE(model.data(model.index(0, 5)).toString(), QString("Town"));

        const auto background = [&](int row, Field f) {
            return model.data(model.index(row, static_cast<int>(f)), Qt::BackgroundRole)
                .value<QBrush>()
                .color();
        };
        QCOMPARE(background(0, Field::Nickname), QColor(0xBB, 0xEE, 0xFF));
        QCOMPARE(background(0, Field::Callsign), QColor(0xEE, 0xEE, 0xEE));
        QCOMPARE(background(1, Field::Azimuth), QColor(0xFF, 0xCC, 0xCC));
        // This role hands out the number as the lists store it, blue in the highest byte, where
        // BackgroundRole gives a converted QColor.
        QCOMPARE(model.data(model.index(1, 2), CallListModel::BgrBackgroundRole).value<quint32>(),
                 kNoPositionColour);

        const auto alignment = [&](int column) {
            return model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
        };
        QCOMPARE(alignment(2), Qt::AlignRight | Qt::AlignVCenter);
        // Only the horizontal bit is tested here; for the azimuth above the whole combination has
        // to match.
        QVERIFY(alignment(0) & Qt::AlignLeft);

        // The picture belongs to the nickname column, under the model's own role and under Qt's
        // decoration role. A row without a file and the callsign column both give an invalid
        // variant, not an empty image.
        const QImage shown =
            model.data(model.index(0, 1), CallListModel::ThumbnailRole).value<QImage>();
        QCOMPARE(shown.size(), QSize(24, 16));
        QVERIFY(model.data(model.index(0, 1), Qt::DecorationRole).canConvert<QImage>());
        QVERIFY(!model.data(model.index(1, 1), CallListModel::ThumbnailRole).isValid());
        QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    }

    // Each change to the lists reaches the model as the matching item-model
    // signal, for its own list only; QAbstractItemModelTester checks that
    // every one is bracketed and consistent with the data.
    void followsTheLists_data()
    {
        // Each row runs its change on list 1 holding A1A, K1K and Z1Z, then names the signals in
        // the order they must arrive and the callsigns shown afterwards. An empty signal list
        // means that the model must stay silent.
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("callsigns");
        // clang-format off
        QTest::newRow("append") << Change([](CallLists &l) { l.appendRecord(1, rec("N1N")); }) << QStringList{"inserted 3 3"} << QStringList{"A1A", "K1K", "Z1Z", "N1N"};
        QTest::newRow("append to another list") << Change([](CallLists &l) { l.appendRecord(2, rec("N1N")); }) << QStringList{} << QStringList{"A1A", "K1K", "Z1Z"};
        QTest::newRow("remove") << Change([](CallLists &l) { l.removeRecord(1, 1); }) << QStringList{"removed 1 1"} << QStringList{"A1A", "Z1Z"};
        // Clearing is announced as one removal of rows 0 to 2, not as a reset.
        QTest::newRow("clear") << Change([](CallLists &l) { l.clearList(1); }) << QStringList{"removed 0 2"} << QStringList{};
        QTest::newRow("set a field") << Change([](CallLists &l) { l.setField(1, 2, Field::City, u"Town"); }) << QStringList{"changed 2 2"} << QStringList{"A1A", "K1K", "Z1Z"};
        QTest::newRow("toggle a map mark") << Change([](CallLists &l) { l.toggleMapMark(1, 0); }) << QStringList{"changed 0 0"} << QStringList{"A1A", "K1K", "Z1Z"};
        QTest::newRow("colour a cell") << Change([](CallLists &l) { l.setCellColour(1, 1, Field::Nickname, kNicknameColour); }) << QStringList{"changed 1 1"} << QStringList{"A1A", "K1K", "Z1Z"};
        // Sort order 1 puts the newest stamp first: K1K, Z1Z, A1A. Order 0 is by callsign, which
        // the list already has, so the next case expects no signal.
        QTest::newRow("sort that moves rows") << Change([](CallLists &l) { l.sortList(1, 1); }) << QStringList{"reset"} << QStringList{"K1K", "Z1Z", "A1A"};
        QTest::newRow("sort in order already") << Change([](CallLists &l) { l.sortList(1, 0); }) << QStringList{} << QStringList{"A1A", "K1K", "Z1Z"};
        QTest::newRow("load") << Change([](CallLists &l) { QVERIFY(l.loadList(1)); }) << QStringList{"reset"} << QStringList{"F1F"};
        // Setting the sort mode moves nothing by itself; the commit sorts. The last case shows the
        // same mode with CommitOrder::AsIs, where the rows stay put and no signal comes.
        QTest::newRow("commit after a new sort mode") << Change([](CallLists &l) { l.setSortMode(1); QVERIFY(l.commit(1).ok); }) << QStringList{"reset"} << QStringList{"K1K", "Z1Z", "A1A"};
        QTest::newRow("insert at its sorted place") << Change([](CallLists &l) { l.sortList(1, 0); l.insertRecord(1, rec("N1N")); }) << QStringList{"inserted 2 2"} << QStringList{"A1A", "K1K", "N1N", "Z1Z"};
        // The sort gives the reset. The new record then has the latest stamp and goes in at row 0
        // by a plain insertion.
        QTest::newRow("insert the newest in date order") << Change([](CallLists &l) { l.setSortMode(1); l.sortList(1, 1); l.insertRecord(1, rec("N1N", "20250101000000")); }) << QStringList{"reset", "inserted 0 0"} << QStringList{"N1N", "K1K", "Z1Z", "A1A"};
        // After the sort A1A is in row 2. Its new stamp is the latest, so placeRecord takes it to
        // row 0 and returns that row.
        QTest::newRow("new stamp moves a row up") << Change([](CallLists &l) { l.setSortMode(1); l.sortList(1, 1); l.setField(1, 2, Field::Stamp, u"20250101000000"); QCOMPARE(l.placeRecord(1, 2), 0); }) << QStringList{"reset", "changed 2 2", "moved 2 0"} << QStringList{"A1A", "K1K", "Z1Z"};
        // K1K goes from row 0 to row 2, and placeRecord returns 2, but the signal says 3. Qt
        // counts the target of a move before the row is taken out, so a move down names one more
        // than the final row.
        QTest::newRow("old stamp moves a row down") << Change([](CallLists &l) { l.setSortMode(1); l.sortList(1, 1); l.setField(1, 0, Field::Stamp, u"20230101000000"); QCOMPARE(l.placeRecord(1, 0), 2); }) << QStringList{"reset", "changed 0 0", "moved 0 3"} << QStringList{"Z1Z", "A1A", "K1K"};
        // One row out of place is moved, from 3 to 1, and the model is not reset, so a view can
        // keep its selection and scroll position.
        QTest::newRow("commit places an appended row") << Change([](CallLists &l) { l.sortList(1, 0); l.appendRecord(1, rec("B1B")); QVERIFY(l.commit(1).ok); }) << QStringList{"inserted 3 3", "moved 3 1"} << QStringList{"A1A", "B1B", "K1K", "Z1Z"};
        QTest::newRow("commit as is") << Change([](CallLists &l) { l.setSortMode(1); QVERIFY(l.commit(1, CommitOrder::AsIs).ok); }) << QStringList{} << QStringList{"A1A", "K1K", "Z1Z"};
        // clang-format on
    }

    void followsTheLists()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, callsigns);
        QTemporaryDir dir;
        {
            // The inner block closes the file, so its text is on disk before a test case loads the
            // list. The nine asterisks after F1F put the stamp in field 9.
            QFile file(dir.filePath("List1.dat"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("F1F*********20240101000000*\r\n");
        }
        CallLists lists(dir.path());
        // Stamps in the opposite order of the callsigns, but for Z1Z.
        lists.appendRecord(1, rec("A1A", "20240101000000"));
        lists.appendRecord(1, rec("K1K", "20240303000000"));
        lists.appendRecord(1, rec("Z1Z", "20240202000000"));
        // A record in another list, which must not appear in the model of list 1.
        lists.appendRecord(2, rec("B2B"));
        ThumbnailCache thumbnails;
        CallListModel model(lists, 1, thumbnails);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList seen;
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int first, int last) {
                    seen << QString("inserted %1 %2").arg(first).arg(last);
                });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&](const QModelIndex &, int first, int last) {
                    seen << QString("removed %1 %2").arg(first).arg(last);
                });
        connect(&model, &QAbstractItemModel::rowsMoved, this,
                [&](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                    // Rows are expected to move one at a time, so the log needs only one source
                    // row. A failed comparison in here leaves the lambda, not the test, but still
                    // marks the test as failed.
                    QCOMPARE(first, last);
                    seen << QString("moved %1 %2").arg(first).arg(to);
                });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &from, const QModelIndex &to) {
                    // A change is announced for the full width of the row, whichever field was
                    // set, because a single edit can alter derived cells and colours too.
                    QCOMPARE(from.column(), 0);
                    QCOMPARE(to.column(), CallRecord::kFieldCount - 1);
                    seen << QString("changed %1 %2").arg(from.row()).arg(to.row());
                });
        connect(&model, &QAbstractItemModel::modelReset, this, [&] { seen << "reset"; });

        // The signals are connected by now and the starting records were added before the model
        // existed, so the log holds what this change caused and nothing else.
        change(lists);
        QCOMPARE(seen, expected);
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.data(model.index(row, 0)).toString();
        QCOMPARE(shown, callsigns);
        // A screen reader reads each row by its callsign, after every change.
        QStringList rowHeaders;
        for (int row = 0; row < model.rowCount(); ++row)
            rowHeaders << model.headerData(row, Qt::Vertical, Qt::AccessibleTextRole).toString();
        QCOMPARE(rowHeaders, callsigns);
    }

    // The hidden header of each column reads its caption, as a screen reader
    // says it; nothing past the columns and rows.
    void headersReadTheCaptions_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        // Plain ints, because Qt Test checks each value against the type of its column and would
        // refuse the enum types.
        const int h = Qt::Horizontal;
        const int v = Qt::Vertical;
        const int display = Qt::DisplayRole;
        const int spoken = Qt::AccessibleTextRole;
        // clang-format off
        QTest::newRow("callsign") << 0 << h << display << QVariant("Callsign");
        QTest::newRow("nickname, no leading space") << 1 << h << spoken << QVariant("First name");
        QTest::newRow("azimuth") << 2 << h << spoken << QVariant("Az");
        QTest::newRow("country, the last shown") << 6 << h << display << QVariant("Country");
        QTest::newRow("latitude, hidden") << 7 << h << spoken << QVariant("Latitude");
        QTest::newRow("longitude, hidden") << 8 << h << spoken << QVariant("Longitude");
        QTest::newRow("stamp, hidden") << 9 << h << spoken << QVariant("Date and time");
        QTest::newRow("map mark, the last") << 10 << h << display << QVariant("Map mark");
        // The columns run from 0 to 10, so 11 is the first one past the end. An invalid QVariant
        // stands for "no header".
        QTest::newRow("past the last column") << 11 << h << display << QVariant();
        QTest::newRow("before the first column") << -1 << h << display << QVariant();
        QTest::newRow("a caption has no picture") << 0 << h << int(Qt::DecorationRole) << QVariant();
        QTest::newRow("first row") << 0 << v << spoken << QVariant("W1AW");
        QTest::newRow("last row") << 1 << v << display << QVariant("K1ABC");
        QTest::newRow("past the last row") << 2 << v << spoken << QVariant();
        // clang-format on
    }

    void headersReadTheCaptions()
    {
        QFETCH(int, section);
        QFETCH(int, orientation);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        CallLists lists;
        lists.appendRecord(1, rec("W1AW"));
        lists.appendRecord(1, rec("K1ABC"));
        ThumbnailCache thumbnails;
        CallListModel model(lists, 1, thumbnails);
        const QVariant got =
            model.headerData(section, static_cast<Qt::Orientation>(orientation), role);
        // Validity is compared first, since an invalid variant also turns into an empty string and
        // would pass for an empty caption.
        QCOMPARE(got.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(got.toString(), expected.toString());
    }

    // A changed row shows its new text and colours at once.
    void changedRowShowsTheChange()
    {
        CallLists lists;
        lists.appendRecord(1, rec("W1AW"));
        ThumbnailCache thumbnails;
        CallListModel model(lists, 1, thumbnails);
        // Created after the record was added, so it counts just the two changes below, one signal
        // for each.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        lists.setField(1, 0, Field::Nickname, u"Al");
        lists.changeDisplay(1, 0, [](RowDisplay &d) {
            d.background[static_cast<int>(Field::Callsign)] = kMarkColour;
        });
        QCOMPARE(changed.count(), 2);
        QCOMPARE(model.data(model.index(0, 1)).toString(), QString("Al"));
        QCOMPARE(model.data(model.index(0, 0), CallListModel::BgrBackgroundRole).value<quint32>(),
                 kMarkColour);
    }

    void coloursAreBlueGreenRed()
    {
        QCOMPARE(colourFromBgr(kNicknameColour), QColor(0xBB, 0xEE, 0xFF));
        QCOMPARE(colourFromBgr(kMarkColour), QColor(0xAA, 0xFF, 0xAA));
        QCOMPARE(colourFromBgr(kNoPositionColour), QColor(0xFF, 0xCC, 0xCC));
        // Three different bytes show the order: in 0x563412 the lowest byte, 0x12, is red, 0x34 is
        // green and 0x56 is blue. A colour such as AA FF AA reads the same both ways and would not
        // reveal a swap.
        QCOMPARE(colourFromBgr(BgrColour(0x563412)), QColor(0x12, 0x34, 0x56));
    }

    // A loaded list holds no pictures: each thumbnail is read when it is
    // first shown, from the file of the callsign as stored ("Ø" kept), and
    // once only.
    void thumbnailsReadWhenShown()
    {
        QTemporaryDir dir;
        writeThumbnail(dir.filePath(QString::fromUtf8("Images/Thumbs/DLØAB.jpg")), QSize(20, 16));
        writeThumbnail(dir.filePath("Images/Thumbs/K1ABC.jpg"), QSize(30, 16));
        // A file of the right name that holds no picture.
        QFile broken(dir.filePath("Images/Thumbs/N1BAD.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("no picture");
        broken.close();
        QFile file(dir.filePath("List1.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The byte D8 is "Ø" in Latin-1. The literal is split after it because a hex escape takes
        // in as many hex digits as follow, and "AB" would become part of it.
        file.write("DL\xD8"
                   "AB*x\r\nK1ABC*y\r\nN1BAD*z\r\nW1NO*w\r\n");
        file.close();

        CallLists lists(dir.path());
        ThumbnailCache thumbnails;
        CallListModel model(lists, 1, thumbnails);
        QVERIFY(lists.loadList(1));
        QCOMPARE(model.rowCount(), 4);
        // Loading has found the files but opened none of them.
        QCOMPARE(thumbnails.count(), 0);

        // The grid shows the callsign with a zero, while the thumbnail is looked up under the
        // stored "Ø".
        QCOMPARE(model.data(model.index(0, 0)).toString(), QString("DL0AB"));
        QCOMPARE(thumbnailShown(model, 0), QSize(20, 16));
        QCOMPARE(thumbnails.count(), 1);
        QCOMPARE(thumbnailShown(model, 1), QSize(30, 16));
        // Row 0 is asked for a second time and adds no entry: the count is 2, for two different
        // files.
        QCOMPARE(thumbnailShown(model, 0), QSize(20, 16));
        QCOMPARE(thumbnails.count(), 2);
        // A broken file: the row has a thumbnail file, the grid shows none.
        QVERIFY(lists.list(1).display(2).hasThumbnail());
        QVERIFY(!model.data(model.index(2, 1), CallListModel::ThumbnailRole).isValid());
        QVERIFY(!model.data(model.index(3, 1), CallListModel::ThumbnailRole).isValid());
        // The broken file has an entry as well, so it need not be tried again at each repaint.
        // W1NO has no file and adds none.
        QCOMPARE(thumbnails.count(), 3);
    }

    // Both thumbnail files written anew: a row shows its new one when it is
    // announced as changed, or when the list is read again; a row that did
    // not change keeps what it showed.
    void newThumbnailShowsAtOnce_data()
    {
        // Width 20 is the old picture and 40 the new one, so the two sizes tell which thumbnails
        // were read again.
        QTest::addColumn<Change>("announce");
        QTest::addColumn<QSize>("shownForA");
        QTest::addColumn<QSize>("shownForB");
        // clang-format off
        QTest::newRow("row A changed") << Change([](CallLists &l) { l.refreshDerived(1, 0); }) << QSize(40, 16) << QSize(20, 16);
        // The function changes nothing, but calling changeDisplay is enough to announce the row.
        QTest::newRow("display of row A changed") << Change([](CallLists &l) { l.changeDisplay(1, 0, [](RowDisplay &) {}); }) << QSize(40, 16) << QSize(20, 16);
        QTest::newRow("row B changed") << Change([](CallLists &l) { l.refreshDerived(1, 1); }) << QSize(20, 16) << QSize(40, 16);
        QTest::newRow("the list read again") << Change([](CallLists &l) { QVERIFY(l.loadList(1)); }) << QSize(40, 16) << QSize(40, 16);
        // loadListIfChanged returns false because the list file is the same, yet the pictures are
        // read anew.
        QTest::newRow("the list chosen again, its file unchanged") << Change([](CallLists &l) { QVERIFY(!l.loadListIfChanged(1)); }) << QSize(40, 16) << QSize(40, 16);
        // The sort resets the model but does not drop the pictures, so a reset alone is no sign
        // that thumbnails are read again.
        QTest::newRow("the list sorted") << Change([](CallLists &l) { l.sortList(1, 1); }) << QSize(20, 16) << QSize(20, 16);
        // clang-format on
    }

    void newThumbnailShowsAtOnce()
    {
        QFETCH(Change, announce);
        QFETCH(QSize, shownForA);
        QFETCH(QSize, shownForB);
        QTemporaryDir dir;
        writeThumbnail(dir.filePath("Images/Thumbs/A1A.jpg"), QSize(20, 16));
        writeThumbnail(dir.filePath("Images/Thumbs/B1B.jpg"), QSize(20, 16));
        QFile file(dir.filePath("List1.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("A1A*********20240101000000*\r\nB1B*********20240202000000*\r\n");
        file.close();
        CallLists lists(dir.path());
        ThumbnailCache thumbnails;
        CallListModel model(lists, 1, thumbnails);
        QVERIFY(lists.loadList(1));
        // Showing both rows puts the old pictures into the cache. Without this step each case
        // would read the new files for the first time and show width 40.
        QCOMPARE(thumbnailShown(model, 0), QSize(20, 16));
        QCOMPARE(thumbnailShown(model, 1), QSize(20, 16));

        writeThumbnail(dir.filePath("Images/Thumbs/A1A.jpg"), QSize(40, 16));
        writeThumbnail(dir.filePath("Images/Thumbs/B1B.jpg"), QSize(40, 16));
        announce(lists);
        // Rows are looked up by callsign because the sort case puts B1B, with the later stamp,
        // above A1A.
        const int a = lists.findCallsign(1, u"A1A").value_or(-1);
        const int b = lists.findCallsign(1, u"B1B").value_or(-1);
        QCOMPARE(thumbnailShown(model, a), shownForA);
        QCOMPARE(thumbnailShown(model, b), shownForB);
    }

    // A list chosen again looks its thumbnail files up again: one written
    // since shows, one removed since no longer does.
    void thumbnailFilesComeAndGo()
    {
        QTemporaryDir dir;
        writeThumbnail(dir.filePath("Images/Thumbs/B1B.jpg"), QSize(20, 16));
        QFile file(dir.filePath("List1.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("A1A*\r\nB1B*\r\n");
        file.close();
        CallLists lists(dir.path());
        ThumbnailCache thumbnails;
        CallListModel model(lists, 1, thumbnails);
        QVERIFY(lists.loadList(1));
        QCOMPARE(thumbnailShown(model, 0), QSize(0, 0));
        QCOMPARE(thumbnailShown(model, 1), QSize(20, 16));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        writeThumbnail(dir.filePath("Images/Thumbs/A1A.jpg"), QSize(30, 16));
        QVERIFY(QFile::remove(dir.filePath("Images/Thumbs/B1B.jpg")));
        // The list file has not changed, so the records are not loaded again; just the thumbnail
        // files are looked up. One dataChanged signal serves for both rows.
        QVERIFY(!lists.loadListIfChanged(1));
        QCOMPARE(changed.size(), 1);
        QVERIFY(lists.list(1).display(0).hasThumbnail());
        QVERIFY(!lists.list(1).display(1).hasThumbnail());
        QCOMPARE(thumbnailShown(model, 0), QSize(30, 16));
        QCOMPARE(thumbnailShown(model, 1), QSize(0, 0));
    }

    // A thumbnail just made shows without being read back, also when its
    // file could not be written, until the list is read again.
    void madeThumbnailShows()
    {
        QTemporaryDir dir;
        CallLists lists(dir.path());
        ThumbnailCache thumbnails;
        CallListModel model(lists, 1, thumbnails);
        lists.appendRecord(1, rec("W1AW"));
        // Only the path is worked out here; no file is ever written to it in this test.
        const QString thumb = *lists.thumbnailPath(u"W1AW");
        // This comes before put, because announcing a row through changeDisplay drops the cached
        // picture of its file. The other way round the picture just made would be lost, with no
        // file to read it from.
        lists.changeDisplay(1, 0, [&](RowDisplay &d) { d.thumbnailFile = thumb; });
        QImage made(12, 16, QImage::Format_RGB32);
        made.fill(Qt::green);
        thumbnails.put(thumb, made);
        QCOMPARE(thumbnailShown(model, 0), QSize(12, 16));
        // A flash of the row leaves it.
        lists.setCellColour(1, 0, Field::Callsign, kMarkColour);
        // setCellColour announces a changed row too, but unlike changeDisplay it keeps the cached
        // picture.
        QCOMPARE(thumbnailShown(model, 0), QSize(12, 16));
        // The list has to be saved first so that there is a file to load. Loading then looks for
        // the thumbnail file, finds none, and the picture held in memory goes as well.
        QVERIFY(lists.saveList(1));
        QVERIFY(lists.loadList(1));
        QVERIFY(!lists.list(1).display(0).hasThumbnail());
        QCOMPARE(thumbnails.count(), 0);
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in a source file, not in a
// header.
TARVIK_TEST_MAIN_CORE(TestCallListModel)
#include "TestCallListModel.moc"
