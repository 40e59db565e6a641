// The Setup window: the boxes write the own callsign and position through
// at once, the locator line follows the position, and the own-position
// lookup asks the fake callbooks (their pages and data services, with the
// fallbacks the window's lookup has) and reports what it found or that
// nothing came in time; a look-up that gives no position keeps the one
// there was.

#include "FakeCallbookServer.h"
#include "HostsOf.h"
#include "app/dialogs/SetupDialog.h"
#include "app/dialogs/SetupFields.h"
#include "lookup/Fetch.h"
#include "lookup/PageClient.h"
#include "lookup/ServiceChoice.h"
#include "lookup/ServiceHosts.h"
#include "lookup/StationLookup.h"
#include "platform/Numbers.h"
#include "session/AppState.h"
#include "session/LanguageFile.h"
#include "support/RecordingPrompter.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace tarvik;
using tarvik::test::FakeCallbookServer;
using Service = FakeCallbookServer::Service;
using tarvik::test::FakeDataServices;

namespace
{

// Runs the Setup window against a callbook server inside the test program and checks what it
// writes to the state, what it shows and what it asked for. A case fills in m_state, picks a
// source and then calls open(), since the window takes its boxes from the state as it opens; after
// that it types, clicks and waits on the event loop, where the answers arrive. init gives each
// case a fresh state, cleared counts and a time limit of 3 seconds, and cleanup closes the window
// and drains requests still on their way. Pages served by a case stay until they are replaced.
const QPoint kMainTopLeft(40, 30);

// The source names the Database menu gives sourceName.
const char *const kSourceNames[] = {"eHam", "QRZ", "QRZCQ", "CALLOOK", "HamCall", "", "", "HamQTH"};

} // namespace

// Qt Test runs the private slots in the order declared here, with init and cleanup around each
// case and each row of a _data table. The server, the hosts and the network manager are shared by
// all of them; the state, the window and its spies belong to one case.
class TestSetupDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opening();
    void keyboard();
    void closingGivesMainWindowBack();
    void usableAsChildOfDisabledMainWindow();
    void locatorTable_data();
    void locatorTable();
    void typedLocator_data();
    void typedLocator();
    void positionBoxes_data();
    void positionBoxes();
    void boxTextReadsBack_data();
    void boxTextReadsBack();
    void callsignBox();
    void language();
    void ownPositionLookup_data();
    void ownPositionLookup();
    void ownPositionFromServices_data();
    void ownPositionFromServices();
    void loggedInAtEHam();
    void callsignCutBeforeDashOrSpace();
    void noAnswerInTime_data();
    void noAnswerInTime();
    void latePageStillFillsBoxes();
    void pageWithoutPositionKeepsPosition_data();
    void pageWithoutPositionKeepsPosition();
    void closingDuringLookupKeepsPosition();
    void notFoundAndLoginEvents_data();
    void notFoundAndLoginEvents();
    void cdRomSourceKeepsPosition();
    void emptyCallsignKeepsPosition();
    void buttonColours();

private:
    SetupDialog *open();
    QLineEdit *box(const char *name) const { return m_dialog->findChild<QLineEdit *>(name); }
    QLabel *label(const char *name) const { return m_dialog->findChild<QLabel *>(name); }
    QPushButton *button() const { return m_dialog->findChild<QPushButton *>("cmdGetLatLon"); }
    void typeInto(QLineEdit *b, const QString &text);
    void useSource(int index);

    FakeCallbookServer m_server;
    ServiceHosts m_hosts;
    QNetworkAccessManager m_manager;
    // The window writes straight into this object, so it must not be replaced while a window is
    // open. cleanup waits for the window's deletion before the next init makes a new one.
    std::unique_ptr<AppState> m_state;
    test::RecordingPrompter m_prompter;
    QPointer<SetupDialog> m_dialog;
    // The last opened window's requests to the main window.
    std::unique_ptr<QSignalSpy> m_opened;
    std::unique_ptr<QSignalSpy> m_closed;
    // Written by a handler at the moment closed is sent and read afterwards, because by then the
    // window has moved on and may be about to be deleted.
    bool m_hiddenWhenClosed = false;
};

void TestSetupDialog::initTestCase()
{
    QVERIFY(m_server.start());
    QVERIFY(m_server.loadRoutes());
    // Taken once the server runs, so that the windows opened later send their look-ups to the fake
    // services.
    m_hosts = test::hostsOf(m_server);
}

void TestSetupDialog::init()
{
    // This comes first because useSource below writes into the state.
    m_state = std::make_unique<AppState>(QString(), QString(), QString());
    m_prompter.beeps = 0;
    m_prompter.messages.clear();
    m_opened.reset();
    m_closed.reset();
    m_hiddenWhenClosed = false;
    m_server.clearBehaviours();
    m_server.resetCounts();
    // The limits are global to the program. Setting them again here undoes the shorter ones that
    // cases such as noAnswerInTime put in place.
    NetworkLimits limits;
    limits.setupLookupMs = 3000;
    NetworkLimits::setForTests(limits);
    useSource(0);
}

void TestSetupDialog::cleanup()
{
    // A case may have closed its window itself, or never opened one; the QPointer is null then.
    if (m_dialog)
        m_dialog->close();
    QTRY_VERIFY(m_dialog.isNull());
    // A request already on its way when the dialog closed reaches the
    // in-process server only when the event loop runs: let it land now, so
    // it is not counted against the next case.
    QSignalSpy arrivals(&m_server, &FakeCallbookServer::requestReceived);
    // Stops after three rounds of 50 ms in a row without an arrival, or after 40 rounds (2
    // seconds) at the latest. If a request lands in the second round, quiet runs 1, 0, 1, 2, 3 and
    // the loop ends after five rounds, 250 ms.
    for (int quiet = 0, rounds = 0; quiet < 3 && rounds < 40; ++rounds) {
        const qsizetype before = arrivals.count();
        QTest::qWait(50);
        quiet = arrivals.count() == before ? quiet + 1 : 0;
    }
}

SetupDialog *TestSetupDialog::open()
{
    m_dialog = new SetupDialog(*m_state, m_manager, m_hosts, m_prompter);
    // The spies are connected before showAt because opened is sent while the window is being
    // shown. They replace those of an earlier window, so the counts start at 0 for each window.
    m_opened = std::make_unique<QSignalSpy>(m_dialog.data(), &SetupDialog::opened);
    m_closed = std::make_unique<QSignalSpy>(m_dialog.data(), &SetupDialog::closed);
    m_dialog->showAt(kMainTopLeft);
    return m_dialog;
}

void TestSetupDialog::typeInto(QLineEdit *b, const QString &text)
{
    // Clearing is an edit of its own: an emptied position box writes 0 at once, and each character
    // typed after it is read as it comes. Typing 123 therefore passes through 1 and 12, so a case
    // that needs the old position kept has to bring its text in whole.
    b->clear();
    QTest::keyClicks(b, text);
}

void TestSetupDialog::useSource(int index)
{
    // Index and name go together: the look-up is chosen by the index, while the status line names
    // the source. Indexes 5 and 6 have an empty name in the table.
    m_state->lookup.currentSource = index;
    m_state->lookup.sourceName = QString::fromLatin1(kSourceNames[index]);
}

