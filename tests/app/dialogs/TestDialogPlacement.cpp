// Under a window manager, at scale 1 and 2: the list names, Setup and
// add/edit windows stand where they belong, their frames included (the list
// names window beside the main window's right edge and top, the others at
// its top-left corner), at their sizes in twips.

#include "app/dialogs/AddEditDialog.h"
#include "app/dialogs/ListNamesDialog.h"
#include "app/dialogs/SetupDialog.h"
#include "app/mainwindow/MainLayout.h"
#include "lookup/ServiceHosts.h"
#include "support/MainWindowRig.h"
#include "support/TestMain.h"

#include <QNetworkAccessManager>

// Last: Xlib's macros clash with Qt's names.
#include "support/X11WindowManager.h"

using namespace tarvik;
using namespace tarvik::test;

namespace
{

bool framed(const QWidget &w)
{
    return w.isVisible() && w.frameGeometry().size() != w.geometry().size();
}

// Waits until the window manager has framed window and the frame stands at
// outer; says where it stands otherwise.
QString standsAt(QWidget &window, const QRect &outer)
{
    if (!waitUntil([&] { return framed(window); }))
        return QStringLiteral("never framed");
    if (waitUntil([&] { return window.frameGeometry() == outer; }, 3000))
        return {};
    const QRect f = window.frameGeometry();
    return QStringLiteral("at %1,%2 %3x%4, not %5,%6 %7x%8")
        .arg(f.x())
        .arg(f.y())
        .arg(f.width())
        .arg(f.height())
        .arg(outer.x())
        .arg(outer.y())
        .arg(outer.width())
        .arg(outer.height());
}

} // namespace

class TestDialogPlacement : public QObject
{
    Q_OBJECT

    WindowManager m_wm;

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QVERIFY(m_wm.start());
    }
    void init() { openSettingsStore()->clear(); }

    void dialogsStandWhereTheyBelong()
    {
        Rig rig;
        rig.seedData();
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        QVERIFY(waitUntil([&] { return framed(w); }));
        // Away from the screen's edges, so nothing is moved to stay on it.
        w.move(40, 40);
        QVERIFY(waitUntil([&] { return w.frameGeometry().topLeft() == QPoint(40, 40); }));
        const QRect main = w.frameGeometry();

        w.openListNames();
        QVERIFY(w.listNamesDialog());
        const QRect names(main.right() + 1 - twipsToPixels(ListNamesDialog::kSizeTwips), main.top(),
                          twipsToPixels(ListNamesDialog::kSizeTwips),
                          twipsToPixels(ListNamesDialog::kSizeTwips));
        QCOMPARE(ListNamesDialog::placement(main), names);
        const QString listNames = standsAt(*w.listNamesDialog(), names);
        QVERIFY2(listNames.isEmpty(), qPrintable("list names " + listNames));
        // Its close button stays inside the window.
        const QWidget *close = w.listNamesDialog()->findChild<QWidget *>("cmdClose");
        QVERIFY(w.listNamesDialog()->rect().contains(close->geometry()));
        w.listNamesDialog()->close();

        QNetworkAccessManager manager; // no host is set: nothing is asked
        SetupDialog setup(*rig.state, manager, ServiceHosts{}, rig.prompter);
        setup.setAttribute(Qt::WA_DeleteOnClose, false);
        setup.showAt(main.topLeft());
        const QRect setupOuter(main.topLeft(), QSize(twipsToPixels(SetupDialog::kWidthTwips),
                                                     twipsToPixels(SetupDialog::kHeightTwips)));
        QCOMPARE(SetupDialog::placement(main.topLeft()), setupOuter);
        const QString setupAt = standsAt(setup, setupOuter);
        QVERIFY2(setupAt.isEmpty(), qPrintable("setup " + setupAt));
        setup.close();

        AddEditDialog addEdit(*rig.state, rig.prompter);
        addEdit.setAttribute(Qt::WA_DeleteOnClose, false);
        addEdit.showAt(main.topLeft());
        const QRect addEditOuter(main.topLeft(), QSize(twipsToPixels(AddEditDialog::kWidthTwips),
                                                       twipsToPixels(AddEditDialog::kHeightTwips)));
        QCOMPARE(AddEditDialog::placement(main.topLeft()), addEditOuter);
        const QString addEditAt = standsAt(addEdit, addEditOuter);
        QVERIFY2(addEditAt.isEmpty(), qPrintable("add/edit " + addEditAt));
        // Its buttons stay inside the window.
        for (const char *name : {"cmdAdd", "cmdCancel"})
            QVERIFY2(addEdit.rect().contains(addEdit.findChild<QWidget *>(name)->geometry()), name);
        addEdit.close();
    }
};

TARVIK_TEST_MAIN_GUI(TestDialogPlacement)
#include "TestDialogPlacement.moc"
