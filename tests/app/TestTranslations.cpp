// The captions the language files do not carry come from the program's
// translations: switching the language at run time in the real window shows
// them, and Qt's own dialog buttons, in the new language; none stays
// English; Setup stays at the right end of the menu bar and the Database
// title keeps the source and its login state.

#include "app/Translations.h"
#include "app/dialogs/AddEditDialog.h"
#include "app/dialogs/SetupDialog.h"
#include "app/widgets/Mnemonics.h"
#include "app/widgets/Prompter.h"
#include "lookup/ServiceHosts.h"
#include "support/MainWindowRig.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QSet>
#include <QTimer>

using namespace tarvik;
using namespace tarvik::test;

namespace
{

// Indexed by the language number that chooseLanguage takes. The names also label the data rows, so
// a failure reads "German lblGrid0" rather than a number.
const char *const kLanguageNames[] = {"English", "Spanish", "German", "French", "Dutch"};

// The one record the tests put in list 1. It gives the clear-list question something to ask about,
// and its survival shows that No was obeyed.
const QString kW1aw = recordLine("W1AW", "Hiram", "Hiram Percy Maxim", "41.7147", "-72.7272");

// A rig whose shipped Languages folder also holds the build's translations.
void addTranslations(Rig &rig)
{
    const QDir built(qEnvironmentVariable("TARVIK_BINARY_DIR") +
                     QStringLiteral("/share/tarvik/Languages"));
    const QStringList qm = built.entryList({QStringLiteral("*.qm")}, QDir::Files);
    // Four, because English needs no file: localeName(0) is empty, as the last test checks. A
    // missing translation is caught here and not later as a puzzling English caption.
    QCOMPARE(qm.size(), 4);
    for (const QString &f : qm)
        QVERIFY(
            QFile::copy(built.filePath(f), rig.seedFolder() + QStringLiteral("/Languages/") + f));
}

// The caption of the menu, action, label or button of that object name.
QString captionOf(QWidget &w, const QString &name)
{
    // Menu entries without their Alt-letter marks.
    if (const QMenu *m = w.findChild<QMenu *>(name))
        return withoutMnemonic(m->title());
    if (const QAction *a = w.findChild<QAction *>(name))
        return withoutMnemonic(a->text());
    if (const QLabel *l = w.findChild<QLabel *>(name))
        return l->text();
    if (const QAbstractButton *b = w.findChild<QAbstractButton *>(name))
        return b->text();
    // A missing control yields a text such as "<no mnuLogin>", so the failed comparison names what
    // was not found.
    return QStringLiteral("<no %1>").arg(name);
}

// Every caption of the window by the name of its control (actions without a
// name by their menu's name and position).
QMap<QString, QString> captions(QWidget &w)
{
    // A name met twice keeps the later caption. Actions that have a name are met both in their
    // menu and in the search below, but give the same key and text each time.
    QMap<QString, QString> c;
    for (const QMenu *m : w.findChildren<QMenu *>()) {
        c.insert(m->objectName(), withoutMnemonic(m->title()));
        int k = 0;
        for (const QAction *a : m->actions()) {
            // Separators have no caption, and a submenu is already entered by its title. Both
            // still advance k, so a menu of entry, separator, entry gives #0 and #2, and a key
            // means the same position before and after a switch.
            if (!a->isSeparator() && !a->menu())
                c.insert(a->objectName().isEmpty() ? m->objectName() + QStringLiteral("#%1").arg(k)
                                                   : a->objectName(),
                         withoutMnemonic(a->text()));
            ++k;
        }
    }
    for (const QAction *a : w.findChildren<QAction *>()) {
        if (!a->objectName().isEmpty() && !a->menu())
            c.insert(a->objectName(), withoutMnemonic(a->text()));
    }
    for (const QLabel *l : w.findChildren<QLabel *>())
        c.insert(l->objectName(), l->text());
    for (const QAbstractButton *b : w.findChildren<QAbstractButton *>())
        c.insert(b->objectName(), b->text());
    // Unnamed menus, labels and buttons all fall under the empty key and overwrite one another.
    // What is left there belongs to no particular control and cannot be compared.
    c.remove(QString());
    return c;
}

// Captions that read the same in English and the other language: names of
// callbooks, the window's name, an abbreviation, and what comes from data.
bool sameInBothLanguages(int language, const QString &name, const QString &caption)
{
    // Matched against the whole English caption, spaces included: " Az" is excused, "Az" would not
    // be.
    static const QSet<QString> words{QStringLiteral(" Az"), QStringLiteral("Tarvik")};
    // Words that read the same: the Spanish file's "Lat:" and "Lon:"; German "Name"; French
    // "Latitude", "Longitude" and the shipped file's "Lat & Lon"; the Dutch file's "Help".
    static const QSet<QString> spanish{QStringLiteral("Lat:"), QStringLiteral("Lon:")};
    static const QSet<QString> german{QStringLiteral("Name")};
    // The ampersand occurs in both spellings, since a control that reads "&" as a mnemonic needs
    // "&&" to show one.
    static const QSet<QString> french{QStringLiteral("Latitude"), QStringLiteral("Longitude"),
                                      QStringLiteral("Lat & Lon"), QStringLiteral("Lat && Lon")};
    static const QSet<QString> dutch{QStringLiteral("Help")};
    // The exceptions hold for one language each: "Name" may stay in German, but the same caption
    // left over in French counts as untranslated.
    if ((language == 1 && spanish.contains(caption)) ||
        (language == 2 && german.contains(caption)) ||
        (language == 3 && french.contains(caption)) || (language == 4 && dutch.contains(caption)))
        return true;
    // The sources' menu entries are callbook names; the list selector and the
    // status line show list names and callsigns.
    return words.contains(caption) || name.startsWith(QStringLiteral("mnuSource")) ||
           name.startsWith(QStringLiteral("mnuDefaultDB")) ||
           name.startsWith(QStringLiteral("mnuAddTo")) ||
           name.startsWith(QStringLiteral("mnuAddAllTo")) || name == QStringLiteral("lblStatus") ||
           name == QStringLiteral("busyMark") || name == QStringLiteral("mnuDatabase") ||
           name.startsWith(QStringLiteral("mnuLang"));
}

// The Setup menu's bar in the menu bar's right corner is shown whole at the
// right end.
void checkSetupAtTheRight(MainWindow &w, const char *where)
{
    // The Setup menu sits in a menu bar of its own inside the main one. The checks go from its
    // presence and width to its position, and last to the title inside it; where names the moment
    // of the check in the failure message.
    QMenuBar *bar = w.menuBar();
    auto *setupBar = bar->findChild<QMenuBar *>(QStringLiteral("mnuSetupBar"));
    QVERIFY2(setupBar && setupBar->isVisible(), where);
    // Longer captions must widen the corner bar: one that kept its width from the language before
    // would cut the title off.
    QVERIFY2(setupBar->width() >= setupBar->sizeHint().width(),
             qPrintable(QStringLiteral("%1: Setup bar %2 wide, needs %3")
                            .arg(QLatin1String(where))
                            .arg(setupBar->width())
                            .arg(setupBar->sizeHint().width())));
    // Up to about 8 pixels of border are allowed: in a bar 600 wide the right edge must reach 592.
    QVERIFY2(setupBar->geometry().right() >= bar->width() - 8, where);
    QMenu *setup = setupBar->findChild<QMenu *>(QStringLiteral("mnuSetup"));
    const QRect item = setupBar->actionGeometry(setup->menuAction());
    QVERIFY2(item.isValid() && setupBar->rect().contains(item), where);
    // No overflow button hides it.
    for (const QWidget *child : setupBar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // The overflow button belongs to a class private to Qt, so it is recognised by the public
        // class it inherits from.
        if (child->inherits("QToolButton"))
            QVERIFY2(
                !child->isVisible(),
                qPrintable(QStringLiteral("%1: overflow button shown").arg(QLatin1String(where))));
    }
}

} // namespace