void TestSetupDialog::opening()
{
    // The settings are filled before open() because the boxes are read from them then. The size
    // checked below follows from 15 twips to a pixel: 7000 / 15 = 466.7 and 4000 / 15 = 266.7,
    // rounded to 467 by 267.
    m_state->settings.ownCallsign = QStringLiteral("K1OWN");
    m_state->settings.ownLatitude = 41.5;
    m_state->settings.ownLongitude = -72;
    open();

    QCOMPARE(m_opened->count(), 1);
    QCOMPARE(m_closed->count(), 0);
    QVERIFY(m_dialog->isEnabled());
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Setup"));
    QVERIFY(m_dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(m_dialog->testAttribute(Qt::WA_ShowWithoutActivating));
    // 7000 by 4000 twips, at the main window's corner (offscreen: no frame).
    QCOMPARE(m_dialog->frameGeometry(), QRect(kMainTopLeft, QSize(467, 267)));

    QCOMPARE(box("txtCall")->text(), QStringLiteral("K1OWN"));
    QCOMPARE(box("txtLat")->text(), QStringLiteral("41.5"));
    QCOMPARE(box("txtLon")->text(), QStringLiteral("-72"));
    QCOMPARE(label("lblGrid")->text(), QStringLiteral("Grid locator:"));
    // 41.5, -72 lies on a square's western edge: -72 + 180 = 108 gives F, 4 and no remainder, so
    // the fifth letter is a. The latitude leaves half a degree, 12 of 24 steps, which is m.
    QCOMPARE(box("txtGrid")->text(), QStringLiteral("FN41am"));
    QCOMPARE(label("lblProblem")->text(), QString());
    QCOMPARE(label("Label4")->text(), QString());
    QCOMPARE(button()->text(), QStringLiteral("Get Lat and Lon from QRZ"));
    QVERIFY(button()->isEnabled());
    // The timer runs only while a look-up is awaited, and opening the window starts none.
    QVERIFY(!m_dialog->answerTimer()->isActive());
    QCOMPARE(m_state->settings.ownLatitude, 41.5); // filling the boxes changed nothing

    // Without an own callsign the button cannot be pressed.
    m_dialog->close();
    // The window must be gone before another is opened, since m_dialog holds just one.
    QTRY_VERIFY(m_dialog.isNull());
    m_state->settings.ownCallsign.clear();
    open();
    QVERIFY(!button()->isEnabled());
}

void TestSetupDialog::closingGivesMainWindowBack()
{
    open();
    QCOMPARE(m_opened->count(), 1);
    QCOMPARE(m_closed->count(), 0);
    // The main window comes back once the window is out of its way.
    connect(m_dialog, &SetupDialog::closed, this,
            [this] { m_hiddenWhenClosed = m_dialog->isHidden(); });
    // The handler above runs inside this key press, so both the count and the noted flag can be
    // checked without waiting.
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    QCOMPARE(m_closed->count(), 1);
    QVERIFY(m_hiddenWhenClosed);
    QTRY_VERIFY(m_dialog.isNull()); // deleted once closed

    // A second window gets new spies from open(), so its counts are 1 and 1 again and do not add
    // to those of the first.
    open();
    m_dialog->close();
    QCOMPARE(m_opened->count(), 1);
    QCOMPARE(m_closed->count(), 1);
}

void TestSetupDialog::usableAsChildOfDisabledMainWindow()
{
    // The main window may own the window and disable itself whole.
    QWidget main;
    main.show();
    // open() is not used here because the window needs a parent. The handlers stand in for the
    // main window, which disables itself on opened and enables itself on closed.
    m_dialog = new SetupDialog(*m_state, m_manager, m_hosts, m_prompter, &main);
    connect(m_dialog, &SetupDialog::opened, &main, [&main] { main.setEnabled(false); });
    connect(m_dialog, &SetupDialog::closed, &main, [&main] { main.setEnabled(true); });
    m_dialog->showAt(kMainTopLeft);
    // Disabling a widget disables its children too, but Qt lets a child that is a window be
    // enabled on its own. The Setup window has to be usable again by the time showAt returns, or
    // nobody could type in it or close it.
    QVERIFY(!main.isEnabled());
    QVERIFY(m_dialog->isEnabled());
    QVERIFY(box("txtCall")->isEnabled());
    typeInto(box("txtCall"), QStringLiteral("k1abc"));
    QCOMPARE(m_state->settings.ownCallsign, QStringLiteral("K1ABC"));
    m_dialog->close();
    QVERIFY(main.isEnabled());
    // main lives on the stack, so the window is waited for here, while its parent still exists.
    QTRY_VERIFY(m_dialog.isNull());
}

// Numbers typed show their locator; a box that holds no position shows none
// and says what is wrong, and the position stays as it was.
void TestSetupDialog::locatorTable_data()
{
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<QString>("problem");
    const QString latRange = QStringLiteral("The latitude must be from -90 to 90");
    const QString lonRange = QStringLiteral("The longitude must be from -180 to 180");
    const QString latWord = QStringLiteral("The latitude is not a number (41.7 or 41.7N)");
    const QString lonWord = QStringLiteral("The longitude is not a number (-72.7 or 72.7W)");
    // clang-format off
    QTest::newRow("Connecticut") << "41.7" << "-72.7" << "FN31pq" << "";
    // A position on a corner belongs to the square north and east of it: -74 + 180 = 106 gives F
    // and 3 with nothing left, and 40 + 90 = 130 gives N and 0, hence FN30aa.
    QTest::newRow("corner west of Greenwich") << "40" << "-74" << "FN30aa" << "";
    QTest::newRow("London") << "51.5" << "-0.5" << "IO91sm" << "";
    QTest::newRow("south and east") << "-33.5" << "151.5" << "QF56sm" << "";
    QTest::newRow("south-west corner") << "-90" << "-180" << "AA00aa" << "";
    QTest::newRow("just inside north-east") << "89.999" << "179.999" << "RR99xx" << "";
    QTest::newRow("comma") << "41,7" << "-72,7" << "FN31pq" << "";
    QTest::newRow("hemisphere letters") << "41.7n" << "72.7 W" << "FN31pq" << "";
    QTest::newRow("south and east letters") << "33.5S" << "151.5E" << "QF56sm" << "";
    QTest::newRow("both empty: not set") << "" << "" << "" << "";
    // 90 is a latitude, so there is no complaint, but 90 + 90 = 180 makes field number 18 and the
    // letters end at R, number 17. Longitude 180 runs off the end in the same way, while 89.999
    // and 179.999 above still fit.
    QTest::newRow("latitude 90: no locator") << "90" << "0" << "" << "";
    QTest::newRow("longitude 180: no locator") << "0" << "180" << "" << "";
    QTest::newRow("beyond -90") << "-90.5" << "0" << "" << latRange;
    QTest::newRow("latitude 123") << "123" << "5" << "" << latRange;
    QTest::newRow("longitude 181") << "41" << "181" << "" << lonRange;
    QTest::newRow("latitude a word") << "north" << "5" << "" << latWord;
    QTest::newRow("trailing text") << "41.5x" << "5" << "" << latWord;
    // A sign and a letter together are refused, not resolved, so the operator sees the line about
    // the number.
    QTest::newRow("sign and letter") << "-41.5S" << "5" << "" << latWord;
    QTest::newRow("east letter on a latitude") << "41.5E" << "5" << "" << latWord;
    QTest::newRow("two decimal marks") << "41.5.2" << "5" << "" << latWord;
    QTest::newRow("longitude a word") << "41" << "west" << "" << lonWord;
    QTest::newRow("north letter on a longitude") << "41" << "72N" << "" << lonWord;
    // A word that a number parser may take for infinity counts as no number here, and so does not
    // get the message about the range.
    QTest::newRow("not finite") << "41" << "inf" << "" << lonWord;
    // clang-format on
}

void TestSetupDialog::locatorTable()
{
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(QString, locator);
    QFETCH(QString, problem);
    // Neither value is 0, so the empty row shows that the boxes were really cleared and not simply
    // left unset.
    m_state->settings.ownLatitude = 7;
    m_state->settings.ownLongitude = 8;
    open();
    // What is typed is read character by character, so the position stored after a wrong text may
    // be one that a shorter text gave. That is why only the locator and the message are checked at
    // this point.
    typeInto(box("txtLat"), lat);
    typeInto(box("txtLon"), lon);
    QCOMPARE(box("txtGrid")->text(), locator);
    QCOMPARE(label("lblProblem")->text(), problem);
    if (problem.isEmpty())
        return;
    // Put right, the line goes.
    typeInto(box("txtLat"), QStringLiteral("41.7"));
    typeInto(box("txtLon"), QStringLiteral("-72.7"));
    QCOMPARE(label("lblProblem")->text(), QString());
    QCOMPARE(box("txtGrid")->text(), QStringLiteral("FN31pq"));
    // A wrong text arriving whole (pasted) changes nothing: the position
    // stays the one the boxes last held.
    QLineEdit *wrong = problem.contains(QStringLiteral("latitude")) ? box("txtLat") : box("txtLon");
    // setText brings the wrong text in as one change, with no valid beginning on the way. The
    // stored position must then still be the 41.7, -72.7 typed just before.
    wrong->setText(wrong == box("txtLat") ? lat : lon);
    QCOMPARE(label("lblProblem")->text(), problem);
    QCOMPARE(box("txtGrid")->text(), QString());
    QCOMPARE(m_state->settings.ownLatitude, 41.7);
    QCOMPARE(m_state->settings.ownLongitude, -72.7);
    QCOMPARE(m_state->lists.ownPosition.latitude, 41.7);
    QCOMPARE(m_state->lists.ownPosition.longitude, -72.7);
}

// A locator typed sets both numbers: 4 and 6 characters where a looked-up
// locator is placed, 8 at the centre of its extended square. The box keeps
// what was typed; anything else says what a locator looks like and leaves
// the position as it was.
void TestSetupDialog::typedLocator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    // clang-format off
    QTest::newRow("4 characters") << "FN31" << true << "41.52083333333334" << "-72.95833333333333";
    // FN31pq starts at 41.66667, -72.75 and spans 1/24 degree by 1/12; its centre is 41.66667 +
    // 0.02083 = 41.6875 and -72.75 + 0.04167 = -72.70833. The four characters in the row above are
    // placed as FN31mm, not at the middle of the whole square.
    QTest::newRow("6 characters") << "FN31pq" << true << "41.6875" << "-72.70833333333333";
    QTest::newRow("6, lower case") << "io91wm" << true << "51.52083333333334" << "-0.125";
    QTest::newRow("8 characters") << "FN31pq45" << true << "41.68958333333333" << "-72.7125";
    // The same steps work south of the equator, because they count up from the south-west corner:
    // od starts at -33.875, 151.16667; the 8 adds 8/240 and half a step (0.03542), the 2 adds
    // 2/120 and half a step (0.02083).
    QTest::newRow("8, south and east") << "QF56od28" << true << "-33.83958333333334" << "151.1875";
    QTest::newRow("3 characters") << "FN3" << false << "" << "";
    QTest::newRow("5 characters") << "FN31p" << false << "" << "";
    QTest::newRow("7 characters") << "FN31pq4" << false << "" << "";
    QTest::newRow("field beyond R") << "ZZ99" << false << "" << "";
    // Letters of the third pair end at x, the 24th, whereas the first pair ends at r.
    QTest::newRow("subsquare beyond X") << "FN31zz" << false << "" << "";
    QTest::newRow("digits where letters go") << "FN3112" << false << "" << "";
    // clang-format on
}

