// The main window driven as the operator drives it (offscreen): start-up,
// layout, typing, row clicks, popup menus and list commands, flashes, the
// wheel, the language files, small dialogs and shutdown.

#include "app/AppWiring.h"
#include "app/dialogs/AddEditDialog.h"
#include "app/dialogs/ListNamesDialog.h"
#include "app/mainwindow/CallListModel.h"
#include "app/mainwindow/Flashes.h"
#include "app/mainwindow/MainLayout.h"
#include "app/mainwindow/MainMenus.h"
#include "app/map/MapWindow.h"
#include "app/widgets/ButtonFace.h"
#include "app/widgets/Mnemonics.h"
#include "app/widgets/Prompter.h"
#include "countries/CallsignCountry.h"
#include "countries/PrefixLine.h"
#include "geo/DistanceAndAzimuth.h"
#include "platform/DataFolder.h"
#include "prefs/DistanceUnit.h"
#include "prefs/SettingsFile.h"
#include "session/SingleInstance.h"
#include "support/MainWindowRig.h"
#include "support/OrdinaryUser.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

using namespace tarvik;
using namespace tarvik::test;
using Field = CallRecord::Field;

namespace
{

// Three stations that differ in what the tests need. W1AW's nickname is the first word of its full
// name, K1NP has latitude 0 and so no position, and DL0ABC's nickname Fritz differs from the name
// Hans Meier, which gives that cell its own colour.
const QString kW1aw = recordLine("W1AW", "Hiram", "Hiram Percy Maxim", "41.7147", "-72.7272");
const QString kNoPos = recordLine("K1NP", "Nobody", "Nobody Here", "0", "-72.5");
const QString kNick = recordLine("DL0ABC", "Fritz", "Hans Meier", "52.5", "13.4");

QPoint cellCentre(QTableView *grid, int row, int column)
{
    // The point is in the viewport's coordinates, so clicks have to go to the viewport and not to
    // the grid. The row must be scrolled into view for the point to be usable.
    return grid->visualRect(grid->model()->index(row, column)).center();
}

void clickRow(MainWindow &w, int row, Qt::MouseButton button, int column = 0)
{
    // Clicks in the grid of the list that is current at that moment; a test that means another
    // list has to select it first.
    QTableView *g = w.grid(w.controller().currentList());
    QTest::mouseClick(g->viewport(), button, {}, cellCentre(g, row, column));
}

QAction *action(QMenu *menu, const QString &name)
{
    // Searches the menu's children at any depth, so the entries of submenus such as mnuAddTo2 are
    // found through the record popup. Gives null when there is no such entry.
    return menu->findChild<QAction *>(name);
}

BgrColour cell(Rig &rig, int n, int row, Field f)
{
    // The colour comes from the lists' own display data, so it can be read for a hidden list as
    // well.
    return rig.state->lists.list(n).cellColour(row, f);
}

int rowOf(Rig &rig, int n, const QString &call)
{
    // Gives -1 when the list does not hold the callsign. Rows are looked up this way because the
    // lists are sorted and the order in which a file was written says nothing about the row.
    return rig.state->lists.findCallsign(n, call).value_or(-1);
}

void sendWheel(QWidget *target, int delta)
{
    // Sent directly and handled before the call returns, so the new top row can be read at once.
    // Only the angle is set: 120 is one notch, negative towards the user, and there is no pixel
    // delta.
    const QPointF pos(5, 5);
    QWheelEvent e(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
}

// Outer sizes include the frame the platform draws around the window.
QSize frameExtra(const QWidget &w)
{
    // Qt's resize() and size limits count the inside of the window, while the program's limits are
    // for the outside. Tests add this difference to get from one to the other.
    return w.frameGeometry().size() - w.geometry().size();
}

QStringList selectorTexts(Rig &rig)
{
    // Index 0 is list 1, so the text of list n is at n - 1.
    auto *cbo = rig.find<QComboBox>("cboList");
    QStringList t;
    for (int i = 0; i < cbo->count(); ++i)
        t.append(cbo->itemText(i));
    return t;
}

QStringList visibleEntries(QMenu *menu)
{
    // Only what the operator sees: hidden entries and separators are left out. A submenu is named
    // by its menu's object name, not by that of the action that opens it.
    QStringList t;
    for (QAction *a : menu->actions()) {
        if (a->isVisible() && !a->isSeparator())
            t.append(a->menu() ? a->menu()->objectName() : a->objectName());
    }
    return t;
}

} // namespace

// Each test makes its own Rig, usually writes the files that the start shall find, starts, and
// then acts through widgets or the controller. Restarts within a test use the same Rig, so its
// folders and the settings store carry over.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The settings store is shared by the tests of this program. Without clearing it, a saved
    // window place, the distance unit or a country file set by one test would change the next
    // one's start.
    void init() { openSettingsStore()->clear(); }

