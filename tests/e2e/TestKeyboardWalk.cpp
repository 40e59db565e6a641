// The real tarvik program under an X server of its own, driven by keys
// alone (xdotool, no pointer): a lookup at the fake callbooks, the arrow
// keys through the list's rows with the current row framed where they
// leave it, the Menu key's popup and its Delete on that very row, Setup,
// Expand by key and through the menu bar, every map and the grey line in
// the map window's menu, the list names with Return on Close, and the
// close.
//
// The steps build on each other and run in the order written.

#include "CloseWindow.h"
#include "FakeCallbookServer.h"
#include "ProgramWindow.h"
#include "app/mainwindow/ListGrid.h"
#include "platform/TextCodec.h"
#include "prefs/Settings.h"
#include "prefs/SettingsFile.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using tarvik::test::binaryDir;
using tarvik::test::FakeCallbookServer;
using tarvik::test::headerLineY;
using tarvik::test::sameRgb;
using tarvik::test::visibleWindows;
using tarvik::test::windowShot;
using tarvik::test::xdotool;

class TestKeyboardWalk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void lookupByKeys();
    void rowsFramedAsTheKeysMove();
    void popupDeletesTheRowSeen();
    void setupByKeys();
    void expandByKeyAndByMenu();
    void everyMapAndTheGreyLine();
    void listNamesWithReturnOnClose();
    void closeWritesTheLists();

private:
    QString data(const QString &name) const
    {
        return m_home.path() + QStringLiteral("/.local/share/Tarvik/") + name;
    }
    QStringList listLines(int n) const
    {
        return tarvik::readTextLines(data(QStringLiteral("List%1.dat").arg(n)))
            .value_or(QStringList{});
    }
    QStringList callsigns(int n) const
    {
        QStringList calls;
        for (const QString &line : listLines(n))
            calls << line.section(u'*', 0, 0);
        return calls;
    }
    void keys(const QStringList &names);
    int windowWidth(const QString &window);
    // The row the frame stands on, counted from the first (-1: none).
    int framedRow();

    QTemporaryDir m_home;
    QProcess m_server;
    QProcess m_tarvik;
    QString m_window;
    QColor m_frame;
};

void TestKeyboardWalk::keys(const QStringList &names)
{
    // Each key to whichever window has the keyboard, as a person types.
    xdotool(QStringList{"key", "--delay", "120"} + names);
    QTest::qWait(400);
}

int TestKeyboardWalk::windowWidth(const QString &window)
{
    const QString geometry = xdotool({"getwindowgeometry", window});
    const qsizetype at = geometry.indexOf(QStringLiteral("Geometry: "));
    return at < 0 ? -1 : geometry.mid(at + 10).section(u'x', 0, 0).toInt();
}

int TestKeyboardWalk::framedRow()
{
    const QImage image = windowShot(m_window);
    const int top = headerLineY(image);
    if (top < 0)
        return -1;
    // Lines of the frame's colour along most of the row: its top and bottom.
    QList<int> lines;
    for (int y = top + 1; y < image.height(); ++y) {
        int hits = 0;
        for (int x = 5; x < 300 && x < image.width(); ++x)
            hits += sameRgb(image.pixel(x, y), m_frame.rgb()) ? 1 : 0;
        if (hits > 200)
            lines << y;
    }
    if (lines.isEmpty())
        return -1;
    const int rowHeight = lines.last() - lines.first() + 1;
    if (rowHeight < 10 || rowHeight > 40)
        return -1;
    // The grid's frame and the rows' lines sit between the header and the
    // first row.
    return (lines.first() - (top + 1)) / rowHeight;
}

