// The add/edit window: typed keys, the search of the five lists, the azimuth
// of the typed position, and what "Add call to list", "Save changes" and
// Cancel leave in the lists, their files and the main window.

#include "app/dialogs/AddEditDialog.h"
#include "app/dialogs/AddEditRecord.h"
#include "prefs/DistanceUnit.h"
#include "session/AppState.h"
#include "support/RecordingPrompter.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace tarvik;
using Field = CallRecord::Field;

namespace
{

// The dialog is placed at this point through showAt(), and opening() checks that its frame lands
// there.
const QPoint kMainTopLeft(40, 30);
// Page size behind the row numbers in the expected logs. A new last row 20 at the bottom of the
// page gives top row 20 - 10 + 1 = 11; row 10 in the middle gives 10 - 5 = 5.
constexpr int kRowsPerPage = 10;

// Address, city, country, azimuth and stamp are the same in every record built here, so tests name
// only what they vary. The stamp is never empty, which lets a test tell a kept stamp from a
// renewed or a missing one.
CallRecord record(const QString &callsign, const QString &fullName = {},
                  const QString &nickname = {}, const QString &lat = {}, const QString &lon = {})
{
    CallRecord r;
    r.setField(Field::Callsign, callsign);
    r.setField(Field::FullName, fullName);
    r.setField(Field::Nickname, nickname);
    r.setField(Field::Address, QStringLiteral("1 Main St"));
    r.setField(Field::City, QStringLiteral("Newington, CT"));
    r.setField(Field::Country, QStringLiteral("USA"));
    r.setField(Field::Latitude, lat);
    r.setField(Field::Longitude, lon);
    r.setField(Field::Azimuth, QStringLiteral("12°"));
    r.setField(Field::Stamp, QStringLiteral("20240102030405"));
    return r;
}

// A file that cannot be opened reads as empty, so a before-and-after comparison also works for a
// list that has no file yet, but it cannot tell a missing file from an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test function, and each data row, runs between init() and cleanup() with its own folder and
// AppState. A test first fills lists with put(), then calls open(), drives the boxes by their
// object names, and reads the outcome from the lists, the files and m_calls.
class TestAddEditDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void opening();
    void keyboard();
    void typedKeys_data();
    void typedKeys();
    void searchOfAllLists();
    void updateManuallyFillsFromRecord();
    void azimuthAsTyped_data();
    void azimuthAsTyped();
    void saveChangesUpdatesEveryCopy();
    void addCallToList();
    void addedRecordKeepsTypedAzimuthOrNone();
    void typedNameIsStoredAsTheFileHoldsIt();
    void slashedZeroFindsStoredDigit();
    void nicknameRule_data();
    void nicknameRule();
    void cancelStoresNothing();
    void longCallsignIsCutInTheBox();
    void centredTopRow_data();
    void centredTopRow();

private:
    // Makes the dialog on m_state, hooks its signals into m_calls and shows it. The previous
    // dialog must be gone first, because m_dialog holds only one.
    AddEditDialog *open();
    // The lookup goes by object name and gives null for an unknown one, which the callers
    // dereference at once; renaming a widget in the dialog means renaming it here. It needs an
    // open dialog.
    QLineEdit *box(const char *name) const { return m_dialog->findChild<QLineEdit *>(name); }
    QLabel *label1() const { return m_dialog->findChild<QLabel *>("Label1"); }
    QPushButton *cmdAdd() const { return m_dialog->findChild<QPushButton *>("cmdAdd"); }
    void type(QWidget *w, const QString &text);
    void put(int n, const CallRecord &r);

    // Declared before m_state, so that when the fixture is destroyed the state goes before the
    // folder its files are in.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppState> m_state;
    test::RecordingPrompter m_prompter;
    // Turns null by itself when the dialog is deleted. Tests that open a second dialog wait for
    // that null first.
    QPointer<AddEditDialog> m_dialog;
    QStringList m_calls; // the requests to the main window in the order they came
};

// The prompter and the log belong to the fixture and outlive a single test, so the beep count and
// m_calls are reset by hand, while folder and state are simply made anew.
void TestAddEditDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_state = std::make_unique<AppState>(m_dir->path(), m_dir->path(), m_dir->path());
    m_prompter.beeps = 0;
    m_calls.clear();
}

