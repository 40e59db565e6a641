#pragma once

// The main window: the callsign box with its buttons, the list selector and
// sort options, the header strip and one grid per list, the menu bar and the
// two popup menus. It builds and places its widgets and forwards the
// operator's actions; what they do lives in MainController and the pure
// functions beside it. What it asks of the parts around it (the lookup, the
// maps, the dialogs, the street view, the list output) it emits as a signal;
// a signal nobody connected asks nothing.

#include "app/dialogs/ListNamesDialog.h"
#include "app/mainwindow/MainController.h"
#include "app/mainwindow/ThumbnailCache.h"
#include "app/mainwindow/WheelScroll.h"
#include "app/widgets/Prompter.h"
#include "lookup/LookupSource.h"
#include "session/AppState.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;

namespace tarvik
{

class CallListModel;
class MainSurface;
class Session;

class MainWindow : public QMainWindow, public MainView
{
    Q_OBJECT
public:
    // Expand and Collapse (F8 takes the clipboard's callsign, F10 opens the
    // menu bar).
    static constexpr Qt::Key kExpandKey = Qt::Key_F6;

    // The window draws the state; its controller runs start-up and shutdown
    // with the session. All must outlive the window.
    MainWindow(AppState &state, Session &session, Prompter &prompter, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Start-up once the session has started: the geometry, the window shown
    // with the list shown, then the controller's part (the sources, the
    // language, the current list). False when the session was refused
    // (another instance runs, the data folder cannot be written): the
    // message was shown and the window must not be used (nothing was written,
    // and closing it writes nothing either).
    bool Startup();
    // Everything at closing, the session's writing last; run once, by the
    // first close.
    void Shutdown();
    bool isShutDown() const { return m_shutDown; }

    void Relayout();
    void ToggleExpand();
    bool isExpanded() const { return m_expanded; }
    // The last map request came from the keys (Return or Space on Maps).
    bool mapAskedByKeys() const { return m_mapByKeys; }
    // The menus' commands the window answers itself, also for tests.
    void openListNames();
    void pasteCallsignFromClipboard();
    void runGet();
    // F10, or Alt alone where the style does not: the first menu opens.
    void openMenuBar();

    // The way to the Setup window through the menus as they read now
    // ("Setup > Lat & Lon"), for the status line.
    QString latLonMenuPath() const;

    // The focus in the callsign box with its whole text selected.
    void selectCallsignText();
    // While a callsign page is loading: a busy pointer over the callsign box
    // and the lookup button, and a small turning mark inside the box.
    void setLookupBusy(bool busy);
    bool isLookupBusy() const { return m_lookupBusy; }
    // Scrolls list n so that row stands in the middle of the page (top row =
    // row - rows-per-page / 2, at least 0).
    void centreRow(int n, int row);

    // A mouse button released over list n's grid at a point of its
    // viewport; row -1 when no row lies there.
    void gridMouseReleased(int n, int row, Qt::MouseButton button, const QPoint &viewportPos);
    // A mouse-wheel turn anywhere in the window.
    void wheelTurned(int delta);
    // A click on the window background.
    void backgroundClicked();

    MainController &controller() { return m_controller; }
    QTableView *grid(int n) const { return m_grids[n - 1]; }
    CallListModel *model(int n) const { return m_models[n - 1]; }
    // The thumbnails the five grids have drawn.
    ThumbnailCache &thumbnails() { return m_thumbnails; }
    QMenu *recordPopup() const { return m_mnuPopup; }
    QMenu *emptyListPopup() const { return m_mnuPopup2; }
    ListNamesDialog *listNamesDialog() const { return m_listNames; }
    // The selected record of the last popup.
    int popupRow() const { return m_popupRow; }
    int rowsPerPage() const { return m_rowsPerPage; }
    // Twips; taken from grid 1 at start-up.
    int standardRowHeight() const { return m_standardRowHeight; }
    int topRow(int n) const;
    void setTopRow(int n, int row);
    // The largest outer width the window may be dragged to now.
    int maximumDragWidth() const { return m_maximumDragWidth; }
    // The outer geometry in twips.
    QRect outerGeometryTwips() const;

    // MainView
    void showList(int n) override;
    void setSelectorEntry(int n, const QString &text) override;
    void setSelectorUnsaved(int n, bool unsaved) override;
    void scrollToFirstRecord(int n) override;
    void setCurrentCell(int n, int row, int column) override;
    void setStatus(const StatusLook &look) override;
    void setCallsignText(const QString &text) override;
    void focusCallsign() override;
    void mapMarksChanged() override;
    void setCountryLine(const PrefixLine &line) override;
    void selectListEntry(int n) override;
    void tickSource(int source) override;
    void tickDefaultSource(int source) override;
    void tickLanguage(int index) override;
    void setDatabaseTitle(const QString &title, std::optional<bool> loggedIn) override;
    void showLanguage(const QList<LanguageCaption> &captions, bool complete) override;
    void setAlwaysOnTop(bool on) override;

Q_SIGNALS:
    // List numbers are 1 to 5, rows are indexes into the list. Connect them
    // directly: start-up and shutdown rely on their answers coming before
    // the next step.

    // The Get command (cmdGet, Enter in txtCall, F8 after the clipboard text
    // was put into txtCall) with the callsign box's text as it stands.
    void getRequested(const QString &callsign);
    // A click on a row's thumbnail at the right end of the Nickname column;
    // nothing else happens then.
    void thumbnailClicked(int list, int row);
    // mnuShowPic.
    void showImageRequested(int list, int row);
    // mnuStView(0) street view and (1) satellite view of a row.
    void streetViewRequested(int list, int row, int kind);
    // mnuAddNew, mnuAddNew2 and mnuAdd: the add/edit dialog for a new callsign.
    void addNewRequested();
    // mnuManUpdate: the add/edit dialog on a row's callsign.
    void editRequested(int list, int row);
    // mnuUpdate: the Update command on a row.
    void updateRequested(int list, int row);
    // mnuLatLon: the Setup dialog.
    void setupRequested();
    // mnuLogin: the log-in window on the home page of this web source.
    void loginRequested(tarvik::SourceIndex source);
    // mnuAccounts: the callbook accounts window.
    void accountsRequested();
    // mnu4, mnu5, mnu6 on the current list.
    void pasteListRequested();
    void copyListRequested();
    void printListRequested();
    // cmdMap: opens the map window or draws it again.
    void mapRequested();
    // A mark was toggled: the map window, when open, draws the marks again.
    void marksChanged();
    // The rows a grid page shows changed with the window's height.
    void rowsPerPageChanged(int rowsPerPage);
    // Shutdown step 2: the map window and the street view close.
    void closingWindows();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // Space marks the current row for the map as a click does; the Menu key
    // and Shift+F10 open its popup at its cell. True when the key was used.
    bool gridKeyPressed(int n, QKeyEvent *event);
    // Left and Right between the Database menu and the Setup menu in the
    // menu bar's corner.
    bool menuKeyPressed(QObject *watched, QKeyEvent *event);
    void buildWidgets();
    void buildMenus();
    void buildPopups();
    void setCaption(LanguageTarget target, const QString &value);
    void setLanguageCaptions();
    void applyAlwaysOnTop(bool on, bool showWithoutActivating);
    // The Database menu title as setDatabaseTitle last gave it (kept, so a
    // language switch shows it again).
    void showDatabaseTitle();
    // The captions that come from the program's translations, not from the
    // language file; run again on every language change.
    void retranslate();
    // The accessible names of the controls without a caption of their own,
    // in the language in use; run with every retranslation.
    void nameControls();
    void nameGrid(int n);
    // The selector entry of list n as it is shown: its text, and whether
    // the list is unsaved.
    void showSelectorEntry(int n);
    void colourSelectorBox();
    // The menu bar places its right corner only when it is resized or the
    // corner is shown or hidden: a new Setup title must place it again.
    void placeSetupCorner();
    void showRecordPopup(int row, const QPoint &globalPos);
    // Gives every shown entry of the bar and the menus an Alt-letter of
    // its own within its level.
    void markMnemonics();
    void highlightExpand();
    void leaveMenuBar();
    void openSetupMenu();
    QPoint popupPlace(const QTableView *g) const;
    int popupTargetList(QAction *action) const;
    void turnBusyMark();
    // The country line in the label's width, the entity's name shortened.
    void showCountryLine();

    QMargins frameMargins() const;
    void applySizeLimits();
    void releaseSizeLimits();
    void restoreGeometry();
    void storeGeometry();
    void frameMayHaveChanged();
    void colourButtons();
    void hoverButton(QPushButton *button);

    AppState &m_state;
    Prompter &m_prompter;
    MainController m_controller;
    ThumbnailCache m_thumbnails;

    MainSurface *m_surface = nullptr;
    QLineEdit *m_txtCall = nullptr;
    QPushButton *m_cmdGet = nullptr;
    QPushButton *m_cmdMap = nullptr;
    QComboBox *m_cboList = nullptr;
    // Each selector entry as the controller gave it, and whether its list is
    // unsaved (then the entry shows so, in red).
    std::array<QString, kListCount> m_selectorTexts;
    std::array<bool, kListCount> m_selectorUnsaved{};
    std::array<QRadioButton *, 2> m_optSort{};
    QLabel *m_lblStatus = nullptr;
    QLabel *m_lblCountry = nullptr;
    PrefixLine m_countryLine;
    std::array<QLabel *, 7> m_lblGrid{};
    std::array<QTableView *, kListCount> m_grids{};
    std::array<CallListModel *, kListCount> m_models{};

    QMenu *m_mnuDatabase = nullptr;
    std::array<QAction *, kSourceCount> m_mnuSource{};
    QAction *m_mnuExpand = nullptr;
    // Where the focus was before the keys took the bar to Expand.
    QPointer<QWidget> m_focusBeforeBar;
    QMenuBar *m_setupBar = nullptr;
    QMenu *m_mnuSetup = nullptr;
    QAction *m_mnuAdd = nullptr;
    QAction *m_mnuLatLon = nullptr;
    QMenu *m_mnuDB = nullptr;
    std::array<QAction *, kSourceCount> m_mnuDefaultDB{};
    QAction *m_mnuLogin = nullptr;
    QAction *m_mnuAccounts = nullptr;
    QAction *m_mnuNames = nullptr;
    QAction *m_mnuOnTop = nullptr;
    QAction *m_mnuKm = nullptr;
    QMenu *m_mnuLan = nullptr;
    std::array<QAction *, kLanguageCount> m_mnuLang{};
    QAction *m_mnuHelp = nullptr;
    QAction *m_mnuAbout = nullptr;

    QMenu *m_mnuPopup = nullptr;
    QAction *m_mnuShowPic = nullptr;
    QAction *m_mnuName = nullptr;
    std::array<QAction *, 2> m_mnuStView{};
    QAction *m_mnuAddNew = nullptr;
    QAction *m_mnuManUpdate = nullptr;
    QAction *m_mnuUpdate = nullptr;
    QAction *m_mnu3 = nullptr;
    QAction *m_mnuClear = nullptr;
    QMenu *m_mnuAddCall = nullptr;
    std::array<QAction *, kListCount> m_mnuAddTo{};
    QMenu *m_mnuAddAll = nullptr;
    std::array<QAction *, kListCount> m_mnuAddAllTo{};
    QAction *m_mnu4 = nullptr;
    QAction *m_mnu5 = nullptr;
    QAction *m_mnu6 = nullptr;
    QMenu *m_mnuPopup2 = nullptr;
    QAction *m_mnuAddNew2 = nullptr;

    QPointer<ListNamesDialog> m_listNames;
    QString m_databaseName;
    bool m_databaseNamed = false; // until then the language file's caption stands
    std::optional<bool> m_loggedIn;

    QAction *m_busyMark = nullptr;
    QTimer *m_busyTimer = nullptr;
    int m_busyStep = 0;
    bool m_lookupBusy = false;

    bool m_expanded = false;
    int m_rememberedWidth = 0; // outer pixels, while expanded
    int m_maximumDragWidth = 614;
    int m_standardRowHeight = 0; // twips
    int m_rowsPerPage = 0;
    bool m_hoverFlag = false;
    bool m_altAlone = false; // Alt was the last key pressed
    bool m_mapByKeys = false;
    int m_popupRow = -1;
    WheelNotches m_wheel;
    std::array<int, kListCount> m_topRows{};
    QMargins m_knownFrame;
    QSize m_pendingOuterSize; // restored outer size, until the frame is known
    bool m_started = false;
    bool m_shutDown = false;
};

// Puts the mouse pointer at a screen position in pixels.
void MovePointer(int x, int y);

} // namespace tarvik
