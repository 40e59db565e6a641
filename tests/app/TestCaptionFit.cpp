// Every caption fits its control in each of the five languages: the main
// window (collapsed and expanded), the list names window (where it belongs),
// Setup, add/edit (also naming a station in all five lists),
// the map window (its menu and labels, on the widest and the narrowest
// shipped map), the picture viewer and the callbook accounts are walked at
// their default sizes, and every caption wider than its control's room is
// gathered into one table.

#include "accounts/PasswordVault.h"
#include "app/OwnPositionLookup.h"
#include "app/dialogs/AccountsDialog.h"
#include "app/dialogs/AddEditDialog.h"
#include "app/dialogs/ListNamesDialog.h"
#include "app/dialogs/OwnStationDialog.h"
#include "app/dialogs/PictureViewer.h"
#include "app/dialogs/SetupDialog.h"
#include "app/map/MapMenuBar.h"
#include "app/map/MapWindow.h"
#include "lookup/ServiceHosts.h"
#include "support/MainWindowRig.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>

using namespace tarvik;
using namespace tarvik::test;

namespace
{

// The position is the language number given to chooseLanguage, so German is 2 and the order must
// stay in step with the Language menu. The names head the rows of the final table and key the
// count for each language.
const char *const kLanguageNames[] = {"English", "Spanish", "German", "French", "Dutch"};

// One caption that lacks room. For most controls needed and room are widths in pixels; for a
// word-wrapped label both are heights. A menu bar's title is judged by its rectangle, so there the
// two numbers only describe the bar and needed may even be the smaller.
struct Misfit {
    QString window;
    QString name;
    QString caption;
    int needed = 0;
    int room = 0;
};

// Puts the built .qm files beside the language files in the rig's seed folder. The tests call it
// before the rig starts, so the program finds the translations as if they had been installed.
void addTranslations(Rig &rig)
{
    // With the variable unset this becomes /share/tarvik/Languages at the root of the file system,
    // not a folder of the build.
    const QDir built(qEnvironmentVariable("TARVIK_BINARY_DIR") +
                     QStringLiteral("/share/tarvik/Languages"));
    const QStringList qm = built.entryList({QStringLiteral("*.qm")}, QDir::Files);
    // One file for each language but English, whose captions are the source texts themselves. A
    // sixth language means raising this count, the name table and the loop bounds together.
    QCOMPARE(qm.size(), 4);
    // QFile::copy neither overwrites nor creates folders: Languages must already exist in the seed
    // folder, and a file of the same name there fails the check.
    for (const QString &f : qm)
        QVERIFY(
            QFile::copy(built.filePath(f), rig.seedFolder() + QStringLiteral("/Languages/") + f));
}

// Falls back to the class name, so a control without an object name still appears in the table as,
// say, "QLabel" and not as a blank.
QString nameOf(const QObject *o)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                     : o->objectName();
}

// The width a push button's caption needs: the text, an icon, and the
// style's margins and frame (not the style's smallest button width).
int pushButtonNeeds(const QPushButton *b)
{
    // initFrom takes over the widget's state, font metrics and rectangle but knows nothing of a
    // caption, so text and icon are set by hand before the style is asked for its metrics.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QStyle *style = b->style();
    // TextShowMnemonic leaves the "&" that marks a letter out of the measure: "&Close" is as wide
    // as "Close".
    int w = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
    if (!b->icon().isNull())
        w += b->iconSize().width() + 4;
    // The button margin is already the total for both sides and counts once, while the frame width
    // is for one side and counts twice. A text of 50 with an icon of 16, a margin of 6 and a frame
    // of 2 needs 50 + 16 + 4 + 6 + 4 = 80.
    w += style->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) +
         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b);
    return w;
}