// The dialog works on m_state, so it must be gone before the next init() replaces that object. The
// wait runs the event loop, which lets a deletion put off until later take place.
void TestAddEditDialog::cleanup()
{
    if (m_dialog)
        m_dialog->close();
    QTRY_VERIFY(m_dialog.isNull());
}

AddEditDialog *TestAddEditDialog::open()
{
    // It has no parent and no test deletes it; the waits for a null m_dialog rely on the dialog
    // deleting itself once closed.
    m_dialog = new AddEditDialog(*m_state, m_prompter);
    m_dialog->setRowsPerPage(kRowsPerPage);
    // One log of every signal, so that their order is checked too.
    AddEditDialog *d = m_dialog;
    // The slots below capture this lambda by value, because they run long after open() has
    // returned and its locals are gone.
    auto log = [this](const QString &entry) { m_calls << entry; };
    connect(d, &AddEditDialog::opened, this, [log] { log(QStringLiteral("opened")); });
    connect(d, &AddEditDialog::closed, this, [log] { log(QStringLiteral("closed")); });
    connect(d, &AddEditDialog::topRowRequested, this,
            [log](int n, int row) { log(QStringLiteral("top %1 %2").arg(n).arg(row)); });
    connect(d, &AddEditDialog::currentRowRequested, this,
            [log](int n, int row) { log(QStringLiteral("current %1 %2").arg(n).arg(row)); });
    connect(d, &AddEditDialog::selectorEntryChanged, this,
            [log](int n) { log(QStringLiteral("selector %1").arg(n)); });
    connect(d, &AddEditDialog::updatedFlashRequested, this,
            [log](int n, int row) { log(QStringLiteral("flash %1 %2").arg(n).arg(row)); });
    connect(d, &AddEditDialog::statusNotice, this,
            [log](const QString &text) { log(QStringLiteral("notice ") + text); });
    // What a grid follows besides changed rows: a row added, moved, the rows
    // sorted.
    const ListEvents *events = &m_state->lists.events();
    // The list events belong to m_state and outlive the dialog, so these connections take the
    // dialog as context and end with it. With the fixture as context, a second open() in one test
    // would log every list event twice.
    connect(events, &ListEvents::rowsInserted, d,
            [log](int n, int first) { log(QStringLiteral("inserted %1 %2").arg(n).arg(first)); });
    connect(events, &ListEvents::listSorted, d,
            [log](int n) { log(QStringLiteral("sorted %1").arg(n)); });
    connect(events, &ListEvents::rowMoved, d, [log](int n, int from, int to) {
        log(QStringLiteral("moved %1 %2 %3").arg(n).arg(from).arg(to));
    });
    // Shown only after all connections are made; otherwise the "opened" signal, the first entry
    // the tests expect, would be missed.
    m_dialog->showAt(kMainTopLeft);
    return m_dialog;
}

// Every character as its own key press, non-ASCII ones too.
void TestAddEditDialog::type(QWidget *w, const QString &text)
{
    // The key code is left unknown and the character travels as the event's text. Characters go in
    // at the cursor, so a second call on the same box adds to what is there rather than replacing
    // it.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Stores a record as if it had been there before the dialog opened, in memory and on disk. A
// failed save marks the test as failed but returns only from this helper, so the calling test runs
// on.
void TestAddEditDialog::put(int n, const CallRecord &r)
{
    const int row = m_state->lists.appendRecord(n, r);
    // Must come before the sort: the row number from appendRecord() may belong to another record
    // once the list is sorted.
    m_state->lists.refreshDerived(n, row);
    m_state->lists.sortList(n, m_state->lists.sortMode());
    QVERIFY(m_state->lists.saveList(n));
}

void TestAddEditDialog::opening()
{
    open();
    QCOMPARE(m_calls, QStringList{"opened"});
    QVERIFY(m_dialog->isEnabled());
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Enter callsign to add or edit"));
    QVERIFY(m_dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(m_dialog->testAttribute(Qt::WA_ShowWithoutActivating));
    // 7000 by 4950 twips at the main window's corner (offscreen: no frame).
    QCOMPARE(m_dialog->frameGeometry(), QRect(kMainTopLeft, QSize(467, 330)));
    QCOMPARE(cmdAdd()->text(), QStringLiteral("Add call to list"));
    // With no callsign typed there is nothing to add; the button stays disabled until the callsign
    // box has text.
    QVERIFY(!cmdAdd()->isEnabled());
    QVERIFY(!m_dialog->foundInList());
    // One character for each of the five lists: the list's own number where the callsign is found,
    // 0 where it is not. Found in lists 2 and 4 it reads 02040.
    QCOMPARE(m_dialog->inListFlags(), QStringLiteral("00000"));
}

void TestAddEditDialog::typedKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("box");
    // clang-format off
    QTest::newRow("zero becomes slashed") << "w0abc" << "WØABC";
    QTest::newRow("portable suffix") << "dl1abc/p" << "DL1ABC/P";
    QTest::newRow("slashed zero typed") << "kØx" << "KØX";
    // Only plain letters are made capitals: the k in the row above becomes K, but ä stays ä.
    QTest::newRow("other letters pass") << "äöü" << "äöü";
    QTest::newRow("capitals and digits") << "G4ABC9" << "G4ABC9";
    // clang-format on
}

void TestAddEditDialog::typedKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, box);
    open();
    // The local variable box hides the method of that name, hence the this-> in front.
    type(this->box("txtCall"), keys);
    QCOMPARE(this->box("txtCall")->text(), box);
    // Only the callsign box converts.
    type(this->box("txtName"), keys);
    QCOMPARE(this->box("txtName")->text(), keys);
}

