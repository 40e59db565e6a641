// Pasting the list text into EasyPal: activation by exact title (also from
// minimised and maximised), one F7, the clipboard served while we wait, and
// the half-second return when there is nobody to paste into. A window its
// owner hides is left hidden, and F7 goes only to a window that holds the
// focus.

#include "X11Helpers.h"
#include "integration/ListOutput.h"
#include "integration/ListText.h"
#include "integration/WindowActivation.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include <memory>

using namespace tarvik;
using namespace tarvik::test;

namespace
{

QString sampleListText()
{
    return buildListText({
        {QStringLiteral("K1ABC"), QStringLiteral("Bob"), QStringLiteral("291°"),
         QStringLiteral("Hartford"), true},
        {QStringLiteral("DL0XYZ"), QStringLiteral("Jürgen"), QStringLiteral("45°"),
         QStringLiteral("Köln"), false},
    });
}

// A window of ours that holds the focus before the paste, as the main
// window does when the operator picks the command.
std::unique_ptr<QWidget> focusedWindowOfOurs()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Tarvik"));
    window->setGeometry(600, 500, 300, 200);
    window->show();
    // A window manager that has only just started may let the first request
    // pass unanswered: ask again, as an operator clicks again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window.get(), 2000))
            return window;
    }
    return nullptr;
}

// Whether the X window is on screen, asked on a connection of the test's own.
bool isMapped(unsigned long window)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XWindowAttributes attributes{};
    const bool mapped =
        XGetWindowAttributes(d, window, &attributes) && attributes.map_state != IsUnmapped;
    XCloseDisplay(d);
    return mapped;
}

// Puts the input focus on the X window, as another program may at any time.
void focusWindow(unsigned long window)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return;
    XSetInputFocus(d, window, RevertToParent, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);
}

} // namespace