void TestSetupDialog::typedLocator()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    // A position no row uses, so a refused locator that changed it would be seen.
    m_state->settings.ownLatitude = 52.37;
    m_state->settings.ownLongitude = 4.89;
    open();
    if (!valid) {
        // Pasted whole: typed, a 5-character locator would pass through
        // a 4-character one that is a place.
        QGuiApplication::clipboard()->setText(typed);
        box("txtGrid")->setFocus();
        // Selecting all first makes the paste replace the locator already shown. Unlike setText, a
        // paste sends textEdited, the signal of an operator's own change.
        QTest::keyClick(box("txtGrid"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box("txtGrid"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box("txtGrid")->text(), typed);
        QCOMPARE(label("lblProblem")->text(),
                 QStringLiteral("A locator reads like FN31, FN31pq or FN31pq45"));
        QCOMPARE(box("txtLat")->text(), QStringLiteral("52.37"));
        QCOMPARE(m_state->settings.ownLatitude, 52.37);
        QCOMPARE(m_state->settings.ownLongitude, 4.89);
        // Emptied, the box is no longer wrong; the numbers show theirs.
        QTest::keyClick(box("txtGrid"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box("txtGrid"), Qt::Key_Backspace);
        QCOMPARE(label("lblProblem")->text(), QString());
        // Typing the latitude again makes the window work out the locator from the numbers, which
        // shows that they outlived the wrong text: 52.37, 4.89 gives JO22ki.
        typeInto(box("txtLat"), QStringLiteral("52.37"));
        QCOMPARE(box("txtGrid")->text(), QStringLiteral("JO22ki"));
        return;
    }
    typeInto(box("txtGrid"), typed);
    QCOMPARE(box("txtGrid")->text(), typed);
    QCOMPARE(label("lblProblem")->text(), QString());
    QCOMPARE(box("txtLat")->text(), lat);
    QCOMPARE(box("txtLon")->text(), lon);
    // The settings are compared through numberText, the form the expected digits are written in,
    // while the lists' copy must equal the settings' number.
    QCOMPARE(numberText(m_state->settings.ownLatitude), lat);
    QCOMPARE(numberText(m_state->settings.ownLongitude), lon);
    QCOMPARE(m_state->lists.ownPosition.latitude, m_state->settings.ownLatitude);
    QCOMPARE(m_state->lists.ownPosition.longitude, m_state->settings.ownLongitude);
    // Typing a number afterwards shows the six-character locator again.
    typeInto(box("txtLon"), lon);
    // The locator from the numbers has six characters: FN31pq45 comes back as FN31pq, and FN31 is
    // padded to FN31MM because its position is the centre of that subsquare. Upper case on both
    // sides hides the small letters of the last pair.
    QCOMPARE(box("txtGrid")->text().toUpper(), typed.left(6).toUpper().leftJustified(6, u'M'));
}

void TestSetupDialog::positionBoxes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::newRow("comma as decimal point") << "41,5" << 41.5;
    QTest::newRow("hemisphere letter") << "41.5N" << 41.5;
    // An emptied box means 0, not a mistake. The case starts from 7 and 8 so that the change can
    // be seen.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("leading blanks, minus") << "  -72,25" << -72.25;
    // An e inside the number is the exponent; as the last character of a longitude it would be
    // East.
    QTest::newRow("exponent") << "4.15e1" << 41.5;
}

void TestSetupDialog::positionBoxes()
{
    QFETCH(QString, typed);
    QFETCH(double, value);
    m_state->settings.ownLatitude = 7;
    m_state->settings.ownLongitude = 8;
    open();
    typeInto(box("txtLat"), typed);
    QCOMPARE(m_state->settings.ownLatitude, value);
    QCOMPARE(m_state->lists.ownPosition.latitude, value); // the azimuths follow
    // N is refused in a longitude box, so the same row is typed there with E.
    typeInto(box("txtLon"), QString(typed).replace(u'N', u'E'));
    QCOMPARE(m_state->settings.ownLongitude, value);
    QCOMPARE(m_state->lists.ownPosition.longitude, value);
}

void TestSetupDialog::boxTextReadsBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole number") << "en_US" << 52.0 << "52";
    QTest::newRow("full stop region") << "en_US" << -72.608 << "-72.608";
    QTest::newRow("comma region") << "de_DE" << -72.608 << "-72,608";
    // A comma with three digits before it must stay a decimal point and not be read as a thousands
    // mark.
    QTest::newRow("comma region, three digits") << "de_DE" << 123.5 << "123,5";
    QTest::newRow("tiny") << "de_DE" << 1.25e-7 << "1,25e-07";
    // A region with digits of its own gets plain digits and a full stop, which the boxes can read.
    QTest::newRow("other digits") << "ar_EG" << 41.5 << "41.5";
}

