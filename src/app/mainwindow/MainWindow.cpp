#include "MainWindow.h"

#include "app/dialogs/ListNamesDialog.h"
#include "app/mainwindow/BgrColour.h"
#include "app/mainwindow/CallListModel.h"
#include "app/mainwindow/CallsignEntry.h"
#include "app/mainwindow/ListGrid.h"
#include "app/mainwindow/MainLayout.h"
#include "app/mainwindow/MainSurface.h"
#include "app/widgets/AccessibleInterfaces.h"
#include "app/widgets/ButtonFace.h"
#include "app/widgets/Mnemonics.h"
#include "app/widgets/OnScreen.h"
#include "app/widgets/ReturnPressesButton.h"
#include "lookup/LookupFlow.h"
#include "lookup/LookupSource.h"
#include "platform/Numbers.h"
#include "prefs/DistanceUnit.h"
#include "prefs/Preference.h"
#include "session/Session.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>

namespace tarvik
{

namespace
{

using Field = CallRecord::Field;

// The window's outer frame in twips, kept between sessions; a first start
// places it at the defaults.
const Preference<int> kOuterLeft{QStringLiteral("Me/Left"), 4000};
const Preference<int> kOuterTop{QStringLiteral("Me/Top"), 3000};
const Preference<int> kOuterWidth{QStringLiteral("Me/Width"), 6000};
const Preference<int> kOuterHeight{QStringLiteral("Me/Height"), 7000};

// Menu and button captions are plain text; a single "&" would make a
// shortcut letter.
QString plainCaption(const QString &text)
{
    QString t = text;
    t.replace(u'&', QStringLiteral("&&"));
    return t;
}

// Marks an entry of the list selector whose list is unsaved: the closed box
// has room only for a warning sign before it, the open list says it in words.
constexpr int kUnsavedRole = Qt::UserRole + 1;

QString unsavedText(const QString &entry)
{
    return QCoreApplication::translate("tarvik::MainWindow", "%1 – not saved").arg(entry);
}

class SelectorDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(kUnsavedRole).toBool())
            option->text = unsavedText(option->text);
    }
};

// Draws a row's thumbnail at the right end of its cell, next to the text,
// and no focus frame around one cell: the grid frames its current row.
class GridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
        if (option->features & QStyleOptionViewItem::HasDecoration) {
            option->decorationPosition = QStyleOptionViewItem::Right;
            option->decorationAlignment = Qt::AlignRight | Qt::AlignVCenter;
            const QImage image = index.data(Qt::DecorationRole).value<QImage>();
            if (!image.isNull())
                option->decorationSize = image.size();
        }
    }
};

