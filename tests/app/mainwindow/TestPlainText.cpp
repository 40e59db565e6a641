// Text from outside is shown as text. A station whose name, address and town
// on its page are markup (an <img> of a local picture, an entity, a bold
// tag) is looked up at the fake eHam through the program's own wiring, and a
// list file holds a record whose callsign and nickname are that markup. Every
// surface that shows them (the grid, the status line, the first-name prompt,
// the message boxes, the popup menu, the add/edit and Setup windows, the map
// labels, the picture viewer and the printed list) shows the characters as
// they are, and none of them opens the picture file.

#include "FakeCallbookServer.h"
#include "app/AppWiring.h"
#include "app/dialogs/PictureViewer.h"
#include "app/mainwindow/CallListModel.h"
#include "app/mainwindow/MainWindow.h"
#include "app/map/MapWindow.h"
#include "app/widgets/Prompter.h"
#include "integration/ListOutput.h"
#include "integration/ListText.h"
#include "prefs/SettingsStore.h"
#include "support/MainWindowRig.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <sys/inotify.h>
#include <unistd.h>

using namespace tarvik;
using namespace tarvik::test;
using Field = CallRecord::Field;
using Service = FakeCallbookServer::Service;

namespace
{

// Counts every opening and reading of one file from the moment it is made.
class FileOpenWatch
{
public:
    explicit FileOpenWatch(const QString &path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_wd(m_fd < 0 ? -1
                        : inotify_add_watch(m_fd, QFile::encodeName(path).constData(),
                                            IN_OPEN | IN_ACCESS))
    {
    }
    ~FileOpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isValid() const { return m_wd >= 0; }
    int opened()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
                if (e->mask & (IN_OPEN | IN_ACCESS))
                    ++m_events;
                at += ssize_t(sizeof(inotify_event)) + e->len;
            }
        }
        return m_events;
    }

private:
    int m_fd;
    int m_wd;
    int m_events = 0;
};

// What a modal box showed while it was open.
struct ModalSeen {
    bool seen = false;
    QString className;
    QStringList labelTexts;
    QList<Qt::TextFormat> labelFormats;
    QList<bool> labelHasBuddy; // then a single '&' marks an accelerator
};

// Runs open, which is expected to show a modal box; the box is looked at,
// drawn (which is when a label lays out markup and loads its pictures) and
// cancelled. A box that does not come, or is of another kind, still ends.
ModalSeen whileModal(const std::function<void()> &open)
{
    ModalSeen seen;
    QTimer poll;
    poll.setInterval(20);
    int rounds = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box) {
            if (++rounds > 250)
                poll.stop();
            return;
        }
        poll.stop();
        seen.seen = true;
        seen.className = QString::fromLatin1(box->metaObject()->className());
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue;
            seen.labelTexts.append(label->text());
            seen.labelFormats.append(label->textFormat());
            seen.labelHasBuddy.append(label->buddy() != nullptr);
        }
        box->grab();
        box->reject();
    });
    poll.start();
    open();
    poll.stop();
    return seen;
}

QString fixtureText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

template <typename T> T *topLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    }
    return nullptr;
}

} // namespace

