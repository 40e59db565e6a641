#pragma once

// "Enter callsign to add or edit": a station entered or corrected by hand.
// Typing a callsign searches all five lists; a callsign some list holds
// fills the boxes from the record and offers "Save changes" (every copy is
// updated), any other offers "Add call to list" (a new record in the list
// shown). The azimuth follows the typed position.
//
// Open it with showAt(); "Update Manually" then calls setCallsign() with the
// record's callsign. While it is open the main window is disabled (opened()
// and closed() say when); it deletes itself when closed.

#include "app/dialogs/AddEditRecord.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvik
{

struct AppState;
class Prompter;

class AddEditDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 7000;
    static constexpr int kHeightTwips = 4950;

    AddEditDialog(AppState &state, Prompter &prompter, QWidget *parent = nullptr);
    ~AddEditDialog() override;

    // The rows a page of the main window's grids shows, for placing a stored
    // row on the page; 0 until set.
    void setRowsPerPage(int rowsPerPage) { m_rowsPerPage = rowsPerPage; }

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
    void clearFields();

    // The boxes' texts.
    AddEditFields fields() const;
    const QString &inListFlags() const { return m_search.inListFlags; }
    bool foundInList() const { return m_search.foundInList; }

    // The buttons' clicks.
    void cmdAddClicked();
    void cmdCancelClicked();

    void done(int result) override;

Q_SIGNALS:
    // What the window asks of the main window. List numbers are 1 to 5, rows
    // are indexes into the list.

    // showAt begins: the main window is disabled while this one is open.
    void opened();
    // On closing (done): the main window is enabled again and the keyboard
    // focus goes into its callsign box.
    void closed();
    // The grid's first visible row.
    void topRowRequested(int n, int topRow);
    // The grid's current row (callsign column).
    void currentRowRequested(int n, int row);
    // The list selector entry of list n (its count may have changed).
    void selectorEntryChanged(int n);
    // Timer2, the updated flash of the row's callsign cell.
    void updatedFlashRequested(int n, int row);
    // The red status notice, hidden after 3 s by Timer3.
    void statusNotice(const QString &text);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void callChanged(const QString &text);
    void positionChanged();
    void storeAndReport(int n, int row);

    AppState &m_state;
    Prompter &m_prompter;
    int m_rowsPerPage = 0;
    ListSearch m_search;

    QLineEdit *m_callsignBox = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QLineEdit *m_nicknameBox = nullptr;
    QLineEdit *m_addressBox = nullptr;
    QLineEdit *m_cityBox = nullptr;
    QLineEdit *m_countryBox = nullptr;
    QLineEdit *m_latitudeBox = nullptr;
    QLineEdit *m_longitudeBox = nullptr;
    QLabel *m_distanceLabel = nullptr;
    QLineEdit *m_azimuthBox = nullptr;
    QLabel *m_inListsLine = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace tarvik