QAction *addCheckable(QMenu *menu, const QString &objectName, const QString &text)
{
    QAction *a = menu->addAction(plainCaption(text));
    a->setObjectName(objectName);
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

MainWindow::MainWindow(AppState &state, Session &session, Prompter &prompter, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_prompter(prompter),
      m_controller(state, session, prompter)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tarvik"));
    m_controller.setView(this);
    m_controller.setDialogParent(this);
    ReturnPressesButton::install();
    buildWidgets();
    buildMenus();
    buildPopups();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWidgets()
{
    m_surface = new MainSurface(this);
    setCentralWidget(m_surface);
    connect(m_surface, &MainSurface::resized, this, &MainWindow::Relayout);
    connect(m_surface, &MainSurface::backgroundPressed, this, &MainWindow::backgroundClicked);
    connect(m_surface, &MainSurface::backgroundMoved, this, [this] {
        if (!m_hoverFlag)
            return;
        setButtonFace(m_cmdGet, kButtonFace);
        setButtonFace(m_cmdMap, kButtonFace);
        m_hoverFlag = false;
    });

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(10);
    // The window's own small face, so the sort options' captions fit their
    // boxes; the options a point smaller, so the longest (German) fit side by
    // side at the default width.
    QFont small(QStringLiteral("Arial"));
    small.setPointSize(8);
    m_surface->setFont(small);
    QFont sortFont = small;
    sortFont.setPointSize(7);

    m_txtCall = new QLineEdit(m_surface);
    m_txtCall->setObjectName(QStringLiteral("txtCall"));
    QFont callFont = arial;
    callFont.setBold(true);
    m_txtCall->setFont(callFont);
    m_txtCall->setValidator(new UpperCaseValidator(m_txtCall));
    connect(m_txtCall, &QLineEdit::returnPressed, this, &MainWindow::runGet);
    connect(m_txtCall, &QLineEdit::textChanged, &m_controller, &MainController::callsignChanged);
    // Shown inside the box, at its right end, while a page loads.
    m_busyMark = new QAction(m_txtCall);
    m_busyMark->setObjectName(QStringLiteral("busyMark"));
    m_busyMark->setVisible(false);
    m_txtCall->addAction(m_busyMark, QLineEdit::TrailingPosition);
    m_busyTimer = new QTimer(this);
    m_busyTimer->setInterval(100);
    connect(m_busyTimer, &QTimer::timeout, this, &MainWindow::turnBusyMark);

    m_cmdGet = new QPushButton(m_surface);
    m_cmdGet->setObjectName(QStringLiteral("cmdGet"));
    m_cmdGet->setFocusPolicy(Qt::TabFocus);
    connect(m_cmdGet, &QPushButton::clicked, this, &MainWindow::runGet);
    m_cmdMap = new QPushButton(m_surface);
    m_cmdMap->setObjectName(QStringLiteral("cmdMap"));
    m_cmdMap->setFocusPolicy(Qt::TabFocus);
    connect(m_cmdMap, &QPushButton::clicked, this, [this] {
        // Pressed with the keys (the button has the focus only from Tab):
        // the map window takes the keys over.
        m_mapByKeys = m_cmdMap->hasFocus();
        Q_EMIT mapRequested();
    });
    for (QPushButton *b : {m_cmdGet, m_cmdMap})
        b->installEventFilter(this);

    m_cboList = new QComboBox(m_surface);
    m_cboList->setObjectName(QStringLiteral("cboList"));
    m_cboList->setFocusPolicy(Qt::TabFocus);
    for (int n = 1; n <= kListCount; ++n) {
        m_selectorTexts[n - 1] = m_controller.selectorEntry(n);
        m_cboList->addItem(m_selectorTexts[n - 1]);
    }
    m_cboList->setItemDelegate(new SelectorDelegate(m_cboList));
    m_cboList->installEventFilter(this);
    connect(m_cboList, &QComboBox::activated, this,
            [this](int index) { m_controller.listSelected(index); });
    connect(m_cboList, &QComboBox::currentIndexChanged, this, &MainWindow::colourSelectorBox);

    for (int m = 0; m < 2; ++m) {
        auto *opt = new QRadioButton(m_surface);
        opt->setObjectName(QStringLiteral("optSort%1").arg(m));
        opt->setFocusPolicy(Qt::TabFocus);
        opt->setFont(sortFont);
        connect(opt, &QRadioButton::clicked, this, [this, m] { m_controller.sortSelected(m); });
        m_optSort[m] = opt;
    }

    m_lblStatus = new QLabel(m_surface);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    // Notices name callsigns from lists and pages: never markup.
    m_lblStatus->setTextFormat(Qt::PlainText);
    QFont statusFont = arial;
    statusFont.setBold(true);
    m_lblStatus->setFont(statusFont);
    m_lblStatus->setAutoFillBackground(true);
    m_lblStatus->setAlignment(Qt::AlignCenter);
    m_lblStatus->hide();
    setStatus(StatusLook{});

    // Under the callsign box: the entity, zones and beam headings of what it
    // holds, from the country file.
    m_lblCountry = new QLabel(m_surface);
    m_lblCountry->setObjectName(QStringLiteral("lblCountry"));
    m_lblCountry->setTextFormat(Qt::PlainText);
    m_lblCountry->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblCountry->hide();

    for (int i = 0; i < kHeaderLabelCount; ++i) {
        auto *label = new QLabel(m_surface);
        label->setObjectName(QStringLiteral("lblGrid%1").arg(i));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_lblGrid[i] = label;
    }

    QFont gridFont(QStringLiteral("Arial"));
    gridFont.setPointSize(9);
    const int rowHeight = QFontMetrics(gridFont).height() + 4;
    for (int n = 1; n <= kListCount; ++n) {
        auto *model = new CallListModel(m_state.lists, n, m_thumbnails, this);
        auto *g = new ListGrid(m_surface);
        g->setObjectName(QStringLiteral("Grid%1").arg(n));
        g->setFont(gridFont);
        g->setModel(model);
        g->setItemDelegate(new GridDelegate(g));
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        g->verticalHeader()->setDefaultSectionSize(rowHeight);
        g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        g->horizontalHeader()->setMinimumSectionSize(1);
        g->setSelectionMode(QAbstractItemView::NoSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Tab reaches the grid shown, a click leaves the focus in txtCall.
        g->setFocusPolicy(Qt::TabFocus);
        g->setTabKeyNavigation(false);
        g->installEventFilter(this);
        g->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        g->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        g->setWordWrap(false);
        g->setTextElideMode(Qt::ElideNone);
        g->setCornerButtonEnabled(false);
        g->viewport()->installEventFilter(this);
        g->hide();
        m_grids[n - 1] = g;
        m_models[n - 1] = model;
    }

    auto *f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    f8->setContext(Qt::WindowShortcut);
    connect(f8, &QShortcut::activated, this, &MainWindow::pasteCallsignFromClipboard);
    // Tab in the order the layout places them: the callsign line, the
    // selector line, the grid shown.
    QList<QWidget *> order{m_txtCall, m_cmdGet, m_cmdMap, m_cboList, m_optSort[0], m_optSort[1]};
    order.append(QList<QWidget *>(m_grids.begin(), m_grids.end()));
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, &MainWindow::openMenuBar);
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    m_mnuDatabase = bar->addMenu(QString());
    m_mnuDatabase->setObjectName(QStringLiteral("mnuDatabase"));
    m_mnuDatabase->installEventFilter(this);
    for (const SourceIndex index : sourceMenuOrder()) {
        const int i = static_cast<int>(index);
        const LookupSource *s = sourceAt(i);
        QAction *a = addCheckable(m_mnuDatabase, QStringLiteral("mnuSource%1").arg(i),
                                  s ? s->menuText : QString());
        a->setVisible(s && !s->hidden);
        connect(a, &QAction::triggered, &m_controller, [this, i] { m_controller.chooseSource(i); });
        m_mnuSource[i] = a;
    }

    m_mnuExpand = bar->addAction(QString());
    m_mnuExpand->setObjectName(QStringLiteral("mnuExpand"));
    m_mnuExpand->setShortcut(QKeySequence(kExpandKey));
    m_mnuExpand->setShortcutContext(Qt::WindowShortcut);
    connect(m_mnuExpand, &QAction::triggered, this, &MainWindow::ToggleExpand);

    // Setup stands at the right end of the menu bar: a bar of its own in the
    // bar's corner.
    m_setupBar = new QMenuBar(bar);
    m_setupBar->setObjectName(QStringLiteral("mnuSetupBar"));
    m_mnuSetup = m_setupBar->addMenu(QString());
    m_mnuSetup->setObjectName(QStringLiteral("mnuSetup"));
    bar->setCornerWidget(m_setupBar, Qt::TopRightCorner);
    exposeCornerMenuBar(bar);
    m_mnuSetup->installEventFilter(this);
    bar->installEventFilter(this);
    // Leaving the bar (a click elsewhere) ends its highlight of Expand.
    connect(qApp, &QApplication::focusChanged, bar,
            [bar, expand = m_mnuExpand](QWidget *old, QWidget *) {
                if (old == bar && bar->activeAction() == expand)
                    bar->setActiveAction(nullptr);
            });

    m_mnuAdd = addEntry(m_mnuSetup, QStringLiteral("mnuAdd"), QString());
    connect(m_mnuAdd, &QAction::triggered, this, &MainWindow::addNewRequested);
    m_mnuLatLon = addEntry(m_mnuSetup, QStringLiteral("mnuLatLon"), QString());
    connect(m_mnuLatLon, &QAction::triggered, this, &MainWindow::setupRequested);
    m_mnuDB = m_mnuSetup->addMenu(QString());
    m_mnuDB->setObjectName(QStringLiteral("mnuDB"));
    for (const SourceIndex index : sourceMenuOrder()) {
        const int i = static_cast<int>(index);
        const LookupSource *s = sourceAt(i);
        QAction *a = addCheckable(m_mnuDB, QStringLiteral("mnuDefaultDB%1").arg(i),
                                  s ? s->defaultDbText : QString());
        a->setVisible(s && !s->hidden);
        connect(a, &QAction::triggered, &m_controller,
                [this, i] { m_controller.chooseDefaultSource(i); });
        m_mnuDefaultDB[i] = a;
    }
    connect(m_mnuDB, &QMenu::aboutToShow, this, [this] {
        for (int i = 0; i < kSourceCount; ++i)
            m_mnuDefaultDB[i]->setChecked(i == m_state.settings.defaultSource);
    });
    // The login cookies are the program's own: this is where the operator
    // logs in to a callbook.
    m_mnuLogin = addEntry(m_mnuSetup, QStringLiteral("mnuLogin"), QString());
    connect(m_mnuLogin, &QAction::triggered, this, [this] {
        const LookupSource *s = sourceAt(m_state.lookup.currentSource);
        if (s && s->looksUp())
            Q_EMIT loginRequested(s->index);
    });
    m_mnuAccounts = addEntry(m_mnuSetup, QStringLiteral("mnuAccounts"), QString());
    connect(m_mnuAccounts, &QAction::triggered, this, &MainWindow::accountsRequested);
    m_mnuNames = addEntry(m_mnuSetup, QStringLiteral("mnuNames"), QString());
    connect(m_mnuNames, &QAction::triggered, this, &MainWindow::openListNames);
    m_mnuOnTop = addCheckable(m_mnuSetup, QStringLiteral("mnuOnTop"), QString());
    connect(m_mnuOnTop, &QAction::triggered, &m_controller, &MainController::toggleAlwaysOnTop);
    m_mnuKm = addCheckable(m_mnuSetup, QStringLiteral("mnuKm"), QString());
    m_mnuKm->setChecked(kDistancesInKilometres.value());
    connect(m_mnuKm, &QAction::triggered, &m_controller, &MainController::chooseKilometres);
    kDistancesInKilometres.follow(m_mnuKm, [this](bool on) { m_mnuKm->setChecked(on); });
    m_mnuLan = m_mnuSetup->addMenu(QString());
    m_mnuLan->setObjectName(QStringLiteral("mnuLan"));
    const auto defaultNames = LanguageTexts::defaultLanguageNames();
    for (int k = 0; k < kLanguageCount; ++k) {
        m_mnuLang[k] = addCheckable(m_mnuLan, QStringLiteral("mnuLang%1").arg(k), defaultNames[k]);
        connect(m_mnuLang[k], &QAction::triggered, &m_controller,
                [this, k] { m_controller.chooseLanguage(k); });
    }
    m_mnuHelp = addEntry(m_mnuSetup, QStringLiteral("mnuHelp"), QString());
    connect(m_mnuHelp, &QAction::triggered, &m_controller, &MainController::showHelp);
    m_mnuAbout = addEntry(m_mnuSetup, QStringLiteral("mnuAbout"), QString());
    connect(m_mnuAbout, &QAction::triggered, &m_controller, &MainController::showAbout);
}

void MainWindow::openMenuBar()
{
    menuBar()->setActiveAction(m_mnuDatabase->menuAction());
}

void MainWindow::highlightExpand()
{
    // Expand is a command, not a menu: the bar shows it highlighted and
    // takes the keys itself until Return (or Escape) ends that.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != menuBar() && focus->window() == this)
        m_focusBeforeBar = focus;
    menuBar()->setActiveAction(m_mnuExpand);
    menuBar()->setFocus(Qt::MenuBarFocusReason);
}

void MainWindow::leaveMenuBar()
{
    menuBar()->setActiveAction(nullptr);
    if (m_focusBeforeBar)
        m_focusBeforeBar->setFocus(Qt::MenuBarFocusReason);
    else
        focusCallsign();
}

void MainWindow::openSetupMenu()
{
    m_setupBar->setActiveAction(m_mnuSetup->menuAction());
}

bool MainWindow::menuKeyPressed(QObject *watched, QKeyEvent *event)
{
    // Left and Right go through the bar's three entries in turn (Database,
    // Expand, and Setup in its corner bar of its own, which the arrow keys
    // do not reach by themselves); an entry that opens a submenu still
    // opens it with Right.
    const int key = event->key();
    if (event->modifiers() != Qt::NoModifier)
        return false;
    if (watched == menuBar()) {
        QAction *active = menuBar()->activeAction();
        if (active == m_mnuExpand) {
            switch (key) {
            case Qt::Key_Left:
                openMenuBar();
                return true;
            case Qt::Key_Right:
                menuBar()->setActiveAction(nullptr);
                openSetupMenu();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
            case Qt::Key_Down:
                leaveMenuBar();
                m_mnuExpand->trigger();
                return true;
            case Qt::Key_Escape:
                leaveMenuBar();
                return true;
            default:
                return false;
            }
        }
        if (active == m_mnuDatabase->menuAction() && !m_mnuDatabase->isVisible()) {
            if (key == Qt::Key_Right) {
                highlightExpand();
                return true;
            }
            if (key == Qt::Key_Left) {
                menuBar()->setActiveAction(nullptr);
                openSetupMenu();
                return true;
            }
        }
        return false;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    QMenu *menu = qobject_cast<QMenu *>(watched);
    if (menu != m_mnuDatabase && menu != m_mnuSetup)
        return false;
    const QAction *current = menu->activeAction();
    if (key == Qt::Key_Right && current && current->menu())
        return false;
    menu->hide();
    const bool towardsExpand = (menu == m_mnuDatabase) == (key == Qt::Key_Right);
    if (towardsExpand)
        highlightExpand();
    else if (menu == m_mnuDatabase)
        openSetupMenu();
    else
        openMenuBar();
    return true;
}

void MainWindow::markMnemonics()
{
    // The bar's three entries are one level (Setup's corner bar too), each
    // menu another.
    markLevel({m_mnuDatabase->menuAction(), m_mnuExpand, m_mnuSetup->menuAction()});
    for (QMenu *menu : {m_mnuDatabase, m_mnuSetup, m_mnuPopup, m_mnuPopup2})
        markMenu(menu);
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    m_altAlone = event->key() == Qt::Key_Alt && (event->modifiers() & ~Qt::AltModifier) == 0;
    QMainWindow::keyPressEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent *event)
{
    // Styles that lead to the menu bar with Alt do it themselves.
    if (event->key() == Qt::Key_Alt && m_altAlone &&
        !style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, this)) {
        m_altAlone = false;
        openMenuBar();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void MainWindow::buildPopups()
{
    m_mnuPopup = new QMenu(this);
    m_mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    auto row = [this] { return m_popupRow; };
    auto list = [this] { return m_state.lists.currentList(); };

    m_mnuShowPic = addEntry(m_mnuPopup, QStringLiteral("mnuShowPic"), QString());
    connect(m_mnuShowPic, &QAction::triggered, this,
            [=, this] { Q_EMIT showImageRequested(list(), row()); });
    m_mnuName = addEntry(m_mnuPopup, QStringLiteral("mnuName"), QString());
    connect(m_mnuName, &QAction::triggered, this, [=, this] { m_controller.setNickname(row()); });
    m_mnuPopup->addSeparator();
    for (int k = 0; k < 2; ++k) {
        m_mnuStView[k] = addEntry(m_mnuPopup, QStringLiteral("mnuStView%1").arg(k), QString());
        connect(m_mnuStView[k], &QAction::triggered, this,
                [=, this] { Q_EMIT streetViewRequested(list(), row(), k); });
    }
    m_mnuPopup->addSeparator();
    m_mnuAddNew = addEntry(m_mnuPopup, QStringLiteral("mnuAddNew"), QString());
    connect(m_mnuAddNew, &QAction::triggered, this, &MainWindow::addNewRequested);
    m_mnuManUpdate = addEntry(m_mnuPopup, QStringLiteral("mnuManUpdate"), QString());
    connect(m_mnuManUpdate, &QAction::triggered, this,
            [=, this] { Q_EMIT editRequested(list(), row()); });
    m_mnuUpdate = addEntry(m_mnuPopup, QStringLiteral("mnuUpdate"), QString());
    connect(m_mnuUpdate, &QAction::triggered, this,
            [=, this] { Q_EMIT updateRequested(list(), row()); });
    m_mnuPopup->addSeparator();
    m_mnu3 = addEntry(m_mnuPopup, QStringLiteral("mnu3"), QString());
    connect(m_mnu3, &QAction::triggered, this, [=, this] { m_controller.deleteRecord(row()); });
    m_mnuClear = addEntry(m_mnuPopup, QStringLiteral("mnuClear"), QString());
    connect(m_mnuClear, &QAction::triggered, this, [this] { m_controller.clearList(); });
    m_mnuAddCall = m_mnuPopup->addMenu(QString());
    m_mnuAddCall->setObjectName(QStringLiteral("mnuAddCall"));
    m_mnuAddAll = m_mnuPopup->addMenu(QString());
    m_mnuAddAll->setObjectName(QStringLiteral("mnuAddAll"));
    for (int i = 0; i < kListCount; ++i) {
        const int target = i + 1;
        m_mnuAddTo[i] = addEntry(m_mnuAddCall, QStringLiteral("mnuAddTo%1").arg(target), {});
        connect(m_mnuAddTo[i], &QAction::triggered, this, [=, this] {
            m_controller.addToList(row(), target, m_mnuAddTo[i]->data().toString());
        });
        m_mnuAddAllTo[i] = addEntry(m_mnuAddAll, QStringLiteral("mnuAddAllTo%1").arg(target), {});
        connect(m_mnuAddAllTo[i], &QAction::triggered, this,
                [=, this] { m_controller.addAllToList(target); });
    }
    m_mnuPopup->addSeparator();
    m_mnu4 = addEntry(m_mnuPopup, QStringLiteral("mnu4"), QString());
    m_mnu5 = addEntry(m_mnuPopup, QStringLiteral("mnu5"), QString());
    m_mnu6 = addEntry(m_mnuPopup, QStringLiteral("mnu6"), QString());
    connect(m_mnu4, &QAction::triggered, this, &MainWindow::pasteListRequested);
    connect(m_mnu5, &QAction::triggered, this, &MainWindow::copyListRequested);
    connect(m_mnu6, &QAction::triggered, this, &MainWindow::printListRequested);

    m_mnuPopup2 = new QMenu(this);
    m_mnuPopup2->setObjectName(QStringLiteral("mnuPopup2"));
    m_mnuAddNew2 = addEntry(m_mnuPopup2, QStringLiteral("mnuAddNew2"), QString());
    connect(m_mnuAddNew2, &QAction::triggered, this, &MainWindow::addNewRequested);
    for (QMenu *menu : {m_mnuPopup, m_mnuPopup2})
        connect(menu, &QMenu::aboutToHide, this, &MainWindow::focusCallsign);

    // The design captions, until a language file gives others.
    for (const LanguageLine &line : languageLines()) {
        if (isWindowCaption(line.target))
            setCaption(line.target, englishText(line.target));
    }
    retranslate();
}

void MainWindow::retranslate()
{
    m_mnuExpand->setText(m_expanded ? QStringLiteral("  ") + tr("Collapse") + QStringLiteral("  ")
                                    : QStringLiteral("  ") + tr("Expand") + QStringLiteral("  "));
    m_mnuLogin->setText(plainCaption(tr("Log in to the callbook")));
    m_mnuAccounts->setText(plainCaption(tr("Callbook accounts…")));
    m_mnuNames->setText(plainCaption(tr("Change list names")));
    m_mnuKm->setText(plainCaption(tr("Distances in kilometres")));
    m_mnuAddAll->setTitle(plainCaption(tr("Add all to")));
    const auto captions = headerCaptions();
    for (int i = 0; i < kHeaderLabelCount; ++i)
        m_lblGrid[i]->setText(captions[i]);
    showDatabaseTitle();
    for (int n = 1; n <= kListCount; ++n) {
        if (m_selectorUnsaved[n - 1])
            showSelectorEntry(n);
    }
    nameControls();
    markMnemonics();
}

void MainWindow::nameControls()
{
    // What a screen reader says for the controls that show no caption of
    // their own; the buttons, sort options and menus read their captions.
    m_txtCall->setAccessibleName(tr("Callsign"));
    const QString listWord = m_state.texts.listWord.isEmpty() ? tr("List") : m_state.texts.listWord;
    nameDropDown(m_cboList, listWord);
    // The turning mark's button says what it shows (and so does its tooltip).
    m_busyMark->setText(tr("Looking up"));
    for (int n = 1; n <= kListCount; ++n)
        nameGrid(n);
}

void MainWindow::nameGrid(int n)
{
    // A grid is called as its list is in the selector, count included.
    const QString entry = m_selectorTexts[n - 1].simplified();
    m_grids[n - 1]->setAccessibleName(m_selectorUnsaved[n - 1] ? unsavedText(entry) : entry);
}

void MainWindow::setCaption(LanguageTarget target, const QString &value)
{
    const QString c = plainCaption(value);
    switch (target) {
    case LanguageTarget::MenuDatabase:
        m_mnuDatabase->setTitle(c);
        break;
    case LanguageTarget::MenuSetup:
        m_mnuSetup->setTitle(c);
        placeSetupCorner();
        break;
    case LanguageTarget::MenuHelp:
        m_mnuHelp->setText(c);
        break;
    case LanguageTarget::MenuDefaultDatabase:
        m_mnuDB->setTitle(c);
        break;
    case LanguageTarget::MenuLatLon:
        m_mnuLatLon->setText(c);
        break;
    case LanguageTarget::MenuLanguage:
        m_mnuLan->setTitle(c);
        break;
    case LanguageTarget::MenuPasteList:
        m_mnu4->setText(c);
        break;
    case LanguageTarget::MenuCopyList:
        m_mnu5->setText(c);
        break;
    case LanguageTarget::MenuPrintList:
        m_mnu6->setText(c);
        break;
    case LanguageTarget::MenuClear:
        m_mnuClear->setText(c);
        break;
    case LanguageTarget::SortByCallsign:
        m_optSort[0]->setText(c);
        break;
    case LanguageTarget::SortByDateTime:
        m_optSort[1]->setText(c);
        break;
    case LanguageTarget::MenuAdd:
        m_mnuAdd->setText(c);
        break;
    case LanguageTarget::MenuAbout:
        m_mnuAbout->setText(c);
        break;
    case LanguageTarget::MenuShowPic:
        m_mnuShowPic->setText(c);
        break;
    case LanguageTarget::MenuAddNew:
        m_mnuAddNew->setText(c);
        m_mnuAddNew2->setText(c);
        break;
    case LanguageTarget::MenuOnTop:
        m_mnuOnTop->setText(c);
        break;
    case LanguageTarget::ButtonGet:
        m_cmdGet->setText(c);
        break;
    case LanguageTarget::ButtonMap:
        m_cmdMap->setText(c);
        break;
    default:
        break;
    }
}

void MainWindow::setLanguageCaptions()
{
    for (int k = 0; k < kLanguageCount; ++k)
        m_mnuLang[k]->setText(plainCaption(m_state.texts.languageNames[k]));
    markMnemonics();
}

// ---------------------------------------------------------------- start-up

bool MainWindow::Startup()
{
    applySizeLimits();
    if (!m_controller.admitStart()) {
        m_shutDown = true; // nothing may be written by this instance
        return false;
    }
    restoreGeometry();
    m_standardRowHeight = m_grids[0]->verticalHeader()->defaultSectionSize() * kTwipsPerPixel;
    m_optSort[m_state.lists.sortMode()]->setChecked(true);
    applyAlwaysOnTop(m_state.settings.alwaysOnTop == 1, false);
    showList(m_state.lists.currentList());
    colourButtons();
    m_controller.start();
    m_started = true;
    return true;
}

void MainWindow::showLanguage(const QList<LanguageCaption> &captions, bool complete)
{
    for (const LanguageCaption &caption : captions)
        setCaption(caption.target, caption.value);
    // The letters are chosen once all captions are in: setLanguageCaptions
    // comes last.
    if (complete)
        retranslate(); // at once, not at the LanguageChange that follows
    nameControls();
    if (complete) {
        // Setup sits in the menu bar's right corner from the start; this
        // only makes sure it shows, at its new width.
        m_setupBar->show();
        placeSetupCorner();
    }
    setLanguageCaptions();
    // The language file's line 2 names the menu "Database"; the menu keeps
    // the source's name and login state.
    showDatabaseTitle();
}

QString MainWindow::latLonMenuPath() const
{
    // The captions without their shortcut marks.
    return m_mnuSetup->menuAction()->iconText() + QStringLiteral(" > ") + m_mnuLatLon->iconText();
}

void MainWindow::placeSetupCorner()
{
    m_setupBar->adjustSize();
    // Hiding and showing the corner is what makes the bar lay itself out
    // again (it watches its corners for that alone); without it a wider
    // title stays in the old room and hides behind the overflow button.
    const bool shown = !m_setupBar->isHidden();
    m_setupBar->hide();
    m_setupBar->setVisible(shown);
}

void MainWindow::tickSource(int source)
{
    for (int i = 0; i < kSourceCount; ++i)
        m_mnuSource[i]->setChecked(i == source);
}

void MainWindow::tickDefaultSource(int source)
{
    for (int i = 0; i < kSourceCount; ++i)
        m_mnuDefaultDB[i]->setChecked(i == source);
}

void MainWindow::tickLanguage(int index)
{
    for (int k = 0; k < kLanguageCount; ++k)
        m_mnuLang[k]->setChecked(k == index);
}

void MainWindow::setDatabaseTitle(const QString &title, std::optional<bool> loggedIn)
{
    m_databaseName = title;
    m_databaseNamed = true;
    m_loggedIn = loggedIn;
    showDatabaseTitle();
}

void MainWindow::showDatabaseTitle()
{
    if (!m_databaseNamed)
        return;
    QString title = m_databaseName;
    if (m_loggedIn)
        title += *m_loggedIn ? tr("  (Logged in)") : tr("  (Login required)");
    m_mnuDatabase->setTitle(plainCaption(title));
    markMnemonics();
}

void MainWindow::applyAlwaysOnTop(bool on, bool showWithoutActivating)
{
    m_mnuOnTop->setChecked(on);
    const bool wasVisible = isVisible();
    const bool wasActive = isActiveWindow();
    const QPoint place = pos();
    const QSize size = this->size();
    // Changing the flag takes the window down; it comes back where it was.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // The window system takes the window down to change this flag. Showing
    // it again does not take the focus from another window; the main window
    // that had the focus (the operator just used its menu) keeps it.
    setAttribute(Qt::WA_ShowWithoutActivating, wasVisible && showWithoutActivating && !wasActive);
    if (wasVisible) {
        move(place);
        resize(size);
    }
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (wasActive)
        activateWindow();
}

void MainWindow::setAlwaysOnTop(bool on)
{
    applyAlwaysOnTop(on, true);
}

void MainWindow::colourButtons()
{
    setButtonFace(m_cmdGet, kButtonFace);
    setButtonFace(m_cmdMap, kButtonFace);
    m_hoverFlag = false;
}

void MainWindow::hoverButton(QPushButton *button)
{
    setButtonFace(button, kButtonHover);
    m_hoverFlag = true;
}

// ---------------------------------------------------------------- geometry

QMargins MainWindow::frameMargins() const
{
    const QRect f = frameGeometry();
    const QRect g = geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                    f.bottom() - g.bottom());
}

void MainWindow::applySizeLimits()
{
    // The limits are the outer size; Qt's are the size inside the frame.
    const QMargins m = frameMargins();
    const int fw = m.left() + m.right();
    const int fh = m.top() + m.bottom();
    setMinimumSize(kMinimumOuterWidth - fw, kMinimumOuterHeight - fh);
    setMaximumSize(m_maximumDragWidth - fw, QWIDGETSIZE_MAX);
}

void MainWindow::releaseSizeLimits()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QRect MainWindow::outerGeometryTwips() const
{
    const QRect f = frameGeometry();
    return QRect(f.x() * kTwipsPerPixel, f.y() * kTwipsPerPixel, f.width() * kTwipsPerPixel,
                 f.height() * kTwipsPerPixel);
}

void MainWindow::restoreGeometry()
{
    const QRect saved(twipsToPixels(kOuterLeft.value()), twipsToPixels(kOuterTop.value()),
                      twipsToPixels(kOuterWidth.value()), twipsToPixels(kOuterHeight.value()));
    // Saved on a larger (or less scaled) desktop, the window would reach
    // past this one's edge.
    const QRect outer = keptWithin(saved, usableAreaAt(saved.topLeft(), this));
    const int left = outer.x();
    const int top = outer.y();
    const int width = outer.width();
    const int height = outer.height();
    const QMargins m = frameMargins();
    move(left, top);
    resize(width - m.left() - m.right(), height - m.top() - m.bottom());
    // With a window manager the frame is known only once shown.
    if (m.isNull())
        m_pendingOuterSize = QSize(width, height);
}

void MainWindow::storeGeometry()
{
    const QRect t = outerGeometryTwips();
    kOuterLeft.set(t.x());
    kOuterTop.set(t.y());
    kOuterWidth.set(t.width());
    kOuterHeight.set(t.height());
}

void MainWindow::frameMayHaveChanged()
{
    const QMargins m = frameMargins();
    if (m == m_knownFrame)
        return;
    m_knownFrame = m;
    if (m_shutDown)
        return;
    applySizeLimits();
    if (!m_pendingOuterSize.isEmpty() && !m.isNull()) {
        resize(m_pendingOuterSize.width() - m.left() - m.right(),
               m_pendingOuterSize.height() - m.top() - m.bottom());
        m_pendingOuterSize = QSize();
    }
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    frameMayHaveChanged();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    frameMayHaveChanged();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    frameMayHaveChanged();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Coming back from minimised or maximised lays the window out afresh.
    if (event->type() == QEvent::WindowStateChange)
        Relayout();
    else if (event->type() == QEvent::LanguageChange && m_mnuExpand)
        retranslate();
}

// ---------------------------------------------------------------- layout

void MainWindow::Relayout()
{
    if (!m_grids[0] || isMinimized() || isMaximized() || isFullScreen())
        return;
    const int w = m_surface->width();
    const int h = m_surface->height();

    if (!m_expanded) {
        const TopAreaGeometry g = topAreaGeometry(w, m_cboList->sizeHint().height());
        m_txtCall->setGeometry(g.txtCall);
        m_cmdGet->setGeometry(g.cmdGet);
        m_cmdMap->setGeometry(g.cmdMap);
        m_cboList->setGeometry(g.cboList);
        m_optSort[0]->setGeometry(g.optSort0);
        m_optSort[1]->setGeometry(g.optSort1);
        m_lblStatus->setGeometry(g.lblStatus);
        m_lblStatus->hide();
    }
    // The country line spans the window in both layouts: the expanded one
    // has room for the whole name.
    const QRect call = m_txtCall->geometry();
    m_lblCountry->setGeometry(countryLineGeometry(call.x(), w));
    showCountryLine();

    const QRect gridRect = gridGeometry(w, h);
    const auto widths = columnWidthsTwips(m_expanded);
    for (QTableView *g : m_grids) {
        g->setGeometry(gridRect);
        for (int c = 0; c < CallRecord::kFieldCount; ++c) {
            g->setColumnHidden(c, widths[c] == 0);
            if (widths[c] > 0)
                g->setColumnWidth(c, twipsToPixels(widths[c]));
        }
    }
    if (!m_expanded) {
        m_maximumDragWidth = kCollapsedMaxWidth;
        applySizeLimits();
    }
    const auto labels = headerLabelGeometry(m_expanded);
    for (int i = 0; i < kHeaderLabelCount; ++i) {
        m_lblGrid[i]->setVisible(labels[i].visible);
        if (labels[i].visible)
            m_lblGrid[i]->setGeometry(labels[i].rect);
    }
    m_surface->DrawHeaderStrip(m_expanded);

    const int perPage = tarvik::rowsPerPage(m_grids[0]->height(), m_standardRowHeight);
    if (m_standardRowHeight > 1 && perPage != m_rowsPerPage) {
        m_rowsPerPage = perPage;
        Q_EMIT rowsPerPageChanged(perPage);
    }
}

void MainWindow::ToggleExpand()
{
    const QMargins m = frameMargins();
    const int fw = m.left() + m.right();
    if (!m_expanded) {
        m_rememberedWidth = frameGeometry().width();
        m_expanded = true;
        m_mnuExpand->setText(QStringLiteral("  ") + tr("Collapse") + QStringLiteral("  "));
        m_maximumDragWidth = kExpandedWidth;
        applySizeLimits();
        // On a narrow (or scaled) screen the expanded window is as wide as
        // the screen and moves onto it; its grid scrolls sideways.
        const QRect outer = frameGeometry();
        const QRect kept = keptWithin(QRect(outer.topLeft(), QSize(kExpandedWidth, outer.height())),
                                      usableAreaAt(outer.topLeft(), this));
        if (kept.topLeft() != outer.topLeft())
            move(kept.topLeft());
        resize(kept.width() - fw, height());
    } else {
        m_expanded = false;
        m_mnuExpand->setText(QStringLiteral("  ") + tr("Expand") + QStringLiteral("  "));
        resize(m_rememberedWidth - fw, height());
    }
    markMnemonics();
    // A size that did not change sends no resize event.
    Relayout();
}

// ---------------------------------------------------------------- lists

void MainWindow::showList(int n)
{
    for (int i = 1; i <= kListCount; ++i) {
        QTableView *g = m_grids[i - 1];
        if (i != n && !g->isHidden()) {
            m_topRows[i - 1] = g->verticalScrollBar()->value();
            g->hide();
        }
    }
    QTableView *g = m_grids[n - 1];
    g->show();
    g->raise();
    g->verticalScrollBar()->setValue(m_topRows[n - 1]);
}

void MainWindow::setSelectorEntry(int n, const QString &text)
{
    m_selectorTexts[n - 1] = text;
    showSelectorEntry(n);
}

void MainWindow::setSelectorUnsaved(int n, bool unsaved)
{
    m_selectorUnsaved[n - 1] = unsaved;
    showSelectorEntry(n);
}

void MainWindow::showSelectorEntry(int n)
{
    const bool unsaved = m_selectorUnsaved[n - 1];
    const QString &entry = m_selectorTexts[n - 1];
    m_cboList->setItemText(n - 1, unsaved ? QStringLiteral("⚠") + entry : entry);
    m_cboList->setItemData(n - 1, unsaved, kUnsavedRole);
    m_cboList->setItemData(n - 1, unsaved ? QVariant(QColor(Qt::red)) : QVariant(),
                           Qt::ForegroundRole);
    m_cboList->setItemData(n - 1, unsaved ? unsavedText(entry.simplified()) : QVariant(),
                           Qt::ToolTipRole);
    // The open list is as wide as its longest entry, words included.
    m_cboList->view()->setMinimumWidth(m_cboList->view()->sizeHintForColumn(0) +
                                       m_cboList->view()->frameWidth() * 2);
    nameGrid(n);
    colourSelectorBox();
}

void MainWindow::colourSelectorBox()
{
    // The closed box shows the current entry: red while that list is unsaved.
    const int index = m_cboList->currentIndex();
    const bool unsaved = index >= 0 && index < kListCount && m_selectorUnsaved[index];
    m_cboList->setToolTip(unsaved ? unsavedText(m_selectorTexts[index].simplified()) : QString());
    if (!unsaved) {
        m_cboList->setPalette(QPalette()); // the window's own colours again
        m_cboList->view()->setPalette(QPalette());
        return;
    }
    QPalette p = m_cboList->palette();
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text})
        p.setColor(role, Qt::red);
    m_cboList->setPalette(p);
    // The open list colours each entry by its own list: the window's colours,
    // set so that the box's red does not reach it.
    QPalette plain = palette();
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text})
        plain.setColor(role, plain.color(role));
    m_cboList->view()->setPalette(plain);
}

