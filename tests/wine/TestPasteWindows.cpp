// Pasting the list text into EasyPal on Windows: the window found by its
// caption, restored from minimised and maximised, brought to the foreground
// past the system's foreground lock, one F7, and the text arriving byte for
// byte in a Win32 edit box. A window its owner hides is left hidden and gets
// nothing.

#include "integration/ListOutput.h"
#include "integration/ListText.h"
#include "integration/WindowActivation.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <windows.h>

using namespace tarvik;

namespace
{

// Line ends CR LF, and », °, ü and ñ: what a list's text holds.
QString sampleListText()
{
    return buildListText({
        {QStringLiteral("K1ABC"), QStringLiteral("Bob"), QStringLiteral("291°"),
         QStringLiteral("Hartford"), true},
        {QStringLiteral("DL0XYZ"), QStringLiteral("Jürgen"), QStringLiteral("45°"),
         QStringLiteral("Köln"), false},
        {QStringLiteral("EA4ÑU"), QStringLiteral("Muñoz »Paco«"), QStringLiteral("207°"),
         QStringLiteral("Logroño"), false},
    });
}

bool waitUntil(const std::function<bool()> &condition, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        QTest::qWait(50);
    }
    return true;
}

// The Win32 stand-in for EasyPal (fake_easypal_win32), with its log.
class FakeEasyPal
{
public:
    explicit FakeEasyPal(const QString &how = QString())
    {
        m_log = m_dir.filePath(QStringLiteral("easypal.log"));
        QStringList arguments{QDir::toNativeSeparators(m_log)};
        if (!how.isEmpty())
            arguments << how;
        m_process.start(QStringLiteral(FAKE_EASYPAL_WIN32), arguments);
    }
    ~FakeEasyPal()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QStringList lines() const
    {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList keys() const { return lines().filter(QRegularExpression(QStringLiteral("^F7 "))); }
    // The window's handle once its owner announced event ("shown", ...).
    HWND waitFor(const QString &event)
    {
        HWND found = nullptr;
        waitUntil([&] {
            for (const QString &line : lines()) {
                const QStringList fields = line.split(QLatin1Char(' '));
                if (fields.size() == 2 && fields[0] == event)
                    found = reinterpret_cast<HWND>(fields[1].toULongLong());
            }
            return found != nullptr;
        });
        return found;
    }
    QByteArray received(int press) const
    {
        QFile file(m_log + QLatin1Char('.') + QString::number(press));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(nothing)");
    }

private:
    QTemporaryDir m_dir;
    QString m_log;
    QProcess m_process;
};

QString placementOf(HWND window)
{
    if (IsIconic(window))
        return QStringLiteral("minimized");
    if (IsZoomed(window))
        return QStringLiteral("maximized");
    return QStringLiteral("normal");
}

// A window of ours in the foreground, as the main window is when the
// operator picks the command.
std::unique_ptr<QWidget> foregroundWindowOfOurs()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Tarvik"));
    window->setGeometry(600, 500, 300, 200);
    window->show();
    for (int attempt = 0; attempt < 5; ++attempt) {
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window.get(), 2000))
            return window;
    }
    return nullptr;
}

} // namespace

class TestPasteWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows")); }

    void pasteReachesEasyPal_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("placement");
        QTest::newRow("normal") << QString() << QStringLiteral("normal");
        QTest::newRow("minimised") << QStringLiteral("--minimized") << QStringLiteral("minimized");
        QTest::newRow("maximised") << QStringLiteral("--maximized") << QStringLiteral("maximized");
    }
    void pasteReachesEasyPal()
    {
        QFETCH(QString, how);
        QFETCH(QString, placement);
        FakeEasyPal easyPal(how);
        const HWND window = easyPal.waitFor(QStringLiteral("shown"));
        QVERIFY(window);
        QVERIFY(waitUntil([&] { return placementOf(window) == placement; }));
        const auto ours = foregroundWindowOfOurs();
        QVERIFY(ours);
        QVERIFY(GetForegroundWindow() != window);

        const QString text = sampleListText();
        QVERIFY(text.contains(QStringLiteral("\r\n")));
        for (const QString &letter :
             {QStringLiteral("»"), QStringLiteral("°"), QStringLiteral("ü"), QStringLiteral("ñ")})
            QVERIFY2(text.contains(letter), qPrintable(letter));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(pasteListText(text));
        // The pauses: 0.2 s, 0.5 s, 0.5 s before the key and 0.5 s after.
        QVERIFY2(clock.elapsed() >= 1700, qPrintable(QString::number(clock.elapsed())));

        QVERIFY(waitUntil([&] { return !easyPal.keys().isEmpty(); }));
        QTest::qWait(500);
        const QStringList keys = easyPal.keys();
        QCOMPARE(keys.size(), 1);
        // Restored to its normal placement and size, in the foreground.
        QCOMPARE(keys.first(), QStringLiteral("F7 1 normal 1 400 300"));
        QCOMPARE(easyPal.received(1), text.toUtf8());
        QCOMPARE(GetForegroundWindow(), window);
    }

    // An "EasyPal" window that its owner hid, or made and never showed, is
    // no place to paste: it stays hidden and gets no key.
    void hiddenWindowGetsNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("event");
        QTest::newRow("withdrawn") << QStringLiteral("--withdrawn") << QStringLiteral("withdrawn");
        QTest::newRow("never shown")
            << QStringLiteral("--never-shown") << QStringLiteral("created");
    }
    void hiddenWindowGetsNothing()
    {
        QFETCH(QString, how);
        QFETCH(QString, event);
        FakeEasyPal easyPal(how);
        const HWND window = easyPal.waitFor(event);
        QVERIFY(window);
        QVERIFY(!IsWindowVisible(window));
        const auto ours = foregroundWindowOfOurs();
        QVERIFY(ours);

        const QString text = sampleListText();
        QVERIFY(!pasteListText(text));
        QCOMPARE(pasteWindowMissingMessage(),
                 QStringLiteral("EasyPal not found: the list is on the clipboard"));
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QTest::qWait(500);
        QVERIFY(easyPal.keys().isEmpty());
        QVERIFY(!IsWindowVisible(window));
        QVERIFY(GetForegroundWindow() != window);
    }

    // F7 only when the window holds the foreground: found and activated,
    // then our own window takes the foreground back, and no key goes.
    void keyOnlyToTheForeground()
    {
        FakeEasyPal easyPal;
        const HWND window = easyPal.waitFor(QStringLiteral("shown"));
        QVERIFY(window);
        const auto ours = foregroundWindowOfOurs();
        QVERIFY(ours);
        const std::optional<ForeignWindow> found = activateWindowTitled(QStringLiteral("EasyPal"));
        QVERIFY(found);
        QCOMPARE(reinterpret_cast<HWND>(*found), window);
        QVERIFY(waitUntil([&] { return GetForegroundWindow() == window; }));

        const HWND oursHandle = reinterpret_cast<HWND>(ours->winId());
        SetForegroundWindow(oursHandle);
        QVERIFY(waitUntil([&] { return GetForegroundWindow() == oursHandle; }));
        QVERIFY(!sendF7To(*found));
        QTest::qWait(500);
        QVERIFY(easyPal.keys().isEmpty());
    }
};

TARVIK_TEST_MAIN_GUI(TestPasteWindows)
#include "TestPasteWindows.moc"