void TestSetupDialog::boxTextReadsBack()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    const QString written = setupBoxText(value, QLocale(locale));
    QCOMPARE(written, text);
    // Read as a longitude because 123.5 would be out of range for a latitude. Whatever the window
    // writes into a box it must read back as the same number, or opening Setup could shift the
    // position.
    QCOMPARE(readLongitudeBox(written).value, std::optional(value));
}

void TestSetupDialog::callsignBox()
{
    open();
    QLineEdit *call = box("txtCall");
    typeInto(call, QStringLiteral("dl1abc/p0"));
    QCOMPARE(call->text(), QStringLiteral("DL1ABC/P0")); // no slashed zero here
    // The settings follow the box as it is typed, without any Save.
    QCOMPARE(m_state->settings.ownCallsign, QStringLiteral("DL1ABC/P0"));
    QVERIFY(button()->isEnabled());

    // Clearing takes the callsign out of the settings too, and with nothing to ask by the button
    // goes dead.
    call->clear();
    QCOMPARE(m_state->settings.ownCallsign, QString());
    QVERIFY(!button()->isEnabled());

    // Pasted text is not converted.
    QGuiApplication::clipboard()->setText(QStringLiteral("dl1abc"));
    // Only typed letters are turned to upper case. The settings take the pasted text as it stands,
    // so they match the box.
    QTest::keyClick(call, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(call->text(), QStringLiteral("dl1abc"));
    QCOMPARE(m_state->settings.ownCallsign, QStringLiteral("dl1abc"));
}

void TestSetupDialog::language()
{
    m_state->settings.ownLatitude = 41.7;
    m_state->settings.ownLongitude = -72.7;
    open();
    QCOMPARE(label("Label1")->text(), QStringLiteral("Lat & Lon"));
    QCOMPARE(label("Label2")->text(), QStringLiteral("Lat:"));
    QCOMPARE(label("Label3")->text(), QStringLiteral("Lon:"));
    m_dialog->close();
    QTRY_VERIFY(m_dialog.isNull());

    // The language files are read from the source tree named by this environment variable. Text
    // number 2 is the German one, as the labels below show.
    const QString data = qEnvironmentVariable("TARVIK_SOURCE_DIR") + QStringLiteral("/data");
    const LanguageLoadResult r = loadLanguageTexts(data, 2, m_state->texts);
    QCOMPARE(r.status, LanguageFileStatus::Complete);
    // The labels are set from the texts when a window opens, so the first window had to go before
    // the new language could be seen this way.
    open();
    QCOMPARE(label("Label1")->text(), QStringLiteral("Breite & Länge"));
    QCOMPARE(label("Label2")->text(), QStringLiteral("Breite:"));
    QCOMPARE(label("Label3")->text(), QStringLiteral("Länge:"));
    QCOMPARE(label("lblGrid")->text(), QStringLiteral("QTH-Locator:"));
    QCOMPARE(box("txtGrid")->text(), QStringLiteral("FN31pq"));

    // A language loaded while the window is open is shown at once.
    m_state->texts.gridText = QStringLiteral("Locator");
    // The text is kept without its colon and the window adds it: Locator is shown as Locator:. The
    // boxes are no part of the language and keep what they hold.
    m_dialog->applyLanguage(m_state->texts);
    QCOMPARE(label("lblGrid")->text(), QStringLiteral("Locator:"));
    QCOMPARE(box("txtGrid")->text(), QStringLiteral("FN31pq"));
}

void TestSetupDialog::ownPositionFromServices_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("typed");
    // The source's page, and whether its host answers it at all.
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("pageDown");
    // The service with an account ("QRZ", "HamQTH" or none), its login
    // ("user:password"), whether lookups ask it before the page, and the
    // "If the callbook fails, ask" source (-1: none).
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("serviceOn");
    QTest::addColumn<int>("askNext");
    // Two blanks before the bracket mark an answer with a position and its login state; a failure
    // has one blank or no bracket. The check on the beeps relies on this difference.
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("pageRequests");
    QTest::addColumn<int>("serviceLookups");
    // clang-format off
    QTest::newRow("QRZ page, account unused") << 1 << "dl1tvk" << QByteArray("/db/DL1TVK") << false << "QRZ" << "k1own:qrz-secret" << false << -1 << "QRZ  (Logged in)" << 48.137154 << 11.576124 << 1 << 0;
    // The page answers with status 503 and the service of the same source steps in: one request to
    // each, and the status names the service that gave the position.
    QTest::newRow("QRZ page down, QRZ XML") << 1 << "dl1tvk" << QByteArray("/db/DL1TVK") << true << "QRZ" << "k1own:qrz-secret" << false << -1 << "QRZ XML  (Logged in)" << 48.137154 << 11.576124 << 1 << 1;
    // With the service switched on it is asked first, and since it has the position the page is
    // not fetched at all.
    QTest::newRow("QRZ XML before the page") << 1 << "dl1tvk" << QByteArray("/db/DL1TVK") << false << "QRZ" << "k1own:qrz-secret" << true << -1 << "QRZ XML  (Logged in)" << 48.137154 << 11.576124 << 0 << 1;
    QTest::newRow("QRZ login page, QRZ XML") << 1 << "dl9log" << QByteArray("/db/DL9LOG") << false << "QRZ" << "k1own:qrz-secret" << false << -1 << "QRZ XML  (Logged in)" << 52.52 << 13.405 << 1 << 1;
    // A refused login ends the matter before any callsign is looked up, hence 0 look-ups. The
    // position stays at the 10, 20 set before the window opens.
    QTest::newRow("QRZ XML, wrong password") << 1 << "dl1tvk" << QByteArray("/db/DL1TVK") << true << "QRZ" << "k1own:wrong" << false << -1 << "QRZ XML refused the user name or password" << 10.0 << 20.0 << 1 << 0;
    // Here the login is accepted and the look-up counted, but no position comes with it.
    QTest::newRow("QRZ XML, no subscription") << 1 << "dl1tvk" << QByteArray("/db/DL1TVK") << true << "QRZ" << "k1lapsed:lapsed-secret" << false << -1 << "QRZ XML needs a current subscription" << 10.0 << 20.0 << 1 << 1;
    // QRZ has no account in this row, so its service is passed over; source 7, the second choice,
    // makes the one look-up that is counted.
    QTest::newRow("QRZ page down, HamQTH next") << 1 << "k1tvk" << QByteArray("/db/K1TVK") << true << "HamQTH" << "k1own:hamqth-secret" << false << 7 << "HamQTH  (Logged in)" << 41.7123 << -72.6081 << 1 << 1;
    // Callook's service needs no account.
    QTest::newRow("Callook page down, Callook JSON") << 3 << "n1tvk" << QByteArray("/N1TVK") << true << "" << "" << false << -1 << "Callook  (Login not required)" << 41.4591 << -72.4634 << 1 << 1;
    QTest::newRow("Callook JSON, not found") << 3 << "n9zzz" << QByteArray("/N9ZZZ") << true << "" << "" << false << -1 << "no position for N9ZZZ on Callook (not found)" << 10.0 << 20.0 << 1 << 1;
    // A locator is no position here, neither on the page nor in the record.
    QTest::newRow("Callook, locator only") << 3 << "kb1grd" << QByteArray("/KB1GRD") << false << "" << "" << false << -1 << "no position for KB1GRD on Callook (no coordinates)" << 10.0 << 20.0 << 1 << 1;
    // HamQTH has no page: its service is the lookup.
    QTest::newRow("HamQTH") << 7 << "ok2tvk" << QByteArray() << false << "HamQTH" << "k1own:hamqth-secret" << false << -1 << "HamQTH  (Logged in)" << 50.26 << 14.51 << 0 << 1;
    QTest::newRow("HamQTH, not found") << 7 << "ok9zzz" << QByteArray() << false << "HamQTH" << "k1own:hamqth-secret" << false << -1 << "no position for OK9ZZZ on HamQTH (not found)" << 10.0 << 20.0 << 0 << 1;
    QTest::newRow("HamQTH, locator only") << 7 << "ok9prt" << QByteArray() << false << "HamQTH" << "k1own:hamqth-secret" << false << -1 << "no position for OK9PRT on HamQTH (no coordinates)" << 10.0 << 20.0 << 0 << 1;
    QTest::newRow("HamQTH, wrong password") << 7 << "ok2tvk" << QByteArray() << false << "HamQTH" << "k1own:wrong" << false << -1 << "HamQTH refused the user name or password" << 10.0 << 20.0 << 0 << 0;
    // Without an account nothing goes out on the network, so this answer is there as soon as the
    // button is released.
    QTest::newRow("HamQTH, no account") << 7 << "ok2tvk" << QByteArray() << false << "" << "" << false << -1 << "No HamQTH account or password is set up" << 10.0 << 20.0 << 0 << 0;
    // clang-format on
}