void TestAddEditDialog::searchOfAllLists()
{
    // The two copies differ in name, nickname and position, so that the boxes show which list they
    // were filled from.
    put(2, record("W1AW", "Hiram Percy Maxim", "Hiram", "41.7", "-72.7"));
    put(4, record("W1AW", "H P Maxim", "HP", "41.71", "-72.72"));
    put(1, record("w1aw", "lower case", "lc")); // letter case counts
    put(3, record("W1AWX", "Longer", "L"));     // whole text counts
    open();

    // Typed in small letters but searched as W1AW, which is why the w1aw put into list 1 does not
    // count as a match.
    type(box("txtCall"), QStringLiteral("w1aw"));
    QCOMPARE(box("txtCall")->text(), QStringLiteral("W1AW"));
    QCOMPARE(m_dialog->inListFlags(), QStringLiteral("02040"));
    QVERIFY(m_dialog->foundInList());
    QCOMPARE(label1()->text(), QStringLiteral("W1AW is in list 2,4"));
    QCOMPARE(cmdAdd()->text(), QStringLiteral("Save changes"));
    QVERIFY(cmdAdd()->isEnabled());
    // The highest-numbered list's copy fills the boxes.
    QCOMPARE(box("txtName")->text(), QStringLiteral("H P Maxim"));
    QCOMPARE(box("txtNickname")->text(), QStringLiteral("HP"));
    QCOMPARE(box("txtAdd1")->text(), QStringLiteral("1 Main St"));
    QCOMPARE(box("txtAdd2")->text(), QStringLiteral("Newington, CT"));
    QCOMPARE(box("txtCtry")->text(), QStringLiteral("USA"));
    QCOMPARE(box("txtLat")->text(), QStringLiteral("41.71"));
    QCOMPARE(box("txtLon")->text(), QStringLiteral("-72.72"));

    // One more letter: a new callsign, every box emptied.
    type(box("txtCall"), QStringLiteral("z"));
    QCOMPARE(m_dialog->inListFlags(), QStringLiteral("00000"));
    QVERIFY(!m_dialog->foundInList());
    QCOMPARE(label1()->text(), QString());
    QCOMPARE(cmdAdd()->text(), QStringLiteral("Add call to list"));
    QVERIFY(cmdAdd()->isEnabled());
    for (const char *name :
         {"txtName", "txtNickname", "txtAdd1", "txtAdd2", "txtCtry", "txtLat", "txtLon", "txtAz"})
        QVERIFY2(box(name)->text().isEmpty(), name);

    // An empty callsign disables the button again, whichever caption it last had.
    box("txtCall")->clear();
    QVERIFY(!cmdAdd()->isEnabled());
}