// Each test of the window builds its own rig and adds the translations before starting it.
// Languages are numbered 0 to 4 from English to Dutch, and where the switch itself matters another
// language is chosen first.
class TestTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Clears what an earlier test stored. noCaptionStaysEnglish takes its first captions as the
    // English ones, so the window must not start in a language left over from another test.
    void init() { openSettingsStore()->clear(); }

    void captionsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // The spaces around a caption are part of it and are compared as they stand. The texts are
        // plain C strings, which lets the table hold accented letters in UTF-8.
        const struct {
            int language;
            const char *name;
            const char *caption;
        } rows[] = {
            {0, "mnuExpand", "  Expand  "},
            {0, "mnuNames", "Change list names"},
            {0, "lblGrid0", " Callsign"},
            {1, "mnuExpand", "  Ampliar  "},
            {1, "mnuNames", "Cambiar nombres de las listas"},
            {1, "mnuLogin", "Iniciar sesión en el callbook"},
            {1, "mnuAddAll", "Añadir todos a"},
            {1, "lblGrid0", " Indicativo"},
            {1, "lblGrid6", " País"},
            {2, "mnuExpand", "  Erweitern  "},
            {2, "mnuNames", "Listennamen ändern"},
            {2, "lblGrid0", " Rufzeichen"},
            {2, "lblGrid1", " Vorname"},
            {3, "mnuLogin", "Se connecter au callbook"},
            {3, "mnuAddAll", "Tout ajouter à"},
            {3, "lblGrid0", " Indicatif"},
            {4, "mnuNames", "Lijstnamen wijzigen"},
            {4, "lblGrid0", " Roepletters"},
            {4, "lblGrid5", " Plaats"},
            {4, "optSort0", "Sorteren op roepletters"},
        };
        // Object names are plain ASCII, but captions must be read as UTF-8: taken as Latin-1, the
        // "ó" of "sesión" would become two characters.
        for (const auto &r : rows)
            QTest::addRow("%s %s", kLanguageNames[r.language], r.name)
                << r.language << QString::fromLatin1(r.name) << QString::fromUtf8(r.caption);
    }
    void captionsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        Rig rig;
        addTranslations(rig);
        rig.seedData();
        QVERIFY(rig.start());
        // Through another language first, so the switch itself is what counts.
        rig.window->controller().chooseLanguage(language == 2 ? 3 : 2);
        // German is reached by way of French, the others by way of German. Even the English rows
        // therefore test a real change, 0 to 2 and back to 0.
        rig.window->controller().chooseLanguage(language);
        QCOMPARE(captionOf(*rig.window, name), caption);
        // A message here would mean that one of the two switches had something to report to the
        // user.
        QVERIFY(rig.prompter.messages.isEmpty());
    }

    void qtButtonsFollowTheLanguage_data()
    {
        // The "&" stays in the expected texts because the buttons are read raw, with no
        // withoutMnemonic. Spanish shares "&No" with English, so that row tells the languages
        // apart by "&Sí".
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::newRow("English") << 0 << "&Yes"
                                 << "&No";
        QTest::newRow("Spanish") << 1 << "&Sí"
                                 << "&No";
        QTest::newRow("German") << 2 << "&Ja"
                                << "&Nein";
        QTest::newRow("French") << 3 << "&Oui"
                                << "&Non";
        QTest::newRow("Dutch") << 4 << "&Ja"
                               << "&Nee";
    }
    void qtButtonsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, yes);
        QFETCH(QString, no);
