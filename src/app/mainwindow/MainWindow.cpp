/*
 * Builds the main window, hands what the user does to the controller or sends it out as signals,
 * and carries out on the widgets what the controller asks for. The constructor makes widgets,
 * grids and menus; start() then has the start admitted, restores the frame and shows the current
 * list, and shutdown() does its work once. Geometry goes through relayout(), which reads
 * m_expanded and the surface's size. Keys and mouse clicks on the grids come in through
 * eventFilter(), which finds the list number and leads to m_popupRow being set for the record
 * menus' commands.
 */
#include "MainWindow.h"

#include "app/dialogs/ListNamesDialog.h"
#include "app/mainwindow/CallListModel.h"
#include "app/mainwindow/CallsignEntry.h"
#include "app/mainwindow/CountryLabel.h"
#include "app/mainwindow/ListGrid.h"
#include "app/mainwindow/ListGrids.h"
#include "app/mainwindow/ListSelector.h"
#include "app/mainwindow/MainLayout.h"
#include "app/mainwindow/MainMenus.h"
#include "app/mainwindow/MainSurface.h"
#include "app/mainwindow/RecordMenus.h"
#include "app/mainwindow/StatusLine.h"
#include "app/widgets/AccessibleInterfaces.h"
#include "app/widgets/ButtonFace.h"
#include "app/widgets/OnScreen.h"
#include "app/widgets/ReturnPressesButton.h"
#include "lookup/LookupFlow.h"
#include "lookup/LookupSource.h"
#include "prefs/DistanceUnit.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QWheelEvent>