void TestAddEditDialog::updateManuallyFillsFromRecord()
{
    put(1, record("W0ABC", "Ann Smith", "Ann", "40", "-74"));
    open();
    // The callsign is set by the program here, not typed: the zero is not turned into Ø, but the
    // search of the lists and the filling of the boxes run all the same.
    m_dialog->setCallsign(QStringLiteral("W0ABC"));
    QCOMPARE(box("txtCall")->text(), QStringLiteral("W0ABC")); // not converted
    QCOMPARE(m_dialog->inListFlags(), QStringLiteral("10000"));
    QCOMPARE(label1()->text(), QStringLiteral("W0ABC is in list 1"));
    QCOMPARE(cmdAdd()->text(), QStringLiteral("Save changes"));
    QCOMPARE(box("txtName")->text(), QStringLiteral("Ann Smith"));
    QCOMPARE(box("txtLat")->text(), QStringLiteral("40"));
}

void TestAddEditDialog::azimuthAsTyped_data()
{
    QTest::addColumn<double>("ownLat");
    QTest::addColumn<double>("ownLon");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<double>("toLat"); // the position the box must aim at
    QTest::addColumn<double>("toLon");
    // clang-format off
    QTest::newRow("Connecticut to London") << 41.7 << -72.7 << "51.5" << "-0.5" << 51.5 << -0.5;
    QTest::newRow("empty boxes aim at 0 0") << 41.7 << -72.7 << "" << "" << 0.0 << 0.0;
    // The number is read up to the comma and the rest is dropped: 51,9 aims at latitude 51, not
    // 51.9.
    QTest::newRow("comma is no decimal point") << 41.7 << -72.7 << "51,9" << "-0.5" << 51.0 << -0.5;
    // clang-format on
}

void TestAddEditDialog::azimuthAsTyped()
{
    QFETCH(double, ownLat);
    QFETCH(double, ownLon);
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(double, toLat);
    QFETCH(double, toLon);
    // Set before any typing, because the azimuth is worked out from these settings when a position
    // box changes.
    m_state->settings.ownLatitude = ownLat;
    m_state->settings.ownLongitude = ownLon;
    open();
    type(box("txtCall"), QStringLiteral("K1NEW"));
    // For an empty row a 1 is typed and cleared again below. Clearing a box that is already empty
    // changes nothing and would send no signal, so the empty case would go untested.
    type(box("txtLat"), lat.isEmpty() ? QStringLiteral("1") : lat);
    type(box("txtLon"), lon.isEmpty() ? QStringLiteral("1") : lon);
    if (lat.isEmpty())
        box("txtLat")->clear();
    if (lon.isEmpty())
        box("txtLon")->clear();
    // The expected value comes from the program's own function, so this checks which position the
    // boxes are read as, not the formula itself.
    const DistanceAzimuth expected = distanceAndAzimuth({ownLat, ownLon}, toLat, toLon);
    QVERIFY(expected.distance > 0);
    QCOMPARE(box("txtAz")->text(), QString::number(expected.azimuth));
    // The box reads 0 when no own position is set; this makes sure the comparison above did not
    // pass on that value.
    QVERIFY(box("txtAz")->text() != QStringLiteral("0"));

    // The distance beside it, in miles, then in kilometres when chosen.
    auto *distance = m_dialog->findChild<QLabel *>(QStringLiteral("lblDistance"));
    QVERIFY(distance);
    const double miles = distanceAndAzimuthUntruncated({ownLat, ownLon}, toLat, toLon).distance;
    QCOMPARE(distance->text(), QString::number(qint64(miles)) + QStringLiteral(" mi"));
    // Changing the unit does not by itself redraw the label. The space typed next triggers a new
    // calculation without altering the longitude.
    kDistancesInKilometres.set(true);
    type(box("txtLon"), QStringLiteral(" "));
    // Put back before the comparison, since a failed check leaves the function at once and later
    // tests would otherwise run in kilometres.
    kDistancesInKilometres.set(false);
    // The miles are converted with their fraction and cut only afterwards: 100.7 miles give 162
    // km, whereas cutting to 100 first would give 160.
    QCOMPARE(distance->text(),
             QString::number(qint64(std::floor(miles * 1.609344))) + QStringLiteral(" km"));

    // With the own position not set the azimuth reads 0, and no distance.
    m_state->settings.ownLatitude = 0;
    m_state->settings.ownLongitude = 0;
    // The changed settings are noticed only at the next edit, so a digit is typed to bring about
    // the calculation.
    type(box("txtLat"), QStringLiteral("5"));
    QCOMPARE(box("txtAz")->text(), QStringLiteral("0"));
    QCOMPARE(distance->text(), QString());
}