void TestKeyboardWalk::initTestCase()
{
    QVERIFY(m_home.isValid());
    const QString config = m_home.path() + "/.config/Tarvik";
    QVERIFY(QDir().mkpath(config));
    QVERIFY(QDir().mkpath(data(QString())));
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(binaryDir() + "/tests/support/fake-callbook-server",
                   {"--hosts-file", config + "/Tarvik.conf"});
    QVERIFY(m_server.waitForReadyRead(10000));
    QVERIFY(m_server.readLine().startsWith("eHam="));

    // An own position: no first-start window asks for one.
    tarvik::Settings settings;
    settings.ownLatitude = 52.37;
    settings.ownLongitude = 4.89;
    QVERIFY(
        tarvik::writeSettingsFile(tarvik::settingsFilePath(data(QString()).chopped(1)), settings));
    QVERIFY(tarvik::writeTextLines(
        data("List1.dat"),
        {"AA1AA*Al*0°*Al Adams*1 First St*Hartford, CT*USA*41.76*-72.68*20240101120000*",
         "BB2BB*Bo*0°*Bo Brown*2 Second St*Boston, MA*USA*42.36*-71.06*20240102120000*"}));

    // The frame's colour, as the program under the same style draws it.
    m_frame = tarvik::ListGrid::frameColour(QApplication::palette());

    m_tarvik.setProcessEnvironment(tarvik::test::privateEnvironment(m_home.path()));
    m_tarvik.setProcessChannelMode(QProcess::ForwardedChannels);
    m_tarvik.start(binaryDir() + "/bin/tarvik");
    QVERIFY(m_tarvik.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows("^Tarvik$").size() == 1, 20000);
    m_window = visibleWindows("^Tarvik$").first();
    QTRY_VERIFY_WITH_TIMEOUT(headerLineY(windowShot(m_window)) > 0, 10000);
    xdotool({"windowfocus", "--sync", m_window});
    QTest::qWait(500);
}