void MainWindow::scrollToFirstRecord(int n)
{
    m_grids[n - 1]->scrollToTop();
    m_topRows[n - 1] = 0;
}

void MainWindow::setCurrentCell(int n, int row, int column)
{
    m_grids[n - 1]->setCurrentIndex(m_models[n - 1]->index(row, column));
}

void MainWindow::setStatus(const StatusLook &look)
{
    QPalette p = m_lblStatus->palette();
    p.setColor(QPalette::Window, colourFromBgr(look.background));
    p.setColor(QPalette::WindowText, colourFromBgr(look.foreground));
    m_lblStatus->setPalette(p);
    m_lblStatus->setText(look.text);
    m_lblStatus->setVisible(look.visible);
    m_cboList->setVisible(!look.visible);
    m_optSort[0]->setVisible(!look.visible);
    m_optSort[1]->setVisible(!look.visible);
}

void MainWindow::setCallsignText(const QString &text)
{
    m_txtCall->setText(text);
}

void MainWindow::selectListEntry(int n)
{
    m_cboList->setCurrentIndex(n - 1);
}

void MainWindow::setCountryLine(const PrefixLine &line)
{
    m_countryLine = line;
    m_lblCountry->setToolTip(line.text());
    m_lblCountry->setVisible(!line.entity.isEmpty());
    showCountryLine();
}