void TestAddEditDialog::saveChangesUpdatesEveryCopy()
{
    m_state->settings.ownLatitude = 41.7;
    m_state->settings.ownLongitude = -72.7;
    // The dialog takes its own position from the settings, the lists hold one of their own; both
    // get the same point so that their azimuths agree.
    m_state->lists.ownPosition = {41.7, -72.7};
    // A1A and Z9Z put W1AW in row 1 of list 2, the row the log below names.
    put(2, record("A1A", "Al", "Al"));
    put(2, record("W1AW", "Hiram Maxim", "Hiram", "41.7", "-72.7"));
    put(2, record("Z9Z", "Zed", "Zed"));
    put(4, record("W1AW", "H Maxim", "H", "41.7", "-72.7"));
    const QByteArray list1 = fileBytes(m_state->lists.listFilePath(1));
    // W1AW is in lists 2 and 4, but the row, flash and selector requests are expected only for the
    // current list.
    m_state->lists.setCurrentList(2);
    open();
    type(box("txtCall"), QStringLiteral("W1AW"));
    box("txtName")->setText(QStringLiteral("John Smith"));
    box("txtNickname")->clear();
    box("txtLat")->setText(QStringLiteral("51.5"));
    box("txtLon")->setText(QStringLiteral("-0.5"));
    // Read after the position is changed, which recalculates it, and before the click, after which
    // the dialog may no longer exist.
    const QString az = box("txtAz")->text();
    QTest::mouseClick(cmdAdd(), Qt::LeftButton);

    QVERIFY(m_dialog.isNull() || !m_dialog->isVisible());
    // Both copies, in the lists and in their files.
    for (int n : {2, 4}) {
        // A second set of lists, loaded from the same folder, shows what is really in the files
        // and not just in memory.
        CallLists reread(m_dir->path());
        QVERIFY(reread.loadList(n));
        const std::optional<int> row = reread.findCallsign(n, u"W1AW");
        QVERIFY(row);
        const CallRecord &r = reread.getRecord(n, *row);
        QCOMPARE(r.field(Field::FullName), QStringLiteral("John Smith"));
        // The nickname box was emptied, so the full name takes its place. It is not the first
        // word, John, so the cell is highlighted, as checked below.
        QCOMPARE(r.field(Field::Nickname), QStringLiteral("John Smith"));
        QCOMPARE(r.field(Field::Latitude), QStringLiteral("51.5"));
        QCOMPARE(r.field(Field::Stamp), QStringLiteral("20240102030405")); // not renewed
        const std::optional<int> live = m_state->lists.findCallsign(n, u"W1AW");
        QVERIFY(live);
        QCOMPARE(m_state->lists.getRecord(n, *live).field(Field::Azimuth),
                 az + QStringLiteral("°"));
        QCOMPARE(m_state->lists.list(n).cellColour(*live, Field::Nickname), kNicknameColour);
    }
    QCOMPARE(m_state->lists.recordCount(2), 3);
    QCOMPARE(m_state->lists.recordCount(4), 1);
    QCOMPARE(fileBytes(m_state->lists.listFilePath(1)), list1); // untouched
    // One beep and one "updated" notice for each copy saved.
    QCOMPARE(m_prompter.beeps, 2);
    // Row 1 centred on a page of 10 would start at 1 - 5 = -4, so the top row requested is 0.
    QCOMPARE(m_calls, (QStringList{"opened", "notice W1AW updated", "notice W1AW updated",
                                   "current 2 1", "top 2 0", "flash 2 1", "selector 2", "closed"}));
}

// A pasted callsign longer than the callsign field shows cut in the box,
// is stored as the box shows it and found again: a second add is an edit.
void TestAddEditDialog::longCallsignIsCutInTheBox()
{
    // 300 characters: K1 and 298 times X.
    const QString pasted = "K1" + QString(298, u'X');
    const QString stored = pasted.left(CallRecord::kTextFieldLength);
    QStringList shown;
    for (int i = 0; i < 2; ++i) {
        // The first dialog must be deleted before open() puts the second one into m_dialog.
        QTRY_VERIFY(m_dialog.isNull());
        open();
        // What a paste does.
        box("txtCall")->insert(pasted);
        shown << box("txtCall")->text();
        // Taken before the click, which closes the dialog.
        const QString caption = cmdAdd()->text();
        QTest::mouseClick(cmdAdd(), Qt::LeftButton);
        // Never a second record of the callsign.
        QCOMPARE(m_state->lists.recordCount(1), 1);
        QCOMPARE(m_state->lists.getRecord(1, 0).field(Field::Callsign), stored);
        // The second round says "Save changes" only if the search uses the cut text, the form in
        // which the first round stored the callsign.
        QCOMPARE(caption,
                 i == 0 ? QStringLiteral("Add call to list") : QStringLiteral("Save changes"));
    }
    QCOMPARE(shown, (QStringList{stored, stored}));
}