// Every shown caption of one window that is wider than its room.
QList<Misfit> misfits(const QString &window, QWidget &top)
{
    // The controls are taken kind by kind: labels, buttons, menu bars, the map's menu, then table
    // headers. The result keeps that order, and aNarrowedControlIsFound relies on it. Visibility
    // is asked relative to top, so a control on a hidden page is left out.
    QList<Misfit> found;
    // A caption exactly as wide as its room fits; one pixel more is a misfit.
    const auto add = [&](const QObject *o, const QString &caption, int needed, int room) {
        if (needed > room)
            found.append({window, nameOf(o), caption, needed, room});
    };
    for (const QLabel *l : top.findChildren<QLabel *>()) {
        if (!l->isVisibleTo(&top) || l->text().trimmed().isEmpty() || !l->pixmap().isNull())
            continue;
        // A wrapped label takes more lines when its text is longer, so its width says nothing. The
        // height the text needs at the present width is held against the height the label has.
        if (l->wordWrap())
            add(l, l->text(), l->heightForWidth(l->width()), l->height());
        else
            add(l, l->text(), l->sizeHint().width(), l->width());
    }
    for (const QAbstractButton *b : top.findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(&top) || b->text().trimmed().isEmpty())
            continue;
        // A push button's size hint may be widened to the style's smallest button, which would
        // report short captions that fit, hence the separate measure. For radio buttons and check
        // boxes the hint is right, as it includes the indicator and its gap. Other kinds of button
        // are passed over.
        if (const auto *p = qobject_cast<const QPushButton *>(b))
            add(b, b->text(), pushButtonNeeds(p), b->width());
        else if (qobject_cast<const QRadioButton *>(b) || qobject_cast<const QCheckBox *>(b))
            add(b, b->text(), b->sizeHint().width(), b->width());
    }
    // Each title of a menu bar shown whole inside the bar, none behind the
    // overflow button.
    for (const QMenuBar *bar : top.findChildren<QMenuBar *>()) {
        if (!bar->isVisibleTo(&top))
            continue;
        for (QAction *a : bar->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            const QRect item = bar->actionGeometry(a);
            // The whole bar's wish and width are recorded here, not the title's own, since a title
            // drops out when all the titles together are too wide.
            if (!item.isValid() || !bar->rect().contains(item))
                found.append({window, a->menu() ? nameOf(a->menu()) : nameOf(a), a->text(),
                              bar->sizeHint().width(), bar->width()});
        }
    }
    // The map window's own menu: every entry whole inside the bar.
    for (const MapMenuBar *bar : top.findChildren<MapMenuBar *>()) {
        if (!bar->isVisibleTo(&top))
            continue;
        for (int i = 0; i < bar->entries().size(); ++i) {
            const QRect item = bar->entryRect(i);
            // QRect::right() is the last pixel inside, so one is added to get the width needed: an
            // entry at x 100 that is 50 wide has right() 149 and needs a bar of 150.
            if (!bar->rect().contains(item))
                found.append(
                    {window, nameOf(bar), bar->entries()[i], item.right() + 1, bar->width()});
        }
    }
    // Header sections shown by a table.
    for (const QTableView *t : top.findChildren<QTableView *>()) {
        const QHeaderView *h = t->horizontalHeader();
        if (!t->isVisibleTo(&top) || !h->isVisibleTo(&top))
            continue;
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int s = 0; s < h->count(); ++s) {
            // A hidden section has size 0, so without this each hidden column would be reported.
            if (h->isSectionHidden(s))
                continue;
            const QString text = t->model()->headerData(s, Qt::Horizontal).toString();
            // The margin applies on both sides of the text: 60 pixels of text with a margin of 4
            // need 68, and a section of 67 is a misfit.
            add(h, text, h->fontMetrics().horizontalAdvance(text) + 2 * margin, h->sectionSize(s));
        }
    }
    return found;
}

