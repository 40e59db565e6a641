// Pasting the list text into EasyPal: activation by exact title (also from
// minimised and maximised), one F7, the clipboard served while we wait, and
// the half-second return when there is nobody to paste into.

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
    return BuildListText({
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
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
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
        QVERIFY(!ActivateWindow(QStringLiteral("EasyPal")));
        QVERIFY2(!paused, "a missing window is reported at once");
        QCoreApplication::processEvents();
        QVERIFY(paused);

        // Only the half second after the paste: the pauses of an activation
        // and before the key would add 1.2 s.
        const QString text = sampleListText();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!PasteListText(text));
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
        QVERIFY(PasteListText(text));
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
        CopyListText(text);
        QCOMPARE(QGuiApplication::clipboard()->text(), f7.value("text").toString());
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(),
                 QStringList{QStringLiteral("text/plain")});
    }
};

TARVIK_TEST_MAIN_GUI(TestPaste)
#include "TestPaste.moc"
