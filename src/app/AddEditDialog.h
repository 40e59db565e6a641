#pragma once

// "Enter callsign to add or edit": a station entered or corrected by hand.
// Typing a callsign searches all five lists; a callsign some list holds
// fills the boxes from the record and offers "Save changes" (every copy is
// updated), any other offers "Add call to list" (a new record in the list
// shown). The azimuth follows the typed position.
//
// Open it with showAt(); "Update Manually" then calls setCallsign() with the
// record's callsign. It disables the main window through its hooks while
// open and deletes itself when closed.

#include "app/AddEditRecord.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvik
{

struct AppState;
class Prompter;

// What the window asks of the main window. List numbers are 1 to 5, rows
// are indexes into the list.
struct AddEditDialogHooks {
    // false when the window opens, true when it closes.
    std::function<void(bool enabled)> setMainWindowEnabled;
    // Rows of list n were added, changed or re-ordered: its grid shows them again.
    std::function<void(int n)> listChanged;
    // The rows a grid page shows, and the grid's first visible row.
    std::function<int()> rowsPerPage;
    std::function<void(int n, int topRow)> setTopRow;
    // The grid's current row (callsign column).
    std::function<void(int n, int row)> setCurrentRow;
    // The list selector entry of list n (its count may have changed).
    std::function<void(int n)> rebuildSelectorEntry;
    // Timer2, the updated flash of the row's callsign cell.
    std::function<void(int n, int row)> startUpdatedFlash;
    // The red status notice, hidden after 3 s by Timer3.
    std::function<void(const QString &text)> showStatusNotice;
    // On closing: the keyboard focus into the main window's callsign box.
    std::function<void()> focusCallsign;
};

class AddEditDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 7000;
    static constexpr int kHeightTwips = 4950;

    AddEditDialog(AppState &state, Prompter &prompter, QWidget *parent = nullptr);
    ~AddEditDialog() override;

    void setHooks(AddEditDialogHooks hooks) { m_hooks = std::move(hooks); }

    // At the main window's outer top-left corner, 7000 by 4950 twips (outer
    // pixels).
    static QRect placement(const QPoint &mainOuterTopLeft);

    // The opening: disables the main window, takes the place above and
    // shows the window on top of the others without activating it; the
    // boxes are empty and the main button is disabled.
    void showAt(const QPoint &mainOuterTopLeft);

    // The callsign box's text as a program sets it (no key conversion):
    // "Update Manually" opens the window on a record this way.
    void setCallsign(const QString &callsign);

    // Empties every field box and the list line; the main button reads
    // "Add call to list".
    void ClearFields();

    // The boxes' texts.
    AddEditFields fields() const;
    const QString &InListFlags() const { return m_search.inListFlags; }
    bool FoundInList() const { return m_search.foundInList; }

    // The buttons' clicks.
    void cmdAddClicked();
    void cmdCancelClicked();

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void callChanged(const QString &text);
    void positionChanged();
    void storeAndReport(int n, int row);
    void closing();

    AppState &m_state;
    Prompter &m_prompter;
    AddEditDialogHooks m_hooks;
    ListSearch m_search;

    QLineEdit *m_txtCall = nullptr;
    QLineEdit *m_txtName = nullptr;
    QLineEdit *m_txtNickname = nullptr;
    QLineEdit *m_txtAdd1 = nullptr;
    QLineEdit *m_txtAdd2 = nullptr;
    QLineEdit *m_txtCtry = nullptr;
    QLineEdit *m_txtLat = nullptr;
    QLineEdit *m_txtLon = nullptr;
    QLineEdit *m_txtAz = nullptr;
    QLabel *m_label1 = nullptr;
    QPushButton *m_cmdAdd = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    bool m_closed = false;
};

} // namespace tarvik