QString table(const QList<std::pair<QString, Misfit>> &rows)
{
    QStringList lines{QStringLiteral("language | window | control | caption | needed | room")};
    for (const auto &[language, m] : rows)
        lines.append(QStringLiteral("%1 | %2 | %3 | \"%4\" | %5 | %6")
                         .arg(language, m.window, m.name, m.caption)
                         .arg(m.needed)
                         .arg(m.room));
    return lines.join(u'\n');
}

} // namespace

// The long walk gathers its findings and fails once at the end, so a single run shows the misfits
// of all languages. The second test checks the measuring itself, without which an empty table
// would prove little.
class TestCaptionFit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function, so no language or window setting kept by an
    // earlier one affects the sizes measured.
    void init() { openSettingsStore()->clear(); }

    void everyCaptionFitsItsControl()
    {
        Rig rig;
        addTranslations(rig);
        rig.seedData();
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        // Checked again after each switch: a window that grew with its captions would give them
        // more room than the user gets at the default size.
        const QSize defaultSize = w.size();
        QNetworkAccessManager manager; // no host is set: nothing is asked
        QImage photo(320, 240, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QVERIFY(photo.save(rig.seedFolder() + QStringLiteral("/station.png")));

        // A long compound callsign in all five lists: the add/edit window's
        // line names every list after it.
        const QString everywhere = QStringLiteral("VP2V/DL1TVK/P");
        CallRecord station;
        station.setField(CallRecord::Field::Callsign, everywhere);
        for (int n = 1; n <= 5; ++n)
            rig.state->lists.appendRecord(n, station);

        QList<std::pair<QString, Misfit>> rows;
        QMap<QString, int> perLanguage;
        int walked = 0;
        for (int language = 0; language < 5; ++language) {
            w.controller().chooseLanguage(language);
            // With no receiver named, this delivers the waiting language changes to all objects.
            // The events handled next let layouts settle before anything is measured.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            QCoreApplication::processEvents();
            QCOMPARE(w.size(), defaultSize);
            QList<Misfit> found = misfits(QStringLiteral("main"), w);

            w.toggleExpand();
            QCoreApplication::processEvents();
            QVERIFY(w.isExpanded());
            found += misfits(QStringLiteral("main expanded"), w);
            // Collapsed again before the next round, which starts by comparing the window with its
            // default size.
            w.toggleExpand();
            QCoreApplication::processEvents();

            w.openListNames();
            QVERIFY(w.listNamesDialog());
            QCoreApplication::processEvents();
            // 4300 twips square, beside the main window's right edge and top.
            QCOMPARE(w.listNamesDialog()->frameGeometry(),
                     ListNamesDialog::placement(w.frameGeometry()));
            // At 96 dots per inch a pixel is 15 twips, and 4300 / 15 = 286.67, rounded to 287. The
            // size includes the window's frame.
            QCOMPARE(w.listNamesDialog()->frameGeometry().size(), QSize(287, 287));
            found += misfits(QStringLiteral("list names"), *w.listNamesDialog());
            w.listNamesDialog()->close();

            SetupDialog setup(*rig.state, manager, ServiceHosts{}, rig.prompter);
            // The dialog lives on the stack, so close() must not delete it. The other stack
            // dialogs below that set this flag do so for the same reason.
            setup.setAttribute(Qt::WA_DeleteOnClose, false);
            setup.showAt(QPoint(0, 0));
            QCoreApplication::processEvents();
            found += misfits(QStringLiteral("setup"), setup);
            // Each line that says what is wrong with a box.
            const auto typeInto = [&setup](const char *box, const QString &text) {
                auto *b = setup.findChild<QLineEdit *>(QLatin1String(box));
                // Real key strokes let the dialog react as it does to a user. Selecting all first
                // makes the new text replace the old: "41" after "91" must not become "9141".
                b->setFocus();
                b->selectAll();
                QTest::keyClicks(b, text);
            };
            // Each coordinate box gets a word, a number just past its limit (90 for latitude, 180
            // for longitude) and then a valid one, so the box is in order before the next is
            // tried. The unfinished locator comes last and is left standing.
            for (const auto &[box, text] : std::initializer_list<std::pair<const char *, QString>>{
                     {"txtLat", QStringLiteral("north")},
                     {"txtLat", QStringLiteral("91")},
                     {"txtLat", QStringLiteral("41")},
                     {"txtLon", QStringLiteral("west")},
                     {"txtLon", QStringLiteral("181")},
                     {"txtLon", QStringLiteral("5")},
                     {"txtGrid", QStringLiteral("FN3")}}) {
                typeInto(box, text);
                found +=
                    misfits(QStringLiteral("setup, ") + QLatin1String(box) + u' ' + text, setup);
            }
            // After the unfinished locator the problem line must hold text; an empty one would
            // mean the walk had measured no message there.
            QCOMPARE(setup.findChild<QLabel *>(QStringLiteral("lblProblem"))->text().isEmpty(),
                     false);
            setup.close();

            OwnStationDialog ownStation;
            ownStation.setAttribute(Qt::WA_DeleteOnClose, false);
            ownStation.applyLanguage(rig.state->texts);
            ownStation.show();
            QCoreApplication::processEvents();
            found += misfits(QStringLiteral("own station"), ownStation);
            ownStation.showLookupAnswer(
                {QStringLiteral("QRZ XML refused the user name or password"), 0, 0, true});
            found += misfits(QStringLiteral("own station, an answer"), ownStation);
            ownStation.close();

            AddEditDialog addEdit(*rig.state, rig.prompter);
            addEdit.setAttribute(Qt::WA_DeleteOnClose, false);
            addEdit.showAt(QPoint(0, 0));
            QCoreApplication::processEvents();
            found += misfits(QStringLiteral("add/edit"), addEdit);
            addEdit.setCallsign(everywhere);
            const auto *label1 = addEdit.findChild<QLabel *>(QStringLiteral("Label1"));
            // Proves that the longest form of the line, the callsign followed by all five list
            // numbers, is on show before it is measured.
            QVERIFY2(label1->text().startsWith(everywhere) &&
                         label1->text().endsWith(QStringLiteral(" 1,2,3,4,5")),
                     qPrintable(label1->text()));
            found += misfits(QStringLiteral("add/edit, in all five lists"), addEdit);
            addEdit.close();

            // The map's labels in each of their kinds: a station on the map
            // and one off it, then the own station off the map.
            MapCatalogue maps = MapCatalogue::fromFolder(sourceDataFolder() + "/Maps");
            // A name that is not in the catalogue leaves currentMap as it was, and the comparison
            // below then reports it.
            const auto choose = [&maps](const QString &name) {
                for (int i = 0; i < maps.count(); ++i) {
                    if (maps.rows[i].name() == name)
                        maps.currentMap = qint16(i);
                }
                QCOMPARE(maps.currentName(), name);
            };
            OwnPosition own{52.37, 4.90};
            std::vector<MapStationRow> stations{{QStringLiteral("PA3XYZ"), QStringLiteral("53.22"),
                                                 QStringLiteral("6.57"), QStringLiteral("1")},
                                                {QStringLiteral("W1AW"), QStringLiteral("41.71"),
                                                 QStringLiteral("-72.73"), QStringLiteral("1")}};
            MapWindow map(maps, sourceDataFolder() + "/Maps", own,
                          [&stations] { return stations; });
            choose(QStringLiteral("N-Nederland Map"));
            map.showMap();
            QCoreApplication::processEvents();
            found += misfits(QStringLiteral("map"), map);
            // These are the coordinates of the W1AW row, in Connecticut, so the own station now
            // lies off the Dutch map as that row does.
            own = OwnPosition{41.71, -72.73};
            map.showMap();
            found += misfits(QStringLiteral("map, own station off it"), map);
            choose(QStringLiteral("World Map"));
            map.showMap();
            QCoreApplication::processEvents();
            found += misfits(QStringLiteral("world map"), map);
            map.close();

            // The main window is the parent and so the owner; nothing here deletes the viewer, and
            // the pointer is not used after close().
            auto *viewer = new PictureViewer(&w);
            QVERIFY(viewer->load(rig.seedFolder() + QStringLiteral("/station.png")));
            viewer->open(false);
            QCoreApplication::processEvents();
            found += misfits(QStringLiteral("picture viewer"), *viewer);
            viewer->close();
            QCoreApplication::processEvents();

            // With the note that there is no keyring, and a Test answer
            // in each service's line.
            PasswordVault vault;
            AccountsDialog accounts(vault);
            // The text is looked up in AccountsDialog's own translation context, so it is measured
            // in the language of this round.
            for (int i = 0; i < kDataServiceCount; ++i)
                accounts.showTestResult(static_cast<DataService>(i),
                                        AccountsDialog::tr("Logging in…"));
            accounts.show();
            QCoreApplication::processEvents();
            found += misfits(QStringLiteral("callbook accounts"), accounts);
            accounts.close();

            const QString name = QString::fromLatin1(kLanguageNames[language]);
            perLanguage[name] = int(found.size());
            for (const Misfit &m : found)
                rows.append({name, m});
            ++walked;
        }
        // An empty table counts as success only if all five languages were really walked.
        QCOMPARE(walked, 5);
        QStringList counts;
        for (const char *n : kLanguageNames)
            counts.append(QStringLiteral("%1 %2")
                              .arg(QLatin1String(n))
                              .arg(perLanguage.value(QLatin1String(n))));
        QVERIFY2(rows.isEmpty(), qPrintable(QStringLiteral("captions wider than their room (%1):\n")
                                                .arg(counts.join(QStringLiteral(", "))) +
                                            table(rows)));
    }

    // The walk sees a clipped caption: a radio button made narrower than its
    // caption is in the table.
    void aNarrowedControlIsFound()
    {
        QWidget top;
        top.resize(300, 100);
        auto *opt = new QRadioButton(QStringLiteral("Nach Datum/Zeit sortieren"), &top);
        opt->setObjectName(QStringLiteral("optSort1"));
        // One pixel short is the smallest misfit there can be; the label below gets exactly its
        // hint and must not be reported.
        opt->setGeometry(0, 0, opt->sizeHint().width() - 1, 23);
        auto *label = new QLabel(QStringLiteral("Rufzeichen:"), &top);
        label->setObjectName(QStringLiteral("lblCall"));
        label->setGeometry(0, 30, label->sizeHint().width(), 23);
        // A map menu in a window narrower than its entries: the entry that
        // runs past the bar's end is found, the one inside it is not.
        auto *bar = new MapMenuBar(&top);
        bar->setObjectName(QStringLiteral("mnuMap"));
        bar->setEntries({QStringLiteral(" Maps "), QStringLiteral("North America")});
        // The bar ends 10 pixels into the second entry: if that starts at x 60, the bar is 70
        // wide. The entries must be set first, as entryRect depends on them.
        bar->setGeometry(0, 60, bar->entryRect(1).x() + 10, bar->height());
        top.show();
        const QList<Misfit> found = misfits(QStringLiteral("test"), top);
        // Two findings, the radio button before the map menu, because misfits() looks at buttons
        // first. A third would mean the label or the first entry was reported wrongly.
        QCOMPARE(found.size(), 2);
        QCOMPARE(found[0].name, QStringLiteral("optSort1"));
        QCOMPARE(found[0].room + 1, found[0].needed);
        QCOMPARE(found[1].name, QStringLiteral("mnuMap"));
        QCOMPARE(found[1].caption, QStringLiteral("North America"));
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its generated meta-object code has to be
// included after it.
TARVIK_TEST_MAIN_GUI(TestCaptionFit)
#include "TestCaptionFit.moc"
