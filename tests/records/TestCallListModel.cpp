/*
 * Checks a table model that reads straight from a CallLists store. The model doesn't learn of
 * changes from the store, so whoever makes one has to call reload() or rowChanged() afterwards;
 * until then the model keeps its old row count. One test looks at what the cells give for
 * different roles, the other at this order of calls and the signals it causes.
 */
#include "records/CallListModel.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace tarvik;
using Field = CallRecord::Field;

class TestCallListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheList()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("Images/Thumbs"));
        QImage thumb(24, 16, QImage::Format_RGB32);
        thumb.fill(Qt::blue);
        // Written as BMP under a .jpg name, so the thumbnail shows up only if the format is found
        // from the content.
        QVERIFY(thumb.save(dir.filePath("Images/Thumbs/W1AW.jpg"), "BMP"));

        CallLists lists(dir.path());
        lists.ownPosition = {40, 0};
        lists.appendRecord(3, CallRecord::fromFields(
                                  {"W1AW", "Hi", "", "Hiram Maxim", "", "Town", "USA", "40", "5"}));
        lists.appendRecord(3, CallRecord::fromFields({"K1ABC", "Al"}));
        // The azimuth was passed in empty, so the 88° checked below is worked out from 40N 0E to
        // 40N 5E.
        lists.refreshDerived(3, 0);
        lists.refreshDerived(3, 1);
        lists.list(3).setCellColour(1, Field::Azimuth, kNoPositionColour);

        CallListModel model(lists, 3);
        // The tester also listens to the model's signals and fails the test when they don't fit
        // the row counts.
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
        // The nickname "Hi" differs from the first word of the full name, which gives the cell its
        // highlight; the callsign has the plain colour.
        QCOMPARE(background(0, Field::Nickname), QColor(0xBB, 0xEE, 0xFF));
        QCOMPARE(background(0, Field::Callsign), QColor(0xEE, 0xEE, 0xEE));
        QCOMPARE(background(1, Field::Azimuth), QColor(0xFF, 0xCC, 0xCC));
        QCOMPARE(model.data(model.index(1, 2), CallListModel::BgrBackgroundRole).value<quint32>(),
                 kNoPositionColour);

        const auto alignment = [&](int column) {
            return model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>();
        };
        QCOMPARE(alignment(2), Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY(alignment(0) & Qt::AlignLeft);

        const QImage shown =
            model.data(model.index(0, 1), CallListModel::ThumbnailRole).value<QImage>();
        QCOMPARE(shown.size(), QSize(24, 16));
        QVERIFY(model.data(model.index(0, 1), Qt::DecorationRole).canConvert<QImage>());
        // There is no image file for the second callsign. The variant is invalid then, not one
        // with a null image.
        QVERIFY(!model.data(model.index(1, 1), CallListModel::ThumbnailRole).isValid());
        QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    }

    void notifications()
    {
        CallLists lists;
        lists.appendRecord(1, CallRecord::fromFields({"W1AW"}));
        CallListModel model(lists, 1);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        lists.appendRecord(1, CallRecord::fromFields({"K1ABC"}));
        QCOMPARE(model.rowCount(), 1); // not told yet
        model.reload();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 2);

        lists.setField(1, 1, Field::Nickname, u"Al");
        model.rowChanged(1);
        QCOMPARE(changed.count(), 1);
        // One signal covers the row from its first to its last column, so cells derived from the
        // edited one are redrawn too.
        QCOMPARE(changed[0][0].toModelIndex(), model.index(1, 0));
        QCOMPARE(changed[0][1].toModelIndex(), model.index(1, CallRecord::kFieldCount - 1));
        QCOMPARE(model.data(model.index(1, 1)).toString(), QString("Al"));
        // Row 5 is past the end and is dropped without a signal.
        model.rowChanged(5);
        QCOMPARE(changed.count(), 1);

        // Shrunk but not yet told: reads past the end give nothing.
        lists.clearList(1);
        // The model still counts two rows, so this index is valid and data() itself has to look at
        // the length of the list.
        QVERIFY(!model.data(model.index(1, 0)).isValid());
        model.reload();
        QCOMPARE(model.rowCount(), 0);
    }
};

TARVIK_TEST_MAIN_CORE(TestCallListModel)
#include "TestCallListModel.moc"
