// The coloured faces of the windows read the same under every style and
// palette: each blue button shows the face colour itself (no style shading)
// with a caption that stands out from it, and the grid's coloured cells keep
// dark text on their light faces under a dark palette too.

#include "Looks.h"
#include "accounts/PasswordVault.h"
#include "app/dialogs/AccountsDialog.h"
#include "app/dialogs/AddEditDialog.h"
#include "app/dialogs/ListNamesDialog.h"
#include "app/dialogs/SetupDialog.h"
#include "app/mainwindow/BgrColour.h"
#include "app/mainwindow/ListGrid.h"
#include "app/map/MapWindow.h"
#include "app/widgets/ButtonFace.h"
#include "app/widgets/ReadableText.h"
#include "integration/UpdateCheck.h"
#include "lookup/ServiceHosts.h"
#include "records/CallList.h"
#include "support/MainWindowRig.h"
#include "support/TestMain.h"

#include <QHash>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTableView>

using namespace tarvik;
using namespace tarvik::test;

namespace
{

// WCAG's least contrast for body text.
constexpr double kLeastContrast = 4.5;

// The colour most of an image shows: a button's face, a cell's background.
QColor commonest(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// The contrast of the pixel inside `area` that stands out most from the
// face: the caption's ink where it is darkest (or lightest).
double inkContrast(const QImage &image, const QRect &area, const QColor &face)
{
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrastRatio(QColor::fromRgb(image.pixel(x, y)), face));
    return best;
}

QString rgbText(const QColor &c)
{
    return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
}

struct Finding {
    QString what;
    QColor face;
    double contrast = 0;
};

// One blue button: the face pixel in the middle of its width, just inside
// the edge above the caption (a narrow button's caption reaches its sides),
// and the caption's contrast on it (the edge and focus frame left out).
Finding buttonFinding(const QString &window, QPushButton *button)
{
    const QImage image = button->grab().toImage();
    const int belowEdge = int(3.5 * image.devicePixelRatio());
    const QColor mid = QColor::fromRgb(image.pixel(image.width() / 2, belowEdge));
    const QRect inside = image.rect().adjusted(4, 4, -4, -4);
    return {window + u'/' + button->objectName(), mid == commonest(image) ? mid : QColor(),
            inkContrast(image, inside, mid)};
}

// One grid cell: its background and its text's contrast on it.
Finding cellFinding(QTableView *grid, int row, int column, const QString &what)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    const QImage image = grid->viewport()->grab(cell).toImage();
    const QColor face = commonest(image);
    return {what, face, inkContrast(image, image.rect().adjusted(1, 1, -1, -1), face)};
}

} // namespace