void MainWindow::showCountryLine()
{
    const QFontMetrics metrics(m_lblCountry->font());
    const int room =
        m_lblCountry->contentsRect().width() - metrics.horizontalAdvance(m_countryLine.rest);
    m_lblCountry->setText(
        metrics.elidedText(m_countryLine.entity, Qt::ElideRight, std::max(room, 0)) +
        m_countryLine.rest);
}

void MainWindow::focusCallsign()
{
    m_txtCall->setFocus(Qt::OtherFocusReason);
}

void MainWindow::mapMarksChanged()
{
    Q_EMIT marksChanged();
}

int MainWindow::topRow(int n) const
{
    const QTableView *g = m_grids[n - 1];
    return g->isHidden() ? m_topRows[n - 1] : g->verticalScrollBar()->value();
}

void MainWindow::setTopRow(int n, int row)
{
    QTableView *g = m_grids[n - 1];
    if (row < 0)
        return;
    if (g->isHidden()) {
        m_topRows[n - 1] = std::min(row, std::max(0, m_state.lists.recordCount(n) - 1));
        return;
    }
    g->verticalScrollBar()->setValue(row);
    m_topRows[n - 1] = g->verticalScrollBar()->value();
}

// ---------------------------------------------------------------- mouse

void MainWindow::gridMouseReleased(int n, int row, Qt::MouseButton button,
                                   const QPoint &viewportPos)
{
    const CallList &list = m_state.lists.list(n);
    QTableView *g = m_grids[n - 1];
    const QPoint global = g->viewport()->mapToGlobal(viewportPos);
    if (list.isEmpty()) {
        if (button == Qt::RightButton)
            m_mnuPopup2->popup(global);
        focusCallsign();
        return;
    }
    if (!list.isValidIndex(row)) {
        focusCallsign();
        return;
    }
    const int column = std::max(0, g->columnAt(viewportPos.x()));
    g->setCurrentIndex(m_models[n - 1]->index(row, column));
    m_popupRow = row;

    const int twips = (viewportPos.x() + g->horizontalScrollBar()->value()) * kTwipsPerPixel;
    if (column == static_cast<int>(Field::Nickname) && list.display(row).hasThumbnail() &&
        twips > 2200 && twips < 2500) {
        Q_EMIT thumbnailClicked(n, row);
        focusCallsign();
        return;
    }
    if (button == Qt::LeftButton)
        m_controller.toggleMapMark(row);
    else if (button == Qt::RightButton)
        showRecordPopup(row, global);
    focusCallsign();
}

