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
#include "app/mainwindow/OuterFrame.h"
#include "app/mainwindow/ThumbnailCache.h"
#include "app/widgets/Prompter.h"
#include "lookup/LookupSource.h"
#include "session/AppState.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <optional>

class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tarvik
{

class CallListModel;
class CallsignBox;
class CountryLabel;
class ListGrid;
class ListGrids;
class ListSelector;
class MainMenus;
class MainSurface;
class RecordMenus;
class StatusLine;
class Session;

class MainWindow : public QMainWindow, public MainView
{
    Q_OBJECT
public:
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
    bool start();
    // Everything at closing, the session's writing last; run once, by the
    // first close.
    void shutdown();
    bool isShutDown() const { return m_shutDown; }

    void relayout();
    void toggleExpand();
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
    bool isLookupBusy() const;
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
    QTableView *grid(int n) const;
    CallListModel *model(int n) const;
    // The thumbnails the five grids have drawn.
    ThumbnailCache &thumbnails() { return m_thumbnails; }
    QMenu *recordPopup() const;
    QMenu *emptyListPopup() const;
    ListNamesDialog *listNamesDialog() const { return m_listNames; }
    // The selected record of the last popup.
    int popupRow() const { return m_popupRow; }
    int rowsPerPage() const { return m_rowsPerPage; }
    // Twips; taken from grid 1 at start-up.
    int standardRowHeight() const { return m_standardRowHeight; }
    int topRow(int n) const;
    void setTopRow(int n, int row);
    // The largest outer width the window may be dragged to now.
    int maximumDragWidth() const { return m_frame.maximumWidth(); }
    // The outer geometry in twips.
    QRect outerGeometryTwips() const { return m_frame.outerTwips(); }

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
    // directly: shutdown relies on their answers coming before the next
    // step.

    // The Get command (the lookup button, Enter in the callsign box, F8
    // after the clipboard text was put there) with the callsign box's text
    // as it stands.
    void getRequested(const QString &callsign);
    // A click on a row's thumbnail at the right end of the Nickname column;
    // nothing else happens then.
    void thumbnailClicked(int list, int row);
    // The record popup's "Show image".
    void showImageRequested(int list, int row);
    // The street view (kind 0) or the satellite view (1) of a row.
    void streetViewRequested(int list, int row, int kind);
    // The add/edit dialog for a new callsign (Setup > Add, and both popups).
    void addNewRequested();
    // The add/edit dialog on a row's callsign.
    void editRequested(int list, int row);
    // The Update command on a row.
    void updateRequested(int list, int row);
    // Setup > Lat & Lon: the Setup dialog.
    void setupRequested();
    // The log-in window on the home page of this web source.
    void loginRequested(tarvik::SourceIndex source);
    // The callbook accounts window.
    void accountsRequested();
    // Paste, copy and print the current list.
    void pasteListRequested();
    void copyListRequested();
    void printListRequested();
    // The Maps button: opens the map window or draws it again.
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
    void buildWidgets();
    void buildGrids();
    void connectMenus();
    void connectRecordMenus();
    void setCaption(LanguageTarget target, const QString &value);
    // The captions that come from the program's translations, not from the
    // language file; run again on every language change.
    void retranslate();
    // The accessible names of the controls without a caption of their own,
    // in the language in use; run with every retranslation.
    void nameControls();
    void nameGrid(int n);
    // Gives every shown entry of the bar and the menus an Alt-letter of
    // its own within its level.
    void markMnemonics();
    QPoint popupPlace(const QTableView *g) const;
    void showRecordPopup(int row, const QPoint &globalPos);

    void colourButtons();
    void hoverButton(QPushButton *button);

    AppState &m_state;
    MainController m_controller;
    OuterFrame m_frame;
    ThumbnailCache m_thumbnails;

    MainSurface *m_surface = nullptr;
    CallsignBox *m_callsignBox = nullptr;
    QPushButton *m_lookUpButton = nullptr;
    QPushButton *m_mapButton = nullptr;
    ListSelector *m_listSelector = nullptr;
    std::array<QRadioButton *, 2> m_sortOptions{};
    StatusLine *m_statusLine = nullptr;
    CountryLabel *m_countryLabel = nullptr;
    ListGrids *m_listGrids = nullptr;
    MainMenus *m_menus = nullptr;
    RecordMenus *m_recordMenus = nullptr;
    QPointer<ListNamesDialog> m_listNames;

    bool m_expanded = false;
    int m_rememberedWidth = 0;   // outer pixels, while expanded
    int m_standardRowHeight = 0; // twips
    int m_rowsPerPage = 0;
    bool m_buttonHovered = false;
    bool m_altAlone = false; // Alt was the last key pressed
    bool m_mapByKeys = false;
    int m_popupRow = -1;
    bool m_shutDown = false;
};

} // namespace tarvik