void TestAddEditDialog::addCallToList()
{
    // Twenty records, A0 to A9 and Z0 to Z9: more than one page, with a gap in the middle for
    // K1ABC. The new record is appended as row 20 and sorted to row 10.
    for (int i = 0; i < 10; ++i) {
        put(1, record(QStringLiteral("A%1").arg(i)));
        put(1, record(QStringLiteral("Z%1").arg(i)));
    }
    // A record in another list, to show that the add leaves that list alone.
    put(3, record("M1ABC"));
    m_state->lists.setSortMode(0);
    open();
    type(box("txtCall"), QStringLiteral("k1abc"));
    type(box("txtName"), QStringLiteral("Mary Jones"));
    type(box("txtNickname"), QStringLiteral("Mary"));
    type(box("txtCtry"), QStringLiteral("England"));
    QCOMPARE(cmdAdd()->text(), QStringLiteral("Add call to list"));
    QTest::mouseClick(cmdAdd(), Qt::LeftButton);

    QCOMPARE(m_state->lists.recordCount(1), 21);
    const std::optional<int> row = m_state->lists.findCallsign(1, u"K1ABC");
    QVERIFY(row);
    QCOMPARE(*row, 10); // sorted between A9 and Z0
    const CallRecord &r = m_state->lists.getRecord(1, *row);
    QCOMPARE(r.field(Field::FullName), QStringLiteral("Mary Jones"));
    QCOMPARE(r.field(Field::Nickname), QStringLiteral("Mary"));
    QCOMPARE(r.field(Field::Country), QStringLiteral("England"));
    // A newly added record has no stamp and no map mark.
    QCOMPARE(r.field(Field::Stamp), QString());
    QCOMPARE(r.field(Field::MapMark), QString());
    QCOMPARE(m_state->lists.list(1).cellColour(*row, Field::Nickname), kPlainCellColour);
    // The line break in front proves that the record starts a line of its own and is not joined to
    // the one before.
    QVERIFY(fileBytes(m_state->lists.listFilePath(1)).contains("\r\nK1ABC*Mary**Mary Jones*"));
    QCOMPARE(m_state->lists.recordCount(3), 1);
    QCOMPARE(m_prompter.beeps, 1);
    // The new last row at the bottom of the page first, then the record in
    // the middle once moved to its place; nothing else moves.
    QCOMPARE(m_calls, (QStringList{"opened", "inserted 1 20", "top 1 11", "notice K1ABC updated",
                                   "moved 1 20 10", "current 1 10", "top 1 5", "flash 1 10",
                                   "selector 1", "closed"}));
    QTRY_VERIFY(m_dialog.isNull());
}

// A name the list file's code page lacks is stored, and so shown in its
// row, in its nearest spelling: the row reads the same after a reload.
void TestAddEditDialog::typedNameIsStoredAsTheFileHoldsIt()
{
    open();
    type(box("txtCall"), QStringLiteral("sp9abc"));
    type(box("txtName"), QString::fromUtf8("Łukasz Wałęsa"));
    type(box("txtNickname"), QString::fromUtf8("Łukasz"));
    type(box("txtAdd2"), QString::fromUtf8("Łódź"));
    QTest::mouseClick(cmdAdd(), Qt::LeftButton);

    const std::optional<int> row = m_state->lists.findCallsign(1, u"SP9ABC");
    QVERIFY(row);
    // A copy, not a reference: the list is loaded again below and then compared with what it
    // showed before.
    const CallRecord shown = m_state->lists.getRecord(1, *row);
    QCOMPARE(shown.field(Field::FullName), QStringLiteral("Lukasz Walesa"));
    QCOMPARE(shown.field(Field::Nickname), QStringLiteral("Lukasz"));
    // Only letters the code page lacks are replaced: Ł and ź lose their marks, ó stays.
    QCOMPARE(shown.field(Field::City), QString::fromUtf8("Lódz"));
    // Name and nickname are respelled alike, so Lukasz is still the first word of Lukasz Walesa
    // and the cell stays plain.
    QCOMPARE(m_state->lists.list(1).cellColour(*row, Field::Nickname), kPlainCellColour);
    QVERIFY(fileBytes(m_state->lists.listFilePath(1)).contains("SP9ABC*Lukasz**Lukasz Walesa*"));
    QVERIFY(m_state->lists.loadList(1));
    const std::optional<int> again = m_state->lists.findCallsign(1, u"SP9ABC");
    QVERIFY(again);
    for (Field f : {Field::FullName, Field::Nickname, Field::City})
        QCOMPARE(m_state->lists.getRecord(1, *again).field(f), shown.field(f));
}