bool MainWindow::gridKeyPressed(int n, QKeyEvent *event)
{
    QTableView *g = m_grids[n - 1];
    const bool popupKey = event->key() == Qt::Key_Menu ||
                          (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    const bool markKey = event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier;
    if (!popupKey && !markKey)
        return false;
    const CallList &list = m_state.lists.list(n);
    if (list.isEmpty()) {
        if (popupKey)
            m_mnuPopup2->popup(g->viewport()->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    const QModelIndex current = g->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (!list.isValidIndex(row))
        return true;
    const int column = std::max(0, current.column());
    g->setCurrentIndex(m_models[n - 1]->index(row, column));
    m_popupRow = row;
    if (markKey)
        m_controller.toggleMapMark(row);
    else
        showRecordPopup(row, popupPlace(g));
    return true;
}

QPoint MainWindow::popupPlace(const QTableView *g) const
{
    // Beside the framed row: under it, from the current cell on, so the row
    // the popup works on stays in sight.
    const QModelIndex current = g->currentIndex();
    const QRect cell = g->visualRect(current);
    return g->viewport()->mapToGlobal(QPoint(cell.left() + cell.width() / 2, cell.bottom() + 1));
}

void MainWindow::showRecordPopup(int row, const QPoint &globalPos)
{
    const RecordPopupEntries e = m_controller.popupEntries(row);
    m_mnuShowPic->setVisible(e.showPic.visible);
    m_mnuName->setText(plainCaption(e.name.caption));
    m_mnuStView[0]->setText(plainCaption(e.streetView.caption));
    m_mnuStView[0]->setEnabled(e.streetView.enabled);
    m_mnuStView[1]->setText(plainCaption(e.satelliteView.caption));
    m_mnuStView[1]->setEnabled(e.satelliteView.enabled);
    m_mnuManUpdate->setText(plainCaption(e.manUpdate.caption));
    m_mnuUpdate->setText(plainCaption(e.update.caption));
    m_mnu3->setText(plainCaption(e.del.caption));
    m_mnuAddCall->setTitle(plainCaption(e.addCall.caption));
    for (int i = 0; i < kListCount; ++i) {
        m_mnuAddTo[i]->setText(plainCaption(e.addTo[i].caption));
        m_mnuAddTo[i]->setData(e.addTo[i].caption);
        m_mnuAddTo[i]->setVisible(e.addTo[i].visible);
        m_mnuAddAllTo[i]->setText(plainCaption(e.addAllTo[i].caption));
        m_mnuAddAllTo[i]->setData(e.addAllTo[i].caption);
        m_mnuAddAllTo[i]->setVisible(e.addAllTo[i].visible);
    }
    markMenu(m_mnuPopup);
    m_mnuPopup->popup(globalPos);
}

void MainWindow::backgroundClicked()
{
    focusCallsign();
}

void MainWindow::wheelTurned(int delta)
{
    const int notches = m_wheel.add(delta);
    for (int k = 0; k < std::abs(notches); ++k) {
        for (int n = 1; n <= kListCount; ++n) {
            const int top = topRow(n);
            setTopRow(n, notches > 0 ? topRowAfterNotchUp(top)
                                     : topRowAfterNotchDown(top, m_state.lists.recordCount(n),
                                                            m_rowsPerPage));
        }
    }
}

void MainWindow::wheelEvent(QWheelEvent *event)
{
    wheelTurned(event->angleDelta().y());
    event->accept();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        // The grids and the selector do not scroll by themselves: the wheel
        // moves all five grids together.
        wheelTurned(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    case QEvent::MouseButtonRelease:
        for (int n = 1; n <= kListCount; ++n) {
            if (watched == m_grids[n - 1]->viewport()) {
                auto *me = static_cast<QMouseEvent *>(event);
                const QPoint p = me->position().toPoint();
                gridMouseReleased(n, m_grids[n - 1]->rowAt(p.y()), me->button(), p);
                break;
            }
        }
        break;
    case QEvent::KeyPress:
        for (int n = 1; n <= kListCount; ++n) {
            if (watched == m_grids[n - 1] && gridKeyPressed(n, static_cast<QKeyEvent *>(event)))
                return true;
        }
        if (menuKeyPressed(watched, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::Enter:
        if (watched == m_cmdGet || watched == m_cmdMap)
            hoverButton(static_cast<QPushButton *>(watched));
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- commands

void MainWindow::runGet()
{
    Q_EMIT getRequested(m_txtCall->text());
}

void MainWindow::selectCallsignText()
{
    focusCallsign();
    m_txtCall->selectAll();
}

void MainWindow::setLookupBusy(bool busy)
{
    if (busy == m_lookupBusy)
        return;
    m_lookupBusy = busy;
    if (busy) {
        m_txtCall->setCursor(Qt::BusyCursor);
        m_cmdGet->setCursor(Qt::BusyCursor);
        m_busyStep = 0;
        turnBusyMark();
        m_busyMark->setVisible(true);
        m_busyTimer->start();
    } else {
        m_txtCall->setCursor(Qt::IBeamCursor);
        m_cmdGet->unsetCursor();
        m_busyTimer->stop();
        m_busyMark->setVisible(false);
    }
}

void MainWindow::turnBusyMark()
{
    // A three-quarter ring that turns by 30 degrees a step.
    const qreal ratio = m_txtCall->devicePixelRatioF();
    QPixmap pixmap(QSize(16, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colourFromBgr(0xB04020), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(2.5, 2.5, 11, 11), -m_busyStep * 30 * 16, 270 * 16);
    painter.end();
    m_busyMark->setIcon(QIcon(pixmap));
    m_busyStep = (m_busyStep + 1) % 12;
}

void MainWindow::centreRow(int n, int row)
{
    if (!isListNumber(n) || row < 0)
        return;
    // The scroll range must know the rows just added or sorted.
    m_grids[n - 1]->doItemsLayout();
    setTopRow(n, std::max(0, row - m_rowsPerPage / 2));
}

void MainWindow::pasteCallsignFromClipboard()
{
    // What the Get command would keep of the clipboard's text.
    m_txtCall->setText(getCommandCallsign(QGuiApplication::clipboard()->text()));
    runGet();
}

void MainWindow::openListNames()
{
    if (m_listNames) {
        m_listNames->raise();
        return;
    }
    m_listNames = new ListNamesDialog(m_state.lists.listNames, this);
    connect(m_listNames, &ListNamesDialog::namesChosen, this,
            [this](const std::array<QString, 5> &names) {
                for (int n = 1; n <= kListCount; ++n)
                    m_controller.setListNameEntry(n, names[n - 1]);
            });
    m_listNames->showBeside(frameGeometry());
}

// ---------------------------------------------------------------- shutdown

void MainWindow::closeEvent(QCloseEvent *event)
{
    Shutdown();
    QMainWindow::closeEvent(event);
}

void MainWindow::Shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;

    releaseSizeLimits();
    Q_EMIT closingWindows();

    if (!m_expanded && !isMinimized() && !isMaximized())
        storeGeometry();

    int shown = 0;
    for (int n = 1; n <= kListCount; ++n) {
        if (!m_grids[n - 1]->isHidden())
            shown = n;
    }
    m_controller.shutdown(shown);
}

void MovePointer(int x, int y)
{
    QCursor::setPos(x, y);
}

} // namespace tarvik