namespace tarvik
{

namespace
{

using Field = CallRecord::Field;

} // namespace

// The order of the build steps matters: buildGrids() needs the surface as parent and the other
// controls for the tab order, and the captions need every widget and both menu objects. Events can
// arrive while this is still going on, which is why relayout() tests m_listGrids and changeEvent()
// tests m_menus.
MainWindow::MainWindow(AppState &state, Session &session, Prompter &prompter, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_controller(state, session, prompter), m_frame(*this)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tarvik"));
    m_controller.setView(this);
    m_controller.setDialogParent(this);
    ReturnPressesButton::install();
    buildWidgets();
    buildGrids();
    m_menus = new MainMenus(menuBar(), this);
    connectMenus();
    m_recordMenus = new RecordMenus(this);
    connectRecordMenus();
    // The design captions, until a language file gives others.
    for (const LanguageLine &line : languageLines()) {
        if (isWindowCaption(line.target))
            setCaption(line.target, englishText(line.target));
    }
    retranslate();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWidgets()
{
    m_surface = new MainSurface(this);
    setCentralWidget(m_surface);
    connect(m_surface, &MainSurface::resized, this, &MainWindow::relayout);
    connect(m_surface, &MainSurface::backgroundPressed, this, &MainWindow::backgroundClicked);
    // The buttons' Leave event is not used: the plain face comes back with the first pointer move
    // over the background, and the flag spares a recolouring on every move after that.
    connect(m_surface, &MainSurface::backgroundMoved, this, [this] {
        if (m_buttonHovered)
            colourButtons();
    });

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(10);
    // The window's own small face, so the sort options' captions fit their
    // boxes; the options a point smaller, so the longest (German) fit side by
    // side at the default width.
    QFont small(QStringLiteral("Arial"));
    small.setPointSize(8);
    // Widgets on the surface without a font of their own take this one over.
    m_surface->setFont(small);
    QFont sortFont = small;
    sortFont.setPointSize(7);

    m_callsignBox = new CallsignBox(m_surface);
    QFont callFont = arial;
    callFont.setBold(true);
    m_callsignBox->setFont(callFont);
    connect(m_callsignBox, &QLineEdit::returnPressed, this, &MainWindow::runGet);
    // textChanged, unlike textEdited, is also sent for text set by the program, so
    // setCallsignText() and the F8 paste reach the controller too.
    connect(m_callsignBox, &QLineEdit::textChanged, &m_controller,
            &MainController::callsignChanged);

    m_lookUpButton = new QPushButton(m_surface);
    m_lookUpButton->setObjectName(QStringLiteral("cmdGet"));
    // A click leaves the focus where it was; only Tab brings it to the button.
    m_lookUpButton->setFocusPolicy(Qt::TabFocus);
    connect(m_lookUpButton, &QPushButton::clicked, this, &MainWindow::runGet);
    m_mapButton = new QPushButton(m_surface);
    m_mapButton->setObjectName(QStringLiteral("cmdMap"));
    m_mapButton->setFocusPolicy(Qt::TabFocus);
    connect(m_mapButton, &QPushButton::clicked, this, [this] {
        // Pressed with the keys (the button has the focus only from Tab):
        // the map window takes the keys over.
        m_mapByKeys = m_mapButton->hasFocus();
        Q_EMIT mapRequested();
    });
    // Through the filter a button gets its hover face on Enter, and a wheel turned over it moves
    // the grids.
    for (QPushButton *b : {m_lookUpButton, m_mapButton})
        b->installEventFilter(this);

    m_listSelector = new ListSelector(m_surface);
    // Lists are counted from 1, the selector's rows from 0.
    for (int n = 1; n <= kListCount; ++n)
        m_listSelector->setEntry(n, m_controller.selectorEntry(n));
    m_listSelector->installEventFilter(this);
    // activated is sent for the user's choice only, so an index set by selectListEntry() does not
    // come back to the controller as a new choice. The index passed on counts from 0.
    connect(m_listSelector, &QComboBox::activated, this,
            [this](int index) { m_controller.listSelected(index); });

    // The number of the option is also the sort mode: 0 sorts by callsign, 1 by date and time.
    for (int m = 0; m < 2; ++m) {
        auto *option = new QRadioButton(m_surface);
        option->setObjectName(QStringLiteral("optSort%1").arg(m));
        option->setFocusPolicy(Qt::TabFocus);
        option->setFont(sortFont);
        connect(option, &QRadioButton::clicked, this, [this, m] { m_controller.sortSelected(m); });
        m_sortOptions[m] = option;
    }

    m_statusLine = new StatusLine(m_surface);
    // setStatus() also shows or hides the selector and the sort options, so it can run only after
    // these are made.
    setStatus(StatusLook{});

    // Under the callsign box: the entity, zones and beam headings of what it
    // holds, from the country file.
    m_countryLabel = new CountryLabel(m_surface);

    m_surface->makeHeaderLabels();
}

void MainWindow::buildGrids()
{
    m_listGrids = new ListGrids(m_state.lists, m_thumbnails, m_surface);
    // Both are watched because keys go to the grid itself and the mouse to its viewport;
    // eventFilter() compares with the one that fits the event.
    for (ListGrid *g : m_listGrids->grids()) {
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
    }

    auto *f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    f8->setContext(Qt::WindowShortcut);
    connect(f8, &QShortcut::activated, this, &MainWindow::pasteCallsignFromClipboard);
    // Tab in the order the layout places them: the callsign line, the
    // selector line, the grid shown.
    QList<QWidget *> order{m_callsignBox,  m_lookUpButton,   m_mapButton,
                           m_listSelector, m_sortOptions[0], m_sortOptions[1]};
    for (ListGrid *g : m_listGrids->grids())
        order.append(g);
    // setTabOrder() links two widgets at a time, so going through the list in neighbouring pairs
    // makes one chain of it.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setContext(Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, &MainWindow::openMenuBar);
}

void MainWindow::connectMenus()
{
    MainMenus *menus = m_menus;
    MainController *c = &m_controller;
    connect(menus, &MainMenus::sourceChosen, c, &MainController::chooseSource);
    connect(menus, &MainMenus::defaultSourceChosen, c, &MainController::chooseDefaultSource);
    connect(menus, &MainMenus::languageChosen, c, &MainController::chooseLanguage);
    connect(menus, &MainMenus::alwaysOnTopChosen, c, &MainController::toggleAlwaysOnTop);
    connect(menus, &MainMenus::kilometresChosen, c, &MainController::chooseKilometres);
    connect(menus, &MainMenus::helpChosen, c, &MainController::showHelp);
    connect(menus, &MainMenus::aboutChosen, c, &MainController::showAbout);
    connect(menus, &MainMenus::expandChosen, this, &MainWindow::toggleExpand);
    connect(menus, &MainMenus::addChosen, this, &MainWindow::addNewRequested);
    connect(menus, &MainMenus::latLonChosen, this, &MainWindow::setupRequested);
    connect(menus, &MainMenus::accountsChosen, this, &MainWindow::accountsRequested);
    connect(menus, &MainMenus::listNamesChosen, this, &MainWindow::openListNames);
    connect(menus, &MainMenus::leftBar, this, &MainWindow::focusCallsign);
    connect(menus, &MainMenus::wheelTurned, this, &MainWindow::wheelTurned);
    // The login cookies are the program's own: this is where the operator
    // logs in to a callbook.
    connect(menus, &MainMenus::loginChosen, this, [this] {
        // Nothing is asked for when the index names no source, or one that does not look anything
        // up.
        const LookupSource *s = sourceAt(m_state.lookup.currentSource);
        if (s && s->looksUp())
            Q_EMIT loginRequested(s->index);
    });
    // Ticked once for the value as it stands; the callback below ticks it again for a later one.
    m_menus->tickKilometres(kDistancesInKilometres.value());
    kDistancesInKilometres.follow(m_menus, [this](bool on) { m_menus->tickKilometres(on); });
}

void MainWindow::connectRecordMenus()
{
    RecordMenus *menus = m_recordMenus;
    // Both are read when an entry is chosen, not when it is connected. The menu signals bring no
    // row, so m_popupRow has to hold the row that gridMouseReleased() or gridKeyPressed() last
    // acted on. The lambdas below outlive this function and therefore copy these two instead of
    // referring to them.
    auto row = [this] { return m_popupRow; };
    auto list = [this] { return m_state.lists.currentList(); };
    connect(menus, &RecordMenus::showPictureChosen, this,
            [=, this] { Q_EMIT showImageRequested(list(), row()); });
    connect(menus, &RecordMenus::nicknameChosen, this,
            [=, this] { m_controller.setNickname(row()); });
    connect(menus, &RecordMenus::viewChosen, this,
            [=, this](int kind) { Q_EMIT streetViewRequested(list(), row(), kind); });
    connect(menus, &RecordMenus::addNewChosen, this, &MainWindow::addNewRequested);
    connect(menus, &RecordMenus::editChosen, this,
            [=, this] { Q_EMIT editRequested(list(), row()); });
    connect(menus, &RecordMenus::updateChosen, this,
            [=, this] { Q_EMIT updateRequested(list(), row()); });
    connect(menus, &RecordMenus::deleteChosen, this,
            [=, this] { m_controller.deleteRecord(row()); });
    connect(menus, &RecordMenus::clearChosen, this, [this] { m_controller.clearList(); });
    connect(menus, &RecordMenus::addToChosen, this, [=, this](int target, const QString &caption) {
        m_controller.addToList(row(), target, caption);
    });
    connect(menus, &RecordMenus::addAllToChosen, this,
            [this](int target) { m_controller.addAllToList(target); });
    connect(menus, &RecordMenus::pasteListChosen, this, &MainWindow::pasteListRequested);
    connect(menus, &RecordMenus::copyListChosen, this, &MainWindow::copyListRequested);
    connect(menus, &RecordMenus::printListChosen, this, &MainWindow::printListRequested);
    connect(menus, &RecordMenus::closed, this, &MainWindow::focusCallsign);
}

QTableView *MainWindow::grid(int n) const
{
    return m_listGrids->grid(n);
}

CallListModel *MainWindow::model(int n) const
{
    return m_listGrids->model(n);
}

QMenu *MainWindow::recordPopup() const
{
    return m_recordMenus->recordPopup();
}

QMenu *MainWindow::emptyListPopup() const
{
    return m_recordMenus->emptyListPopup();
}

void MainWindow::openMenuBar()
{
    m_menus->openFirstMenu();
}

void MainWindow::markMnemonics()
{
    m_menus->markMnemonics();
    m_recordMenus->markMnemonics();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Any other key that gets here clears the flag, as does Alt together with Shift or Ctrl, so
    // that letting go of Alt after a key combination does not open the menu bar. Alt is masked out
    // because it may be reported among the modifiers of its own press.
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

// The selector comes before nameControls(), which reads the grids' names back from it, and the
// Alt-letters come last because they are picked from the finished captions.
void MainWindow::retranslate()
{
    m_menus->retranslate(m_expanded);
    m_recordMenus->retranslate();
    m_surface->setHeaderCaptions(headerCaptions());
    m_listSelector->retranslate();
    nameControls();
    markMnemonics();
}

void MainWindow::nameControls()
{
    // What a screen reader says for the controls that show no caption of
    // their own; the buttons, sort options and menus read their captions.
    m_callsignBox->setAccessibleName(tr("Callsign"));
    // The language file's own word for a list goes before the translation, which only fills in
    // when there is none.
    const QString listWord = m_state.texts.listWord.isEmpty() ? tr("List") : m_state.texts.listWord;
    nameDropDown(m_listSelector, listWord);
    // The turning mark's button says what it shows (and so does its tooltip).
    m_callsignBox->nameBusyMark(tr("Looking up"));
    for (int n = 1; n <= kListCount; ++n)
        nameGrid(n);
}

void MainWindow::nameGrid(int n)
{
    // A grid is called as its list is in the selector, count included.
    grid(n)->setAccessibleName(m_listSelector->spokenEntry(n));
}

// The menus are asked first, and whichever takes the target ends the matter. A target that neither
// takes and the switch does not list is dropped silently, so callers may pass on any line of a
// language file.
void MainWindow::setCaption(LanguageTarget target, const QString &value)
{
    if (m_menus->setCaption(target, value) || m_recordMenus->setCaption(target, value))
        return;
    const QString c = plainCaption(value);
    switch (target) {
    case LanguageTarget::SortByCallsign:
        m_sortOptions[0]->setText(c);
        break;
    case LanguageTarget::SortByDateTime:
        m_sortOptions[1]->setText(c);
        break;
    case LanguageTarget::ButtonGet:
        m_lookUpButton->setText(c);
        break;
    case LanguageTarget::ButtonMap:
        m_mapButton->setText(c);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- start-up

bool MainWindow::start()
{
    m_frame.applyLimits();
    if (!m_controller.admitStart()) {
        // With the flag set, shutdown() returns at once when this window is closed: it stores no
        // frame and does not call the controller's shutdown.
        m_shutDown = true; // nothing may be written by this instance
        return false;
    }
    m_frame.restore();
    // Kept in twips, the unit rowsPerPage() is given it in. As long as the value is 1 or less,
    // relayout() reports no rows per page.
    m_standardRowHeight = grid(1)->verticalHeader()->defaultSectionSize() * kTwipsPerPixel;
    // setChecked() does not send clicked, so ticking the kept mode does not call sortSelected().
    m_sortOptions[m_state.lists.sortMode()]->setChecked(true);
    const bool onTop = m_state.settings.alwaysOnTop == 1;
    m_menus->tickAlwaysOnTop(onTop);
    m_frame.setStaysOnTop(onTop, false);
    showList(m_state.lists.currentList());
    colourButtons();
    m_controller.start();
    return true;
}

// The captions given are set in either case. Only a complete set also brings in the program's own
// translations and shows the Setup corner.
void MainWindow::showLanguage(const QList<LanguageCaption> &captions, bool complete)
{
    for (const LanguageCaption &caption : captions)
        setCaption(caption.target, caption.value);
    if (complete)
        retranslate(); // at once, not at the LanguageChange that follows
    // An incomplete set went past retranslate(), yet the names for screen readers still have to
    // follow the texts as they now stand.
    nameControls();
    if (complete)
        m_menus->showSetupCorner();
    // The letters are chosen once all captions are in. The language file's
    // line 2 names the menu "Database"; the menu keeps the source's name and
    // login state.
    m_menus->setLanguageNames(m_state.texts.languageNames);
    m_menus->showDatabaseTitle();
    markMnemonics();
}

QString MainWindow::latLonMenuPath() const
{
    return m_menus->latLonMenuPath();
}

void MainWindow::tickSource(int source)
{
    m_menus->tickSource(source);
}

void MainWindow::tickDefaultSource(int source)
{
    m_menus->tickDefaultSource(source);
}

void MainWindow::tickLanguage(int index)
{
    m_menus->tickLanguage(index);
}

void MainWindow::setDatabaseTitle(const QString &title, std::optional<bool> loggedIn)
{
    m_menus->setDatabaseTitle(title, loggedIn);
}

void MainWindow::setAlwaysOnTop(bool on)
{
    m_menus->tickAlwaysOnTop(on);
    m_frame.setStaysOnTop(on, true);
}

// Both buttons are reset, because the flag tells that one was hovered but not which.
void MainWindow::colourButtons()
{
    setButtonFace(m_lookUpButton, kButtonFace);
    setButtonFace(m_mapButton, kButtonFace);
    m_buttonHovered = false;
}

void MainWindow::hoverButton(QPushButton *button)
{
    setButtonFace(button, kButtonHover);
    m_buttonHovered = true;
}

// ---------------------------------------------------------------- geometry

void MainWindow::moveEvent(QMoveEvent *event)
{
    // Moving, resizing and showing are all reported to the frame once the base class has dealt
    // with the event. The flag tells it that the shutdown has begun or that the start was refused.
    QMainWindow::moveEvent(event);
    m_frame.mayHaveChanged(m_shutDown);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_frame.mayHaveChanged(m_shutDown);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    m_frame.mayHaveChanged(m_shutDown);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Coming back from minimised or maximised lays the window out afresh.
    if (event->type() == QEvent::WindowStateChange)
        relayout();
    else if (event->type() == QEvent::LanguageChange && m_menus)
        retranslate();
}

// ---------------------------------------------------------------- layout

void MainWindow::relayout()
{
    // The widgets are placed by hand, without Qt layouts, so whatever changes the layout but not
    // the size has to call this itself. Nothing is placed while the window is minimised, maximised
    // or full screen; changeEvent() calls again when that state ends. Resizes that come before
    // buildGrids() end here as well.
    if (!m_listGrids || isMinimized() || isMaximized() || isFullScreen())
        return;
    const int w = m_surface->width();
    const int h = m_surface->height();

    // Only the collapsed layout places the controls at the top. The expanded one leaves them where
    // they were, so the callsign box's position can be used below in both.
    if (!m_expanded) {
        const TopAreaGeometry g = topAreaGeometry(w, m_listSelector->sizeHint().height());
        m_callsignBox->setGeometry(g.callsignBox);
        m_lookUpButton->setGeometry(g.lookUpButton);
        m_mapButton->setGeometry(g.mapButton);
        m_listSelector->setGeometry(g.listSelector);
        m_sortOptions[0]->setGeometry(g.sortByCallsign);
        m_sortOptions[1]->setGeometry(g.sortByDateTime);
        m_statusLine->setGeometry(g.statusLine);
        m_statusLine->hide();
    }
    // The country line spans the window in both layouts: the expanded one
    // has room for the whole name.
    const QRect call = m_callsignBox->geometry();
    m_countryLabel->place(countryLineGeometry(call.x(), w));

    m_listGrids->place(gridGeometry(w, h), m_expanded);
    // toggleExpand() raises the limit for the expanded layout; this puts the collapsed one back,
    // after the window has become narrow again.
    if (!m_expanded) {
        m_frame.setMaximumWidth(kCollapsedMaxWidth);
    }
    m_surface->placeHeader(m_expanded);

    // Grid 1 can stand for all of them, since they are placed from one common geometry. The signal
    // goes out only when the number changes, so a relayout that keeps the row count stays quiet.
    const int perPage = tarvik::rowsPerPage(grid(1)->height(), m_standardRowHeight);
    if (m_standardRowHeight > 1 && perPage != m_rowsPerPage) {
        m_rowsPerPage = perPage;
        Q_EMIT rowsPerPageChanged(perPage);
    }
}

void MainWindow::toggleExpand()
{
    // The remembered and the expanded width are outer widths, while resize() takes the width
    // without the frame. With margins of 4 at either side, an outer width of 800 becomes
    // resize(792, ...).
    const QMargins m = m_frame.margins();
    const int fw = m.left() + m.right();
    if (!m_expanded) {
        m_rememberedWidth = frameGeometry().width();
        // Set before the size changes, because the resize leads to relayout(). With the old value
        // it would lay out the collapsed window and put its maximum width back.
        m_expanded = true;
        m_menus->showExpanded(true);
        // Has to come before resize(), which Qt holds to the maximum width.
        m_frame.setMaximumWidth(kExpandedWidth);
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
        m_menus->showExpanded(false);
        resize(m_rememberedWidth - fw, height());
    }
    // The bar's entry now reads Collapse instead of Expand, or the other way round, so the letters
    // are picked afresh.
    markMnemonics();
    // A size that did not change sends no resize event.
    relayout();
}

// ---------------------------------------------------------------- lists

void MainWindow::showList(int n)
{
    m_listGrids->showList(n);
}

// The grid's spoken name is read back from the selector, so the entry has to be set first. The
// same goes for the unsaved mark in setSelectorUnsaved().
void MainWindow::setSelectorEntry(int n, const QString &text)
{
    m_listSelector->setEntry(n, text);
    nameGrid(n);
}

void MainWindow::setSelectorUnsaved(int n, bool unsaved)
{
    m_listSelector->setUnsaved(n, unsaved);
    nameGrid(n);
}

void MainWindow::scrollToFirstRecord(int n)
{
    m_listGrids->scrollToFirstRecord(n);
}

void MainWindow::setCurrentCell(int n, int row, int column)
{
    m_listGrids->setCurrentCell(n, row, column);
}

// A visible status takes the selector and both sort options away, and an invisible one brings them
// back, so the line and these controls are not shown together by this call.
void MainWindow::setStatus(const StatusLook &look)
{
    m_statusLine->showLook(look);
    m_listSelector->setVisible(!look.visible);
    m_sortOptions[0]->setVisible(!look.visible);
    m_sortOptions[1]->setVisible(!look.visible);
}

void MainWindow::setCallsignText(const QString &text)
{
    m_callsignBox->setText(text);
}

void MainWindow::selectListEntry(int n)
{
    // List 3, for example, is index 2.
    m_listSelector->setCurrentIndex(n - 1);
}

void MainWindow::setCountryLine(const PrefixLine &line)
{
    m_countryLabel->setLine(line);
}

void MainWindow::focusCallsign()
{
    m_callsignBox->setFocus(Qt::OtherFocusReason);
}

void MainWindow::mapMarksChanged()
{
    Q_EMIT marksChanged();
}

int MainWindow::topRow(int n) const
{
    return m_listGrids->topRow(n);
}

void MainWindow::setTopRow(int n, int row)
{
    m_listGrids->setTopRow(n, row);
}

// ---------------------------------------------------------------- mouse

void MainWindow::gridMouseReleased(int n, int row, Qt::MouseButton button,
                                   const QPoint &viewportPos)
{
    // A release ends in one of four ways: the list is empty, there is no record under the pointer,
    // the picture was hit, or the row is marked or gets its popup. Each of them gives the focus
    // back to the callsign box, so typing goes on there.
    const CallList &list = m_state.lists.list(n);
    QTableView *g = grid(n);
    const QPoint global = g->viewport()->mapToGlobal(viewportPos);
    if (list.isEmpty()) {
        if (button == Qt::RightButton)
            m_recordMenus->showEmptyListPopup(global);
        focusCallsign();
        return;
    }
    // rowAt() gives -1 for a release below the last row. An index that is no record leaves the
    // current cell and m_popupRow alone.
    if (!list.isValidIndex(row)) {
        focusCallsign();
        return;
    }
    // columnAt() gives -1 to the right of the last column; column 0 is taken then, so that the row
    // still becomes the current one.
    const int column = std::max(0, g->columnAt(viewportPos.x()));
    g->setCurrentIndex(model(n)->index(row, column));
    m_popupRow = row;

    // The scroll bar's value is added so that the position counts from the start of the content,
    // not from the visible edge: at 100 with the bar at 50 it is 150. The limits below are
    // exclusive; with 15 twips to a pixel, say, positions 147 to 166 would pass (2205 to 2490).
    const int twips = (viewportPos.x() + g->horizontalScrollBar()->value()) * kTwipsPerPixel;
    // Any mouse button counts on the picture, since the buttons are told apart only further down.
    // A hit returns early and so does not toggle the map mark as well.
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
    // True means the key was used up and the filter keeps it from the grid. The popup and mark
    // keys are used up even when the list is empty or the row is no record, so the grid does
    // nothing of its own with them.
    QTableView *g = grid(n);
    // F10 counts only together with Shift alone; plain F10 is the shortcut for the menu bar.
    const bool popupKey = event->key() == Qt::Key_Menu ||
                          (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    const bool markKey = event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier;
    if (!popupKey && !markKey)
        return false;
    const CallList &list = m_state.lists.list(n);
    if (list.isEmpty()) {
        if (popupKey)
            m_recordMenus->showEmptyListPopup(g->viewport()->mapToGlobal(QPoint(0, 0)));
        return true;
    }
    const QModelIndex current = g->currentIndex();
    // Without a current cell the first row is meant. The invalid index has column -1, which is
    // raised to 0 below.
    const int row = current.isValid() ? current.row() : 0;
    if (!list.isValidIndex(row))
        return true;
    const int column = std::max(0, current.column());
    g->setCurrentIndex(model(n)->index(row, column));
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
    // A QRect's bottom is its last row of pixels, so one more is the first below the cell. A cell
    // with left 40, width 60 and bottom 79 gives the point (70, 80) in the viewport.
    return g->viewport()->mapToGlobal(QPoint(cell.left() + cell.width() / 2, cell.bottom() + 1));
}

void MainWindow::showRecordPopup(int row, const QPoint &globalPos)
{
    m_recordMenus->showRecordPopup(m_controller.popupEntries(row), globalPos);
}

void MainWindow::backgroundClicked()
{
    focusCallsign();
}

// The wheel comes here from three sides: the window itself, the widgets watched by eventFilter(),
// and the menus through their signal.
void MainWindow::wheelTurned(int delta)
{
    m_listGrids->turnWheel(delta, m_rowsPerPage);
}

void MainWindow::wheelEvent(QWheelEvent *event)
{
    wheelTurned(event->angleDelta().y());
    event->accept();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A wheel turn and a key that gridKeyPressed() used up stop here. A mouse release and Enter
    // are acted on and still go on to their widget, so it keeps its usual behaviour.
    switch (event->type()) {
    case QEvent::Wheel:
        // The grids and the selector do not scroll by themselves: the wheel
        // moves all five grids together.
        wheelTurned(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    case QEvent::MouseButtonRelease:
        // The viewport that got the release tells the list's number, and its position is already
        // in the coordinates rowAt() and columnAt() take.
        for (int n = 1; n <= kListCount; ++n) {
            if (watched == grid(n)->viewport()) {
                auto *me = static_cast<QMouseEvent *>(event);
                const QPoint p = me->position().toPoint();
                gridMouseReleased(n, grid(n)->rowAt(p.y()), me->button(), p);
                break;
            }
        }
        break;
    case QEvent::KeyPress:
        for (int n = 1; n <= kListCount; ++n) {
            if (watched == grid(n) && gridKeyPressed(n, static_cast<QKeyEvent *>(event)))
                return true;
        }
        break;
    case QEvent::Enter:
        if (watched == m_lookUpButton || watched == m_mapButton)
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
    // Return in the callsign box, the button and F8 all end here, and the box's text goes out as
    // it stands.
    Q_EMIT getRequested(m_callsignBox->text());
}

void MainWindow::selectCallsignText()
{
    // With the whole text selected in the focused box, the next letter typed replaces it.
    focusCallsign();
    m_callsignBox->selectAll();
}

void MainWindow::setLookupBusy(bool busy)
{
    // The callsign box holds the busy state and isLookupBusy() reads it from there, so the window
    // has no second flag to keep in step.
    m_callsignBox->setBusy(busy);
    if (busy)
        m_lookUpButton->setCursor(Qt::BusyCursor);
    else
        m_lookUpButton->unsetCursor();
}

bool MainWindow::isLookupBusy() const
{
    return m_callsignBox->isBusy();
}

void MainWindow::centreRow(int n, int row)
{
    m_listGrids->centreRow(n, row, m_rowsPerPage);
}

void MainWindow::pasteCallsignFromClipboard()
{
    // What the Get command would keep of the clipboard's text.
    m_callsignBox->setText(getCommandCallsign(QGuiApplication::clipboard()->text()));
    // If the text changed, setText() has already told the controller through textChanged by the
    // time the lookup is asked for.
    runGet();
}

void MainWindow::openListNames()
{
    // A dialog that is already there comes to the front instead of a second one being made, so
    // names typed in it are not lost.
    if (m_listNames) {
        m_listNames->raise();
        return;
    }
    m_listNames = new ListNamesDialog(m_state.lists.listNames, this);
    connect(m_listNames, &ListNamesDialog::namesChosen, this,
            [this](const std::array<QString, 5> &names) {
                // Lists count from 1 and the names from 0. The array has five places, so
                // kListCount must not go beyond 5 unless the array in the signal grows with it.
                for (int n = 1; n <= kListCount; ++n)
                    m_controller.setListNameEntry(n, names[n - 1]);
            });
    m_listNames->showBeside(frameGeometry());
}

// ---------------------------------------------------------------- shutdown

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Runs before the base class sees the event; a second close finds the work done.
    shutdown();
    QMainWindow::closeEvent(event);
}

void MainWindow::shutdown()
{
    if (m_shutDown)
        return;
    // Set before anything else, so that a call coming back here while the other windows close
    // returns at once, and the move and resize handlers already pass the flag on.
    m_shutDown = true;

    m_frame.releaseLimits();
    Q_EMIT closingWindows();

    // Only the collapsed window at its normal size is stored. Closing it expanded, minimised or
    // maximised leaves the frame kept earlier as it was.
    if (!m_expanded && !isMinimized() && !isMaximized())
        m_frame.store();

    // The controller comes last, after the other windows were told to close and the frame was
    // dealt with.
    m_controller.shutdown(m_listGrids->shownList());
}

} // namespace tarvik
