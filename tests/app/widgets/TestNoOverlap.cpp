// No control lies over another under the styles an operator may run: the
// main window (collapsed and expanded), Setup, add/edit, the list names
// window, the callbook accounts and the map window are laid out under each
// style, and every pair of
// visible sibling controls whose rectangles meet is gathered into one table.
// The status line's place over the list selector is meant (it shows only
// for a notice, hidden at every layout), as is the frame around the map's
// own label.

#include "Looks.h"
#include "accounts/PasswordVault.h"
#include "app/dialogs/AccountsDialog.h"
#include "app/dialogs/AddEditDialog.h"
#include "app/dialogs/ListNamesDialog.h"
#include "app/dialogs/OwnStationDialog.h"
#include "app/dialogs/SetupDialog.h"
#include "app/map/MapWindow.h"
#include "lookup/ServiceHosts.h"
#include "support/MainWindowRig.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

using namespace tarvik;
using namespace tarvik::test;

namespace
{

struct Overlap {
    QString window;
    QString a;
    QString b;
    QRect ga;
    QRect gb;
};

QString nameOf(const QWidget *w)
{
    QString name = w->objectName();
    if (name.isEmpty()) {
        name = QString::fromLatin1(w->metaObject()->className());
        if (const auto *l = qobject_cast<const QLabel *>(w))
            name += QStringLiteral(" \"%1\"").arg(l->text());
    }
    return name;
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The widgets whose children are laid out by the program: the window, plain
// widgets, and the program's own surfaces. A compound control (a grid, a
// drop-down, a text box) places its inner parts itself.
bool laidOutByTheProgram(const QWidget *w, const QWidget *top)
{
    if (w == top)
        return true;
    const char *cls = w->metaObject()->className();
    return qstrcmp(cls, "QWidget") == 0 || QByteArray(cls).startsWith("tarvik::");
}

bool meant(const QString &a, const QString &b)
{
    static const QSet<QString> stacks{QStringLiteral("lblMe+Shape1")};
    return stacks.contains(a + u'+' + b) || stacks.contains(b + u'+' + a);
}

QList<Overlap> overlaps(const QString &window, QWidget &top)
{
    QList<Overlap> found;
    QList<QWidget *> containers{&top};
    containers += top.findChildren<QWidget *>();
    for (QWidget *parent : containers) {
        if (!parent->isVisibleTo(&top) && parent != &top)
            continue;
        if (!laidOutByTheProgram(parent, &top))
            continue;
        QList<QWidget *> shown;
        for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow() && child->isVisibleTo(&top) && !child->geometry().isEmpty())
                shown.append(child);
        }
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j) {
                const QRect a = shown[i]->geometry();
                const QRect b = shown[j]->geometry();
                if (!a.intersects(b) || meant(nameOf(shown[i]), nameOf(shown[j])))
                    continue;
                found.append({window, nameOf(shown[i]), nameOf(shown[j]), a, b});
            }
    }
    return found;
}

QString table(const QString &style, const QList<Overlap> &rows)
{
    QStringList lines{QStringLiteral("style | window | control | its place | control | its place")};
    for (const Overlap &o : rows)
        lines.append(QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6")
                         .arg(style, o.window, o.a, rectText(o.ga), o.b, rectText(o.gb)));
    return lines.join(u'\n');
}

} // namespace

class TestNoOverlap : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_maps;

private Q_SLOTS:
    void initTestCase()
    {
        rememberDefaultStyle();
        m_maps = m_dir.filePath("Maps");
        QVERIFY(QDir().mkpath(m_maps));
        QImage small(500, 300, QImage::Format_RGB32);
        small.fill(Qt::white);
        QVERIFY(small.save(m_maps + "/Europe Map.bmp", "BMP"));
    }
    void init() { openSettingsStore()->clear(); }

    void noControlLiesOverAnother_data() { addLookRows(); }
    void noControlLiesOverAnother()
    {
        TARVIK_APPLY_LOOK();
        Rig rig;
        rig.seedData();
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        QNetworkAccessManager manager; // no host is set: nothing is asked

        QList<Overlap> found = overlaps(QStringLiteral("main"), w);
        w.toggleExpand();
        QCoreApplication::processEvents();
        QVERIFY(w.isExpanded());
        found += overlaps(QStringLiteral("main expanded"), w);
        w.toggleExpand();
        QCoreApplication::processEvents();

        w.openListNames();
        QVERIFY(w.listNamesDialog());
        QCoreApplication::processEvents();
        found += overlaps(QStringLiteral("list names"), *w.listNamesDialog());
        w.listNamesDialog()->close();

        SetupDialog setup(*rig.state, manager, ServiceHosts{}, rig.prompter);
        setup.setAttribute(Qt::WA_DeleteOnClose, false);
        setup.showAt(QPoint(0, 0));
        QCoreApplication::processEvents();
        found += overlaps(QStringLiteral("setup"), setup);
        setup.close();

        OwnStationDialog ownStation;
        ownStation.setAttribute(Qt::WA_DeleteOnClose, false);
        ownStation.show();
        QCoreApplication::processEvents();
        found += overlaps(QStringLiteral("own station"), ownStation);
        ownStation.close();

        AddEditDialog addEdit(*rig.state, rig.prompter);
        addEdit.setAttribute(Qt::WA_DeleteOnClose, false);
        addEdit.showAt(QPoint(0, 0));
        QCoreApplication::processEvents();
        found += overlaps(QStringLiteral("add/edit"), addEdit);
        addEdit.close();

        PasswordVault vault;
        AccountsDialog accounts(vault);
        accounts.show();
        QCoreApplication::processEvents();
        found += overlaps(QStringLiteral("callbook accounts"), accounts);
        accounts.close();

        MapCatalogue maps = MapCatalogue::fromFolder(m_maps);
        OwnPosition own{52.37, 4.90};
        std::vector<MapStationRow> rows{{QStringLiteral("DL1ABC"), QStringLiteral("50.1"),
                                         QStringLiteral("8.7"), QStringLiteral("1")}};
        MapWindow map(maps, m_maps, own, [&rows] { return rows; });
        map.showMap();
        QCoreApplication::processEvents();
        found += overlaps(QStringLiteral("map"), map);
        map.close();

        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("controls over one another:\n") +
                                             table(QTest::currentDataTag(), found)));
    }

    // The walk sees a control moved over its neighbour, and none inside a
    // compound control or between a control and its own children.
    void aMovedControlIsFound()
    {
        QWidget top;
        top.resize(300, 100);
        auto *get = new QPushButton(QStringLiteral("Look up call"), &top);
        get->setObjectName(QStringLiteral("cmdGet"));
        get->setGeometry(10, 10, 120, 25);
        auto *map = new QPushButton(QStringLiteral("Maps"), &top);
        map->setObjectName(QStringLiteral("cmdMap"));
        map->setGeometry(140, 10, 80, 25);
        auto *inner = new QLabel(QStringLiteral("x"), get);
        inner->setGeometry(0, 0, 20, 20);
        top.show();
        QVERIFY(overlaps(QStringLiteral("test"), top).isEmpty());
        map->move(125, 10);
        const QList<Overlap> found = overlaps(QStringLiteral("test"), top);
        QCOMPARE(found.size(), 1);
        QCOMPARE(QSet<QString>({found[0].a, found[0].b}),
                 QSet<QString>({QStringLiteral("cmdGet"), QStringLiteral("cmdMap")}));
    }
};

TARVIK_TEST_MAIN_GUI(TestNoOverlap)
#include "TestNoOverlap.moc"