// The own position comes the way the window looks stations up: the chosen
// source's page or its data service, then the service when the page gives
// no position, then the second source; every failure says what it is and
// leaves the position there was.
void TestSetupDialog::ownPositionFromServices()
{
    QFETCH(int, source);
    QFETCH(QString, typed);
    QFETCH(QByteArray, page);
    QFETCH(bool, pageDown);
    QFETCH(QString, account);
    QFETCH(QString, login);
    QFETCH(bool, serviceOn);
    QFETCH(int, askNext);
    QFETCH(QString, status);
    QFETCH(double, lat);
    QFETCH(double, lon);
    // The QRZ page that asks for a login has a record behind it.
    m_server.dataServices().addRecord(FakeDataServices::Kind::QrzXml, QStringLiteral("DL9LOG"),
                                      {{"call", QStringLiteral("DL9LOG")},
                                       {"fname", QStringLiteral("Karl")},
                                       {"name", QStringLiteral("Berger")},
                                       {"lat", QStringLiteral("52.52")},
                                       {"lon", QStringLiteral("13.405")}});
    // The services' counts are set to 0 here so that the totals at the end belong to this row
    // alone.
    m_server.dataServices().resetCounts();
    // Source 7 has no page server, and the cap at 4 only keeps the cast within the known ones. The
    // value is used just in rows that name a page.
    const auto pageService = static_cast<Service>(std::min(source, 4));
    if (pageDown)
        m_server.setBehaviour(pageService, page, FakeCallbookServer::Behaviour::httpStatus(503));
    useSource(source);
    m_state->settings.ownLatitude = 10;
    m_state->settings.ownLongitude = 20;
    open();
    StationLookup &stations = m_dialog->stations();
    // The login is captured by copy because the window keeps this function until cleanup closes
    // it, after the fetched values are gone.
    stations.setLoginProvider([login](DataService,
                                      std::function<void(std::optional<ServiceLogin>)> answer) {
        // "k1own:wrong" splits into two parts and makes a login; an empty text splits into one
        // empty part, which is answered with no login at all.
        const QStringList parts = login.split(u':');
        answer(parts.size() == 2 ? std::optional(ServiceLogin{parts[0], parts[1]}) : std::nullopt);
    });
    stations.setChoiceReader([account, serviceOn, source, askNext] {
        ServiceChoice choice = ServiceChoice::defaults();
        const auto withAccount = account == QLatin1String("QRZ")      ? DataService::Qrz
                                 : account == QLatin1String("HamQTH") ? DataService::HamQth
                                                                      : DataService::Callook;
        choice.setUp[static_cast<size_t>(withAccount)] = true;
        // Not each source has a data service, so the switch is set only where dataServiceOf gives
        // one. An empty account above marks Callook as set up, which needs none, and so leaves QRZ
        // and HamQTH without an account.
        if (const auto service = dataServiceOf(static_cast<SourceIndex>(source)))
            choice.on[static_cast<size_t>(*service)] = serviceOn;
        if (askNext >= 0)
            choice.askNext = static_cast<SourceIndex>(askNext);
        return choice;
    });
    typeInto(box("txtCall"), typed);
    QTest::mouseClick(button(), Qt::LeftButton);
    // Waiting for the answer, unless one needed no network (no account).
    QVERIFY(m_dialog->answerTimer()->isActive() != !label("Label4")->text().isEmpty());

    // Waiting is needed since the page, the service and the second source may be asked one after
    // the other, each through the event loop.
    QTRY_COMPARE(label("Label4")->text(), status);
    QVERIFY(!m_dialog->answerTimer()->isActive());
    QCOMPARE(m_state->settings.ownLatitude, lat);
    QCOMPARE(m_state->settings.ownLongitude, lon);
    QCOMPARE(m_state->lists.ownPosition.latitude, lat);
    QCOMPARE(m_state->lists.ownPosition.longitude, lon);
    QCOMPARE(box("txtLat")->text(), setupBoxText(lat));
    QCOMPARE(box("txtLon")->text(), setupBoxText(lon));
    // An answer that names the source's login state is no failure; every
    // other line is, and beeps.
    QCOMPARE(m_prompter.beeps, status.contains(QStringLiteral("  (")) ? 0 : 1);

    QFETCH(int, pageRequests);
    QFETCH(int, serviceLookups);
    if (!page.isEmpty()) {
        QCOMPARE(m_server.requestCount(pageService, page), pageRequests);
    } else {
        // A source without a page must not fall back on the pages of these others.
        for (Service s : {Service::EHam, Service::QRZ, Service::QRZCQ, Service::HamCall})
            QCOMPARE(m_server.requestCount(s), 0);
    }
    FakeDataServices &data = m_server.dataServices();
    // The sum catches a look-up sent to a service too many; which one answered is told by the
    // status line.
    QCOMPARE(data.lookups(FakeDataServices::Kind::QrzXml) +
                 data.lookups(FakeDataServices::Kind::HamQth) +
                 data.lookups(FakeDataServices::Kind::Callook),
             serviceLookups);
}