class TestPaste : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(!windowManagerRunning());
    }

    void withoutEasyPal_data()
    {
        QTest::addColumn<QStringList>("fakeOptions");
        // clang-format off
        QTest::newRow("nothing running") << QStringList();
        QTest::newRow("title only similar") << QStringList{QStringLiteral("--title"), QStringLiteral("EasyPal - RX")};
        QTest::newRow("title differs in case") << QStringList{QStringLiteral("--title"), QStringLiteral("easypal")};
        // clang-format on
    }

    void withoutEasyPal()
    {
        QFETCH(QStringList, fakeOptions);
        std::unique_ptr<FakeEasyPal> other;
        if (!fakeOptions.isEmpty()) {
            other = std::make_unique<FakeEasyPal>(fakeOptions);
            QVERIFY(other->waitShown());
        }
        // A missing window is reported at once: no pause runs the event
        // loop on the way, so a timer due now has not fired yet.
        bool paused = false;
        QTimer::singleShot(0, this, [&paused] { paused = true; });
        QVERIFY(!activateWindow(QStringLiteral("EasyPal")));
        QVERIFY2(!paused, "a missing window is reported at once");
        QCoreApplication::processEvents();
        QVERIFY(paused);

        // Only the half second after the paste: the pauses of an activation
        // and before the key would add 1.2 s.
        const QString text = sampleListText();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!pasteListText(text));
        const qint64 took = clock.elapsed();
        QCOMPARE(pasteWindowMissingMessage(),
                 QString("EasyPal not found: the list is on the clipboard"));
        QVERIFY2(took >= 500 && took < 1700, qPrintable(QString::number(took)));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        if (other) {
            QTest::qWait(300);
            QVERIFY(other->entries(QStringLiteral("F7")).isEmpty());
        }
    }

    // An "EasyPal" window that its owner withdrew, or made and never
    // showed, is no place to paste: it stays hidden and gets no key.
    void hiddenWindowGetsNothing_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("event");
        QTest::newRow("no window manager, withdrawn") << false << "--withdrawn"
                                                      << "withdrawn";
        QTest::newRow("no window manager, never shown") << false << "--never-shown"
                                                        << "created";
        QTest::newRow("window manager, withdrawn") << true << "--withdrawn"
                                                   << "withdrawn";
        QTest::newRow("window manager, never shown") << true << "--never-shown"
                                                     << "created";
    }
    void hiddenWindowGetsNothing()
    {
        QFETCH(bool, manager);
        QFETCH(QString, how);
        QFETCH(QString, event);
        WindowManager wm;
        if (manager)
            QVERIFY(wm.start());
        FakeEasyPal easyPal({how});
        QVERIFY(easyPal.waitFor(event));
        const unsigned long id = easyPal.windowId();
        QVERIFY(id != 0);
        QVERIFY(waitUntil([&] { return !isMapped(id); }));

        const QString text = sampleListText();
        QVERIFY(!pasteListText(text));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QTest::qWait(300);
        QVERIFY(easyPal.entries(QStringLiteral("F7")).isEmpty());
        QVERIFY(!isMapped(id));
        QVERIFY(!easyPal.isActive());
    }

    // Another window that takes the focus back at once (a program that
    // pops up and keeps it): F7 is not pressed in it, nor anywhere else.
    void noKeyWhenAnotherKeepsTheFocus_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::newRow("no window manager") << false;
        QTest::newRow("window manager") << true;
    }
    void noKeyWhenAnotherKeepsTheFocus()
    {
        QFETCH(bool, manager);
        WindowManager wm;
        if (manager)
            QVERIFY(wm.start());
        FakeEasyPal easyPal;
        QVERIFY(easyPal.waitShown());
        FakeEasyPal thief({QStringLiteral("--title"), QStringLiteral("Other program"),
                           QStringLiteral("--steal-focus")});
        QVERIFY(thief.waitShown());
        QVERIFY(waitUntil([&] { return thief.isActive(); }));

        const QString text = sampleListText();
        QVERIFY(!pasteListText(text));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QTest::qWait(300);
        QVERIFY(easyPal.entries(QStringLiteral("F7")).isEmpty());
        QVERIFY(thief.entries(QStringLiteral("F7")).isEmpty());
    }

    // The key goes only where the focus is: after the activation another
    // window took it, so no key; on a window inside EasyPal, or back on
    // EasyPal itself, the key.
    void keyOnlyWhereTheFocusIs_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::newRow("no window manager") << false;
        QTest::newRow("window manager") << true;
    }
    void keyOnlyWhereTheFocusIs()
    {
        QFETCH(bool, manager);
        WindowManager wm;
        if (manager)
            QVERIFY(wm.start());
        FakeEasyPal easyPal({QStringLiteral("--native-child")});
        QVERIFY(easyPal.waitShown());
        QVERIFY(easyPal.waitFor(QStringLiteral("child")));
        const auto child = static_cast<unsigned long>(
            easyPal.entries(QStringLiteral("child")).first().value("child").toInteger());
        const auto ours = focusedWindowOfOurs();
        QVERIFY(ours);
        const std::optional<ForeignWindow> window = activateWindowTitled(QStringLiteral("EasyPal"));
        QVERIFY(window);
        QCOMPARE(*window, easyPal.windowId());
        QVERIFY(waitUntil([&] { return easyPal.isActive(); }));

        focusWindow(ours->winId());
        QVERIFY(waitUntil([&] { return !easyPal.isActive(); }));
        QVERIFY(!sendF7To(*window));
        QTest::qWait(300);
        QVERIFY(easyPal.entries(QStringLiteral("F7")).isEmpty());

        focusWindow(child);
        QVERIFY(waitUntil([&] { return easyPal.isActive(); }));
        QVERIFY(sendF7To(*window));
        QVERIFY(waitUntil([&] { return easyPal.entries(QStringLiteral("F7")).size() == 1; }));

        focusWindow(*window);
        QVERIFY(sendF7To(*window));
        QVERIFY(waitUntil([&] { return easyPal.entries(QStringLiteral("F7")).size() == 2; }));
    }

    void pasteReachesEasyPal_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::addColumn<QString>("start");
        QTest::newRow("no window manager, normal") << false << QStringLiteral("normal");
        QTest::newRow("no window manager, minimised") << false << QStringLiteral("minimized");
        QTest::newRow("no window manager, maximised") << false << QStringLiteral("maximized");
        QTest::newRow("window manager, normal") << true << QStringLiteral("normal");
        QTest::newRow("window manager, minimised") << true << QStringLiteral("minimized");
        QTest::newRow("window manager, maximised") << true << QStringLiteral("maximized");
    }

    void pasteReachesEasyPal()
    {
        QFETCH(bool, manager);
        QFETCH(QString, start);
        WindowManager wm;
        if (manager)
            QVERIFY(wm.start());
        QStringList options;
        if (start != QLatin1String("normal"))
            options << QStringLiteral("--") + start;
        FakeEasyPal easyPal(options);
        QVERIFY(easyPal.waitShown(start));
        const auto ours = focusedWindowOfOurs();
        QVERIFY(ours);
        QVERIFY(waitUntil([&] { return !easyPal.isActive(); }));

        const QString text = sampleListText();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(pasteListText(text));
        QVERIFY(clock.elapsed() >= 1700);

        QVERIFY(waitUntil([&] { return !easyPal.entries(QStringLiteral("F7")).isEmpty(); }));
        QTest::qWait(300);
        const QList<QJsonObject> keys = easyPal.entries(QStringLiteral("F7"));
        QCOMPARE(keys.size(), 1);
        const QJsonObject f7 = keys.first();
        QCOMPARE(f7.value("active").toBool(), true);
        QCOMPARE(f7.value("state").toString(), QStringLiteral("normal"));
        QCOMPARE(f7.value("width").toInt(), 400);
        QCOMPARE(f7.value("height").toInt(), 300);
        QCOMPARE(f7.value("text").toString(), text);

        // The copy command puts the very same text on the clipboard, and
        // nothing besides it.
        copyListText(text);
        QCOMPARE(QGuiApplication::clipboard()->text(), f7.value("text").toString());
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(),
                 QStringList{QStringLiteral("text/plain")});
    }
};

TARVIK_TEST_MAIN_GUI(TestPaste)
#include "TestPaste.moc"