void TestAddEditDialog::addedRecordKeepsTypedAzimuthOrNone()
{
    m_state->settings.ownLatitude = 41.7;
    m_state->settings.ownLongitude = -72.7;
    open();
    type(box("txtCall"), QStringLiteral("G4NEW"));
    type(box("txtLat"), QStringLiteral("51.5"));
    type(box("txtLon"), QStringLiteral("-0.5"));
    // Cleared last, because typing a position fills this box again.
    box("txtAz")->clear();
    m_dialog->cmdAddClicked();
    const CallRecord &r = m_state->lists.getRecord(1, 0);
    QCOMPARE(r.field(Field::Latitude), QStringLiteral("51.5"));
    QCOMPARE(r.field(Field::Azimuth), QString()); // until the list is loaded again
    QTRY_VERIFY(m_dialog.isNull());

    open();
    type(box("txtCall"), QStringLiteral("G4NEW"));
    // Set after the callsign, whose match fills all the boxes from the stored record. The degree
    // sign is added on saving.
    box("txtAz")->setText(QStringLiteral("77"));
    m_dialog->cmdAddClicked();
    QCOMPARE(m_state->lists.getRecord(1, 0).field(Field::Azimuth), QStringLiteral("77°"));
}

void TestAddEditDialog::slashedZeroFindsStoredDigit()
{
    put(1, record("W0ABC", "Ann Smith", "Ann"));
    open();
    type(box("txtCall"), QStringLiteral("w0abc"));
    QCOMPARE(box("txtCall")->text(), QStringLiteral("WØABC")); // shown as typed
    QCOMPARE(m_dialog->inListFlags(), QStringLiteral("10000"));
    QCOMPARE(cmdAdd()->text(), QStringLiteral("Save changes"));
    box("txtName")->setText(QStringLiteral("Ann Jones"));
    m_dialog->cmdAddClicked();
    QCOMPARE(m_state->lists.recordCount(1), 1);
    // The box shows Ø, but the record keeps its digit, so an edit does not rename it.
    QCOMPARE(m_state->lists.getRecord(1, 0).field(Field::Callsign), QStringLiteral("W0ABC"));
    QCOMPARE(m_state->lists.getRecord(1, 0).field(Field::FullName), QStringLiteral("Ann Jones"));
    QTRY_VERIFY(m_dialog.isNull());

    // A new callsign typed with a zero is stored with the digit, so the next
    // time it is found, and the file holds no second copy.
    open();
    type(box("txtCall"), QStringLiteral("k0xyz"));
    QCOMPARE(cmdAdd()->text(), QStringLiteral("Add call to list"));
    m_dialog->cmdAddClicked();
    QVERIFY(m_state->lists.findCallsign(1, u"K0XYZ"));
    QVERIFY(fileBytes(m_state->lists.listFilePath(1)).contains("K0XYZ*"));
    QTRY_VERIFY(m_dialog.isNull());

    open();
    type(box("txtCall"), QStringLiteral("k0xyz"));
    QCOMPARE(cmdAdd()->text(), QStringLiteral("Save changes"));
    // Saving without a change must not add a copy; the reload below then finds just W0ABC and
    // K0XYZ in the file.
    m_dialog->cmdAddClicked();
    QVERIFY(m_state->lists.loadList(1));
    QCOMPARE(m_state->lists.recordCount(1), 2);
}