void TestSetupDialog::ownPositionLookup_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status");
    // The page's position, and the locator line of the own position after it.
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("locator");
    // clang-format off
    QTest::newRow("eHam") << 0 << "k1tvk" << "eHam  (Login required)" << 41.7123 << -72.6081 << "FN31qr";
    // QRZ counts as logged in when the page shows the own callsign, and the
    // page of the own callsign always does.
    QTest::newRow("QRZ") << 1 << "dl1tvk" << "QRZ  (Logged in)" << 48.137154 << 11.576124 << "JN58sd";
    QTest::newRow("QRZCQ") << 2 << "ua3tvk" << "QRZCQ  (Login required)" << 55.7558 << 37.6173 << "KO85ts";
    QTest::newRow("Callook") << 3 << "n1tvk" << "Callook  (Login not required)" << 41.4591 << -72.4634 << "FN31sl";
    QTest::newRow("HamCall") << 4 << "w6tvk" << "HamCall  (Login required)" << 34.1625 << -118.0912 << "DM04wd";
    // A page with a locator and no coordinates gives no position: the one
    // there was (10, 20) stays.
    QTest::newRow("Callook, locator only") << 3 << "kb1grd" << "no position for KB1GRD on Callook (no coordinates)" << 0.0 << 0.0 << "KK00aa";
    // clang-format on
}

void TestSetupDialog::ownPositionLookup()
{
    QFETCH(int, source);
    QFETCH(QString, typed);
    QFETCH(QString, status);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, locator);
    useSource(source);
    // Values far from any in the table, so a kept position and a newly found one cannot be
    // mistaken for each other.
    m_state->settings.ownLatitude = 10;
    m_state->settings.ownLongitude = 20;
    open();
    typeInto(box("txtCall"), typed);
    QTest::mouseClick(button(), Qt::LeftButton);
    // While the page loads the boxes keep the own position.
    QCOMPARE(box("txtLat")->text(), setupBoxText(10));
    // The click only sends the request. No answer can come in before the event loop runs, so these
    // checks see the window while it waits.
    QCOMPARE(m_state->settings.ownLatitude, 10.0);
    QCOMPARE(label("Label4")->text(), QString());
    QVERIFY(m_dialog->answerTimer()->isActive());

    QTRY_COMPARE(label("Label4")->text(), status);
    QVERIFY(!m_dialog->answerTimer()->isActive());
    // The source's page of the callsign as typed, upper case, was asked.
    const char *const pagePaths[] = {"/callbook/", "/db/", "/call/", "/", "/call?callsign="};
    // The paths stand in the order of the source indexes. One request means that the page was
    // enough on the first try and was not fetched again.
    QCOMPARE(m_server.requestCount(static_cast<Service>(source),
                                   pagePaths[source] + typed.toUpper().toLatin1()),
             1);
    // The table writes 0, 0 for a page that gives no position; what is expected then is the 10, 20
    // from before, whose locator is KK00aa.
    const bool positioned = lat != 0 || lon != 0;
    const double ownLat = positioned ? lat : 10;
    const double ownLon = positioned ? lon : 20;
    QCOMPARE(m_state->settings.ownLatitude, ownLat);
    QCOMPARE(m_state->settings.ownLongitude, ownLon);
    QCOMPARE(m_state->lists.ownPosition.latitude, ownLat);
    QCOMPARE(m_state->lists.ownPosition.longitude, ownLon);
    QCOMPARE(box("txtLat")->text(), setupBoxText(ownLat));
    QCOMPARE(box("txtLon")->text(), setupBoxText(ownLon));
    QCOMPARE(box("txtGrid")->text(), locator);
    // No position is a failure the operator hears.
    QCOMPARE(m_prompter.beeps, positioned ? 0 : 1);
}

void TestSetupDialog::loggedInAtEHam()
{
    QFile page(FakeCallbookServer::fixtureDir() + QStringLiteral("/eham/K1TVK.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    QByteArray body = page.readAll();
    // The login state is read off the page, so the fixture is changed in one place. If its wording
    // no longer held this text the replacement would do nothing, and the check makes that show
    // here.
    QVERIFY(body.contains("Log In"));
    body.replace("Log In", "Log Out");
    m_server.serve(Service::EHam, "/callbook/K1TVK", body);
    open();
    typeInto(box("txtCall"), QStringLiteral("K1TVK"));
    QTest::mouseClick(button(), Qt::LeftButton);
    QTRY_COMPARE(label("Label4")->text(), QStringLiteral("eHam  (Logged in)"));
    QCOMPARE(m_state->settings.ownLatitude, 41.7123);
    // init does not put served pages back, so the fixture is loaded again here; the cases after
    // this one expect K1TVK's page to ask for a login.
    m_server.loadRoutes();
}

void TestSetupDialog::callsignCutBeforeDashOrSpace()
{
    open();
    typeInto(box("txtCall"), QStringLiteral("K1TVK-5"));
    QTest::mouseClick(button(), Qt::LeftButton);
    QTRY_COMPARE(label("Label4")->text(), QStringLiteral("eHam  (Login required)"));
    // Only the request is cut: -5 is left off the address, while the settings keep the callsign as
    // typed.
    QCOMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 1);
    QCOMPARE(m_state->settings.ownCallsign, QStringLiteral("K1TVK-5")); // the box stays whole

    typeInto(box("txtCall"), QStringLiteral("K1TVK /P"));
    QTest::mouseClick(button(), Qt::LeftButton);
    // The status line would read the same as after the first look-up, so the second request is
    // recognised by its count.
    QTRY_COMPARE(m_server.requestCount(Service::EHam, "/callbook/K1TVK"), 2);

    // "/" does not cut.
    typeInto(box("txtCall"), QStringLiteral("DL1ABC/P"));
    QTest::mouseClick(button(), Qt::LeftButton);
    // The slash belongs to the callsign and is sent as %2F; as a plain slash it would divide the
    // path.
    QTRY_COMPARE(m_server.requestCount(Service::EHam, "/callbook/DL1ABC%2FP"), 1);
}

void TestSetupDialog::noAnswerInTime_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("behaviour");
    QTest::addColumn<QString>("status");
    // clang-format off
    QTest::newRow("server stalls") << 0 << "K1TVK" << QByteArray("/callbook/K1TVK") << "stall" << "no position for K1TVK on eHam (no answer)";
    QTest::newRow("no such page") << 1 << "K1NONE" << QByteArray("/db/K1NONE") << "404" << "no position for K1NONE on QRZ (no answer)";
    // A page without the callsign is no answer either.
    QTest::newRow("callsign missing") << 0 << "K1GONE" << QByteArray("/callbook/K1GONE") << "" << "no position for K1GONE on eHam (no answer)";
    // clang-format on
}