class TestPlainText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        QVERIFY(m_server.loadRoutes());
        QVERIFY(m_dir.isValid());
        m_picture = m_dir.filePath(QStringLiteral("p.png"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_picture, "PNG"));
        m_markup = QStringLiteral("<img src=%1>&nbsp;<b>x</b>").arg(m_picture);
        // A callsign is held to the list's bound, so its markup is the
        // picture alone (the folder's name is short for that reason).
        m_callMarkup = QStringLiteral("<img src=%1>").arg(m_picture);
        QVERIFY(m_callMarkup.size() <= CallRecord::maxLength(Field::Callsign));
    }

    void markupIsShownAsText()
    {
        QString page = fixtureText(QFINDTESTDATA("fixtures/markup/K1TVK.html"));
        QVERIFY(page.contains(QStringLiteral("@FILE@")));
        page.replace(QStringLiteral("@FILE@"), m_picture);
        m_server.serve(Service::EHam, "/callbook/K1TVK", page.toUtf8(), "text/html; charset=utf-8");
        QString listLine = fixtureText(QFINDTESTDATA("fixtures/markup/List1.dat"));
        QVERIFY(listLine.contains(QStringLiteral("@FILE@")));
        QVERIFY(listLine.startsWith(QStringLiteral("@CALL@*")));
        listLine.replace(QStringLiteral("@CALL@"), m_callMarkup);
        listLine.replace(QStringLiteral("@FILE@"), m_picture);
        listLine = listLine.trimmed();

        {
            auto store = openSettingsStore();
            m_server.writeHosts(*store);
            store->setValue(QStringLiteral("Hosts/Maker"), QString());
        }

        DialogPrompter prompter;
        Rig rig;
        rig.promptWith = &prompter;
        // One map whose projection places the list's station beside the
        // own one.
        QFile::remove(rig.seedFolder() + QStringLiteral("/Maps/Test Map.bmp"));
        QImage map(400, 300, QImage::Format_RGB32);
        map.fill(Qt::white);
        QVERIFY(map.save(rig.seedFolder() + QStringLiteral("/Maps/N-Nederland Map.bmp"), "BMP"));
        rig.writeList(1, {listLine});
        rig.writeList(2, {listLine});
        rig.create();
        AppWiring wiring(*rig.state, *rig.window, prompter);
        QVERIFY(rig.startCreated());
        MainWindow &w = *rig.window;
        CallLists &lists = rig.state->lists;
        rig.state->settings.ownLatitude = 53.0;
        rig.state->settings.ownLongitude = 4.0;
        lists.ownPosition = OwnPosition{53.0, 4.0};

        // Watched from here on: nothing below may open the picture.
        FileOpenWatch watch(m_picture);
        QVERIFY(watch.isValid());

        // The list file's record reads back with its markup as characters.
        QCOMPARE(lists.recordCount(1), 1);
        QCOMPARE(lists.getRecord(1, 0).field(Field::Callsign), m_callMarkup);
        QCOMPARE(lists.getRecord(1, 0).field(Field::Nickname), m_markup);

        // A real lookup: the page's markup is stored as the characters it
        // spells.
        auto *txtCall = rig.find<QLineEdit>("txtCall");
        QTest::keyClicks(txtCall, QStringLiteral("K1TVK"));
        QTest::keyClick(txtCall, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(lists.findCallsign(1, QStringLiteral("K1TVK")).has_value(), 10000);
        const int k = *lists.findCallsign(1, QStringLiteral("K1TVK"));
        const CallRecord &station = lists.getRecord(1, k);
        QCOMPARE(station.field(Field::FullName), m_markup);
        QCOMPARE(station.field(Field::Address), m_markup);
        QVERIFY(station.field(Field::City).startsWith(QStringLiteral("<img src=") + m_picture));
        QTableView *grid = w.grid(1);
        QCOMPARE(grid->model()->index(k, int(Field::FullName)).data().toString(), m_markup);
        grid->grab();
        QVERIFY2(watch.opened() == 0, "the grid read the picture");

        const int row = *lists.findCallsign(1, m_callMarkup);
        // The record popup on row r, or nothing when it did not open there.
        const auto popupOn = [&](int r) -> QMenu * {
            QMenu *popup = w.recordPopup();
            grid->scrollTo(grid->model()->index(r, 0));
            const QRect cell = grid->visualRect(grid->model()->index(r, 0));
            QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cell.center());
            if (!QTest::qWaitFor([popup] { return popup->isVisible(); }) || w.popupRow() != r)
                return nullptr;
            popup->grab();
            return popup;
        };

        // The popup's name entry: the nickname as characters, its '&'
        // doubled so that it is no accelerator.
        QMenu *popup = popupOn(row);
        QVERIFY(popup);
        QAction *name = popup->findChild<QAction *>(QStringLiteral("mnuName"));
        QString escaped = m_markup;
        escaped.replace(u'&', QStringLiteral("&&"));
        QVERIFY2(name->text().contains(escaped), qPrintable(name->text()));
        QVERIFY2(watch.opened() == 0, "the popup menu read the picture");

        // The first-name prompt.
        const ModalSeen prompt = whileModal([&] { name->trigger(); });
        popup->hide();
        QVERIFY(prompt.seen);
        QCOMPARE(prompt.className, QStringLiteral("QInputDialog"));
        QVERIFY2(watch.opened() == 0, "the first-name prompt read the picture");
        // The label is the input line's buddy: its '&'s are doubled, so the
        // name's "&nbsp;" shows as it reads and makes no accelerator.
        const qsizetype promptAt = prompt.labelTexts.indexOf(
            QStringLiteral("Enter a new first name (now: %1)").arg(escaped));
        QVERIFY2(promptAt >= 0, qPrintable(prompt.labelTexts.join(u'|')));
        QCOMPARE(prompt.labelFormats[promptAt], Qt::PlainText);
        QVERIFY(prompt.labelHasBuddy[promptAt]);
        QVERIFY(QKeySequence::mnemonic(prompt.labelTexts[promptAt]).isEmpty());
        QCOMPARE(lists.getRecord(1, row).field(Field::Nickname), m_markup);

        // "already in": list 2 holds the callsign.
        popup = popupOn(row);
        QVERIFY(popup);
        QAction *addTo2 = popup->findChild<QAction *>(QStringLiteral("mnuAddTo2"));
        const ModalSeen already = whileModal([&] { addTo2->trigger(); });
        popup->hide();
        QVERIFY(already.seen);
        QCOMPARE(already.className, QStringLiteral("QMessageBox"));
        QVERIFY2(watch.opened() == 0, "the message box read the picture");
        const qsizetype alreadyAt =
            already.labelTexts.indexOf(m_callMarkup + QStringLiteral(" already in  List 2 "));
        QVERIFY2(alreadyAt >= 0, qPrintable(already.labelTexts.join(u'|')));
        QCOMPARE(already.labelFormats[alreadyAt], Qt::PlainText);
        QVERIFY(!already.labelHasBuddy[alreadyAt]);

        // The add/edit window on the record, and its notice in the status
        // line.
        popup = popupOn(lists.findCallsign(1, m_callMarkup).value());
        QVERIFY(popup);
        popup->findChild<QAction *>(QStringLiteral("mnuManUpdate"))->trigger();
        popup->hide();
        QDialog *addEdit = nullptr;
        QTRY_VERIFY((addEdit = topLevel<QDialog>()) != nullptr);
        QCOMPARE(addEdit->objectName(), QStringLiteral("frmAddEdit"));
        QCOMPARE(addEdit->findChild<QLineEdit *>(QStringLiteral("txtName"))->text(), m_markup);
        QCOMPARE(addEdit->findChild<QLineEdit *>(QStringLiteral("txtNickname"))->text(), m_markup);
        auto *inList = addEdit->findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY2(inList->text().contains(m_callMarkup), qPrintable(inList->text()));
        addEdit->grab();
        QVERIFY2(watch.opened() == 0, "the add/edit window read the picture");
        for (QLabel *label : addEdit->findChildren<QLabel *>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
        QTest::mouseClick(addEdit->findChild<QPushButton *>(QStringLiteral("cmdAdd")),
                          Qt::LeftButton);
        auto *status = rig.find<QLabel>("lblStatus");
        QTRY_COMPARE(status->text(), m_callMarkup + QStringLiteral(" updated"));
        status->grab();
        QVERIFY2(watch.opened() == 0, "the status line read the picture");
        QCOMPARE(status->textFormat(), Qt::PlainText);
        addEdit->close();
        QTRY_VERIFY(w.isEnabled());

        // The Setup window with the markup as the own callsign.
        rig.state->settings.ownCallsign = m_markup;
        rig.window->findChild<QAction *>(QStringLiteral("mnuLatLon"))->trigger();
        QDialog *setup = nullptr;
        QTRY_VERIFY((setup = topLevel<QDialog>()) != nullptr);
        QCOMPARE(setup->objectName(), QStringLiteral("frmSetup"));
        QCOMPARE(setup->findChild<QLineEdit *>(QStringLiteral("txtCall"))->text(), m_markup);
        for (QLabel *label : setup->findChildren<QLabel *>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
        setup->grab();
        QVERIFY2(watch.opened() == 0, "the Setup window read the picture");
        setup->close();
        QTRY_VERIFY(w.isEnabled());

        // The map: the station's label names the callsign as it reads.
        QTest::mouseClick(rig.find<QPushButton>("cmdMap"), Qt::LeftButton);
        MapWindow *mapWindow = nullptr;
        QTRY_VERIFY((mapWindow = topLevel<MapWindow>()) != nullptr);
        const int mapRow = lists.findCallsign(1, m_callMarkup).value();
        auto *mapLabel =
            mapWindow->findChild<QLabel *>(QStringLiteral("lblCall%1").arg(mapRow + 1));
        QVERIFY(mapLabel && mapLabel->isVisible());
        mapWindow->grab();
        QVERIFY2(watch.opened() == 0, "the map read the picture");
        QVERIFY2(mapLabel->text().startsWith(u' ' + m_callMarkup + QStringLiteral("  ")),
                 qPrintable(mapLabel->text()));
        QCOMPARE(mapLabel->textFormat(), Qt::PlainText);
        for (QLabel *label : mapWindow->findChildren<QLabel *>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
        mapWindow->grab();
        mapWindow->close();

        // The picture viewer on the looked-up station's picture.
        QTRY_VERIFY_WITH_TIMEOUT(lists.list(1).display(k).hasThumbnail(), 10000);
        Q_EMIT w.showImageRequested(1, *lists.findCallsign(1, QStringLiteral("K1TVK")));
        PictureViewer *viewer = nullptr;
        QTRY_VERIFY((viewer = topLevel<PictureViewer>()) != nullptr);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Tarvik"));
        viewer->grab();
        QVERIFY2(watch.opened() == 0, "the picture viewer read the picture");
        viewer->close();

        // The printed list, read back from the page it printed.
        const QString listText = buildListText(lists.list(1));
        QVERIFY(listText.contains(m_markup));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = m_dir.filePath(QStringLiteral("list.pdf"));
        printer.setOutputFileName(pdf);
        QVERIFY(printTextOn(printer, listText));
        QProcess toText;
        toText.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(toText.waitForFinished(30000));
        const QString printed = QString::fromUtf8(toText.readAllStandardOutput());
        QVERIFY2(printed.contains(m_markup), qPrintable(printed));

        QVERIFY2(watch.opened() == 0, "printing read the picture");
    }

private:
    FakeCallbookServer m_server;
    QTemporaryDir m_dir{QStringLiteral("/tmp/tvkXXXXXX")};
    QString m_picture;
    QString m_markup;
    QString m_callMarkup;
};

TARVIK_TEST_MAIN_GUI(TestPlainText)
#include "TestPlainText.moc"