    // ---------------------------------------------------------- country line
    // Typing (or F8) shows the country line at once, from the country file
    // alone: no lookup is asked for it.
    void countryLineFollowsTheBox()
    {
#ifdef Q_OS_WIN
        QSKIP("the line fits the country name to its room in the font's measures, and Wine's "
              "offscreen platform has no fonts");
#endif
        Rig rig;
        QVERIFY(rig.start());
        // The table is missing when the country file could not be read; the reason is then printed
        // with the failure.
        QVERIFY2(rig.state->countries.table, qPrintable(rig.state->countries.problem));
        const OwnPosition own{41.7, -72.7};
        // The distances and headings in the line need an own position, which a fresh start does
        // not have.
        rig.state->lists.ownPosition = own;
        rig.window->resize(600, 400);
        QSignalSpy gets(rig.window.get(), &MainWindow::getRequested);
        auto *line = rig.find<QLabel>("lblCountry");
        QVERIFY(line && !line->isVisible());

        QTest::keyClicks(rig.find<QLineEdit>("txtCall"), "oz/dl1tvk");
        QVERIFY(line->isVisible());
        // The prefix in front of the slash decides: OZ/DL1TVK counts as Denmark and not as
        // Germany. The box has put the typed letters into capitals, so the expected callsign is in
        // capitals too.
        const auto denmark = countryOfCallsign(*rig.state->countries.table, u"OZ/DL1TVK");
        QVERIFY(denmark);
        QCOMPARE(line->text(), prefixLineText(*denmark, own, false));
        // The text is also compared with fixed values, so an error shared with prefixLineText()
        // would show. The long path is the opposite heading: 44 + 180 = 224 degrees.
        QVERIFY(
            line->text().startsWith("Denmark · EU · CQ 14 · ITU 18 · SP 44° 3655 mi · LP 224°"));
        QCOMPARE(line->toolTip(), line->text());
        // Ten typed characters have asked for no lookup; the line comes from the table alone.
        QCOMPARE(gets.count(), 0);

        // The unit follows the menu at once.
        rig.find<QAction>("mnuKm")->trigger();
        QCOMPARE(line->text(), prefixLineText(*denmark, own, true));
        QVERIFY(line->text().contains(" km"));
        rig.find<QAction>("mnuKm")->trigger();
        // Set anywhere else, the unit reaches the menu's mark and the line.
        kDistancesInKilometres.set(true);
        QVERIFY(rig.find<QAction>("mnuKm")->isChecked());
        QCOMPARE(line->text(), prefixLineText(*denmark, own, true));
        kDistancesInKilometres.set(false);
        QVERIFY(!rig.find<QAction>("mnuKm")->isChecked());
        QCOMPARE(line->text(), prefixLineText(*denmark, own, false));

        // A maritime mobile names no entity; an empty box shows nothing.
        rig.find<QLineEdit>("txtCall")->setText("K1TVK/MM");
        // Hidden although K1TVK alone would name a country: the /MM suffix takes the station off
        // any land.
        QVERIFY(!line->isVisible());
        rig.find<QLineEdit>("txtCall")->clear();
        QVERIFY(!line->isVisible());

        // F8 puts the clipboard's callsign into the box, and the line has to follow text that was
        // not typed as well.
        QGuiApplication::clipboard()->setText("de k1tvk");
        QTest::keyClick(rig.window.get(), Qt::Key_F8);
        QVERIFY(line->isVisible());
        QVERIFY2(line->text().startsWith("United States of America · NA · CQ 5 · ITU 8"),
                 qPrintable(line->text()));

        // A narrow window shortens the name, never the headings.
        rig.window->resize(300, 400);
        // The country name is cut with an ellipsis, while the end of the line with the distance
        // stays whole. The last check measures the text in the label's font to show that it fits.
        QVERIFY2(line->text().contains(u'…'), qPrintable(line->text()));
        QVERIFY(line->text().endsWith(" mi"));
        QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->width());
    }

    void countryLineWithoutTheFile_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::addColumn<QString>("notice");
        QTest::newRow("missing") << QByteArray() << "No country line: cty.dat is missing";
        QTest::newRow("damaged")
            << QByteArray("Denmark: 14: 18: EU: 56: -10: -1: OZ:\n OZ(14;")
            << "No country line: cty.dat, line 2: Denmark: \"(\" is not closed";
    }
    void countryLineWithoutTheFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, notice);
        QTemporaryDir dir;
        const QString path = dir.filePath("cty.dat");
        // For the "missing" row nothing is written, and the path points into an empty temporary
        // folder. Otherwise the file is closed at the end of the block, so its bytes are on disk
        // before the program starts.
        if (!bytes.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        openSettingsStore()->setValue("Countries/File", path);
        Rig rig;
        // The result is kept and checked only after the setting has been removed. A failing check
        // returns at once, and the path would otherwise stay in the store.
        const bool started = rig.start();
        openSettingsStore()->remove("Countries/File");
        QVERIFY(started);
        QVERIFY(!rig.state->countries.table);
        auto *line = rig.find<QLabel>("lblCountry");
        auto *status = rig.find<QLabel>("lblStatus");
        // The notice waits for the first callsign; start-up itself succeeds without the file.
        QTest::keyClicks(rig.find<QLineEdit>("txtCall"), "DL1TVK");
        QVERIFY(!line->isVisible());
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), notice);
        // Once a start: the next callsign tells nothing again.
        rig.window->controller().showStatusNotice("other");
        rig.find<QLineEdit>("txtCall")->setText("K1TVK");
        QCOMPARE(status->text(), QString("other"));
        QVERIFY(!line->isVisible());
    }

    // ---------------------------------------------------------- distances
    // "Distances in kilometres": off at first, kept over a restart, and the
    // open map's labels follow it at once.
    void kilometresChoiceIsKeptAndRedrawsTheMap()
    {
        Rig rig;
        // The seed folder is what the first start copies from. Test Map.bmp is replaced there by a
        // plain white N-Nederland Map.bmp, and both the station and the own position are in or
        // near that region.
        QFile::remove(rig.seedFolder() + "/Maps/Test Map.bmp");
        QImage map(400, 300, QImage::Format_RGB32);
        map.fill(Qt::white);
        QVERIFY(map.save(rig.seedFolder() + "/Maps/N-Nederland Map.bmp", "BMP"));
        // The trailing "1" is the record's map mark, so the station is on the map without a click.
        const QString station =
            recordLine("PA2BB", "Piet", "Piet Bakker", "53.1", "5.5", "20240101120000", "1");
        rig.writeList(1, {station});
        const OwnPosition own{53.0, 4.0};
        const DistanceAzimuth da = distanceAndAzimuth(own, 53.1, 5.5);
        const QString miles = QString(" PA2BB  %1 mi  %2°").arg(da.distance).arg(da.azimuth);
        // The expected kilometres come from the untruncated miles and are cut afterwards.
        // Converting the shown miles would lose distance: 62.9 miles are 101 km, but 62 miles give
        // only 99.
        const QString kilometres =
            QString(" PA2BB  %1 km  %2°")
                .arg(qint64(distanceAndAzimuthUntruncated(own, 53.1, 5.5).distance * 1.609344))
                .arg(da.azimuth);
        // The map is a window of its own, so it is looked for among the top-level widgets. The
        // result is null until a visible one is there, which lets the tests poll for it. The cast
        // gives both returns the same type, as the lambda needs.
        const auto mapLabel = [] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *m = qobject_cast<MapWindow *>(top); m && m->isVisible())
                    return m->findChild<QLabel *>("lblCall1");
            }
            return static_cast<QLabel *>(nullptr);
        };
        {
            rig.create();
            QVERIFY(rig.startCreated());
            // Wired after start-up, so its update check reaches no one.
            AppWiring wiring(*rig.state, *rig.window, rig.prompter);
            // Set after start-up, since starting fills in the program's state and the wiring is
            // made after it.
            rig.state->lists.ownPosition = own;
            auto *km = rig.find<QAction>("mnuKm");
            QVERIFY(km && km->isCheckable());
            QVERIFY(!km->isChecked());
            QCOMPARE(withoutMnemonic(km->text()), QString("Distances in kilometres"));
            QVERIFY(rig.find<QMenu>("mnuSetup")->actions().contains(km));

            QTest::mouseClick(rig.find<QPushButton>("cmdMap"), Qt::LeftButton);
            QTRY_VERIFY(mapLabel() != nullptr);
            QCOMPARE(mapLabel()->text(), miles);
            // The label of the open map changes in place; the map is not closed and opened again.
            // The choice is in the settings store at once, without waiting for the program to end.
            km->trigger();
            QVERIFY(km->isChecked());
            QCOMPARE(mapLabel()->text(), kilometres);
            QCOMPARE(openSettingsStore()->value("Units/Kilometres").toBool(), true);
        }
        // The inner block has ended by now, so the wiring, which refers to the window and the
        // state, is gone before they are closed.
        rig.close();

        // The marks are not kept over a restart: the station is marked again.
        rig.writeList(1, {station});
        QVERIFY(rig.start());
        AppWiring wiring(*rig.state, *rig.window, rig.prompter);
        rig.state->lists.ownPosition = own;
        auto *km = rig.find<QAction>("mnuKm");
        // Checked without a click after the restart, so the choice was read back from the store,
        // and the map's first label already has kilometres.
        QVERIFY(km->isChecked());
        QTest::mouseClick(rig.find<QPushButton>("cmdMap"), Qt::LeftButton);
        QTRY_VERIFY(mapLabel() != nullptr);
        QCOMPARE(mapLabel()->text(), kilometres);
        km->trigger();
        QVERIFY(!km->isChecked());
        QCOMPARE(mapLabel()->text(), miles);
        QCOMPARE(openSettingsStore()->value("Units/Kilometres").toBool(), false);
    }

    // ---------------------------------------------------------- start-up

    void firstStartCopiesSeedAndKeepsOperatorFiles()
    {
        Rig rig;
        // No data folder yet, so whatever is found in it after the start was put there by the
        // program.
        QVERIFY(!QFileInfo::exists(rig.dataFolder()));
        QVERIFY(rig.start());
        QVERIFY(QFileInfo(rig.dataFile("Images/Thumbs")).isDir());
        QVERIFY(QFileInfo::exists(rig.dataFile("Maps/Test Map.bmp")));
        QVERIFY(QFileInfo::exists(rig.dataFile("Languages/Tarvik_English.Language")));
        QVERIFY(QFileInfo::exists(rig.dataFile("Languages/Tarvik_Dutch.Language")));
        QVERIFY(rig.prompter.messages.isEmpty());
        // This is the form of an entry that carries a list's stored name: a space in front, the
        // name, two spaces and the count in brackets. Empty lists are shown too.
        QCOMPARE(selectorTexts(rig), (QStringList{" List 1  (0)", " List 2  (0)", " List 3  (0)",
                                                  " List 4  (0)", " List 5  (0)"}));
        QCOMPARE(rig.find<QComboBox>("cboList")->currentIndex(), 0);
        QVERIFY(rig.find<QRadioButton>("optSort0")->isChecked());
        QVERIFY(rig.find<QLineEdit>("txtCall")->hasFocus());
        QCOMPARE(rig.window->windowTitle(), QString("Tarvik"));
        rig.close();

        // The operator edits their English file; the next start keeps it.
        QStringList mine = languageFileLines({{19, "ButtonLookUp=Fetch"}});
        writeLines(rig.dataFile("Languages/Tarvik_English.Language"), mine);
        QFile::remove(rig.dataFile("Maps/Test Map.bmp"));
        QVERIFY(rig.start());
        QCOMPARE(readLines(rig.dataFile("Languages/Tarvik_English.Language")), mine);
        QCOMPARE(rig.find<QPushButton>("cmdGet")->text(), QString("Fetch"));
        // A map the operator removed stays removed; a whole folder that went
        // missing comes back.
        QVERIFY(!QFileInfo::exists(rig.dataFile("Maps/Test Map.bmp")));
        // Closed first, then the Maps folder is removed as a whole. A missing folder is copied
        // again from the seed, while a single missing file in an existing folder is not.
        rig.close();
        QVERIFY(QDir(rig.dataFile("Maps")).removeRecursively());
        QVERIFY(rig.start());
        QVERIFY(QFileInfo::exists(rig.dataFile("Maps/Test Map.bmp")));
    }

    void secondInstanceWritesNothing()
    {
        Rig rig;
        // The folder has to exist for the other instance to put its lock in.
        QDir().mkpath(rig.dataFolder());
        SingleInstance other(rig.dataFolder());
        QVERIFY(other.acquire());
        // Listed after the lock has been taken, so the lock file is part of the picture, and
        // hidden files are included. Anything the refused start adds would show as a difference.
        const QStringList before =
            QDir(rig.dataFolder()).entryList(QDir::AllEntries | QDir::Hidden);
        QVERIFY(!rig.start());
        QCOMPARE(rig.prompter.messages.size(), 1);
        QCOMPARE(rig.prompter.messages[0].text, QString("Another instance of Tarvik is running"));
        QCOMPARE(rig.prompter.messages[0].icon, Prompter::Icon::Exclamation);
        QVERIFY(rig.prompter.messages[0].aboveAll);
        // Closing the refused window must not run the usual saving either: no lists, no settings,
        // and no window place in the store.
        rig.window->close();
        QCOMPARE(QDir(rig.dataFolder()).entryList(QDir::AllEntries | QDir::Hidden), before);
        QVERIFY(!openSettingsStore()->contains("Me/Left"));
    }

    // A list that shutdown cannot write is told in a box before the
    // program ends, with the file and the reason; while the box waits for
    // its answer the program still holds its lock, so a second one cannot
    // start and read the files this one could not write.
    void shutdownTellsWhatItCouldNotSave()
    {
        Rig rig;
        rig.writeList(1, {kW1aw});
        QVERIFY(rig.start());
        // A folder in the list file's place cannot be overwritten by a file, so saving list 1
        // fails for certain.
        QVERIFY(QFile::remove(rig.listFile(1)));
        QVERIFY(QDir().mkpath(rig.listFile(1)));
        std::optional<bool> secondStarts;
        // Called while the message box is up. The attempt to take the lock is local to the
        // callback, so if it did succeed it would be given back on leaving.
        rig.prompter.whileShown = [&](const QString &) {
            SingleInstance second(rig.dataFolder());
            secondStarts = second.acquire();
        };
        rig.window->close();
        // An empty optional would mean that the box was not shown at all, so this tells a refused
        // lock from a callback that did not run.
        QCOMPARE(secondStarts, std::optional<bool>(false));
        // After close() has returned the lock is free again, so the next start is not held up by
        // the failed save.
        SingleInstance afterwards(rig.dataFolder());
        QVERIFY(afterwards.acquire());
        QCOMPARE(rig.prompter.messages.size(), 1);
        QCOMPARE(rig.prompter.messages[0].text,
                 QString("Tarvik could not save:\nList1.dat: a folder is in the way\n"
                         "These files are as they were before."));
        QCOMPARE(rig.prompter.messages[0].icon, Prompter::Icon::Exclamation);
        // The failed save has left the folder in place; it has not been removed to make room for
        // the file.
        QVERIFY(QFileInfo(rig.listFile(1)).isDir());
    }

    void lockOfAKilledProgramDoesNotBlock()
    {
        // The path comes from the environment and the suffix is a compile-time string, so the test
        // finds the program on platforms with and without a file extension.
        const QString tarvik =
            qEnvironmentVariable("TARVIK_BINARY_DIR") + "/bin/tarvik" TARVIK_EXE_SUFFIX;
        if (!QFileInfo(tarvik).isExecutable())
            QSKIP("the tarvik program is not built");
        // The real program, in this test's home, with every service pointed
        // at a closed local port and no update check.
        {
            // The store is closed at the end of this block, before the program is started and
            // reads the same settings.
            auto store = openSettingsStore();
            for (const char *key : {"eHam", "QRZ", "QRZCQ", "Callook", "HamCall", "QRZXML",
                                    "HamQTH", "QRZFiles", "StreetView", "Satellite"})
                store->setValue(QStringLiteral("Hosts/") + key, "http://127.0.0.1:9");
            store->setValue("Hosts/Maker", "");
        }
        const QString data = dataFolder();
        QProcess first;
        first.start(tarvik, {});
        QVERIFY(first.waitForStarted());
        // The lock file is the first sign from outside that the program has got past its own
        // check; waiting for the process alone would be too early.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(SingleInstance::lockFilePath(data)), 10000);
        {
            // While it runs, no other start gets through.
            SingleInstance second(data);
            QVERIFY(!second.acquire());
        }
        // A killed process cannot clean up, so the lock file stays behind. The next start must go
        // by whether the owner is still alive and not by the file's being there.
        first.kill();
        QVERIFY(first.waitForFinished());
        QVERIFY(QFileInfo::exists(SingleInstance::lockFilePath(data)));
        SingleInstance next(data);
        QVERIFY(next.acquire());
    }

    // ---------------------------------------------------------- layout

    void collapsedLayoutNumbers()
    {
        Rig rig;
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        w.resize(400, 467);
        auto *surface = w.centralWidget();
        QCOMPARE(surface->width(), 400);
        // The height is read and not fixed, because the menu bar's height depends on the style.
        // The grids' expected height follows from it.
        const int h = surface->height();
        QCOMPARE(rig.find<QLineEdit>("txtCall")->geometry(), QRect(4, 2, 111, 25));
        QCOMPARE(rig.find<QPushButton>("cmdGet")->geometry(), QRect(125, 3, 179, 25));
        QCOMPARE(rig.find<QPushButton>("cmdMap")->geometry(), QRect(310, 3, 87, 25));
        auto *cbo = rig.find<QComboBox>("cboList");
        // Place and width are fixed, but the height is the style's own for a selector.
        QCOMPARE(cbo->geometry(), QRect(2, 48, 124, cbo->sizeHint().height()));
        QCOMPARE(rig.find<QRadioButton>("optSort0")->geometry(), QRect(131, 49, 136, 23));
        QCOMPARE(rig.find<QRadioButton>("optSort1")->geometry(), QRect(267, 49, 132, 23));
        // Lies over the row of the selector and the sort options, which is why those are hidden
        // while it shows.
        QCOMPARE(rig.find<QLabel>("lblStatus")->geometry(), QRect(2, 47, 396, 23));
        // The country line between the two rows, as wide as the window.
        QCOMPARE(rig.find<QLabel>("lblCountry")->geometry(), QRect(4, 29, 394, 16));
        QVERIFY(!rig.find<QLabel>("lblStatus")->isVisible());
        // The five grids lie on top of each other and only the current one is shown. They begin at
        // 94, where the header strip ends: 78 + 16.
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(w.grid(n)->geometry(), QRect(0, 94, 400, h - 94));
        // A width of 0 stands for a hidden column. The shown ones add up to 67 + 100 + 37 + 240 +
        // 133 = 577 pixels, more than the window's 400, so the last ones reach beyond its right
        // edge.
        const QList<int> widths = {67, 100, 37, 0, 0, 240, 133, 0, 0, 0, 0};
        for (int c = 0; c < 11; ++c) {
            QCOMPARE(w.grid(1)->isColumnHidden(c), widths[c] == 0);
            if (widths[c])
                QCOMPARE(w.grid(1)->columnWidth(c), widths[c]);
        }
        // The header labels of the first seven columns. A null rectangle marks a label that must
        // be hidden, in step with the hidden columns above.
        const QList<QRect> labels = {QRect(1, 78, 67, 16),
                                     QRect(69, 78, 99, 16),
                                     QRect(170, 78, 36, 16),
                                     QRect(),
                                     QRect(),
                                     QRect(206, 78, 240, 16),
                                     QRect(446, 78, 132, 16)};
        for (int i = 0; i < 7; ++i) {
            auto *l = rig.find<QLabel>(QString("lblGrid%1").arg(i));
            QCOMPARE(l->isVisible(), !labels[i].isNull());
            if (!labels[i].isNull())
                QCOMPARE(l->geometry(), labels[i]);
        }
        QCOMPARE(rig.find<QLabel>("lblGrid5")->text(), QString(" City"));
        QVERIFY(w.grid(1)->horizontalHeader()->isHidden());
        QVERIFY(w.grid(1)->verticalHeader()->isHidden());
        // The row height is kept in twips, 15 to the pixel, while the grid's section size is in
        // pixels.
        QCOMPARE(w.standardRowHeight(), w.grid(1)->verticalHeader()->defaultSectionSize() * 15);
        // One row less than fits: 360 pixels of grid with rows of 18 pixels, which are 270 twips,
        // give 360 * 15 / 270 - 1 = 19.
        QCOMPARE(w.rowsPerPage(), int(std::nearbyint((h - 94) * 15.0 / w.standardRowHeight() - 1)));

        // The header strip is drawn where the layout puts the boundaries.
        const QImage strip = surface->grab().toImage();
        // The strip has a light edge above and a dark one below. Each column ends in a dark line:
        // the label of the third column covers 170 to 205, so x 205 is dark, and x 206, where City
        // begins, is light.
        QCOMPARE(strip.pixelColor(100, 76), QColor(Qt::white));
        QCOMPARE(strip.pixelColor(100, 93), QColor(Qt::black));
        QCOMPARE(strip.pixelColor(205, 77), QColor(Qt::black));
        QCOMPARE(strip.pixelColor(206, 77), QColor(Qt::white));
        QCOMPARE(strip.pixelColor(1, 86), QColor(Qt::white));
    }

    void expandAndCollapse()
    {
        Rig rig;
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        w.resize(450, 467);
        const QRect callBox = rig.find<QLineEdit>("txtCall")->geometry();
        auto *expand = w.menuBar()->findChild<QAction *>("mnuExpand");
        // Maximum widths in Qt leave out the frame, so it is added before comparing with the outer
        // limits 614 and 935.
        const int fw = frameExtra(w).width();
        QCOMPARE(withoutMnemonic(expand->text()), QString("  Expand  "));
        QCOMPARE(w.maximumWidth() + fw, 614);
        expand->trigger();
        QCOMPARE(withoutMnemonic(expand->text()), QString("  Collapse  "));
        QCOMPARE(w.frameGeometry().width(), 935);
        QCOMPARE(w.maximumWidth() + fw, 935);
        QCOMPARE(w.grid(1)->width(), 935 - fw);
        // The top area stays where the collapsed layout put it.
        QCOMPARE(rig.find<QLineEdit>("txtCall")->geometry(), callBox);
        // Expanding shows the fourth and fifth columns and gives City and the column after it new
        // widths, 227 for 240 and 100 for 133. The first three keep theirs.
        const QList<int> widths = {67, 100, 37, 167, 200, 227, 100};
        for (int c = 0; c < 7; ++c)
            QCOMPARE(w.grid(1)->columnWidth(c), widths[c]);
        QCOMPARE(rig.find<QLabel>("lblGrid3")->geometry(), QRect(206, 78, 167, 16));
        QCOMPARE(rig.find<QLabel>("lblGrid6")->geometry(), QRect(800, 78, 99, 16));
        QVERIFY(rig.find<QLabel>("lblGrid4")->isVisible());
        const QImage strip = w.centralWidget()->grab().toImage();
        // The dark line between the columns has moved with the labels: the seventh label starts at
        // x 800, so 799 is the boundary.
        QCOMPARE(strip.pixelColor(799, 86), QColor(Qt::black));
        QCOMPARE(strip.pixelColor(800, 81), QColor(Qt::white));
        // Dragging wider than 935 is refused.
        w.resize(1200, 467);
        QCOMPARE(w.frameGeometry().width(), 935);

        expand->trigger();
        QCOMPARE(withoutMnemonic(expand->text()), QString("  Expand  "));
        // Collapsing returns to the width the window had before it was expanded, here 450, and not
        // to a fixed one.
        QCOMPARE(w.width(), 450);
        QCOMPARE(w.maximumWidth() + fw, 614);
        QVERIFY(!rig.find<QLabel>("lblGrid3")->isVisible());
        QCOMPARE(w.grid(1)->columnWidth(5), 240);
    }

    void sizeLimitsAndMaximised()
    {
        Rig rig;
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        // The limits hold for the outer size, so 100 by 100 grows to 300 by 200 and a width of 700
        // is cut to 614.
        QCOMPARE(w.minimumSize() + frameExtra(w), QSize(300, 200));
        w.resize(100, 100);
        QCOMPARE(w.frameGeometry().size(), QSize(300, 200));
        w.resize(700, 400);
        QCOMPARE(w.frameGeometry().width(), 614);
        w.resize(400, 467);
        const QRect callBox = rig.find<QLineEdit>("txtCall")->geometry();
        const QRect gridBox = w.grid(1)->geometry();
        w.showMaximized();
        // Maximising may take effect only after the window system has answered, so it is polled
        // for.
        QTRY_VERIFY(w.isMaximized());
        // While maximised the controls keep the places they had in the normal window; the layout
        // is not stretched over the screen. Back in the normal state the grid fills the width
        // again.
        QCOMPARE(rig.find<QLineEdit>("txtCall")->geometry(), callBox);
        QCOMPARE(w.grid(1)->geometry(), gridBox);
        w.showNormal();
        QTRY_VERIFY(!w.isMaximized());
        QCOMPARE(w.grid(1)->width(), w.centralWidget()->width());
    }

    // ---------------------------------------------------------- typing

    void typingUpperCasesLetters()
    {
        Rig rig;
        QVERIFY(rig.start());
        auto *call = rig.find<QLineEdit>("txtCall");
        QTest::keyClicks(call, "dl0abc/p");
        QCOMPARE(call->text(), QString("DL0ABC/P"));
    }

    void f8TakesTheClipboard_data()
    {
        // The second row drops what follows the dash, and a leading space makes the callsign
        // empty. The last one turns the slashed letter into a zero, a common way to write that
        // digit.
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("callsign");
        // clang-format off
        QTest::newRow("de and suffix") << "de dl0abc/p" << "DL0ABC/P";
        QTest::newRow("de, a compound call, a dash") << "de oz/dl0abc-7" << "OZ/DL0ABC";
        QTest::newRow("leading space") << " dl0abc" << "";
        QTest::newRow("slashed zero") << QString::fromUtf8("dlø1x") << "DL01X";
        // clang-format on
    }
    void f8TakesTheClipboard()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, callsign);
        Rig rig;
        QVERIFY(rig.start());
        QSignalSpy gets(rig.window.get(), &MainWindow::getRequested);
        QGuiApplication::clipboard()->setText(clipboard);
        // The key goes to the window and not to the box, so it has to work wherever the focus is.
        QTest::keyClick(rig.window.get(), Qt::Key_F8);
        QCOMPARE(rig.find<QLineEdit>("txtCall")->text(), callsign);
        // One request goes out even for the empty callsign of the "leading space" row; the
        // receiver has to deal with that.
        QCOMPARE(gets.count(), 1);
        QCOMPARE(gets[0][0].toString(), callsign);
    }

    void commandsAskWithTheirArguments()
    {
        Rig rig;
        rig.writeList(1, {kW1aw, kNick});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        // No AppWiring is made in this test, so the window's requests are recorded and nothing
        // acts on them.
        QSignalSpy gets(&w, &MainWindow::getRequested);
        QSignalSpy maps(&w, &MainWindow::mapRequested);
        QSignalSpy addNews(&w, &MainWindow::addNewRequested);
        QSignalSpy setups(&w, &MainWindow::setupRequested);
        QSignalSpy logins(&w, &MainWindow::loginRequested);
        QSignalSpy images(&w, &MainWindow::showImageRequested);
        QSignalSpy views(&w, &MainWindow::streetViewRequested);
        QSignalSpy edits(&w, &MainWindow::editRequested);
        QSignalSpy updates(&w, &MainWindow::updateRequested);
        QSignalSpy pastes(&w, &MainWindow::pasteListRequested);
        QSignalSpy copies(&w, &MainWindow::copyListRequested);
        QSignalSpy prints(&w, &MainWindow::printListRequested);

        // Enter and cmdGet ask with the box's text as it stands.
        QTest::keyClicks(rig.find<QLineEdit>("txtCall"), "k1abc");
        QTest::keyClick(rig.find<QLineEdit>("txtCall"), Qt::Key_Return);
        rig.find<QLineEdit>("txtCall")->setText("G4XYZ/P");
        QVERIFY(rig.find<QPushButton>("cmdGet")->isEnabled());
        QTest::mouseClick(rig.find<QPushButton>("cmdGet"), Qt::LeftButton);
        QCOMPARE(gets.count(), 2);
        QCOMPARE(gets[0][0].toString(), QString("K1ABC"));
        QCOMPARE(gets[1][0].toString(), QString("G4XYZ/P"));
        QVERIFY(rig.find<QPushButton>("cmdMap")->isEnabled());
        QTest::mouseClick(rig.find<QPushButton>("cmdMap"), Qt::LeftButton);
        QCOMPARE(maps.count(), 1);

        // Adding a callsign is offered in three places. Two are triggered here and the third in
        // the record popup below, which brings the count to 3.
        w.findChild<QAction *>("mnuAdd")->trigger();
        w.findChild<QAction *>("mnuAddNew2")->trigger();
        w.findChild<QAction *>("mnuLatLon")->trigger();
        w.findChild<QAction *>("mnuLogin")->trigger();
        QCOMPARE(addNews.count(), 2);
        QCOMPARE(setups.count(), 1);
        // eHam, the first source.
        QCOMPARE(logins.count(), 1);
        QCOMPARE(logins[0][0].value<SourceIndex>(), SourceIndex::EHam);

        // The record popup's entries name the list shown and the row clicked.
        // The second row, so that a row number cannot pass for another value.
        const int row = 1;
        QCOMPARE(rig.state->lists.recordCount(1), 2);
        // A thumbnail file offers "Show image".
        const QString call = rig.state->lists.getRecord(1, row).field(Field::Callsign);
        QFile thumb(rig.dataFile("Images/Thumbs/" + call + ".jpg"));
        QVERIFY(thumb.open(QIODevice::WriteOnly));
        // An empty file is enough, since it is the file's being there that brings up the entry.
        // The popup looks when it opens, so the file has to exist before the right click.
        thumb.close();
        QMenu *popup = w.recordPopup();
        clickRow(w, row, Qt::RightButton);
        QTRY_VERIFY(popup->isVisible());
        for (const char *name : {"mnuShowPic", "mnuStView0", "mnuStView1", "mnuAddNew",
                                 "mnuManUpdate", "mnuUpdate", "mnu4", "mnu5", "mnu6"}) {
            // trigger() does nothing on a disabled action, so a disabled entry is reported by name
            // here and not as a missing signal further down.
            QVERIFY2(action(popup, name)->isEnabled(), name);
            action(popup, name)->trigger();
        }
        // Lists are counted from 1 and rows from 0. The street view signal has a third value, 0
        // for the street view and 1 for the satellite view.
        const QVariantList at{1, row};
        QCOMPARE(images.count(), 1);
        QCOMPARE(images[0], at);
        QCOMPARE(views.count(), 2);
        QCOMPARE(views[0], (QVariantList{1, row, 0}));
        QCOMPARE(views[1], (QVariantList{1, row, 1}));
        QCOMPARE(addNews.count(), 3);
        QCOMPARE(edits.count(), 1);
        QCOMPARE(edits[0], at);
        QCOMPARE(updates.count(), 1);
        QCOMPARE(updates[0], at);
        // mnu4, mnu5 and mnu6 act on the whole list, and each of the three signals has come once.
        QCOMPARE(pastes.count(), 1);
        QCOMPARE(copies.count(), 1);
        QCOMPARE(prints.count(), 1);
        popup->hide();
    }

    // ---------------------------------------------------------- row clicks

    void leftClickTogglesMapMark()
    {
        Rig rig;
        rig.writeList(1, {kW1aw, kNoPos, kNick});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        CallLists &lists = rig.state->lists;
        QSignalSpy redraws(&w, &MainWindow::marksChanged);

        const int nick = rowOf(rig, 1, "DL0ABC");
        // The nickname has its colour before the click, because Fritz is not the first name in
        // Hans Meier.
        QCOMPARE(cell(rig, 1, nick, Field::Nickname), kNicknameColour);
        clickRow(w, nick, Qt::LeftButton);
        // Marking colours the whole row except column 1: the nickname's own colour wins over the
        // mark.
        for (int c = 0; c < CallRecord::kFieldCount; ++c) {
            const BgrColour expected = c == 1 ? kNicknameColour : kMarkColour;
            QCOMPARE(cell(rig, 1, nick, Field(c)), expected);
        }
        QCOMPARE(lists.getRecord(1, nick).field(Field::MapMark), QString("1"));
        // The model has to hand out the same colour as the lists; otherwise the grid would paint
        // something else than what is stored.
        QCOMPARE(w.model(1)
                     ->data(w.model(1)->index(nick, 0), CallListModel::BgrBackgroundRole)
                     .value<BgrColour>(),
                 kMarkColour);
        QCOMPARE(redraws.count(), 1);
        // A click in the grid leaves the focus in the callsign box, so the operator can go on
        // typing.
        QVERIFY(rig.find<QLineEdit>("txtCall")->hasFocus());

        // The second click is in another column, so the mark belongs to the row and not to the
        // clicked cell. It takes the mark off, and the field goes back to empty, not to "0".
        clickRow(w, nick, Qt::LeftButton, 5);
        QCOMPARE(cell(rig, 1, nick, Field::Callsign), kPlainCellColour);
        QCOMPARE(cell(rig, 1, nick, Field::Nickname), kNicknameColour);
        QCOMPARE(lists.getRecord(1, nick).field(Field::MapMark), QString());

        // A row without a position has no azimuth and cannot be marked.
        const int nopos = rowOf(rig, 1, "K1NP");
        // K1NP's longitude is set but its latitude is 0, which counts as no position. Without an
        // azimuth the click changes neither the colour nor the field.
        QCOMPARE(lists.getRecord(1, nopos).field(Field::Azimuth), QString());
        clickRow(w, nopos, Qt::LeftButton);
        QCOMPARE(cell(rig, 1, nopos, Field::Callsign), kPlainCellColour);
        QCOMPARE(lists.getRecord(1, nopos).field(Field::MapMark), QString());
    }

    void rightClickOpensRecordPopup()
    {
        Rig rig;
        rig.seedData();
        writeLines(rig.dataFile("Languages/Tarvik_English.Language"),
                   languageFileLines({{44, "NameEntryText=Call xxx xxx"},
                                      {57, "UpdateEntryText=Ask ??? about xxx"},
                                      {47, "DeleteEntryText=Remove"}}));
        rig.writeList(1, {kW1aw, kNoPos});
        // Gives list 3 a count of 1, which the popup's "add to" entries have to repeat.
        rig.writeList(3, {kNick});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        QMenu *popup = w.recordPopup();

        const int row = rowOf(rig, 1, "W1AW");
        clickRow(w, row, Qt::RightButton);
        QTRY_VERIFY(popup->isVisible());
        // The popup remembers the row it was opened for, and its entries later act on that row.
        QCOMPARE(w.popupRow(), row);
        QCOMPARE(withoutMnemonic(action(popup, "mnuName")->text()), QString("Call Hiram Hiram"));
        QCOMPARE(withoutMnemonic(action(popup, "mnuUpdate")->text()),
                 QString("Ask eHam about W1AW"));
        QCOMPARE(withoutMnemonic(action(popup, "mnuManUpdate")->text()),
                 QString("Update W1AW manually"));
        QCOMPARE(withoutMnemonic(action(popup, "mnu3")->text()), QString("Remove W1AW"));
        QCOMPARE(withoutMnemonic(action(popup, "mnuStView0")->text()),
                 QString("Google Street View of W1AW (if available)"));
        QCOMPARE(withoutMnemonic(action(popup, "mnuStView1")->text()),
                 QString("Google satellite view of W1AW"));
        QVERIFY(action(popup, "mnuStView0")->isEnabled());
        QCOMPARE(withoutMnemonic(popup->findChild<QMenu *>("mnuAddCall")->title()),
                 QString("Add W1AW to"));
        QCOMPARE(withoutMnemonic(action(popup, "mnuClear")->text()),
                 QString("Delete all entries in list"));
        QCOMPARE(withoutMnemonic(action(popup, "mnu4")->text()),
                 QString("Paste list text to EasyPal Tx window"));
        // Both submenus leave out the list being shown, since its stations are already there, and
        // offer the other four under their selector texts.
        for (const char *sub : {"mnuAddTo", "mnuAddAllTo"}) {
            QCOMPARE(action(popup, QString(sub) + "1")->isVisible(), false);
            QCOMPARE(withoutMnemonic(action(popup, QString(sub) + "3")->text()),
                     QString(" List 3  (1)"));
            for (int n = 2; n <= 5; ++n)
                QVERIFY(action(popup, QString("%1%2").arg(sub).arg(n))->isVisible());
        }
        // No thumbnail: no "Show image".
        QCOMPARE(visibleEntries(popup),
                 (QStringList{"mnuName", "mnuStView0", "mnuStView1", "mnuAddNew", "mnuManUpdate",
                              "mnuUpdate", "mnu3", "mnuClear", "mnuAddCall", "mnuAddAll", "mnu4",
                              "mnu5", "mnu6"}));
        // Looks through the submenus as well, so a placeholder left in any entry of the popup is
        // found.
        for (QAction *a : popup->findChildren<QAction *>())
            QVERIFY2(!a->text().contains("xxx") && !a->text().contains("???"),
                     qPrintable(a->text()));
        popup->hide();
        QVERIFY(rig.find<QLineEdit>("txtCall")->hasFocus());

        // Longitude 0: no views; a thumbnail file: "Show image".
        const int nopos = rowOf(rig, 1, "K1NP");
        QFile thumb(rig.dataFile("Images/Thumbs/K1NP.jpg"));
        QVERIFY(thumb.open(QIODevice::WriteOnly));
        thumb.close();
        // Changed directly in the list after the start, so the popup has to look at the record
        // when it opens and not at something worked out at start-up.
        rig.state->lists.setField(1, nopos, Field::Longitude, u"0");
        clickRow(w, nopos, Qt::RightButton);
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(action(popup, "mnuShowPic")->isVisible());
        // Without a usable position the two views are disabled but stay in the menu, unlike "Show
        // image", which is hidden when there is no thumbnail.
        QVERIFY(!action(popup, "mnuStView0")->isEnabled());
        QVERIFY(!action(popup, "mnuStView1")->isEnabled());
        popup->hide();
    }

    void rightClickOnEmptyListOpensAddPopup()
    {
        Rig rig;
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        // There is no row to aim at, so the click goes to a fixed point in the grid's empty area.
        QTest::mouseClick(w.grid(1)->viewport(), Qt::RightButton, {}, QPoint(30, 10));
        QTRY_VERIFY(w.emptyListPopup()->isVisible());
        QVERIFY(!w.recordPopup()->isVisible());
        QCOMPARE(visibleEntries(w.emptyListPopup()), QStringList{"mnuAddNew2"});
        QCOMPARE(withoutMnemonic(action(w.emptyListPopup(), "mnuAddNew2")->text()),
                 QString("Manually add new callsign"));
        w.emptyListPopup()->hide();
        QVERIFY(rig.find<QLineEdit>("txtCall")->hasFocus());
    }

    // ---------------------------------------------------------- keyboard

    // Tab walks the controls as they stand, line by line and left to right,
    // and comes back to the callsign box.
    void tabWalksInReadingOrder()
    {
        Rig rig;
        rig.writeList(1, {kW1aw});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        w.activateWindow();
        // Tab moves the focus only in an active window, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *txtCall = rig.find<QLineEdit>("txtCall");
        txtCall->setFocus();
        QStringList walked;
        QWidget *previous = txtCall;
        // The bound ends the walk if the focus does not come back to the callsign box; the
        // comparison after the loop then fails instead of the test hanging.
        for (int k = 0; k < 12; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            QVERIFY(now);
            if (now == txtCall)
                break;
            walked << now->objectName();
            const QRect a = previous->geometry();
            const QRect b = now->geometry();
            // The next control is either in a lower line or to the right in the same one. cmdMap's
            // centre is at y 15: cboList, with its top at 48, is a new line, while cmdGet, with
            // its top at 3, shares the line of txtCall, whose centre is at 14.
            QVERIFY2(b.top() > a.center().y() || (b.top() <= a.center().y() && b.left() > a.left()),
                     qPrintable(now->objectName()));
            previous = now;
        }
        // The two sort options are one stop, at the one that is set.
        QCOMPARE(walked, (QStringList{"cmdGet", "cmdMap", "cboList", "optSort0", "Grid1"}));
        QCOMPARE(QApplication::focusWidget(), txtCall);
    }

    void menuBarFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F10") << int(Qt::Key_F10);
        QTest::newRow("Alt") << int(Qt::Key_Alt);
    }
    void menuBarFromTheKeyboard()
    {
        QFETCH(int, key);
        Rig rig;
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *txtCall = rig.find<QLineEdit>("txtCall");
        txtCall->setFocus();
        QMenu *database = w.findChild<QMenu *>("mnuDatabase");
        QTest::keyClick(txtCall, Qt::Key(key));
        // Some styles use Alt to move into the menu bar without opening a menu. The test asks the
        // style, because both behaviours are right on their own platform.
        if (key == Qt::Key_Alt &&
            w.style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, &w)) {
            // The style leads to the menu bar itself: its first title is lit.
            QCOMPARE(w.menuBar()->activeAction(), database->menuAction());
            return;
        }
        // In the other cases the Database menu opens at once, and its title is the active one in
        // the bar.
        QTRY_VERIFY(database->isVisible());
        QCOMPARE(w.menuBar()->activeAction(), database->menuAction());
        // Closed, the keys go to the callsign box again.
        database->hide();
        QTest::keyClick(txtCall, Qt::Key_A);
        QCOMPARE(txtCall->text(), QString("A"));
    }

    // A screen reader reads the menu bar whole, the Setup menu in its corner
    // included, and presses its entries as a click does.
    void screenReaderReadsTheMenuBarWhole()
    {
        Rig rig;
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(w.menuBar());
        QVERIFY(bar);
        QCOMPARE(bar->role(), QAccessible::MenuBar);
        // Database, Expand and the bar in the corner. The Setup menu sits in a second menu bar
        // there, which has to be reported as a child of the first or a screen reader would not
        // reach it.
        QCOMPARE(bar->childCount(), 3);
        QAccessibleInterface *database = bar->child(0);
        QCOMPARE(database->role(), QAccessible::MenuItem);
        QCOMPARE(database->child(0)->object(), w.findChild<QMenu *>("mnuDatabase"));
        QCOMPARE(database->parent(), bar);
        QAccessibleInterface *expand = bar->child(1);
        QCOMPARE(expand->text(QAccessible::Name), QString("  Expand  "));
        // child(), parent() and indexOfChild() have to agree, because a screen reader goes down
        // with one and back up with the others.
        QCOMPARE(bar->indexOfChild(expand), 1);
        QAccessibleInterface *corner = bar->child(2);
        QCOMPARE(corner->object(), w.findChild<QMenuBar *>("mnuSetupBar"));
        QCOMPARE(corner->parent(), bar);
        QCOMPARE(bar->indexOfChild(corner), 2);
        QAccessibleInterface *setup = corner->child(0);
        QCOMPARE(setup->text(QAccessible::Name), QString("Setup"));
        QCOMPARE(setup->child(0)->object(), w.findChild<QMenu *>("mnuSetup"));

        QVERIFY(expand->actionInterface());
        // Pressing is the one action offered. It goes through the same path as a click, so the
        // window expands, and the same interface then gives the new caption as its name.
        QCOMPARE(expand->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        expand->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(w.isExpanded());
        QCOMPARE(expand->text(QAccessible::Name), QString("  Collapse  "));
    }

    // With the focus in the grid: Up and Down move the current row, Space
    // marks it for the map as a left click does, the Menu key and Shift+F10
    // open its popup under its row.
    void gridKeys()
    {
        Rig rig;
        rig.writeList(1, {kW1aw, kNoPos, kNick});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        CallLists &lists = rig.state->lists;
        QTableView *g = w.grid(1);
        g->setFocus(Qt::TabFocusReason);
        QVERIFY(g->hasFocus());
        QSignalSpy redraws(&w, &MainWindow::marksChanged);

        // Where the first Down leads depends on whether the grid already has a current row, so
        // only a valid row is asked for. The next steps are measured from it.
        QTest::keyClick(g, Qt::Key_Down);
        const int first = g->currentIndex().row();
        QVERIFY(first >= 0);
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->currentIndex().row(), first + 1);
        QTest::keyClick(g, Qt::Key_Up);
        QCOMPARE(g->currentIndex().row(), first);

        const int nick = rowOf(rig, 1, "DL0ABC");
        g->setCurrentIndex(w.model(1)->index(nick, 0));
        QTest::keyClick(g, Qt::Key_Space);
        QCOMPARE(lists.getRecord(1, nick).field(Field::MapMark), QString("1"));
        QCOMPARE(cell(rig, 1, nick, Field::Callsign), kMarkColour);
        // Each toggle sends one signal, which is what an open map redraws on. The second Space
        // brings the count to 2.
        QCOMPARE(redraws.count(), 1);
        QTest::keyClick(g, Qt::Key_Space);
        QCOMPARE(lists.getRecord(1, nick).field(Field::MapMark), QString());
        QCOMPARE(redraws.count(), 2);

        const QRect nickCell = g->visualRect(w.model(1)->index(nick, 0));
        // The popup's geometry is in screen coordinates, so the cell's bottom has to be brought
        // into the same ones.
        const QPoint cellBottomGlobal =
            g->viewport()->mapToGlobal(QPoint(nickCell.center().x(), nickCell.bottom()));
        QMenu *popup = w.recordPopup();
        for (const auto &[key, modifiers] :
             {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
              std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            // Closing the popup sends the focus to the callsign box, so the grid needs it back
            // before the second key.
            g->setFocus(Qt::TabFocusReason);
            QTest::keyClick(g, key, modifiers);
            QTRY_VERIFY(popup->isVisible());
            QCOMPARE(w.popupRow(), nick);
            QCOMPARE(withoutMnemonic(action(popup, "mnu3")->text()), QString("Delete DL0ABC"));
            // Beside its row: just under it, the row itself left in sight.
            QVERIFY2(popup->geometry().top() > cellBottomGlobal.y() &&
                         popup->geometry().top() <= cellBottomGlobal.y() + nickCell.height() &&
                         popup->geometry().left() <= cellBottomGlobal.x() + 2,
                     qPrintable(QStringLiteral("popup at %1,%2, row bottom %3,%4")
                                    .arg(popup->geometry().left())
                                    .arg(popup->geometry().top())
                                    .arg(cellBottomGlobal.x())
                                    .arg(cellBottomGlobal.y())));
            popup->hide();
            QVERIFY(rig.find<QLineEdit>("txtCall")->hasFocus());
        }
        // Opening the popup by key has not marked the row; only Space does that.
        QCOMPARE(lists.getRecord(1, nick).field(Field::MapMark), QString());

        // An empty list: the Menu key opens the add popup.
        w.controller().listSelected(1);
        QTableView *empty = w.grid(2);
        empty->setFocus(Qt::TabFocusReason);
        QTest::keyClick(empty, Qt::Key_Menu);
        QTRY_VERIFY(w.emptyListPopup()->isVisible());
        QVERIFY(!popup->isVisible());
        w.emptyListPopup()->hide();
    }

    // Return presses the button that has the focus, as Space does: in the
    // main window and in the add/edit dialog, whose buttons are no default
    // buttons (Return in a box of it presses nothing).
    void returnPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::newRow("main, Maps") << "main"
                                    << "cmdMap" << int(Qt::Key_Return);
        QTest::newRow("main, Look up, keypad Enter") << "main"
                                                     << "cmdGet" << int(Qt::Key_Enter);
        QTest::newRow("add/edit, Add") << "addedit"
                                       << "cmdAdd" << int(Qt::Key_Return);
        QTest::newRow("add/edit, Cancel") << "addedit"
                                          << "cmdCancel" << int(Qt::Key_Return);
    }
    void returnPressesTheFocusedButton()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(int, key);
        Rig rig;
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        std::unique_ptr<AddEditDialog> dialog;
        QWidget *top = &w;
        if (window == u"addedit") {
            dialog = std::make_unique<AddEditDialog>(*rig.state, rig.prompter);
            // The unique_ptr owns the dialog. If closing deleted it as well, Cancel would leave
            // the pointer to free it a second time.
            dialog->setAttribute(Qt::WA_DeleteOnClose, false);
            dialog->showAt(QPoint(0, 0));
            dialog->findChild<QLineEdit *>("txtCall")->setText(QStringLiteral("K1ABC"));
            top = dialog.get();
        }
        top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(top));
        auto *b = top->findChild<QPushButton *>(button);
        // A disabled button takes no key press, so this is checked first; the add/edit dialog has
        // its callsign filled in by then.
        QVERIFY(b && b->isEnabled());
        QSignalSpy clicks(b, &QPushButton::clicked);
        b->setFocus(Qt::TabFocusReason);
        QVERIFY(b->hasFocus());
        // A real Enter key on the number pad carries the keypad modifier, and the button has to
        // react to that form too.
        QTest::keyClick(b, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(clicks.count(), 1);
        // The button may have closed the first dialog, so the second half starts with a fresh one.
        // Replacing the pointer destroys the old dialog together with its button.
        if (window == u"addedit") {
            // Return in a box presses nothing.
            dialog = std::make_unique<AddEditDialog>(*rig.state, rig.prompter);
            dialog->setAttribute(Qt::WA_DeleteOnClose, false);
            dialog->showAt(QPoint(0, 0));
            dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
            auto *box = dialog->findChild<QLineEdit *>("txtName");
            QSignalSpy anyClick(dialog->findChild<QPushButton *>(button), &QPushButton::clicked);
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Return);
            // No default button means that Return in a text box leaves the row's button, Add or
            // Cancel, unpressed. A half-filled form is therefore not sent by accident.
            QCOMPARE(anyClick.count(), 0);
            dialog->close();
        }
    }

    // ---------------------------------------------------------- keys

    // Every shown entry of the bar and of each menu (the record popup's
    // among them) has an Alt-letter, none twice within one level, in each
    // of the five languages; a "&" of a caption still shows as "&".
    void mnemonicsInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        for (int k = 0; k < 5; ++k)
            QTest::newRow(qPrintable(QString::number(k))) << k;
    }
    void mnemonicsInEveryLanguage()
    {
        QFETCH(int, language);
        Rig rig;
        // The language files have to be in the data folder before the start, since language 0 is
        // loaded there and the others are chosen from it later.
        rig.seedData();
        rig.writeList(1, {kW1aw, kNick});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        // Language 0 is already loaded by the start, so choosing it again would add nothing.
        if (language != 0)
            w.controller().chooseLanguage(language);
        QVERIFY2(rig.prompter.messages.isEmpty(), qPrintable(rig.prompter.texts().join(u'|')));
        // A name with an ampersand, so the popup's entries have to tell a literal "&" from the one
        // that marks a letter.
        w.controller().setListNameEntry(2, QStringLiteral("Rock & Roll"));
        // The record popup takes its captions from the row it opens for.
        QTableView *g = w.grid(1);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        g->setFocus(Qt::TabFocusReason);
        QTest::keyClick(g, Qt::Key_Menu);
        QTRY_VERIFY(w.recordPopup()->isVisible());

        // Faults are gathered and reported together, so one run shows the whole list for a
        // language and not just the first clash.
        QStringList faults;
        // Checks one menu level. The letters start empty for each level, because a letter may be
        // used again in a submenu but not among entries shown together. Separators and hidden
        // entries take no letter.
        const auto walk = [&](const QString &where, const QList<QAction *> &actions) {
            QHash<QChar, QString> letters;
            for (QAction *a : actions) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                const QChar letter = mnemonicOf(a->text());
                const QString caption = withoutMnemonic(a->text());
                if (letter.isNull())
                    faults << QStringLiteral("%1 > %2: no letter").arg(where, caption);
                else if (letters.contains(letter))
                    faults << QStringLiteral("%1 > %2: '%3' as %4")
                                  .arg(where, caption, QString(letter), letters[letter]);
                else
                    letters.insert(letter, caption);
            }
        };
        // A plain lambda cannot call itself by name, so the recursion goes through a
        // std::function. Each submenu is walked as a level of its own, and its path is built up
        // for the message.
        const std::function<void(const QString &, QMenu *)> walkMenu = [&](const QString &where,
                                                                           QMenu *menu) {
            walk(where, menu->actions());
            for (QAction *a : menu->actions()) {
                if (a->menu())
                    walkMenu(where + QStringLiteral(" > ") + withoutMnemonic(a->text()), a->menu());
            }
        };
        auto *database = w.findChild<QMenu *>("mnuDatabase");
        auto *setup = w.findChild<QMenu *>("mnuSetup");
        // The three titles are checked as one level although Setup sits in a separate bar in the
        // corner, since Alt and a letter has to be clear among them.
        walk(QStringLiteral("bar"),
             {database->menuAction(), w.findChild<QAction *>("mnuExpand"), setup->menuAction()});
        walkMenu(QStringLiteral("Database"), database);
        walkMenu(QStringLiteral("Setup"), setup);
        walkMenu(QStringLiteral("popup"), w.recordPopup());
        walkMenu(QStringLiteral("empty list popup"), w.emptyListPopup());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The list's own "&" stands for itself in the popup's entries.
        const QAction *addTo2 = w.findChild<QAction *>("mnuAddTo2");
        QCOMPARE(withoutMnemonic(addTo2->text()), QString("Rock & Roll  (0)"));
        // The letter is reported in lower case, though it is the capital R that carries the mark;
        // comparisons between entries therefore do not depend on case.
        QCOMPARE(mnemonicOf(addTo2->text()), QChar(u'r'));
        w.recordPopup()->hide();
    }

    // A language file that ends early still gives its captions, and they
    // get their letters as a whole file's do.
    void mnemonicsFromAFileThatEndsEarly()
    {
        Rig rig;
        rig.seedData();
        QStringList lines =
            languageFileLines({{3, "MenuSetup=Einstellungen"}, {6, "MenuLatLon=Breite und Länge"}});
        writeLines(rig.dataFile("Languages/Tarvik_English.Language"), lines.mid(0, 10));
        QVERIFY(rig.start());
        // The short file is reported once, and the start still succeeds.
        QCOMPARE(rig.prompter.messages.size(), 1);
        MainWindow &w = *rig.window;
        QAction *setup = w.findChild<QMenu *>("mnuSetup")->menuAction();
        QAction *latLon = w.findChild<QAction *>("mnuLatLon");
        QCOMPARE(withoutMnemonic(setup->text()), QString("Einstellungen"));
        QCOMPARE(withoutMnemonic(latLon->text()), QString::fromUtf8("Breite und Länge"));
        QVERIFY2(!mnemonicOf(setup->text()).isNull(), qPrintable(setup->text()));
        QVERIFY2(!mnemonicOf(latLon->text()).isNull(), qPrintable(latLon->text()));
    }

    // F10 opens Database; Right goes to Expand and on to Setup in its
    // corner, Left back through Expand to Database; Return on Expand
    // expands, Escape leaves the bar; F6 expands and collapses too.
    void menuBarByArrows()
    {
        Rig rig;
        rig.seedData();
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *database = w.findChild<QMenu *>("mnuDatabase");
        auto *setup = w.findChild<QMenu *>("mnuSetup");
        QAction *expand = w.findChild<QAction *>("mnuExpand");
        QMenuBar *bar = w.menuBar();
        // An open menu takes the keys ahead of the focus widget, so the target is worked out anew
        // for each key. The check inside returns only from the lambda; it records a failure but
        // does not end the test.
        const auto key = [](Qt::Key k) {
            QWidget *target = QApplication::activePopupWidget();
            if (!target)
                target = QApplication::focusWidget();
            QVERIFY(target);
            QTest::keyClick(target, k);
        };

        key(Qt::Key_F10);
        QTRY_VERIFY(database->isVisible());
        key(Qt::Key_Right);
        QTRY_VERIFY(!database->isVisible());
        // Expand has no menu to open, so the bar itself takes the focus and lights the entry. The
        // next arrow key has to reach the bar for the walk to go on.
        QCOMPARE(bar->activeAction(), expand);
        QCOMPARE(QApplication::focusWidget(), bar);
        key(Qt::Key_Right);
        QTRY_VERIFY(setup->isVisible());
        // Setup's menu belongs to the corner's own bar, so going left out of it has to hand over
        // to the main bar.
        key(Qt::Key_Left);
        QTRY_VERIFY(!setup->isVisible());
        QCOMPARE(bar->activeAction(), expand);
        key(Qt::Key_Left);
        QTRY_VERIFY(database->isVisible());
        key(Qt::Key_Left); // round the end, to Setup
        QTRY_VERIFY(setup->isVisible());
        key(Qt::Key_Right); // and round again, to Database
        QTRY_VERIFY(database->isVisible());
        key(Qt::Key_Escape);
        QTRY_VERIFY(!database->isVisible());

        // Return on Expand.
        key(Qt::Key_F10);
        QTRY_VERIFY(database->isVisible());
        key(Qt::Key_Right);
        QTRY_COMPARE(bar->activeAction(), expand);
        key(Qt::Key_Return);
        QVERIFY(w.isExpanded());
        // After Return the bar is left entirely: no title is lit and the keys go to the callsign
        // box.
        QCOMPARE(bar->activeAction(), nullptr);
        QCOMPARE(QApplication::focusWidget(), rig.find<QLineEdit>("txtCall"));
        // Escape on Expand leaves the bar, and the focus where it was.
        key(Qt::Key_F10);
        QTRY_VERIFY(database->isVisible());
        key(Qt::Key_Right);
        QTRY_COMPARE(bar->activeAction(), expand);
        key(Qt::Key_Escape);
        // Escape leaves the bar without pressing the entry, so the window is still expanded from
        // the step before.
        QCOMPARE(bar->activeAction(), nullptr);
        QVERIFY(w.isExpanded());
        QCOMPARE(QApplication::focusWidget(), rig.find<QLineEdit>("txtCall"));

        // F6 from the callsign box.
        QTest::keyClick(rig.find<QLineEdit>("txtCall"), MainMenus::kExpandKey);
        QVERIFY(!w.isExpanded());
        QTest::keyClick(rig.find<QLineEdit>("txtCall"), MainMenus::kExpandKey);
        QVERIFY(w.isExpanded());
    }

    // The letters: word starts first, then any letter; "&" survives the
    // round trip; no letter twice, whatever the case.
    void mnemonicLetters_data()
    {
        // Each row pairs captions with the same texts after marking. "&" stands before the chosen
        // letter, and an ampersand of the caption itself is doubled.
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("first letters")
            << QStringList{"Asia", "Europe", "World"} << QStringList{"&Asia", "&Europe", "&World"};
        // "Update" takes the U, so the second caption goes on to the start of its next word.
        QTest::newRow("a word start of a later word") << QStringList{"Update", "Update Manually"}
                                                      << QStringList{"&Update", "Update &Manually"};
        // Word starts are given out to all captions before any other letter. "Hamcall" finds H
        // taken and may not have the a either, because "Always" needs it for its start, so it gets
        // the m.
        QTest::newRow("word starts before other letters")
            << QStringList{"Help", "Hamcall", "Always"}
            << QStringList{"&Help", "Ha&mcall", "&Always"};
        // Case does not make two letters different: the e of "eHam" also uses up the E of
        // "Expand", which falls back to x.
        QTest::newRow("letter case")
            << QStringList{"eHam", "Expand", "Setup"} << QStringList{"&eHam", "E&xpand", "&Setup"};
        QTest::newRow("an ampersand stands for itself")
            << QStringList{"Rock & Roll", "&"} << QStringList{"&Rock && Roll", "&&"};
        // The spaces around the caption are not counted as letters and come back unchanged.
        QTest::newRow("padding kept")
            << QStringList{"  Expand  ", " Maps "} << QStringList{"  &Expand  ", " &Maps "};
        QTest::newRow("plain letters first")
            << QStringList{"Élan", "lé"} << QStringList{"Él&an", "&lé"};
        QTest::newRow("a letter of another script when no other is left")
            << QStringList{"é", "e"} << QStringList{"&é", "&e"};
        // "A" has nothing left once "a" is taken and stays unmarked. A digit may serve where a
        // caption has no letters.
        QTest::newRow("no letter left")
            << QStringList{"a", "A", "12"} << QStringList{"&a", "A", "&12"};
    }
    void mnemonicLetters()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        // The result holds a position for each caption in the same order, which withMnemonic()
        // then turns into the marked text.
        const QList<qsizetype> letters = chooseMnemonics(captions);
        QStringList got;
        for (qsizetype k = 0; k < captions.size(); ++k) {
            got << withMnemonic(captions[k], letters[k]);
            // Taking the mark out again has to give the original caption, also for captions that
            // hold an ampersand or got no letter.
            QCOMPARE(withoutMnemonic(got.last()), captions[k]);
        }
        QCOMPARE(got, marked);
    }

    // The list-names dialog opens with the focus in its first box and Tab
    // walks its boxes down to Close.
    void listNamesDialogFromTheKeyboard()
    {
        Rig rig;
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        w.openListNames();
        ListNamesDialog *d = w.listNamesDialog();
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowActive(d));
        // The focus may arrive a little after the window becomes active, so it is polled for
        // before the first Tab.
        QTRY_COMPARE(QApplication::focusWidget(), d->nameBox(1));
        for (int n = 2; n <= 5; ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), d->nameBox(n));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d->findChild<QPushButton *>("cmdClose"));
        d->close();
    }

    // The real boxes: the refusal stays above an always-on-top window, a
    // short text does not cut the title.
    void boxesKeepTheirTitleAndStayOnTop()
    {
        // The real prompter is used here and not the rig's recording one, because the test is
        // about the boxes themselves.
        DialogPrompter boxes;
        std::optional<Qt::WindowFlags> flags;
        int width = 0;
        int needed = 0;
        QString title;
        // Runs from a timer inside the box's own event loop, since the call that shows the box
        // does not return until it is answered. It notes what it needs and then closes the box;
        // without that the test would hang.
        auto answer = [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            flags = box->windowFlags();
            width = box->width();
            title = box->windowTitle();
            needed = titleBarWidth(box, box->windowTitle());
            box->accept();
        };
        // The timer has to be set before the box is asked for, because the next line blocks.
        QTimer::singleShot(0, answer);
        boxes.refusal(nullptr, "A");
        QVERIFY(flags && flags->testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(title, QString("Tarvik"));
        QVERIFY2(width >= needed, qPrintable(QString("%1 < %2").arg(width).arg(needed)));

        // Emptied so that the second check cannot pass on the flags left over from the first box.
        flags.reset();
        QTimer::singleShot(0, answer);
        boxes.message(nullptr, "1", Prompter::Icon::Information);
        QVERIFY(flags && !flags->testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY2(width >= needed, qPrintable(QString("%1 < %2").arg(width).arg(needed)));
        // The width needed has to be more than the bare text, as a title bar also holds its
        // buttons.
        QVERIFY(needed > QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                             .horizontalAdvance(QString("Tarvik")));
    }

    // ---------------------------------------------------------- list commands

    void addToListAndAlreadyIn()
    {
        Rig rig;
        rig.writeList(1, {kW1aw, kNoPos});
        // The same letters in lower case, to show that the check for a station already in the list
        // compares callsigns exactly.
        rig.writeList(2, {recordLine("w1aw", "", "", "1", "1")});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        QMenu *popup = w.recordPopup();
        const int row = rowOf(rig, 1, "W1AW");

        clickRow(w, row, Qt::RightButton);
        action(popup, "mnuAddTo2")->trigger();
        popup->hide();
        // Letter case counts: w1aw and W1AW are two stations.
        QCOMPARE(rig.state->lists.recordCount(2), 2);
        QCOMPARE(selectorTexts(rig)[1], QString(" List 2  (2)"));
        // The list's file is written as part of the command, not only at shutdown, and it holds
        // the record's line as list 1 has it.
        QCOMPARE(readLines(rig.listFile(2)).size(), 2);
        QVERIFY(readLines(rig.listFile(2)).contains(rig.state->lists.getRecord(1, row).toLine()));
        QVERIFY(rig.prompter.messages.isEmpty());

        clickRow(w, row, Qt::RightButton);
        action(popup, "mnuAddTo2")->trigger();
        popup->hide();
        // The name in the message is the selector's entry without its count, so it keeps its
        // leading space.
        QCOMPARE(rig.prompter.texts(), QStringList{"W1AW already in  List 2 "});
        QCOMPARE(rig.prompter.messages[0].icon, Prompter::Icon::None);
        QCOMPARE(rig.state->lists.recordCount(2), 2);

        clickRow(w, row, Qt::RightButton);
        action(popup, "mnuAddAllTo2")->trigger();
        popup->hide();
        // Of list 1's two stations W1AW is already there and only K1NP is added: 2 + 1 = 3. The
        // one skipped brings no further message.
        QCOMPARE(rig.state->lists.recordCount(2), 3);
        QCOMPARE(selectorTexts(rig)[1], QString(" List 2  (3)"));
        QCOMPARE(readLines(rig.listFile(2)).size(), 3);
        QCOMPARE(rig.prompter.messages.size(), 1);
        QCOMPARE(selectorTexts(rig)[0], QString(" List 1  (2)"));
    }

    // The grids and the selector counts follow the lists, whoever changes
    // them: a hidden list's grid too, and a renamed entry keeps its form
    // until its count changes.
    void gridsAndSelectorFollowTheLists()
    {
        Rig rig;
        rig.writeList(1, {kW1aw, kNoPos});
        rig.writeList(2, {recordLine("G0AAA", "", "", "1", "1")});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        CallLists &lists = rig.state->lists;
        // Start-up reads every list, so a list that is not shown has its rows as well.
        QCOMPARE(w.model(2)->rowCount(), 1);

        // The record is added to the lists directly, past the window's commands. The hidden grid
        // and the selector hear of it through the lists' events.
        lists.appendRecord(2, CallRecord::fromFields({"G9ZZZ"}));
        QCOMPARE(w.model(2)->rowCount(), 2);
        QCOMPARE(w.model(2)->data(w.model(2)->index(1, 0)).toString(), QString("G9ZZZ"));
        QCOMPARE(selectorTexts(rig)[1], QString(" List 2  (2)"));

        w.controller().setListNameEntry(2, "Birthdays");
        // Saved first, so that file and list hold the same two records when the list is picked
        // below.
        QVERIFY(lists.commit(2).ok);
        rig.find<QComboBox>("cboList")->setCurrentIndex(1);
        w.controller().listSelected(1); // read again, same count
        QCOMPARE(selectorTexts(rig)[1], QString("Birthdays  (2)"));

        // Rewritten behind the program's back with one record. The count changes, so the selector
        // entry is built anew and has its leading space again.
        rig.writeList(2, {recordLine("G0AAA", "", "", "1", "1")});
        w.controller().listSelected(1);
        QCOMPARE(w.model(2)->rowCount(), 1);
        QCOMPARE(selectorTexts(rig)[1], QString(" Birthdays  (1)"));

        lists.removeRecord(1, 0);
        QCOMPARE(w.model(1)->rowCount(), 1);
        QCOMPARE(selectorTexts(rig)[0], QString(" List 1  (1)"));
    }

    // A name the list file's code page lacks shows at once as it is stored
    // (its nearest spelling), and the same after the list is read again.
    void namesShowAsStored()
    {
        Rig rig;
        rig.writeList(2, {recordLine("G0AAA", "", "", "1", "1")});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        CallLists &lists = rig.state->lists;
        QAbstractItemModel *model = w.model(2);
        const int column = static_cast<int>(CallRecord::Field::FullName);

        // The stored form is applied when the field is set, not when the file is written, so the
        // operator sees at once what will be kept.
        lists.setField(2, 0, CallRecord::Field::FullName, QString::fromUtf8("Łukasz Wałęsa"));
        const QString shown = model->data(model->index(0, column)).toString();
        QCOMPARE(shown, QString("Lukasz Walesa"));
        QVERIFY(lists.commit(2).ok);
        rig.find<QComboBox>("cboList")->setCurrentIndex(1);
        w.controller().listSelected(1); // read again from the file
        QCOMPARE(model->data(model->index(0, column)).toString(), shown);

        w.controller().setListNameEntry(2, QString::fromUtf8("Łódź net"));
        // Only letters that the code page lacks are replaced: Ł and ź lose their marks, while ó
        // stays.
        QCOMPARE(lists.listNames[1], QString::fromUtf8("Lódz net"));
        QCOMPARE(selectorTexts(rig)[1], QString::fromUtf8("Lódz net  (1)"));
    }

    void deleteAndClear()
    {
        Rig rig;
        rig.writeList(1, {kW1aw, kNoPos});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        QMenu *popup = w.recordPopup();

        clickRow(w, rowOf(rig, 1, "W1AW"), Qt::RightButton);
        // Deleting one record asks nothing; the only question recorded in this test is the one for
        // clearing the list.
        action(popup, "mnu3")->trigger();
        popup->hide();
        QCOMPARE(selectorTexts(rig)[0], QString(" List 1  (1)"));
        QCOMPARE(readLines(rig.listFile(1)),
                 QStringList{rig.state->lists.getRecord(1, 0).toLine()});

        // The answer is set before the command, since the question is put and answered inside
        // trigger(). No leaves the remaining record in place.
        rig.prompter.answerYes = false;
        clickRow(w, 0, Qt::RightButton);
        action(popup, "mnuClear")->trigger();
        popup->hide();
        QCOMPARE(rig.prompter.questions, QStringList{"Delete all entries in List 1 ?"});
        QCOMPARE(rig.state->lists.recordCount(1), 1);

        rig.prompter.answerYes = true;
        clickRow(w, 0, Qt::RightButton);
        action(popup, "mnuClear")->trigger();
        popup->hide();
        QCOMPARE(rig.state->lists.recordCount(1), 0);
        // Clearing writes the empty list out at once, so the file has no bytes left for a later
        // read to bring back.
        QCOMPARE(QFileInfo(rig.listFile(1)).size(), 0);
        QCOMPARE(selectorTexts(rig)[0], QString(" List 1  (0)"));
        // Another list and back: still empty.
        rig.find<QComboBox>("cboList")->setCurrentIndex(1);
        w.controller().listSelected(1);
        w.controller().listSelected(0);
        QCOMPARE(rig.state->lists.recordCount(1), 0);
    }

    void deleteTheOnlyRecord()
    {
        Rig rig;
        rig.writeList(1, {kW1aw});
        QVERIFY(rig.start());
        clickRow(*rig.window, 0, Qt::RightButton);
        action(rig.window->recordPopup(), "mnu3")->trigger();
        rig.window->recordPopup()->hide();
        QCOMPARE(rig.state->lists.recordCount(1), 0);
        // The file stays, with no content. Its size is also 0 when it is missing, so its being
        // there is checked separately.
        QVERIFY(QFileInfo::exists(rig.listFile(1)));
        QCOMPARE(QFileInfo(rig.listFile(1)).size(), 0);
        QCOMPARE(selectorTexts(rig)[0], QString(" List 1  (0)"));
    }

    // A list file that cannot be written: the command's change stays in the
    // list, and the failure reaches the status notice with the list's name
    // and the reason.
    void failedSaveShowsNotice()
    {
        Rig rig;
        rig.writeList(1, {kW1aw, kNoPos});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        // A folder where the list file belongs cannot be replaced by a file.
        QVERIFY(QFile::remove(rig.listFile(1)));
        // The folder bears the list file's name, so the save started by the command below cannot
        // succeed.
        QVERIFY(QDir().mkpath(rig.listFile(1)));
        QSignalSpy failed(&rig.state->lists.events(), &ListEvents::saveFailed);

        clickRow(w, rowOf(rig, 1, "W1AW"), Qt::RightButton);
        action(w.recordPopup(), "mnu3")->trigger();
        w.recordPopup()->hide();

        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed[0][0].toInt(), 1);
        // The wording comes from the signal, so the notice can be compared without fixing the
        // reason's text here.
        const QString reason = failed[0][1].toString();
        QVERIFY(!reason.isEmpty());
        auto *status = rig.find<QLabel>("lblStatus");
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), "List 1 not saved to List1.dat: " + reason);
        QCOMPARE(status->palette().color(QPalette::Window), QColor(Qt::red));
        // The deletion is not undone by the failed save: the list and the grid have one record,
        // and the selector marks the list with a warning sign in place of its leading space.
        QCOMPARE(rig.state->lists.recordCount(1), 1);
        QCOMPARE(selectorTexts(rig)[0], QString("⚠ List 1  (1)"));
        QCOMPARE(w.model(1)->rowCount(), 1);
        QVERIFY(QFileInfo(rig.listFile(1)).isDir());
    }

    void setNicknameInEveryList()
    {
        Rig rig;
        rig.writeList(1, {kW1aw, kNoPos});
        // W1AW is in lists 1, 2 and 4 but not in 3 or 5, and list 4 also holds another station,
        // which must keep its nickname.
        rig.writeList(2, {kW1aw});
        rig.writeList(4, {kW1aw, kNick});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        QMenu *popup = w.recordPopup();

        // No value means that the operator cancelled the box, while the empty text tried next
        // means that it was confirmed with nothing in it. Neither changes the nickname.
        rig.prompter.inputAnswer = std::nullopt;
        clickRow(w, rowOf(rig, 1, "W1AW"), Qt::RightButton);
        action(popup, "mnuName")->trigger();
        popup->hide();
        QCOMPARE(rig.prompter.prompts, QStringList{"Enter a new first name (now: Hiram)"});
        QCOMPARE(rig.state->lists.getRecord(2, 0).field(Field::Nickname), QString("Hiram"));

        rig.prompter.inputAnswer = QString();
        clickRow(w, rowOf(rig, 1, "W1AW"), Qt::RightButton);
        action(popup, "mnuName")->trigger();
        popup->hide();
        QCOMPARE(rig.state->lists.getRecord(2, 0).field(Field::Nickname), QString("Hiram"));

        rig.prompter.inputAnswer = QString("Hi");
        clickRow(w, rowOf(rig, 1, "W1AW"), Qt::RightButton);
        action(popup, "mnuName")->trigger();
        popup->hide();
        // The copies are changed in lists that are not shown as well, and each file is saved. "Hi"
        // is not the first name in the full name, so the cells get the nickname colour.
        for (int n : {1, 2, 4}) {
            const int r = rowOf(rig, n, "W1AW");
            QCOMPARE(rig.state->lists.getRecord(n, r).field(Field::Nickname), QString("Hi"));
            QCOMPARE(cell(rig, n, r, Field::Nickname), kNicknameColour);
            QVERIFY(readLines(rig.listFile(n)).contains(rig.state->lists.getRecord(n, r).toLine()));
        }
        QCOMPARE(rig.state->lists.getRecord(4, rowOf(rig, 4, "DL0ABC")).field(Field::Nickname),
                 QString("Fritz"));
        QCOMPARE(selectorTexts(rig)[3], QString(" List 4  (2)"));
    }

    // A list whose file could not be written says so in its selector entry
    // after the 3 s notice has gone, and stops saying so once a later save
    // gets the changes there; in the open list in words, in the closed box
    // as a red warning sign.
    void unsavedListShowsUntilSaved()
    {
        Rig rig;
        rig.writeList(1, {kW1aw});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        MainController &c = w.controller();
        c.statusTimer().setInterval(1);
        auto *status = rig.find<QLabel>("lblStatus");
        auto *cbo = rig.find<QComboBox>("cboList");
        // Noted before anything goes wrong, so the test can tell later that the box is back to its
        // own colour whatever the style makes of it.
        const QColor plainText = cbo->palette().color(QPalette::ButtonText);
        QCOMPARE(cbo->itemText(0), QString(" List 1  (1)"));

        QVERIFY(QFile::remove(rig.listFile(1)));
        QVERIFY(QDir().mkpath(rig.listFile(1)));
        rig.prompter.inputAnswer = QString("Hi");
        clickRow(w, rowOf(rig, 1, "W1AW"), Qt::RightButton);
        action(w.recordPopup(), "mnuName")->trigger();
        w.recordPopup()->hide();
        QVERIFY(rig.state->lists.isUnsaved(1));
        // The notice is over almost at once because of the short interval; what follows has to
        // stay without it.
        QTRY_VERIFY(status->isHidden());
        QCOMPARE(cbo->itemText(0), QString("⚠ List 1  (1)"));
        // The closed box turns red because the unsaved list is the one being shown. The tooltip
        // and the grid's accessible name say it in words for those who cannot see the colour.
        QCOMPARE(cbo->palette().color(QPalette::ButtonText), QColor(Qt::red));
        QCOMPARE(cbo->itemData(0, Qt::ToolTipRole).toString(), QString("List 1 (1) – not saved"));
        QCOMPARE(w.grid(1)->accessibleName(), QString("List 1 (1) – not saved"));
        QCOMPARE(cbo->itemText(1), QString(" List 2  (0)"));
        // The open list writes it out.
        QStyleOptionViewItem option;
        option.initFrom(cbo->view());
        const QModelIndex first = cbo->model()->index(0, 0);
        // The opened list needs room for the words as well as the name. Half of their width is
        // asked for, which leaves slack for the other differences between the two entries.
        QVERIFY(cbo->view()->itemDelegate()->sizeHint(option, first).width() >
                cbo->view()->itemDelegate()->sizeHint(option, cbo->model()->index(1, 0)).width() +
                    QFontMetrics(cbo->view()->font()).horizontalAdvance(" – not saved") / 2);
        // Picking another list leaves the mark on list 1's entry, and the
        // closed box in its plain colours.
        c.listSelected(1);
        // Setting the index from code does not count as the operator's choice and sends no
        // activated signal, so the controller is told separately.
        cbo->setCurrentIndex(1);
        QCOMPARE(cbo->palette().color(QPalette::ButtonText), plainText);
        QCOMPARE(cbo->itemText(0), QString("⚠ List 1  (1)"));

        // A later save of any list takes list 1's changes to its file too.
        QVERIFY(QDir().rmdir(rig.listFile(1)));
        rig.state->lists.appendRecord(2, rig.state->lists.getRecord(1, 0));
        // Saving list 2 also retries list 1, whose path is free again. That clears the unsaved
        // mark without list 1 being changed or picked.
        QVERIFY(rig.state->lists.commit(2).ok);
        QVERIFY(!rig.state->lists.isUnsaved(1));
        QCOMPARE(cbo->itemText(0), QString(" List 1  (1)"));
        QVERIFY(!cbo->itemData(0, Qt::ToolTipRole).isValid());
        QCOMPARE(w.grid(1)->accessibleName(), QString("List 1 (1)"));
        c.listSelected(0);
        cbo->setCurrentIndex(0);
        QCOMPARE(cbo->palette().color(QPalette::ButtonText), plainText);
        // Fields are separated by asterisks, so the line shows the nickname changed while the file
        // could not be written.
        QVERIFY(readLines(rig.listFile(1)).value(0).startsWith("W1AW*Hi*"));
    }

    // ---------------------------------------------------------- flashes

    void alreadyInListFlash()
    {
        Rig rig;
        rig.writeList(1, {kW1aw, kNick});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        MainController &c = w.controller();
        QCOMPARE(c.alreadyInListTimer().interval(), 150);
        // One millisecond in place of 150 keeps the twenty ticks short; the number of ticks does
        // not depend on the interval.
        c.alreadyInListTimer().setInterval(1);
        auto *status = rig.find<QLabel>("lblStatus");
        auto *cbo = rig.find<QComboBox>("cboList");
        const int row = rowOf(rig, 1, "DL0ABC");
        // The flash has to put back the colour that the cell had, so it is noted beforehand.
        const BgrColour saved = cell(rig, 1, row, Field::Callsign);
        rig.find<QLineEdit>("txtCall")->setText("DL0ABC");

        QList<BgrColour> colours;
        QList<bool> shown;
        QList<bool> selectorShown;
        // Takes a reading at each tick. The values expected below are those after the tick has
        // been handled: at index 19, the last one, the line is already hidden.
        connect(&c.alreadyInListTimer(), &QTimer::timeout, this, [&] {
            colours.append(cell(rig, 1, row, Field::Callsign));
            shown.append(!status->isHidden());
            selectorShown.append(!cbo->isHidden());
        });
        c.startAlreadyInListFlash(row);
        QCOMPARE(rig.find<QLineEdit>("txtCall")->text(), QString());
        QCOMPARE(w.grid(1)->currentIndex(), w.model(1)->index(row, 0));
        QVERIFY(c.alreadyInListTimer().isActive());
        QTRY_VERIFY(!c.alreadyInListTimer().isActive());
        QCOMPARE(colours.size(), 20);
        // Index i is tick i + 1. Odd ticks are red and even ones give the saved colour back, so
        // the flash ends on an even tick with the cell as it was. The status line covers the
        // selector until that last tick.
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(colours[i], (i + 1) % 2 == 1 ? kRed : saved);
            QCOMPARE(shown[i], i < 19);
            QCOMPARE(selectorShown[i], i == 19);
        }
        // The text stays in the hidden label, while the colours have gone back to the neutral
        // white and black.
        QCOMPARE(status->text(), QString("Already in list"));
        QCOMPARE(status->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(status->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(rig.find<QRadioButton>("optSort1")->isVisibleTo(&w));

        // While it shows, the status line is red with white text.
        QList<QPair<QColor, QColor>> looks;
        connect(&c.alreadyInListTimer(), &QTimer::timeout, this, [&] {
            looks.append({status->palette().color(QPalette::Window),
                          status->palette().color(QPalette::WindowText)});
        });
        c.startAlreadyInListFlash(row);
        QTRY_VERIFY(!c.alreadyInListTimer().isActive());
        QCOMPARE(looks.size(), 20);
        // Red from the first tick to the nineteenth and neutral at the twentieth, so the colours
        // are reset in the same step that hides the line.
        QCOMPARE(looks[0], qMakePair(QColor(Qt::red), QColor(Qt::white)));
        QCOMPARE(looks[18], qMakePair(QColor(Qt::red), QColor(Qt::white)));
        QCOMPARE(looks[19], qMakePair(QColor(Qt::white), QColor(Qt::black)));
        QCOMPARE(cell(rig, 1, row, Field::Callsign), saved);
    }

    void statusNotice()
    {
        Rig rig;
        QVERIFY(rig.start());
        MainController &c = rig.window->controller();
        auto *status = rig.find<QLabel>("lblStatus");
        QCOMPARE(c.statusTimer().interval(), 3000);
        // Single shot: the timer ends one notice and does not go on firing.
        QVERIFY(c.statusTimer().isSingleShot());
        c.showStatusNotice("W1AW updated");
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QString("W1AW updated"));
        QCOMPARE(status->palette().color(QPalette::Window), QColor(Qt::red));
        QVERIFY(!rig.find<QComboBox>("cboList")->isVisible());
        QVERIFY(!rig.find<QRadioButton>("optSort0")->isVisible());
        c.statusTimer().setInterval(1);
        // A new notice replaces the one showing, and from then on the short interval counts.
        c.showStatusNotice("K1NP not found");
        QCOMPARE(status->text(), QString("K1NP not found"));
        QTRY_VERIFY(!status->isVisible());
        QVERIFY(rig.find<QComboBox>("cboList")->isVisible());
        // Hiding the line also resets its colour, so whoever shows it next does not inherit the
        // red.
        QCOMPARE(status->palette().color(QPalette::Window), QColor(Qt::white));
    }

    // A hint (the own position not set) takes the same line in pale yellow
    // for longer; a notice that comes meanwhile replaces it, and the hint's
    // end does not hide that notice.
    void statusHint()
    {
        Rig rig;
        QVERIFY(rig.start());
        MainController &c = rig.window->controller();
        auto *status = rig.find<QLabel>("lblStatus");
        // The path is given as the operator reads it in the menus, so a hint can say where the
        // position is set.
        QCOMPARE(rig.window->latLonMenuPath(), QString("Setup > Lat & Lon"));
        c.showStatusHint("No own position", 300);
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QString("No own position"));
        QCOMPARE(status->palette().color(QPalette::Window), QColor(255, 255, 200));
        QCOMPARE(status->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(!rig.find<QComboBox>("cboList")->isVisible());
        QTRY_VERIFY(!status->isVisible());
        QVERIFY(rig.find<QComboBox>("cboList")->isVisible());

        // The hint would end after 200 ms and the notice after 1000. The wait of 400 ms lies
        // between the two, so a hint timer still running would have hidden the notice by then.
        c.showStatusHint("No own position", 200);
        c.statusTimer().setInterval(1000);
        c.showStatusNotice("K1NP not found");
        QVERIFY(!c.hintTimer().isActive());
        QTest::qWait(400);
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QString("K1NP not found"));
        QTRY_VERIFY(!status->isVisible());

        // Asked for while notices are still to be read (start-up's, one
        // after the other), the hint comes after them.
        c.statusTimer().setInterval(300);
        // The two notices are shown one after the other, 300 ms each. The first is on the line
        // when the hint is asked for, and the hint has to wait for both.
        c.showStatusNotices({"List2.dat: not a regular file", "List3.dat: too large"});
        c.showStatusHint("No own position", 300);
        QCOMPARE(status->text(), QString("List2.dat: not a regular file"));
        QTRY_COMPARE(status->text(), QString("List3.dat: too large"));
        QCOMPARE(status->palette().color(QPalette::Window), QColor(Qt::red));
        QTRY_COMPARE(status->text(), QString("No own position"));
        QCOMPARE(status->palette().color(QPalette::Window), QColor(255, 255, 200));
        QTRY_VERIFY(!status->isVisible());
    }

    void newRecordFlash()
    {
        Rig rig;
        rig.writeList(1, {kW1aw, kNick});
        QVERIFY(rig.start());
        MainController &c = rig.window->controller();
        QCOMPARE(c.newRecordTimer().interval(), 150);
        c.newRecordTimer().setInterval(1);
        const int row = rowOf(rig, 1, "W1AW");
        QList<QPair<BgrColour, BgrColour>> seen;
        // Reads the first column's colours at each tick; background and text change together.
        connect(&c.newRecordTimer(), &QTimer::timeout, this, [&] {
            const RowDisplay &d = rig.state->lists.list(1).display(row);
            seen.append({d.background[0], d.foreground[0]});
        });
        c.startNewRecordFlash(row);
        QTRY_VERIFY(!c.newRecordTimer().isActive());
        QCOMPARE(seen.size(), 20);
        for (int i = 0; i < 19; ++i) {
            // Even ticks show white on blue, odd ones black on white.
            const bool even = (i + 1) % 2 == 0;
            QCOMPARE(seen[i].first, even ? kBlue : kWhite);
            QCOMPARE(seen[i].second, even ? kWhite : kBlack);
        }
        // The twentieth tick is even but does not turn blue: it ends the flash and leaves the row
        // in its plain colours. The count of ticks is back at 0, ready for the next flash.
        QCOMPARE(seen[19], qMakePair(kWhite, kBlack));
        QCOMPARE(c.newRecordFlash().ticks(), 0);
    }

    // ---------------------------------------------------------- wheel

    void wheelScrollsAllGrids()
    {
        Rig rig;
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        // The length of the list depends on the page: 20 rows more than a page make 20 the last
        // possible top row, whatever the window's height.
        const int perPage = w.rowsPerPage();
        QVERIFY(perPage > 2);
        QStringList longList;
        for (int i = 0; i < perPage + 20; ++i)
            longList.append(recordLine(QString("K%1").arg(i, 4, 10, QChar('0')), "", "", "1", "1"));
        rig.writeList(1, longList);
        rig.writeList(2, longList);
        // The files were written after the start, so going to list 2 and back to list 1 is what
        // gets both read.
        w.controller().listSelected(1);
        w.controller().listSelected(0);
        QCoreApplication::processEvents();
        QTableView *g = w.grid(1);
        QCOMPARE(w.topRow(1), 0);

        // Notches towards the user: 5, 10, 15, 20 and then no further.
        QList<int> tops;
        for (int i = 0; i < 5; ++i) {
            sendWheel(g->viewport(), -120);
            tops.append(w.topRow(1));
        }
        // A notch is 5 rows. The fifth one stops at 20, because the last row is then in view.
        QCOMPARE(tops, (QList<int>{5, 10, 15, 20, 20}));
        // The hidden grid moved as well.
        QCOMPARE(w.topRow(2), 20);

        // Up from 7 goes to 2 and, below 5, to the first row.
        w.setTopRow(1, 7);
        // 7 - 5 = 2, which is less than 5, so the grid goes all the way to the first row and does
        // not stop just short of it.
        sendWheel(g->viewport(), 120);
        QCOMPARE(w.topRow(1), 0);

        // A touchpad's small steps add up; scrolling down stays down.
        w.setTopRow(1, 0);
        for (int i = 0; i < 11; ++i)
            sendWheel(g->viewport(), -10);
        // Eleven steps of 10 make 110, less than the 120 of a notch, so nothing moves. The twelfth
        // completes it and moves 5 rows.
        QCOMPARE(w.topRow(1), 0);
        sendWheel(g->viewport(), -10);
        QCOMPARE(w.topRow(1), 5);
        for (int i = 0; i < 24; ++i)
            sendWheel(rig.window.get(), -10);
        // 24 steps of 10 are two notches, from 5 to 15. They are sent to the window itself, so the
        // wheel works outside the grid too.
        QCOMPARE(w.topRow(1), 15);
        // A turn the other way starts afresh.
        sendWheel(g->viewport(), -100);
        sendWheel(g->viewport(), 60);
        sendWheel(g->viewport(), 60);
        // The 100 left over from turning down is dropped, and 60 + 60 make one notch up: 15 - 5 =
        // 10. Had it been kept, the sum would be 20 and the grid would stand still.
        QCOMPARE(w.topRow(1), 10);
        // The selector does not change the list on a wheel turn.
        sendWheel(rig.find<QComboBox>("cboList"), -120);
        QCOMPARE(rig.find<QComboBox>("cboList")->currentIndex(), 0);
        // The turn over the selector scrolls the grid from 10 to 15 instead.
        QCOMPARE(w.topRow(1), 15);
    }

    // ---------------------------------------------------------- list and sort selection

    // Start-up reads every list file once; picking a list again reads only
    // a file another program changed since.
    void eachListIsReadOnce()
    {
        Rig rig;
        rig.writeList(1, {kW1aw});
        rig.writeList(2, {kNick, kNoPos});
        rig.writeList(3, {kNoPos});
        // Created and started in two steps, so the listener is in place before start-up reads the
        // files.
        rig.create();
        QList<int> read;
        QObject::connect(&rig.state->lists.events(), &ListEvents::listReplaced,
                         [&](int n) { read << n; });
        QVERIFY(rig.startCreated());
        // Lists 4 and 5 have no file and report nothing.
        QCOMPARE(read, QList<int>({1, 2, 3}));

        auto *cbo = rig.find<QComboBox>("cboList");
        // Picks lists 2, 1, 3 and 2 again. The files have not changed since they were read, so the
        // record of reads stays as it was.
        for (int i : {1, 0, 2, 1})
            Q_EMIT cbo->activated(i);
        QCOMPARE(read, QList<int>({1, 2, 3}));
        QCOMPARE(rig.window->model(2)->rowCount(), 2);

        rig.writeList(2, {kNick, kNoPos, kW1aw});
        Q_EMIT cbo->activated(0);
        Q_EMIT cbo->activated(1);
        // Only list 2's file had changed, so picking list 1 on the way adds no read of it.
        QCOMPARE(read, QList<int>({1, 2, 3, 2}));
        QCOMPARE(rig.window->model(2)->rowCount(), 3);
    }

    // A thumbnail file that appears while the program runs is drawn when its
    // list is picked again, and one that goes is no longer drawn.
    void thumbnailWrittenWhileRunningShowsWhenListPickedAgain()
    {
        Rig rig;
        rig.writeList(1, {kW1aw});
        rig.writeList(2, {kNick});
        QVERIFY(rig.start());
        QTableView *grid = rig.window->grid(1);
        const int nickname = static_cast<int>(Field::Nickname);
        const QModelIndex cellIndex = rig.window->model(1)->index(0, nickname);
        // Two views of the same cell: this one asks the model for the thumbnail, and the next
        // grabs the pixels painted on the screen. Both have to follow the file.
        auto shown = [&] {
            return cellIndex.data(CallListModel::ThumbnailRole).value<QImage>().size();
        };
        auto drawn = [&] { return grid->viewport()->grab(grid->visualRect(cellIndex)).toImage(); };
        QCOMPARE(shown(), QSize(0, 0));
        const QImage without = drawn();

        const QString thumb = rig.dataFile("Images/Thumbs/W1AW.jpg");
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        // Saved as a bitmap under a .jpg name, the form in which the program keeps its own
        // thumbnails.
        QVERIFY(image.save(thumb, "BMP"));
        auto *cbo = rig.find<QComboBox>("cboList");
        Q_EMIT cbo->activated(1);
        Q_EMIT cbo->activated(0);
        QCOMPARE(shown(), QSize(24, 16));
        const QImage with = drawn();
        QVERIFY(with != without);
        // The thumbnail is 24 pixels wide and stands at the cell's right end, so a point 14 pixels
        // from that edge lies inside it.
        QVERIFY(with.pixelColor(with.width() - 14, with.height() / 2) == QColor(Qt::red));

        QVERIFY(QFile::remove(thumb));
        Q_EMIT cbo->activated(1);
        Q_EMIT cbo->activated(0);
        QCOMPARE(shown(), QSize(0, 0));
        // With the file gone the list has let go of the image as well; it is not drawn from
        // memory.
        QVERIFY(!rig.state->lists.list(1).display(0).hasThumbnail());
    }

    void listAndSortSelection()
    {
        Rig rig;
        rig.writeList(1, {recordLine("W1AW", "", "", "1", "1", "20200101000000"),
                          recordLine("K1AA", "", "", "1", "1", "20230101000000")});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        CallLists &lists = rig.state->lists;
        // Sorted by callsign after the start, although W1AW comes first in the file.
        QCOMPARE(lists.getRecord(1, 0).field(Field::Callsign), QString("K1AA"));

        // Another program changes list 2's file; choosing it shows the file.
        rig.writeList(2, {kNick});
        auto *cbo = rig.find<QComboBox>("cboList");
        cbo->setCurrentIndex(1);
        // The signal is sent by hand after the index is set, because only a choice by the operator
        // sends it.
        Q_EMIT cbo->activated(1);
        QCOMPARE(lists.currentList(), 2);
        QVERIFY(w.grid(2)->isVisible());
        QVERIFY(!w.grid(1)->isVisible());
        QCOMPARE(w.model(2)->rowCount(), 1);

        Q_EMIT cbo->activated(0);
        QTest::mouseClick(rig.find<QRadioButton>("optSort1"), Qt::LeftButton);
        QCOMPARE(lists.sortMode(), 1);
        // K1AA, stamped 2023, is newer than W1AW of 2020, so it also leads in the order by time;
        // the sort mode itself is checked just above.
        QCOMPARE(lists.getRecord(1, 0).field(Field::Callsign), QString("K1AA"));
        QCOMPARE(w.model(1)->data(w.model(1)->index(0, 0)).toString(), QString("K1AA"));
        QVERIFY(rig.find<QLineEdit>("txtCall")->hasFocus());

        // While loading, neither selection does anything.
        lists.loading = true;
        Q_EMIT cbo->activated(2);
        // The flag covers the moments when lists are being filled. A selection acted on then would
        // work with half-read lists, so both are ignored until it is cleared.
        w.controller().sortSelected(0);
        QCOMPARE(lists.currentList(), 1);
        QCOMPARE(lists.sortMode(), 1);
        lists.loading = false;
    }

    // ---------------------------------------------------------- language

    void languageFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("getCaption");
        QTest::addColumn<QString>("mapCaption");
        QTest::addColumn<QString>("gridText");
        QTest::addColumn<QString>("nameEntry");

        // The built-in caption, which has to remain when a file is refused.
        const QString design = "Look up call";
        // clang-format off
        QTest::newRow("title before version") << languageFileLines({{19, "ButtonLookUp=Lookup"}}, "My Tarvik file: Tarvik  3.12") << "" << "Lookup" << "Maps" << "Grid locator" << "Name: xxx";
        QTest::newRow("one space") << languageFileLines({{19, "x=Lookup"}}, "Tarvik 3.12") << "Wrong language file version." << design << "Maps" << "Grid locator" << "Name: xxx";
        QTest::newRow("trailing space") << languageFileLines({{19, "x=Lookup"}}, "Tarvik  3.12 ") << "Wrong language file version." << design << "Maps" << "Grid locator" << "Name: xxx";
        // What counts is the part after the last "=", without the spaces around it: "a=b=Karten"
        // gives Karten. A line with no "=" is taken whole, so the key's name plays no part.
        QTest::newRow("key = value, a=b=c, spaces") << languageFileLines({{19, "ButtonLookUp =  Find it  "}, {20, "a=b=Karten"}, {30, "Locator"}, {44, "   Call me xxx"}}) << "" << "Find it" << "Karten" << "Locator" << "Call me xxx";
        QTest::newRow("ends at line 30") << languageFileLines({{19, "x=Lookup"}, {20, "x=Karten"}, {30, "x=Locator"}, {44, "x=Never"}}) .mid(0, 30) << "Language file not found or corrupt" << "Lookup" << "Karten" << "Locator" << "Name: xxx";
        // clang-format on
    }
    void languageFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        QFETCH(QString, getCaption);
        QFETCH(QString, mapCaption);
        QFETCH(QString, gridText);
        QFETCH(QString, nameEntry);
        Rig rig;
        rig.seedData();
        // Written in place of the seeded English file before the start, which loads it.
        writeLines(rig.dataFile("Languages/Tarvik_English.Language"), lines);
        QVERIFY(rig.start());
        QCOMPARE(rig.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(rig.prompter.messages[0].icon, Prompter::Icon::Exclamation);
        QCOMPARE(rig.find<QPushButton>("cmdGet")->text(), getCaption);
        QCOMPARE(rig.find<QPushButton>("cmdMap")->text(), mapCaption);
        QCOMPARE(rig.state->texts.gridText, gridText);
        QCOMPARE(rig.state->texts.nameEntryText, nameEntry);
    }

    void languageMenuTickMovesEvenWhenLoadFails()
    {
        Rig rig;
        rig.seedData();
        // French is missing altogether, while German has three captions of its own, two of them
        // names of languages in the menu.
        QFile::remove(rig.dataFile("Languages/Tarvik_French.Language"));
        writeLines(rig.dataFile("Languages/Tarvik_German.Language"),
                   languageFileLines(
                       {{19, "x=Rufzeichen suchen"}, {21, "x=Englisch"}, {23, "x=Deutsch"}}));
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        auto lang = [&](int k) { return w.findChild<QAction *>(QString("mnuLang%1").arg(k)); };
        QVERIFY(lang(0)->isChecked());

        w.controller().chooseLanguage(2);
        QVERIFY(rig.prompter.messages.isEmpty());
        QCOMPARE(rig.find<QPushButton>("cmdGet")->text(), QString("Rufzeichen suchen"));
        QCOMPARE(withoutMnemonic(lang(2)->text()), QString("Deutsch"));
        QCOMPARE(withoutMnemonic(lang(0)->text()), QString("Englisch"));
        QCOMPARE(rig.state->settings.languageIndex, 2);

        lang(3)->trigger();
        // The message is in French although the French file is gone, so it has to come from the
        // program itself.
        QCOMPARE(rig.prompter.texts(),
                 QStringList{QString::fromUtf8("Fichier langage non trouvé ou corrompu.")});
        for (int k = 0; k < 5; ++k)
            QCOMPARE(lang(k)->isChecked(), k == 3);
        // The captions of the last good load stay on the button, while the tick and the stored
        // language move to the new choice.
        QCOMPARE(rig.find<QPushButton>("cmdGet")->text(), QString("Rufzeichen suchen"));
        QCOMPARE(rig.state->settings.languageIndex, 3);
        // The names start from their defaults on every load.
        QCOMPARE(withoutMnemonic(lang(2)->text()), QString("German"));
    }

    // ---------------------------------------------------------- menus

    void databaseMenus()
    {
        Rig rig;
        // Start-up asks for the default source's home page: the window's
        // requests are heard from before it starts.
        QList<int> fetched;
        // Each start makes a new window, so the listener has to be connected again every time. It
        // adds to one shared list, which is cleared before the last start.
        auto start = [&] {
            rig.create();
            QObject::connect(&rig.window->controller(), &MainController::siteRequested,
                             [&fetched](SourceIndex source) { fetched.append(int(source)); });
            return rig.startCreated();
        };
        QVERIFY(start());
        MainWindow &w = *rig.window;
        auto *db = w.menuBar()->findChild<QMenu *>("mnuDatabase");
        auto src = [&](int i) { return w.findChild<QAction *>(QString("mnuSource%1").arg(i)); };
        auto def = [&](int i) { return w.findChild<QAction *>(QString("mnuDefaultDB%1").arg(i)); };
        QCOMPARE(withoutMnemonic(db->title()), QString("eHam"));
        QCOMPARE(fetched, QList<int>{0});
        QVERIFY(src(0)->isChecked());
        // Sources 5 and 6 keep their numbers but are hidden in the menus.
        QVERIFY(!src(5)->isVisible());
        QVERIFY(!def(6)->isVisible());
        // Setup is in the menu bar's right corner.
        auto *setupBar = w.menuBar()->cornerWidget(Qt::TopRightCorner);
        QVERIFY(setupBar);
        QVERIFY(setupBar->findChild<QMenu *>("mnuSetup"));
        QVERIFY(setupBar->isVisible());
        // The corner may leave a few pixels to the window's edge, depending on the style.
        QVERIFY(setupBar->geometry().right() >= w.menuBar()->width() - 10);

        src(3)->trigger();
        QCOMPARE(withoutMnemonic(db->title()), QString("CALLOOK"));
        QCOMPARE(rig.state->lookup.currentSource, 3);
        // Choosing a source for now leaves the stored default alone; only the default menu changes
        // that.
        QCOMPARE(rig.state->settings.defaultSource, 0);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(src(i)->isChecked(), i == 3);
        QCOMPARE(fetched, (QList<int>{0, 3}));

        // The login check's answer shows the login state; Callook has none.
        w.controller().loginChecked(true);
        // Callook has no login, so the answer changes nothing in the title.
        QCOMPARE(withoutMnemonic(db->title()), QString("CALLOOK"));
        src(4)->trigger();
        w.controller().loginChecked(false);
        QCOMPARE(withoutMnemonic(db->title()), QString("HamCall  (Login required)"));
        w.controller().loginChecked(true);
        QCOMPARE(withoutMnemonic(db->title()), QString("HamCall  (Logged in)"));

        // Choosing a default also switches to it at once and fetches its page, which is the last
        // entry in the list of requests.
        def(1)->trigger();
        QCOMPARE(rig.state->settings.defaultSource, 1);
        QCOMPARE(rig.state->lookup.currentSource, 1);
        QCOMPARE(rig.state->lookup.sourceName, QString("QRZ"));
        QCOMPARE(withoutMnemonic(db->title()), QString("QRZ"));
        QVERIFY(src(1)->isChecked() && !src(3)->isChecked());
        QCOMPARE(fetched, (QList<int>{0, 3, 4, 1}));
        rig.close();

        // A stored CD-ROM source: no tick, no title, nothing fetched.
        Settings s = readSettingsFile(settingsFilePath(rig.dataFolder()));
        // The default was written to the settings file on closing. It is then changed by hand to a
        // source that the menus no longer offer.
        QCOMPARE(s.defaultSource, 1);
        s.defaultSource = 5;
        QVERIFY(writeSettingsFile(settingsFilePath(rig.dataFolder()), s));
        fetched.clear();
        QVERIFY(start());
        QCOMPARE(withoutMnemonic(rig.window->menuBar()->findChild<QMenu *>("mnuDatabase")->title()),
                 QString());
        QVERIFY(fetched.isEmpty());
        // Only the five entries from 0 to 4 are looked at, those in the range before the hidden
        // sources; none may be ticked in place of the missing one.
        for (int i = 0; i < 5; ++i)
            QVERIFY(!rig.window->findChild<QAction *>(QString("mnuSource%1").arg(i))->isChecked());
    }

    void smallCommands()
    {
        Rig rig;
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        w.findChild<QAction *>("mnuAbout")->trigger();
        QCOMPARE(rig.prompter.texts(), QStringList{"Tarvik  3.12\n\nLicence: GPL-3.0-or-later"});
        QCOMPARE(rig.prompter.messages[0].icon, Prompter::Icon::Information);
        w.findChild<QAction *>("mnuHelp")->trigger();
        // The rig's prompter notes what it was asked to open and opens nothing. The help file is
        // taken from the seed folder, not from the operator's data.
        QCOMPARE(rig.prompter.opened, QStringList{rig.seedFolder() + "/Help.txt"});
        QVERIFY(!rig.find<QLabel>("lblStatus")->isVisible());
        // No program to open it: the status line says so.
        rig.prompter.opens = false;
        w.controller().statusTimer().setInterval(300);
        w.findChild<QAction *>("mnuHelp")->trigger();
        // The second attempt is recorded too, so the notice comes from its failing and not from
        // skipping it.
        QCOMPARE(rig.prompter.opened.size(), 2);
        QVERIFY(rig.find<QLabel>("lblStatus")->isVisible());
        QCOMPARE(rig.find<QLabel>("lblStatus")->text(), QString("No program could open Help.txt"));
        QTRY_VERIFY(!rig.find<QLabel>("lblStatus")->isVisible());

        // In Qt a change of window flags hides the window, so the program has to show it again,
        // and in the same place. That is what the next checks are for.
        const QRect before = w.geometry();
        w.findChild<QAction *>("mnuOnTop")->trigger();
        QCOMPARE(rig.state->settings.alwaysOnTop, 1);
        QVERIFY(w.findChild<QAction *>("mnuOnTop")->isChecked());
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.isVisible());
        QCOMPARE(w.geometry(), before);
        w.findChild<QAction *>("mnuOnTop")->trigger();
        QCOMPARE(rig.state->settings.alwaysOnTop, 0);
        QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));

        // Hover colours.
        auto *get = rig.find<QPushButton>("cmdGet");
        auto *map = rig.find<QPushButton>("cmdMap");
        QCOMPARE(buttonFace(get), QColor(170, 197, 255));
        // The Enter event is sent to the button directly, as there is no real pointer over it.
        // Moving the mouse to the surface afterwards has to take the hover colour off again.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(map, &enter);
        QCOMPARE(buttonFace(map), QColor(150, 190, 255));
        QTest::mouseMove(w.centralWidget(), QPoint(200, 50));
        QTRY_COMPARE(buttonFace(map), QColor(170, 197, 255));

        // A click on the background puts the focus into the callsign box.
        rig.find<QComboBox>("cboList")->setFocus();
        QTest::mouseClick(w.centralWidget(), Qt::LeftButton, {}, QPoint(300, 70));
        QCOMPARE(w.focusWidget(), rig.find<QLineEdit>("txtCall"));
    }

    void listNamesDialog()
    {
        Rig rig;
        // Twelve stations, so a count of two digits appears in the selector and in the popup.
        QStringList twelve;
        for (int i = 0; i < 12; ++i)
            twelve.append(recordLine(QString("G%1").arg(i), "", "", "1", "1"));
        rig.writeList(2, twelve);
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        w.findChild<QAction *>("mnuNames")->trigger();
        ListNamesDialog *d = w.listNamesDialog();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QString("Change list names"));
        QCOMPARE(d->frameGeometry().size(), QSize(287, 287));
        // The dialog stands inside the main window's upper right corner; the outer frames are
        // compared, not the insides.
        QCOMPARE(d->frameGeometry().right(), w.frameGeometry().right());
        QCOMPARE(d->frameGeometry().top(), w.frameGeometry().top());
        QCOMPARE(d->nameBox(2)->text(), QString("List 2"));
        d->nameBox(2)->setText("Birthdays");
        d->nameBox(3)->clear();
        d->findChild<QPushButton *>("cmdClose")->click();
        // The dialog is gone some time after the click, so its disappearance is polled for. By
        // then the names have been taken over.
        QTRY_VERIFY(!w.listNamesDialog());
        QCOMPARE(selectorTexts(rig)[1], QString("Birthdays  (12)"));
        // An emptied name leaves just the two spaces and the count for as long as the program
        // runs.
        QCOMPARE(selectorTexts(rig)[2], QString("  (0)"));
        QCOMPARE(rig.state->lists.listNames[1], QString("Birthdays"));
        // The popup takes the selector's entries as they are.
        rig.writeList(1, {kW1aw});
        w.controller().listSelected(0);
        clickRow(w, 0, Qt::RightButton);
        QCOMPARE(withoutMnemonic(action(w.recordPopup(), "mnuAddTo2")->text()),
                 QString("Birthdays  (12)"));
        w.recordPopup()->hide();
        rig.close();

        // After a restart the empty name is the default again.
        QVERIFY(rig.start());
        // Read back from the settings file, the name has the leading space that an entry typed in
        // the dialog lacks.
        QCOMPARE(selectorTexts(rig)[1], QString(" Birthdays  (12)"));
        QCOMPARE(selectorTexts(rig)[2], QString(" List 3  (0)"));
    }

    // ---------------------------------------------------------- shutdown

    void shutdownWritesSettingsAndLists()
    {
        Rig rig;
        rig.writeList(1, {kW1aw, kNoPos});
        // This record comes with a map mark, and W1AW gets one by a click below, so the cleared
        // marks at shutdown are tested for both origins.
        rig.writeList(3, {recordLine("PA3X", "", "", "52", "5", "20240101000000", "1")});
        QDir().mkpath(rig.dataFolder());
        // The older settings files: Tarvik.ini is to replace TarvikOld.ini, so their contents
        // differ to tell which one survived.
        writeLines(rig.dataFile("Tarvik.ini"), {"new"});
        writeLines(rig.dataFile("TarvikOld.ini"), {"old"});
        // A Maps folder next to the program, with a subfolder, is a leftover that the program has
        // to remove whole.
        QDir().mkpath(rig.programFolder() + "/Maps/sub");
        writeLines(rig.programFolder() + "/Maps/sub/old.bmp", {"x"});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        clickRow(w, rowOf(rig, 1, "W1AW"), Qt::LeftButton);
        QCOMPARE(rig.state->lists.getRecord(1, rowOf(rig, 1, "W1AW")).field(Field::MapMark),
                 QString("1"));
        // Index 2 is list 3, which then has to be the stored list and the one shown at the next
        // start.
        Q_EMIT rig.find<QComboBox>("cboList")->activated(2);
        w.resize(420, 500);
        w.move(30, 40);
        // Noted before closing, since the place stored is that of the outer frame.
        const QRect outer = w.frameGeometry();
        rig.close();

        const Settings s = readSettingsFile(settingsFilePath(rig.dataFolder()));
        QCOMPARE(s.currentList, 3);
        QCOMPARE(s.listNames[0], QString("List 1"));
        const QStringList cfg = readLines(settingsFilePath(rig.dataFolder()));
        // Twenty-one lines of settings and one for the single map in the folder. A change to the
        // number of either shifts the fixed lines checked next.
        QCOMPARE(cfg.size(), 21 + 1);
        QCOMPARE(cfg[20], QString(" 0 "));
        QCOMPARE(cfg[21], QString("Test Map.bmp**"));
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(QFileInfo::exists(rig.listFile(n)));
            // The last field of a line is the map mark, so a line that ends in an asterisk has
            // none. Marks are dropped on saving, for the clicked W1AW and for PA3X alike.
            for (const QString &line : readLines(rig.listFile(n)))
                QVERIFY2(line.endsWith("*"), qPrintable(line));
        }
        QCOMPARE(readLines(rig.listFile(1)).size(), 2);
        QCOMPARE(readLines(rig.dataFile("TarvikOld.ini")), QStringList{"new"});
        QVERIFY(!QFileInfo::exists(rig.dataFile("Tarvik.ini")));
        QVERIFY(!QFileInfo::exists(rig.programFolder() + "/Maps"));
        auto store = openSettingsStore();
        // Stored in twips, 15 to the pixel: a left edge of 30 is written as 450.
        QCOMPARE(store->value("Me/Left").toString(), QString::number(outer.x() * 15));
        QCOMPARE(store->value("Me/Top").toString(), QString::number(outer.y() * 15));
        QCOMPARE(store->value("Me/Width").toString(), QString::number(outer.width() * 15));
        QCOMPARE(store->value("Me/Height").toString(), QString::number(outer.height() * 15));

        // The next start comes back there, on list 3.
        QVERIFY(rig.start());
        QCOMPARE(rig.window->frameGeometry(), outer);
        QCOMPARE(rig.find<QComboBox>("cboList")->currentIndex(), 2);
        QVERIFY(rig.window->grid(3)->isVisible());
    }

    void listUnreadableAtStartIsKept()
    {
#ifdef Q_OS_WIN
        QSKIP("a file no one may read is made by POSIX permission bits; Windows' access lists "
              "are the profile's");
#endif
        Rig rig;
        rig.writeList(1, {kW1aw});
        rig.writeList(2, {kNick, kNoPos});
        const QString list2 = rig.listFile(2);
        // The bytes are read before the permissions go, and compared at the end with what is in
        // the file then.
        QFile original(list2);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();
        QVERIFY(QFile::setPermissions(list2, QFileDevice::Permissions()));
        {
            // The superuser can read any file whatever its permission bits, so the start runs as
            // an ordinary user, who is given the folders it has to work in. The object's end
            // restores the former rights.
            const OrdinaryUser user({rig.root(), rig.dataFolder()});
            QVERIFY(rig.start());
        }
        QCOMPARE(rig.state->lists.recordCount(1), 1);
        // The program starts with list 2 empty, but that is not the same as a list with no
        // stations: saving it would wipe the file.
        QCOMPARE(rig.state->lists.recordCount(2), 0);
        rig.close();

        QVERIFY(QFile::setPermissions(list2, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(original.open(QIODevice::ReadOnly));
        // Closing has left the unread file alone, down to the byte.
        QCOMPARE(original.readAll(), bytes);
        original.close();
        // The readable lists are written as always.
        QCOMPARE(readLines(rig.listFile(1)).size(), 1);
        QVERIFY(readLines(rig.listFile(1))[0].startsWith("W1AW*Hiram*"));
        // Readable again, the list is back and is written as usual.
        QVERIFY(rig.start());
        // Now that it has been read, the list is saved again: one of its two records is removed
        // and the file follows.
        QCOMPARE(rig.state->lists.recordCount(2), 2);
        rig.state->lists.removeRecord(2, 0);
        rig.close();
        QCOMPARE(readLines(list2).size(), 1);
    }

    void geometryKeptWhenExpandedOrMaximised_data()
    {
        QTest::addColumn<bool>("maximise");
        QTest::newRow("expanded") << false;
        QTest::newRow("maximised") << true;
    }
    void geometryKeptWhenExpandedOrMaximised()
    {
        QFETCH(bool, maximise);
        Rig rig;
        QDir().mkpath(rig.programFolder() + "/Maps");
        // The marker file tells the program that it runs from a development tree, where the Maps
        // folder is no leftover.
        writeLines(rig.programFolder() + "/tarvik-development-tree", {});
        QVERIFY(rig.start());
        if (maximise) {
            rig.window->showMaximized();
            QTRY_VERIFY(rig.window->isMaximized());
        } else {
            rig.window->toggleExpand();
        }
        rig.close();
        // An expanded or maximised window has a size that the normal one should not start with, so
        // nothing is stored for it.
        QVERIFY(!openSettingsStore()->contains("Me/Left"));
        // The development marker keeps the program folder's Maps.
        QVERIFY(QFileInfo(rig.programFolder() + "/Maps").isDir());
    }
};

TARVIK_TEST_MAIN_GUI(TestMainWindow)

#include "TestMainWindow.moc"