void TestSetupDialog::noAnswerInTime()
{
    QFETCH(int, source);
    QFETCH(QString, typed);
    QFETCH(QByteArray, target);
    QFETCH(QString, behaviour);
    QFETCH(QString, status);
    NetworkLimits limits;
    // Short enough to keep the rows quick, as each has to wait for its failure to be told.
    limits.setupLookupMs = 400;
    NetworkLimits::setForTests(limits);
    useSource(source);
    if (!behaviour.isEmpty()) {
        const auto b = FakeCallbookServer::Behaviour::fromText(behaviour);
        QVERIFY(b);
        m_server.setBehaviour(static_cast<Service>(source), target, *b);
    } else {
        // An empty behaviour means that the server does answer, with a results page that does not
        // name the callsign. The one row that uses it asks eHam.
        m_server.serve(Service::EHam, target, "<p>Callbook Search Results</p><p>Country</p>");
    }
    m_state->settings.ownLatitude = 41.7;
    m_state->settings.ownLongitude = -72.7;
    open();
    typeInto(box("txtCall"), typed);
    // The focus is put elsewhere first, so that its move to the callsign box after the failure can
    // be seen.
    box("txtLat")->setFocus();
    QTest::mouseClick(button(), Qt::LeftButton);
    QTRY_COMPARE(m_server.requestCount(static_cast<Service>(source), target), 1);
    QCOMPARE(label("Label4")->text(), QString());
    QTRY_COMPARE(label("Label4")->text(), status);
    QVERIFY(!m_dialog->answerTimer()->isActive());
    QCOMPARE(m_prompter.beeps, 1);
    // The dialog's own focusWidget is asked, which works even when the window is not the active
    // one.
    QCOMPARE(m_dialog->focusWidget(), box("txtCall"));
    // The position there was stays, in the boxes, the settings and the
    // lists' own position.
    QCOMPARE(box("txtLat")->text(), setupBoxText(41.7));
    QCOMPARE(box("txtLon")->text(), setupBoxText(-72.7));
    QCOMPARE(m_state->settings.ownLatitude, 41.7);
    QCOMPARE(m_state->settings.ownLongitude, -72.7);
    QCOMPARE(m_state->lists.ownPosition.latitude, 41.7);
    QCOMPARE(m_state->lists.ownPosition.longitude, -72.7);
    QCOMPARE(box("txtGrid")->text(), QStringLiteral("FN31pq"));
}

void TestSetupDialog::latePageStillFillsBoxes()
{
    NetworkLimits limits;
    // The limit of 200 ms runs out long before the page, held back for 900 ms, arrives. The window
    // thus first reports no answer and then gets one.
    limits.setupLookupMs = 200;
    NetworkLimits::setForTests(limits);
    m_server.setBehaviour(Service::Callook, "/N1TVK", FakeCallbookServer::Behaviour::slow(900));
    useSource(3);
    m_state->settings.ownLatitude = 10;
    m_state->settings.ownLongitude = 20;
    open();
    typeInto(box("txtCall"), QStringLiteral("N1TVK"));
    QTest::mouseClick(button(), Qt::LeftButton);
    QTRY_COMPARE(label("Label4")->text(),
                 QStringLiteral("no position for N1TVK on Callook (no answer)"));
    QCOMPARE(m_state->settings.ownLatitude, 10.0);
    // Running out of time ends the waiting but not the request: the late page replaces the status
    // line and sets the position.
    QTRY_COMPARE(label("Label4")->text(), QStringLiteral("Callook  (Login not required)"));
    QCOMPARE(m_state->settings.ownLatitude, 41.4591);
    QCOMPARE(m_state->settings.ownLongitude, -72.4634);
    QCOMPARE(box("txtLon")->text(), setupBoxText(-72.4634));
    // The one beep belongs to the timeout; the answer that came after it adds none.
    QCOMPARE(m_prompter.beeps, 1);
}

void TestSetupDialog::pageWithoutPositionKeepsPosition_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status");
    // Each says why there is no position; none shows a login state.
    // clang-format off
    QTest::newRow("eHam, not-found page") << 0 << "K1ZZZ" << "no position for K1ZZZ on eHam (not found)";
    // The bracket tells the reasons apart: the callsign is unknown, the page wants a login, or the
    // station is there without coordinates.
    QTest::newRow("QRZ, no results") << 1 << "K9ZZZ" << "no position for K9ZZZ on QRZ (not found)";
    QTest::newRow("QRZ, login required") << 1 << "DL9LOG" << "no position for DL9LOG on QRZ (log-in page)";
    QTest::newRow("QRZCQ, error page") << 2 << "UA9ZZZ" << "no position for UA9ZZZ on QRZCQ (not found)";
    // The page names no one; Callook's service, asked next, has no such callsign.
    QTest::newRow("Callook, not-found page") << 3 << "N9ZZZ" << "no position for N9ZZZ on Callook (not found)";
    QTest::newRow("HamCall, not-found page") << 4 << "W9ZZZ" << "no position for W9ZZZ on HamCall (not found)";
    // A page of the station without coordinates.
    QTest::newRow("eHam, no coordinates") << 0 << "K1NOC" << "no position for K1NOC on eHam (no coordinates)";
    // clang-format on
}

void TestSetupDialog::pageWithoutPositionKeepsPosition()
{
    QFETCH(int, source);
    QFETCH(QString, typed);
    QFETCH(QString, status);
    NetworkLimits limits;
    limits.setupLookupMs = 400;
    NetworkLimits::setForTests(limits);
    useSource(source);
    // K1NOC: a station's eHam page without its coordinates.
    QFile station(FakeCallbookServer::fixtureDir() + QStringLiteral("/eham/K1TVK.html"));
    // The fixture of K1TVK is served under another callsign, since a page that does not name the
    // callsign asked for would count as no answer.
    QVERIFY(station.open(QIODevice::ReadOnly));
    QByteArray page = station.readAll().replace("K1TVK", "K1NOC");
    // Without this check a fixture with other numbers would keep its coordinates, and the row
    // would fail for a reason hard to find.
    QVERIFY(page.contains("41.712300") && page.contains("-72.608100"));
    m_server.serve(Service::EHam, "/callbook/K1NOC",
                   page.replace("41.712300", "").replace("-72.608100", ""));
    m_state->settings.ownLatitude = 41.7;
    m_state->settings.ownLongitude = -72.7;
    open();
    typeInto(box("txtCall"), typed);
    QTest::mouseClick(button(), Qt::LeftButton);
    QTRY_COMPARE(label("Label4")->text(), status);
    QVERIFY(!m_dialog->answerTimer()->isActive());
    // One beep for the look-up as a whole, also where a service was asked after the page.
    QCOMPARE(m_prompter.beeps, 1);
    QCOMPARE(m_dialog->focusWidget(), box("txtCall"));
    // Whatever the page said, it gave no position.
    QCOMPARE(box("txtLat")->text(), setupBoxText(41.7));
    QCOMPARE(box("txtLon")->text(), setupBoxText(-72.7));
    QCOMPARE(m_state->settings.ownLatitude, 41.7);
    QCOMPARE(m_state->settings.ownLongitude, -72.7);
    QCOMPARE(box("txtGrid")->text(), QStringLiteral("FN31pq"));
}