class TestButtonFaces : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        rememberDefaultStyle();
        qInfo("default style %s", qPrintable(defaultStyleName()));
    }
    void init() { openSettingsStore()->clear(); }

    void facesAndCaptionsRead_data() { addLookRows(); }
    void facesAndCaptionsRead()
    {
        TARVIK_APPLY_LOOK();
        Rig rig;
        rig.seedData();
        rig.writeList(
            1, {recordLine(QStringLiteral("W1AW"), QStringLiteral("Bud"),
                           QStringLiteral("Hiram Maxim"), QStringLiteral("41.7"),
                           QStringLiteral("-72.7")),
                recordLine(QStringLiteral("K1ABC"), QStringLiteral("Ann"),
                           QStringLiteral("Ann Smith"), QStringLiteral("42"), QStringLiteral("-71"),
                           QStringLiteral("20240101120000"), QStringLiteral("1"))});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        QNetworkAccessManager manager; // no host is set: nothing is asked

        QList<Finding> buttons;
        for (const char *name : {"cmdGet", "cmdMap"})
            buttons.append(
                buttonFinding(QStringLiteral("main"), rig.find<QPushButton>(QLatin1String(name))));
        // The pointer over a button deepens its face; the caption still reads.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(rig.find<QPushButton>(QStringLiteral("cmdMap")), &enter);
        QCOMPARE(buttonFace(rig.find<QPushButton>(QStringLiteral("cmdMap"))), kButtonHover);
        Finding hover = buttonFinding(QStringLiteral("main hover"),
                                      rig.find<QPushButton>(QStringLiteral("cmdMap")));

        w.openListNames();
        QVERIFY(w.listNamesDialog());
        QCoreApplication::processEvents();
        buttons.append(buttonFinding(QStringLiteral("list names"),
                                     w.listNamesDialog()->findChild<QPushButton *>("cmdClose")));
        w.listNamesDialog()->close();

        SetupDialog setup(*rig.state, manager, ServiceHosts{}, rig.prompter);
        setup.setAttribute(Qt::WA_DeleteOnClose, false);
        setup.showAt(QPoint(0, 0));
        QCoreApplication::processEvents();
        buttons.append(
            buttonFinding(QStringLiteral("setup"), setup.findChild<QPushButton *>("cmdGetLatLon")));
        setup.close();

        AddEditDialog addEdit(*rig.state, rig.prompter);
        addEdit.setAttribute(Qt::WA_DeleteOnClose, false);
        addEdit.showAt(QPoint(0, 0));
        QCoreApplication::processEvents();
        // "Add call to list" waits for a callsign: greyed, yet readable.
        for (const char *name : {"cmdAdd", "cmdCancel"})
            buttons.append(buttonFinding(QStringLiteral("add/edit"),
                                         addEdit.findChild<QPushButton *>(QLatin1String(name))));
        addEdit.close();

        PasswordVault vault;
        AccountsDialog accounts(vault);
        accounts.show();
        QVERIFY(QTest::qWaitForWindowExposed(&accounts));
        const QList<QPushButton *> accountButtons = accounts.findChildren<QPushButton *>();
        QVERIFY(accountButtons.size() >= 3);
        for (QPushButton *b : accountButtons)
            buttons.append(buttonFinding(QStringLiteral("accounts"), b));
        accounts.close();

        // The update prompt's buttons wear the same face.
        auto *update = new UpdatePrompt(
            QStringLiteral("9.9"), QUrl(), [](const QUrl &) { return true; }, &w);
        update->show();
        QVERIFY(QTest::qWaitForWindowExposed(update));
        for (const char *name : {"cmdYes", "cmdNo"})
            buttons.append(buttonFinding(QStringLiteral("update"),
                                         update->findChild<QPushButton *>(QLatin1String(name))));
        update->close();

        // The map's "From Me" label, on the desktop's own button face.
        QTemporaryDir mapDir;
        QVERIFY(QDir().mkpath(mapDir.filePath("Maps")));
        QImage white(800, 595, QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(white.save(mapDir.filePath("Maps/N-Nederland Map.bmp"), "BMP"));
        MapCatalogue maps = MapCatalogue::fromFolder(mapDir.filePath("Maps"));
        OwnPosition own{41.71, -72.73}; // off this map
        MapWindow map(maps, mapDir.filePath("Maps"), own, [] {
            return std::vector<MapStationRow>{{QStringLiteral("PA3XYZ"), QStringLiteral("52.9"),
                                               QStringLiteral("5.8"), QStringLiteral("1")}};
        });
        map.showMap();
        QVERIFY(QTest::qWaitForWindowExposed(&map));
        QLabel *from = map.findChild<QLabel *>(QStringLiteral("lblFrom1"));
        QVERIFY(from && from->isVisible());
        const QImage fromImage = from->grab().toImage();
        const QColor fromFace = commonest(fromImage);
        const Finding fromMe{QStringLiteral("map/lblFrom1"), fromFace,
                             inkContrast(fromImage, fromImage.rect(), fromFace)};
        const QColor desktopFace = map.palette().color(QPalette::Active, QPalette::Button);
        map.close();

        auto *grid = rig.find<QTableView>(QStringLiteral("Grid1"));
        QVERIFY(grid && grid->isVisible());
        QCOMPARE(grid->model()->rowCount(), 2);
        const int k1abc = grid->model()->index(0, 0).data().toString() == u"K1ABC" ? 0 : 1;
        const int w1aw = 1 - k1abc;
        QList<Finding> cells{
            cellFinding(grid, w1aw, int(CallRecord::Field::Nickname), QStringLiteral("nickname")),
            cellFinding(grid, k1abc, int(CallRecord::Field::Callsign), QStringLiteral("mark")),
            cellFinding(grid, w1aw, int(CallRecord::Field::Callsign), QStringLiteral("plain"))};
        const QList<QColor> cellFaces{colourFromBgr(kNicknameColour), colourFromBgr(kMarkColour),
                                      colourFromBgr(kPlainCellColour)};

        QStringList faults;
        QStringList seen;
        const auto check = [&](const Finding &f, const QColor &expected) {
            seen.append(
                QStringLiteral("%1 %2 %3").arg(f.what, rgbText(f.face)).arg(f.contrast, 0, 'f', 1));
            if (f.face != expected)
                faults.append(
                    QStringLiteral("%1: face %2, not %3")
                        .arg(f.what, f.face.isValid() ? rgbText(f.face) : QStringLiteral("shaded"),
                             rgbText(expected)));
            if (f.contrast < kLeastContrast)
                faults.append(QStringLiteral("%1: caption contrast %2")
                                  .arg(f.what)
                                  .arg(f.contrast, 0, 'f', 2));
        };
        for (const Finding &f : buttons)
            check(f, kButtonFace);
        check(hover, kButtonHover);
        for (int i = 0; i < cells.size(); ++i)
            check(cells[i], cellFaces[i]);
        check(fromMe, desktopFace);
        qInfo("%s", qPrintable(seen.join(QStringLiteral("; "))));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The current row is framed wherever the keys or a click leave it: the
    // frame stands out from the cells, the cells keep their faces (the map
    // mark's green too) and their text reads as before; no other row changes.
    void currentRowIsDrawn_data() { addLookRows(); }
    void currentRowIsDrawn()
    {
        TARVIK_APPLY_LOOK();
        Rig rig;
        rig.seedData();
        rig.writeList(
            1,
            {recordLine(QStringLiteral("AA1AA"), QStringLiteral("Al"), QStringLiteral("Al Adams"),
                        QStringLiteral("41.7"), QStringLiteral("-72.7")),
             recordLine(QStringLiteral("BB2BB"), QStringLiteral("Bo"), QStringLiteral("Bo Brown"),
                        QStringLiteral("42"), QStringLiteral("-71")),
             recordLine(QStringLiteral("CC3CC"), QStringLiteral("Cy"), QStringLiteral("Cy Clark"),
                        QStringLiteral("43"), QStringLiteral("-70"),
                        QStringLiteral("20240101120000"), QStringLiteral("1"))});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *grid = rig.find<QTableView>(QStringLiteral("Grid1"));
        QVERIFY(grid && grid->isVisible());
        QCOMPARE(grid->model()->index(2, 0).data().toString(), QString("CC3CC"));
        const auto rowImage = [grid](int row) {
            const QRect first = grid->visualRect(grid->model()->index(row, 0));
            return grid->viewport()
                ->grab(QRect(0, first.top(), grid->viewport()->width(), first.height()))
                .toImage();
        };
        const QList<QImage> before{rowImage(0), rowImage(1), rowImage(2)};

        // The keys: into the grid, then down twice, to the marked row.
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentIndex().row(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(rowImage(0), before[0]);
        QCOMPARE(rowImage(1), before[1]);
        const QImage framed = rowImage(2);
        QVERIFY2(framed != before[2], "the current row looks as every other");
        const QColor frame = ListGrid::frameColour(grid->palette());
        QStringList faults;
        for (const BgrColour bgr : {kPlainCellColour, kMarkColour, kNicknameColour}) {
            const double c = contrastRatio(frame, colourFromBgr(bgr));
            if (c < 3)
                faults << QStringLiteral("frame %1 on %2: contrast %3")
                              .arg(rgbText(frame), rgbText(colourFromBgr(bgr)))
                              .arg(c, 0, 'f', 2);
        }
        // The frame runs along the row's top edge, in the frame's colour.
        const int framePixels = [&] {
            int n = 0;
            for (int x = 0; x < framed.width(); ++x)
                n += (framed.pixel(x, 0) & 0xffffffu) == (frame.rgb() & 0xffffffu) ? 1 : 0;
            return n;
        }();
        if (framePixels < framed.width() / 2)
            faults << QStringLiteral("only %1 of %2 pixels of the top edge are the frame %3 (%4)")
                          .arg(framePixels)
                          .arg(framed.width())
                          .arg(rgbText(frame),
                               rgbText(QColor(framed.pixel(framed.width() / 2, 0))));
        const Finding mark =
            cellFinding(grid, 2, int(CallRecord::Field::Callsign), QStringLiteral("marked"));
        if (mark.face != colourFromBgr(kMarkColour))
            faults << QStringLiteral("the marked cell's face is %1").arg(rgbText(mark.face));
        if (mark.contrast < kLeastContrast)
            faults << QStringLiteral("the marked cell's text: contrast %1").arg(mark.contrast);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The mouse: a click on the first row frames it (and marks it, as
        // a click does), the third row is plain again.
        const QPoint firstRow = grid->visualRect(grid->model()->index(0, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, firstRow);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(rowImage(2), before[2]);
        QVERIFY(rowImage(0) != before[0]);
        QCOMPARE(rig.state->lists.getRecord(1, 0).field(CallRecord::Field::MapMark), QString("1"));
    }

    // The measure sees a shaded face and unreadable text: a plain button
    // with the desktop's dark palette and its caption in the face colour.
    void theMeasureSeesAPoorButton()
    {
        QVERIFY(applyLook(QStringLiteral("Fusion"), true));
        QPushButton button(QStringLiteral("Look up call"));
        button.resize(160, 25);
        QPalette p = button.palette();
        p.setColor(QPalette::Button, kButtonFace);
        p.setColor(QPalette::ButtonText, kButtonFace.lighter(105));
        button.setPalette(p);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        const Finding f = buttonFinding(QStringLiteral("plain"), &button);
        QVERIFY2(f.face != kButtonFace, qPrintable(rgbText(f.face)));
        QVERIFY2(f.contrast < kLeastContrast, qPrintable(QString::number(f.contrast)));
        // The program's face on the same button passes both.
        setButtonFace(&button, kButtonFace);
        const Finding mended = buttonFinding(QStringLiteral("mended"), &button);
        QCOMPARE(mended.face, kButtonFace);
        QVERIFY(mended.contrast >= kLeastContrast);
    }

    void contrastRatios_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QColor>("text");
        QTest::newRow("black on white")
            << QColor(Qt::black) << QColor(Qt::white) << 21.0 << QColor(Qt::black);
        QTest::newRow("same colour") << kButtonFace << kButtonFace << 1.0 << QColor(Qt::black);
        QTest::newRow("white on the face")
            << QColor(Qt::white) << kButtonFace << 1.73 << QColor(Qt::black);
        QTest::newRow("black on the face")
            << QColor(Qt::black) << kButtonFace << 12.14 << QColor(Qt::black);
        QTest::newRow("dark button")
            << QColor(Qt::white) << QColor(0x42, 0x42, 0x45) << 10.01 << QColor(Qt::white);
        QTest::newRow("mid grey") << QColor(Qt::white) << QColor(119, 119, 119) << 4.48
                                  << QColor(Qt::black);
    }
    void contrastRatios()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QFETCH(QColor, text);
        QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(contrastRatio(a, b))));
        QCOMPARE(contrastRatio(b, a), contrastRatio(a, b));
        QCOMPARE(readableTextOn(b), text); // b is the face
    }
};

TARVIK_TEST_MAIN_GUI(TestButtonFaces)
#include "TestButtonFaces.moc"