// An empty nickname takes the full name. The cell is highlighted when the stored nickname differs
// from the first word of the full name, so John alone stays plain while John Smith as a nickname
// does not.
void TestAddEditDialog::nicknameRule_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("highlight");
    // clang-format off
    QTest::newRow("empty nickname, two words") << "John Smith" << "" << "John Smith" << true;
    QTest::newRow("empty nickname, one word") << "John" << "" << "John" << false;
    QTest::newRow("first word") << "John Smith" << "John" << "John" << false;
    QTest::newRow("letter case counts") << "John Smith" << "john" << "john" << true;
    QTest::newRow("no full name") << "" << "Bob" << "Bob" << true;
    // clang-format on
}

void TestAddEditDialog::nicknameRule()
{
    QFETCH(QString, fullName);
    QFETCH(QString, nickname);
    QFETCH(QString, stored);
    QFETCH(bool, highlight);
    open();
    type(box("txtCall"), QStringLiteral("K1NEW"));
    box("txtName")->setText(fullName);
    box("txtNickname")->setText(nickname);
    m_dialog->cmdAddClicked();
    // Row 0, because list 1 is empty in a fresh state and this is its only record.
    QCOMPARE(m_state->lists.getRecord(1, 0).field(Field::Nickname), stored);
    QCOMPARE(m_state->lists.list(1).cellColour(0, Field::Nickname) == kNicknameColour, highlight);
}

void TestAddEditDialog::cancelStoresNothing()
{
    put(1, record("W1AW", "Hiram Maxim", "Hiram"));
    const QByteArray before = fileBytes(m_state->lists.listFilePath(1));
    open();
    type(box("txtCall"), QStringLiteral("W1AW"));
    // Changed after the match has filled the box, so there is an edit for Cancel to throw away.
    box("txtName")->setText(QStringLiteral("Changed"));
    QTest::mouseClick(m_dialog->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
    QCOMPARE(m_state->lists.getRecord(1, 0).field(Field::FullName), QStringLiteral("Hiram Maxim"));
    QCOMPARE(fileBytes(m_state->lists.listFilePath(1)), before);
    QCOMPARE(m_prompter.beeps, 0);
    // Nothing but opening and closing: no notice, no flash and no row request reaches the main
    // window.
    QCOMPARE(m_calls, (QStringList{"opened", "closed"}));
    QTRY_VERIFY(m_dialog.isNull());
}

// The top row is the row less half a page, with halves rounded to the even number and nothing
// below 0. Row 20 on a page of 10 gives 15; row 3 gives -2 and so 0; with a page of 0 the row
// itself is the top.
void TestAddEditDialog::centredTopRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("top");
    QTest::newRow("even page") << 20 << 10 << 15;
    QTest::newRow("half rounds to even, up") << 10 << 5 << 8;  // 7.5
    QTest::newRow("half rounds to even, down") << 9 << 5 << 6; // 6.5
    QTest::newRow("near the top") << 3 << 10 << 0;
    QTest::newRow("no page yet") << 4 << 0 << 4;
}

void TestAddEditDialog::centredTopRow()
{
    QFETCH(int, row);
    QFETCH(int, rowsPerPage);
    QFETCH(int, top);
    // The namespace is needed: without it the name would mean this test method, which hides the
    // free function.
    QCOMPARE(tarvik::centredTopRow(row, rowsPerPage), top);
}

// It opens with the focus in its first box; Tab walks its boxes and buttons
// line by line, left to right, and comes round again.
void TestAddEditDialog::keyboard()
{
    QWidget *d = open();
    // Only a widget in the active window has the keyboard focus, so the walk cannot start before
    // this.
    QVERIFY(QTest::qWaitForWindowActive(d));
    QTRY_COMPARE(QApplication::focusWidget(), d->findChild<QWidget *>("txtCall"));
    QStringList walked;
    // The limit ends the walk if Tab never gets back to the callsign box.
    for (int k = 0; k < 20; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
        if (walked.last() == QStringLiteral("txtCall"))
            break;
    }
    // cmdAdd is not in the list: with the callsign box empty it is disabled, and Tab skips
    // disabled widgets.
    QCOMPARE(walked, (QStringList{"txtName", "txtNickname", "txtAdd1", "txtAdd2", "txtCtry",
                                  "txtLat", "txtLon", "txtAz", "cmdCancel", "txtCall"}));
}

TARVIK_TEST_MAIN_GUI(TestAddEditDialog)
#include "TestAddEditDialog.moc"