#ifdef Q_OS_WIN
        if (language != 0)
            QSKIP("Qt's own button texts come from Debian's Qt translations, which the Windows "
                  "build does not ship");
#endif
        // Declared before the rig, which is given its address, so it is destroyed after the rig.
        // It opens real boxes, where the rig's own prompter would merely record the messages and
        // show no Qt buttons.
        DialogPrompter boxes;
        Rig rig;
        rig.promptWith = &boxes;
        addTranslations(rig);
        rig.seedData();
        rig.writeList(1, {kW1aw});
        QVERIFY(rig.start());
        rig.window->controller().chooseLanguage(language == 1 ? 2 : 1);
        rig.window->controller().chooseLanguage(language);

        // The clear-list question asks Yes or No in a box of Qt's.
        QStringList buttons;
        // clearList() does not return while its box is open, so the answer must be queued
        // beforehand; the timer fires inside the box's own event loop. If no message box is up,
        // buttons stays empty and the comparison fails.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton *b : box->buttons())
                buttons.append(b->text());
            // The button is found by its role in the box, not by its text, which is what is being
            // tested. Clicking it closes the box and lets clearList() return.
            box->button(QMessageBox::No)->click();
        });
        rig.window->controller().clearList();
        // The order of Yes and No depends on the platform's style, so both lists are sorted before
        // they are compared.
        buttons.sort();
        QStringList expected{yes, no};
        expected.sort();
        QCOMPARE(buttons, expected);
        // No must leave the record where it was.
        QCOMPARE(rig.state->lists.recordCount(1), 1);
    }

    void noCaptionStaysEnglish_data()
    {
        QTest::addColumn<int>("language");
        // Starts at 1: English is the measure the others are compared with.
        for (int k = 1; k < 5; ++k)
            QTest::newRow(kLanguageNames[k]) << k;
    }
    void noCaptionStaysEnglish()
    {
        QFETCH(int, language);
        Rig rig;
        addTranslations(rig);
        rig.seedData();
        rig.writeList(1, {kW1aw});
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        // Opened before the switch, so the dialog has to change its captions while it is open
        // instead of being built in the new language.
        w.openListNames();
        const QMap<QString, QString> english = captions(w);
        // Guards against an empty comparison: if the search found hardly any controls, no caption
        // could be seen to stay English.
        QVERIFY(english.size() > 40);

        w.controller().chooseLanguage(language);
        // The other windows hear of it from the posted language change.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const QMap<QString, QString> shown = captions(w);
        QStringList stayed;
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            if (it.value().trimmed().isEmpty() ||
                sameInBothLanguages(language, it.key(), it.value()))
                continue;
            // A key that is missing after the switch gives an empty string, which never equals the
            // English text since blank captions were passed over above.
            if (shown.value(it.key()) == it.value())
                stayed.append(it.key() + QStringLiteral(": ") + it.value());
        }
        QVERIFY2(stayed.isEmpty(), qPrintable(stayed.join(QStringLiteral("\n"))));
        // The list names dialog too.
        QVERIFY(w.listNamesDialog());
        // captions() reads no window titles, so the dialog's title needs a check of its own.
        QCOMPARE_NE(w.listNamesDialog()->windowTitle(), QStringLiteral("Change list names"));
        QCOMPARE_NE(captionOf(*w.listNamesDialog(), QStringLiteral("cmdClose")),
                    QStringLiteral("Close"));
    }

    // The Setup and add/edit windows open in the language chosen: none of
    // their captions is the English one, but for the language file's texts
    // that read the same.
    void dialogsOpenInTheLanguage_data()
    {
        noCaptionStaysEnglish_data();
    }
    void dialogsOpenInTheLanguage()
    {
        QFETCH(int, language);
        Rig rig;
        addTranslations(rig);
        rig.seedData();
        QVERIFY(rig.start());
        QNetworkAccessManager manager; // no host is set: nothing is asked
        // Builds both windows anew and hands them over in a fixed order, Setup first and add/edit
        // second, so index k means the same window in both rounds.
        const auto open = [&] {
            std::vector<std::unique_ptr<QDialog>> dialogs;
            auto setup =
                std::make_unique<SetupDialog>(*rig.state, manager, ServiceHosts{}, rig.prompter);
            // The unique_ptr owns the dialog; deleting itself on close as well would free it
            // twice.
            setup->setAttribute(Qt::WA_DeleteOnClose, false);
            setup->showAt(QPoint(0, 0));
            dialogs.push_back(std::move(setup));
            auto addEdit = std::make_unique<AddEditDialog>(*rig.state, rig.prompter);
            addEdit->setAttribute(Qt::WA_DeleteOnClose, false);
            addEdit->showAt(QPoint(0, 0));
            dialogs.push_back(std::move(addEdit));
            return dialogs;
        };
        std::vector<QMap<QString, QString>> english;
        // The vector lives just as long as this loop, so the English windows are gone before the
        // language changes. The second pair is thus tested for how it opens, not for how it
        // follows a switch.
        for (const auto &d : open()) {
            QMap<QString, QString> c = captions(*d);
            // Window titles are not among the captions, so the title joins them under a key of its
            // own and goes through the same comparison.
            c.insert(QStringLiteral("windowTitle"), d->windowTitle());
            english.push_back(c);
        }

        rig.window->controller().chooseLanguage(language);
        const auto shown = open();
        QStringList stayed;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            QMap<QString, QString> now = captions(*shown[k]);
            now.insert(QStringLiteral("windowTitle"), shown[k]->windowTitle());
            for (auto it = english[k].cbegin(); it != english[k].cend(); ++it) {
                if (it.value().trimmed().isEmpty() ||
                    sameInBothLanguages(language, it.key(), it.value()))
                    continue;
                if (now.value(it.key()) == it.value())
                    stayed.append(shown[k]->objectName() + u'.' + it.key() + QStringLiteral(": ") +
                                  it.value());
            }
        }
        QVERIFY2(stayed.isEmpty(), qPrintable(stayed.join(u'\n')));
        // Checks that both windows gave enough captions for the empty list above to mean
        // something; the title is counted among them.
        QVERIFY(english[0].size() > 5 && english[1].size() > 10);
    }

    void setupStaysAtTheRight_data()
    {
        // The sequences mix long and short captions in different orders, and two of them come back
        // to a language already shown, so a width left over from an earlier step would be noticed.
        QTest::addColumn<QList<int>>("sequence");
        QTest::newRow("English German Dutch English") << QList<int>{0, 2, 4, 0};
        QTest::newRow("Dutch Spanish French German") << QList<int>{4, 1, 3, 2};
        QTest::newRow("German English German Dutch") << QList<int>{2, 0, 2, 4};
        QTest::newRow("French Dutch English Spanish") << QList<int>{3, 4, 0, 1};
    }
    void setupStaysAtTheRight()
    {
        QFETCH(QList<int>, sequence);
        Rig rig;
        addTranslations(rig);
        rig.seedData();
        QVERIFY(rig.start());
        // Checked before any switch, so a fault in the first layout is not blamed on the language
        // change.
        checkSetupAtTheRight(*rig.window, "at start");
        for (int k : sequence) {
            rig.window->controller().chooseLanguage(k);
            // At once, and once the window has handled what the switch posted.
            checkSetupAtTheRight(*rig.window, kLanguageNames[k]);
            QCoreApplication::processEvents();
            checkSetupAtTheRight(*rig.window, kLanguageNames[k]);
        }
    }

    void databaseTitleKeepsSourceAndLogin_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("title");
        // The title is the source's name, two spaces and the login state in brackets. The name
        // stays as it is in all languages; the state is translated.
        QTest::newRow("English logged in") << 0 << true << "HamCall  (Logged in)";
        QTest::newRow("Spanish logged in") << 1 << true << "HamCall  (Sesión iniciada)";
        QTest::newRow("German login required") << 2 << false << "HamCall  (Anmeldung erforderlich)";
        QTest::newRow("French login required") << 3 << false << "HamCall  (Connexion requise)";
        QTest::newRow("Dutch logged in") << 4 << true << "HamCall  (Aangemeld)";
    }
    void databaseTitleKeepsSourceAndLogin()
    {
        QFETCH(int, language);
        QFETCH(bool, loggedIn);
        QFETCH(QString, title);
        Rig rig;
        addTranslations(rig);
        rig.seedData();
        QVERIFY(rig.start());
        MainWindow &w = *rig.window;
        // Triggering the action takes the same path as a click in the menu. loginChecked then
        // supplies the outcome directly, so no login is needed.
        w.findChild<QAction *>(QStringLiteral("mnuSource4"))->trigger();
        w.controller().loginChecked(loggedIn);
        // Source and login state are set before both switches, so each switch has to carry them
        // over into the new title. German goes by way of Spanish, the others by way of German.
        w.controller().chooseLanguage(language == 2 ? 1 : 2);
        w.controller().chooseLanguage(language);
        QCOMPARE(captionOf(w, QStringLiteral("mnuDatabase")), title);
    }

    void localesFollowTheLanguageMenu()
    {
        QCOMPARE(Translations::localeName(0), QString());
        QCOMPARE(Translations::localeName(1), QStringLiteral("es"));
        QCOMPARE(Translations::localeName(2), QStringLiteral("de"));
        QCOMPARE(Translations::localeName(3), QStringLiteral("fr"));
        QCOMPARE(Translations::localeName(4), QStringLiteral("nl"));
        // One past the last language: a number outside the menu gives the empty name, just as
        // English does.
        QCOMPARE(Translations::localeName(5), QString());
    }
};

// The include after this brings in the meta-object code generated for the class, which is needed
// because Q_OBJECT is used in a .cpp file.
TARVIK_TEST_MAIN_GUI(TestTranslations)
#include "TestTranslations.moc"