void TestSetupDialog::closingDuringLookupKeepsPosition()
{
    // Closed (and the program ended) while the page is still on its way:
    // the settings written then hold the position there was.
    m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", FakeCallbookServer::Behaviour::stall());
    // The server holds the page back for good, so the close below comes while the look-up is
    // certainly still open.
    m_state->settings.ownLatitude = 41.7;
    m_state->settings.ownLongitude = -72.7;
    open();
    typeInto(box("txtCall"), QStringLiteral("K1TVK"));
    QTest::mouseClick(button(), Qt::LeftButton);
    QVERIFY(m_dialog->answerTimer()->isActive());
    m_dialog->close();
    QTRY_VERIFY(m_dialog.isNull());
    // Checked after the window is deleted, so a change made on the way out would be caught as
    // well.
    QCOMPARE(m_state->settings.ownLatitude, 41.7);
    QCOMPARE(m_state->settings.ownLongitude, -72.7);
}

void TestSetupDialog::notFoundAndLoginEvents_data()
{
    QTest::addColumn<bool>("login");
    QTest::addColumn<QString>("status");
    QTest::newRow("CallNotFound") << false << "no position for K1TVK on eHam (not found)";
    QTest::newRow("LoginRequired") << true << "no position for K1TVK on eHam (log-in page)";
}

void TestSetupDialog::notFoundAndLoginEvents()
{
    // The window answers the page's word as its page client gives it, also
    // while the page is still on its way.
    QFETCH(bool, login);
    QFETCH(QString, status);
    m_server.setBehaviour(Service::EHam, "/callbook/K1TVK", FakeCallbookServer::Behaviour::stall());
    // With the page stalled, the only answer the window can get is the one sent by hand below.
    m_state->settings.ownLatitude = 41.7;
    m_state->settings.ownLongitude = -72.7;
    open();
    typeInto(box("txtCall"), QStringLiteral("K1TVK"));
    box("txtLat")->setFocus();
    QTest::mouseClick(button(), Qt::LeftButton);
    QVERIFY(m_dialog->answerTimer()->isActive());
    // An outcome with nothing but its kind set, as the window goes by the kind to choose its
    // words.
    LookupOutcome said;
    said.kind = login ? LookupOutcome::Kind::LoginRequired : LookupOutcome::Kind::CallNotFound;
    Q_EMIT m_dialog->stations()
        .pageClient(SourceIndex::EHam)
        ->answered(QStringLiteral("K1TVK"), said);
    // The signal reaches the window directly within the emit, so the text is there without waiting
    // and the timer has been stopped.
    QCOMPARE(label("Label4")->text(), status);
    QVERIFY(!m_dialog->answerTimer()->isActive());
    QCOMPARE(m_prompter.beeps, 1);
    QCOMPARE(m_dialog->focusWidget(), box("txtCall"));
    QCOMPARE(m_state->settings.ownLatitude, 41.7);
    QCOMPARE(box("txtLon")->text(), setupBoxText(-72.7));
}

void TestSetupDialog::cdRomSourceKeepsPosition()
{
    useSource(5);
    // With a callsign set the button can be pressed, so it is the source, not an empty box, that
    // keeps the look-up from starting.
    m_state->settings.ownCallsign = QStringLiteral("K1TVK");
    m_state->settings.ownLatitude = 41.7;
    m_state->settings.ownLongitude = -72.7;
    open();
    QTest::mouseClick(button(), Qt::LeftButton);
    QCOMPARE(box("txtLat")->text(), setupBoxText(41.7));
    QCOMPARE(box("txtLon")->text(), setupBoxText(-72.7));
    QCOMPARE(m_state->settings.ownLatitude, 41.7);
    QCOMPARE(m_state->settings.ownLongitude, -72.7);
    QCOMPARE(box("txtGrid")->text(), QStringLiteral("FN31pq"));
    QCOMPARE(label("Label4")->text(), QString());
    QVERIFY(!m_dialog->answerTimer()->isActive());
    // A request sent by mistake would arrive only through the event loop, so it is given 200 ms
    // before the counts are read.
    QTest::qWait(200);
    for (int s = 0; s < FakeCallbookServer::kServiceCount; ++s)
        QCOMPARE(m_server.requestCount(static_cast<Service>(s)), 0);
    // Nothing was tried, so nothing failed: this source gives neither a status line nor a beep.
    QCOMPARE(m_prompter.beeps, 0);
}

void TestSetupDialog::emptyCallsignKeepsPosition()
{
    m_state->settings.ownLatitude = 41.7;
    m_state->settings.ownLongitude = -72.7;
    open();
    QVERIFY(!button()->isEnabled());
    // A disabled button takes no click, so the look-up is called directly to show that it checks
    // for the empty callsign itself.
    m_dialog->lookUpOwnPosition();
    QCOMPARE(m_state->settings.ownLatitude, 41.7);
    QCOMPARE(m_state->settings.ownLongitude, -72.7);
    QCOMPARE(box("txtGrid")->text(), QStringLiteral("FN31pq"));
    QVERIFY(!m_dialog->answerTimer()->isActive());
    // No request may be left waiting either, as it could still bring an answer and change the
    // position later.
    QCOMPARE(m_dialog->stations().pending(), 0);
    QTest::qWait(100);
    for (int s = 0; s < FakeCallbookServer::kServiceCount; ++s)
        QCOMPARE(m_server.requestCount(static_cast<Service>(s)), 0);
}

void TestSetupDialog::buttonColours()
{
    open();
    QPushButton *b = button();
    QCOMPARE(b->palette().color(QPalette::Button), QColor(170, 197, 255));
    // The event is made by hand and sent to the button, so the case does not depend on where the
    // real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), b->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(b, &enter);
    QCOMPARE(b->palette().color(QPalette::Button), QColor(150, 190, 255));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 250), m_dialog->mapToGlobal(QPointF(5, 250)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The colour goes back when the mouse moves over the window itself, so the move is sent to the
    // dialog and not to the button.
    QCoreApplication::sendEvent(m_dialog, &move);
    QCOMPARE(b->palette().color(QPalette::Button), QColor(170, 197, 255));
}

// It opens with the focus in its first box; Tab walks its boxes and buttons
// line by line, left to right, and comes round again.
void TestSetupDialog::keyboard()
{
    // A callsign is needed because the button is disabled without one, and Tab passes over
    // disabled widgets.
    m_state->settings.ownCallsign = QStringLiteral("K1TVK");
    QWidget *d = open();
    // The application has no focus widget until one of its windows is active, and the keys below
    // are sent to that widget.
    QVERIFY(QTest::qWaitForWindowActive(d));
    QTRY_COMPARE(QApplication::focusWidget(), d->findChild<QWidget *>("txtCall"));
    QStringList walked;
    // The walk should be round after five steps; the limit of 20 ends it if the first box is never
    // reached again.
    for (int k = 0; k < 20; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
        if (walked.last() == QStringLiteral("txtCall"))
            break;
    }
    QCOMPARE(walked, (QStringList{"cmdGetLatLon", "txtLat", "txtLon", "txtGrid", "txtCall"}));
}

TARVIK_TEST_MAIN_GUI(TestSetupDialog)
#include "TestSetupDialog.moc"