void TestKeyboardWalk::cleanupTestCase()
{
    for (QProcess *p : {&m_tarvik, &m_server}) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

void TestKeyboardWalk::lookupByKeys()
{
    xdotool({"type", "--delay", "30", "k1tvk"});
    keys({"Return"});
    QTRY_VERIFY_WITH_TIMEOUT(callsigns(1).contains("K1TVK"), 10000);
    QCOMPARE(callsigns(1), (QStringList{"AA1AA", "BB2BB", "K1TVK"}));
}

void TestKeyboardWalk::rowsFramedAsTheKeysMove()
{
    // The new station's row is current (its flash has ended by now).
    QTest::qWait(3500);
    QTRY_COMPARE_WITH_TIMEOUT(framedRow(), 2, 5000);
    // From the callsign box: the buttons, the selector, the sort option,
    // then the grid.
    keys({"Tab", "Tab", "Tab", "Tab", "Tab"});
    QTRY_COMPARE_WITH_TIMEOUT(framedRow(), 2, 3000);
    keys({"Up", "Up"});
    QTRY_COMPARE_WITH_TIMEOUT(framedRow(), 0, 3000);
    keys({"Down"});
    QTRY_COMPARE_WITH_TIMEOUT(framedRow(), 1, 3000);
}

void TestKeyboardWalk::popupDeletesTheRowSeen()
{
    // The framed row is BB2BB's; the Menu key opens its popup, whose
    // "Delete BB2BB" takes the letter d.
    keys({"Menu"});
    QTest::qWait(500);
    keys({"d"});
    QTRY_COMPARE_WITH_TIMEOUT(callsigns(1), (QStringList{"AA1AA", "K1TVK"}), 5000);
}

void TestKeyboardWalk::setupByKeys()
{
    // F10 opens Database; Left goes round to Setup in the corner; its
    // second entry is "Lat & Lon".
    keys({"F10", "Left", "Down", "Down", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows("^Setup$").size() == 1, 5000);
    keys({"Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows("^Setup$").isEmpty(), 5000);
}

void TestKeyboardWalk::expandByKeyAndByMenu()
{
    xdotool({"windowfocus", "--sync", m_window});
    const int collapsed = windowWidth(m_window);
    QVERIFY(collapsed > 0 && collapsed < 935);
    keys({"F6"});
    QTRY_COMPARE_WITH_TIMEOUT(windowWidth(m_window), 935, 5000);
    // Through the bar: F10, Right to Expand (now "Collapse"), Return.
    keys({"F10", "Right", "Return"});
    QTRY_COMPARE_WITH_TIMEOUT(windowWidth(m_window), collapsed, 5000);
    keys({"F10", "Right", "Return"});
    QTRY_COMPARE_WITH_TIMEOUT(windowWidth(m_window), 935, 5000);
    keys({"F6"});
    QTRY_COMPARE_WITH_TIMEOUT(windowWidth(m_window), collapsed, 5000);
}

void TestKeyboardWalk::everyMapAndTheGreyLine()
{
    // Tab twice from the callsign box is the Maps button; Return opens the
    // map window with the keys in it.
    keys({"Tab", "Tab", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows("^Map   ").size() == 1, 10000);
    const QString map = visibleWindows("^Map   ").first();
    const QStringList maps =
        QDir(binaryDir() + "/share/tarvik/Maps").entryList({"* Map.*"}, QDir::Files);
    QVERIFY(maps.size() >= 2);
    // F10 puts the keys in the bar, Home on " Maps ", Right on entry i;
    // Return takes that map.
    QStringList titles;
    for (int i = 1; i <= maps.size(); ++i) {
        QStringList walk{"F10", "Home"};
        for (int k = 0; k < i; ++k)
            walk << "Right";
        walk << "Return";
        keys(walk);
        const QString title = xdotool({"getwindowname", map});
        QVERIFY2(title.startsWith("Map   ") && !titles.contains(title),
                 qPrintable(titles.join(", ") + " then " + title));
        titles << title;
    }
    const qsizetype world = titles.indexOf("Map   World Map");
    QVERIFY2(world >= 0, qPrintable(titles.join(", ")));

    // The World map: F9 lays the night side over it and takes it off.
    QStringList walk{"F10", "Home"};
    for (qsizetype k = 0; k <= world; ++k)
        walk << "Right";
    walk << "Return";
    keys(walk);
    QCOMPARE(xdotool({"getwindowname", map}), QString("Map   World Map"));
    const QImage day = windowShot(map);
    keys({"F9"});
    QTRY_VERIFY_WITH_TIMEOUT(windowShot(map) != day, 5000);
    keys({"F9"});
    QTRY_VERIFY_WITH_TIMEOUT(windowShot(map) == day, 5000);

    // Escape leaves the menu first, and closes the window after; the keys
    // are back in the main window.
    keys({"F10", "Escape"});
    QCOMPARE(visibleWindows("^Map   ").size(), 1);
    keys({"Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows("^Map   ").isEmpty(), 5000);
}

void TestKeyboardWalk::listNamesWithReturnOnClose()
{
    xdotool({"windowfocus", "--sync", m_window});
    // Setup's sixth entry is "Change list names"; its first box has the
    // focus, Tab five times reaches Close, and Return presses it.
    keys({"F10", "Left", "Down", "Down", "Down", "Down", "Down", "Down", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows("^Change list names$").size() == 1, 5000);
    // There is no window manager to hand the new window the keys.
    xdotool({"windowfocus", "--sync", visibleWindows("^Change list names$").first()});
    keys({"ctrl+a"});
    xdotool({"type", "--delay", "30", "Keyed"});
    keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows("^Change list names$").isEmpty(), 5000);
}

void TestKeyboardWalk::closeWritesTheLists()
{
    xdotool({"windowfocus", "--sync", m_window});
    QVERIFY(tarvik::test::askWindowToClose(m_window.toULong()));
    QVERIFY(m_tarvik.waitForFinished(15000));
    QCOMPARE(m_tarvik.exitCode(), 0);
    QCOMPARE(callsigns(1), (QStringList{"AA1AA", "K1TVK"}));
    const QStringList cfg =
        tarvik::readTextLines(tarvik::settingsFilePath(data(QString()).chopped(1)))
            .value_or(QStringList{});
    QVERIFY2(cfg.join(u'\n').contains("Keyed"), qPrintable(cfg.join(u'|')));
}

TARVIK_TEST_MAIN_GUI(TestKeyboardWalk)
#include "TestKeyboardWalk.moc"
