/*
 * Builds the main window's menu bar and turns what the operator picks there into signals, leaving
 * the action itself to whoever is connected. Most entries start without text; setCaption,
 * retranslate, setLanguageNames and setDatabaseTitle fill them in later, and the tick methods set
 * the check marks from outside. An event filter on the bar and on its two top menus carries the
 * arrow keys between Database, Expand and Setup and passes wheel turns on. New captions drop their
 * shortcut marks, so markMnemonics has to run after texts change.
 */
#include "MainMenus.h"

#include "app/widgets/AccessibleInterfaces.h"
#include "app/widgets/Mnemonics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWheelEvent>

namespace tarvik
{

namespace
{

QAction *addCheckable(QMenu *menu, const QString &objectName, const QString &text)
{
    QAction *a = menu->addAction(plainCaption(text));
    a->setObjectName(objectName);
    // Qt flips a checkable action's mark by itself before it emits triggered. Picking the entry
    // already ticked therefore unticks it until one of the tick methods sets the marks again.
    a->setCheckable(true);
    return a;
}

QAction *addEntry(QMenu *menu, const QString &objectName, const QString &text)
{
    QAction *a = menu->addAction(plainCaption(text));
    a->setObjectName(objectName);
    return a;
}

} // namespace

// Qt reads a single ampersand in a menu text as a shortcut mark, so each one is doubled to show as
// a character: "R&D" becomes "R&&D". Apply it once per text; a second pass would double the
// ampersands again.
QString plainCaption(const QString &text)
{
    QString t = text;
    t.replace(u'&', QStringLiteral("&&"));
    return t;
}

// The build order is the order on the bar: Database is added before Expand. The window is the
// QObject parent, so this object goes when the window does.
MainMenus::MainMenus(QMenuBar *bar, QWidget *window) : QObject(window), m_bar(bar), m_window(window)
{
    bar->setObjectName(QStringLiteral("menuBar"));
    buildDatabaseMenu();

    m_expand = bar->addAction(QString());
    m_expand->setObjectName(QStringLiteral("mnuExpand"));
    m_expand->setShortcut(QKeySequence(kExpandKey));
    m_expand->setShortcutContext(Qt::WindowShortcut);
    connect(m_expand, &QAction::triggered, this, &MainMenus::expandChosen);

    // Setup stands at the right end of the menu bar: a bar of its own in the
    // bar's corner.
    m_setupBar = new QMenuBar(bar);
    m_setupBar->setObjectName(QStringLiteral("mnuSetupBar"));
    m_setup = m_setupBar->addMenu(QString());
    m_setup->setObjectName(QStringLiteral("mnuSetup"));
    bar->setCornerWidget(m_setupBar, Qt::TopRightCorner);
    exposeCornerMenuBar(bar);
    // The keys of an open menu go to the menu and those of a highlighted entry to the bar, so both
    // need the filter. The Database menu got its own in buildDatabaseMenu.
    m_setup->installEventFilter(this);
    bar->installEventFilter(this);
    // Leaving the bar (a click elsewhere) ends its highlight of Expand.
    connect(qApp, &QApplication::focusChanged, bar,
            [bar, expand = m_expand](QWidget *old, QWidget *) {
                // Limited to Expand, which has no menu whose closing would end the highlight.
                // After leaveBar there is nothing left to clear here, since it resets the active
                // entry before it moves the focus.
                if (old == bar && bar->activeAction() == expand)
                    bar->setActiveAction(nullptr);
            });
    buildSetupMenu();
}

void MainMenus::buildDatabaseMenu()
{
    m_database = m_bar->addMenu(QString());
    m_database->setObjectName(QStringLiteral("mnuDatabase"));
    m_database->installEventFilter(this);
    // The menu order decides only where an entry stands. Object name, signal argument and slot in
    // m_sources all use the source's own index, so reordering the menu changes none of them.
    for (const SourceIndex index : sourceMenuOrder()) {
        const int i = static_cast<int>(index);
        const LookupSource *s = sourceAt(i);
        QAction *a = addCheckable(m_database, QStringLiteral("mnuSource%1").arg(i),
                                  s ? s->menuText : QString());
        // A hidden or unknown source still gets an action, just an invisible one. tickSource
        // dereferences all kSourceCount slots, so the menu order has to cover every index.
        a->setVisible(s && !s->hidden);
        connect(a, &QAction::triggered, this, [this, i] { Q_EMIT sourceChosen(i); });
        m_sources[i] = a;
    }
}

void MainMenus::buildSetupMenu()
{
    m_add = addEntry(m_setup, QStringLiteral("mnuAdd"), QString());
    connect(m_add, &QAction::triggered, this, &MainMenus::addChosen);
    m_latLon = addEntry(m_setup, QStringLiteral("mnuLatLon"), QString());
    connect(m_latLon, &QAction::triggered, this, &MainMenus::latLonChosen);
    m_defaultDatabase = m_setup->addMenu(QString());
    m_defaultDatabase->setObjectName(QStringLiteral("mnuDB"));
    for (const SourceIndex index : sourceMenuOrder()) {
        const int i = static_cast<int>(index);
        const LookupSource *s = sourceAt(i);
        QAction *a = addCheckable(m_defaultDatabase, QStringLiteral("mnuDefaultDB%1").arg(i),
                                  s ? s->defaultDbText : QString());
        a->setVisible(s && !s->hidden);
        connect(a, &QAction::triggered, this, [this, i] { Q_EMIT defaultSourceChosen(i); });
        m_defaultSources[i] = a;
    }
    // The login cookies are the program's own: this is where the operator
    // logs in to a callbook.
    m_login = addEntry(m_setup, QStringLiteral("mnuLogin"), QString());
    connect(m_login, &QAction::triggered, this, &MainMenus::loginChosen);
    m_accounts = addEntry(m_setup, QStringLiteral("mnuAccounts"), QString());
    connect(m_accounts, &QAction::triggered, this, &MainMenus::accountsChosen);
    m_listNames = addEntry(m_setup, QStringLiteral("mnuNames"), QString());
    connect(m_listNames, &QAction::triggered, this, &MainMenus::listNamesChosen);
    m_alwaysOnTop = addCheckable(m_setup, QStringLiteral("mnuOnTop"), QString());
    connect(m_alwaysOnTop, &QAction::triggered, this, &MainMenus::alwaysOnTopChosen);
    m_kilometres = addCheckable(m_setup, QStringLiteral("mnuKm"), QString());
    connect(m_kilometres, &QAction::triggered, this, &MainMenus::kilometresChosen);
    m_languageMenu = m_setup->addMenu(QString());
    m_languageMenu->setObjectName(QStringLiteral("mnuLan"));
    // These names stand until setLanguageNames replaces them; both are indexed by the number that
    // languageChosen sends.
    const auto defaultNames = LanguageTexts::defaultLanguageNames();
    for (int k = 0; k < kLanguageCount; ++k) {
        m_languages[k] =
            addCheckable(m_languageMenu, QStringLiteral("mnuLang%1").arg(k), defaultNames[k]);
        connect(m_languages[k], &QAction::triggered, this, [this, k] { Q_EMIT languageChosen(k); });
    }
    m_help = addEntry(m_setup, QStringLiteral("mnuHelp"), QString());
    connect(m_help, &QAction::triggered, this, &MainMenus::helpChosen);
    m_about = addEntry(m_setup, QStringLiteral("mnuAbout"), QString());
    connect(m_about, &QAction::triggered, this, &MainMenus::aboutChosen);
}

void MainMenus::openFirstMenu()
{
    // Making an entry with a menu active also pops that menu up; for Expand, which has none, the
    // same call only highlights.
    m_bar->setActiveAction(m_database->menuAction());
}

void MainMenus::highlightExpand()
{
    // Expand is a command, not a menu: the bar shows it highlighted and
    // takes the keys itself until Return (or Escape) ends that.
    QWidget *focus = QApplication::focusWidget();
    // The bar itself and widgets of other windows are not remembered. A second call while the bar
    // has the focus thus keeps the widget noted the first time.
    if (focus && focus != m_bar && focus->window() == m_window)
        m_focusBeforeBar = focus;
    m_bar->setActiveAction(m_expand);
    // With the focus on the bar, the next key press arrives in eventFilter with m_bar as the
    // watched object.
    m_bar->setFocus(Qt::MenuBarFocusReason);
}

// Ends the highlight of Expand and gives the focus back to the widget noted by highlightExpand.
// With none noted, leftBar leaves the choice to its receiver.
void MainMenus::leaveBar()
{
    m_bar->setActiveAction(nullptr);
    if (m_focusBeforeBar)
        m_focusBeforeBar->setFocus(Qt::MenuBarFocusReason);
    else
        Q_EMIT leftBar();
}

void MainMenus::openSetupMenu()
{
    m_setupBar->setActiveAction(m_setup->menuAction());
}

bool MainMenus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        // The vertical turn is in eighths of a degree, 120 for a usual wheel notch. Returning true
        // keeps the bar or menu from handling the turn as well.
        Q_EMIT wheelTurned(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    }
    if (event->type() == QEvent::KeyPress &&
        menuKeyPressed(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

// Returns true when the key was used up here; false lets Qt's own menu handling have it.
bool MainMenus::menuKeyPressed(QObject *watched, QKeyEvent *event)
{
    // Left and Right go through the bar's three entries in turn (Database,
    // Expand, and Setup in its corner bar of its own, which the arrow keys
    // do not reach by themselves); an entry that opens a submenu still
    // opens it with Right.
    const int key = event->key();
    if (event->modifiers() != Qt::NoModifier)
        return false;
    if (watched == m_bar) {
        QAction *active = m_bar->activeAction();
        if (active == m_expand) {
            switch (key) {
            case Qt::Key_Left:
                openFirstMenu();
                return true;
            case Qt::Key_Right:
                // Setup opens in another bar, which would not clear this one's highlight.
                m_bar->setActiveAction(nullptr);
                openSetupMenu();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
            case Qt::Key_Down:
                // The focus goes back first, so that whatever expandChosen sets off finds it in
                // its old place.
                leaveBar();
                m_expand->trigger();
                return true;
            case Qt::Key_Escape:
                leaveBar();
                return true;
            default:
                return false;
            }
        }
        // Applies while the Database title is highlighted with its menu closed. Once the menu is
        // open its keys come in through the menu branch below.
        if (active == m_database->menuAction() && !m_database->isVisible()) {
            if (key == Qt::Key_Right) {
                highlightExpand();
                return true;
            }
            if (key == Qt::Key_Left) {
                m_bar->setActiveAction(nullptr);
                openSetupMenu();
                return true;
            }
        }
        return false;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    QMenu *menu = qobject_cast<QMenu *>(watched);
    if (menu != m_database && menu != m_setup)
        return false;
    const QAction *current = menu->activeAction();
    if (key == Qt::Key_Right && current && current->menu())
        return false;
    menu->hide();
    // Database with Right (true == true) and Setup with Left (false == false) lead to Expand.
    // Database with Left wraps round to Setup, and Setup with Right to Database.
    const bool towardsExpand = (menu == m_database) == (key == Qt::Key_Right);
    if (towardsExpand)
        highlightExpand();
    else if (menu == m_database)
        openSetupMenu();
    else
        openFirstMenu();
    return true;
}

// Captions that went through plainCaption carry no shortcut mark, so marks must be set anew after
// a change. setCaption and setLanguageNames leave this call to their caller.
void MainMenus::markMnemonics()
{
    // The bar's three entries are one level (Setup's corner bar too), each
    // menu another.
    markLevel({m_database->menuAction(), m_expand, m_setup->menuAction()});
    for (QMenu *menu : {m_database, m_setup})
        markMenu(menu);
}

// Sets the texts that come from tr() and not through setCaption, so the new translation must be in
// place before the call. The database title comes last because it also renews the marks, once a
// source has been named.
void MainMenus::retranslate(bool expanded)
{
    showExpanded(expanded);
    m_login->setText(plainCaption(tr("Log in to the callbook")));
    m_accounts->setText(plainCaption(tr("Callbook accounts…")));
    m_listNames->setText(plainCaption(tr("Change list names")));
    m_kilometres->setText(plainCaption(tr("Distances in kilometres")));
    showDatabaseTitle();
}

void MainMenus::showExpanded(bool expanded)
{
    // The caption names what a click will do, not the present state: the expanded window shows
    // "Collapse".
    m_expand->setText(QStringLiteral("  ") + (expanded ? tr("Collapse") : tr("Expand")) +
                      QStringLiteral("  "));
}

// False means that the target is no menu caption, so the caller can look for it elsewhere.
bool MainMenus::setCaption(LanguageTarget target, const QString &caption)
{
    const QString c = plainCaption(caption);
    switch (target) {
    case LanguageTarget::MenuDatabase:
        m_database->setTitle(c);
        return true;
    case LanguageTarget::MenuSetup:
        m_setup->setTitle(c);
        placeSetupCorner();
        return true;
    case LanguageTarget::MenuHelp:
        m_help->setText(c);
        return true;
    case LanguageTarget::MenuDefaultDatabase:
        m_defaultDatabase->setTitle(c);
        return true;
    case LanguageTarget::MenuLatLon:
        m_latLon->setText(c);
        return true;
    case LanguageTarget::MenuLanguage:
        m_languageMenu->setTitle(c);
        return true;
    case LanguageTarget::MenuAdd:
        m_add->setText(c);
        return true;
    case LanguageTarget::MenuAbout:
        m_about->setText(c);
        return true;
    case LanguageTarget::MenuOnTop:
        m_alwaysOnTop->setText(c);
        return true;
    default:
        return false;
    }
}

void MainMenus::setLanguageNames(const std::array<QString, kLanguageCount> &names)
{
    for (int k = 0; k < kLanguageCount; ++k)
        m_languages[k]->setText(plainCaption(names[k]));
}

void MainMenus::showSetupCorner()
{
    // Setup sits in the menu bar's right corner from the start; this only
    // makes sure it shows, at its new width.
    m_setupBar->show();
    placeSetupCorner();
}

void MainMenus::placeSetupCorner()
{
    m_setupBar->adjustSize();
    // Hiding and showing the corner is what makes the bar lay itself out
    // again (it watches its corners for that alone); without it a wider
    // title stays in the old room and hides behind the overflow button.
    const bool shown = !m_setupBar->isHidden();
    // The state was read with isHidden because isVisible is also false while the window itself is
    // not yet shown, which would leave the corner hidden for good.
    m_setupBar->hide();
    m_setupBar->setVisible(shown);
}

QString MainMenus::latLonMenuPath() const
{
    // The captions without their shortcut marks.
    return m_setup->menuAction()->iconText() + QStringLiteral(" > ") + m_latLon->iconText();
}

void MainMenus::setDatabaseTitle(const QString &title, std::optional<bool> loggedIn)
{
    // Name and login state are kept so that retranslate can build the title again in another
    // language.
    m_databaseName = title;
    m_databaseNamed = true;
    m_loggedIn = loggedIn;
    showDatabaseTitle();
}

void MainMenus::showDatabaseTitle()
{
    // Until a source is named, the caption given by setCaption stays.
    if (!m_databaseNamed)
        return;
    QString title = m_databaseName;
    // This asks whether the login state is known, not whether it is true: without a value the bare
    // name is shown, with false it gains "  (Login required)".
    if (m_loggedIn)
        title += *m_loggedIn ? tr("  (Logged in)") : tr("  (Login required)");
    m_database->setTitle(plainCaption(title));
    markMnemonics();
}

void MainMenus::tickSource(int source)
{
    // Exactly one entry ends up ticked, or none when the number is outside the range.
    for (int i = 0; i < kSourceCount; ++i)
        m_sources[i]->setChecked(i == source);
}

void MainMenus::tickDefaultSource(int source)
{
    for (int i = 0; i < kSourceCount; ++i)
        m_defaultSources[i]->setChecked(i == source);
}

void MainMenus::tickLanguage(int index)
{
    for (int k = 0; k < kLanguageCount; ++k)
        m_languages[k]->setChecked(k == index);
}

void MainMenus::tickAlwaysOnTop(bool on)
{
    // setChecked does not emit triggered, so showing the state does not send alwaysOnTopChosen
    // back.
    m_alwaysOnTop->setChecked(on);
}

void MainMenus::tickKilometres(bool on)
{
    m_kilometres->setChecked(on);
}

} // namespace tarvik
