#pragma once

// The Setup window: the operator's own callsign and position, typed as
// numbers or as a locator, and a lookup of the own callsign at the current
// callbook. There is no OK or Cancel: every change goes straight into the
// settings (ownCallsign, ownLatitude, ownLongitude) and into the lists' own
// position, which the azimuths are computed from.
//
// Open it with showAt(); the main window is disabled while it is open
// (opened() and closed() say when); it deletes itself when closed.

#include "app/OwnPositionLookup.h"
#include "app/dialogs/PositionRows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPushButton;
class QTimer;

namespace tarvik
{

struct AppState;
struct LanguageTexts;
struct OwnPositionAnswer;
struct ServiceHosts;
class OwnPositionLookup;
class Prompter;
class StationLookup;

class SetupDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 7000;
    static constexpr int kHeightTwips = 4000;

    // The manager (and its cookie jar, which carries the callbook login) must
    // outlive the window; hosts are the callbook addresses.
    SetupDialog(AppState &state, QNetworkAccessManager &manager, const ServiceHosts &hosts,
                Prompter &prompter, QWidget *parent = nullptr);
    ~SetupDialog() override;

    // At the main window's outer top-left corner, 7000 by 4000 twips (outer
    // pixels).
    static QRect placement(const QPoint &mainOuterTopLeft);

    // The opening: disables the main window, takes the place above, fills
    // the boxes from the settings and shows the window on top of the others
    // without activating it.
    void showAt(const QPoint &mainOuterTopLeft);

    // Label1, Label2, Label3 and the locator's caption from the language
    // texts.
    void applyLanguage(const LanguageTexts &texts);

    // The button's click: asks the current callbook for the own callsign's
    // position, the way the window looks stations up (its data service and
    // fallbacks included). The boxes keep the position until an answer
    // gives one.
    void lookUpOwnPosition();

    // The lookup of the own position, a lookup of its own: it
    // takes the same login provider and service choice as the window's.
    StationLookup &stations() const { return m_lookup->stations(); }

    // The own-position lookup's wait for its answer, for tests.
    QTimer *answerTimer() const { return m_lookup->answerTimer(); }

    void done(int result) override;

Q_SIGNALS:
    // What the window asks of the main window. showAt begins: the main
    // window is disabled while this one is open.
    void opened();
    // On closing (done), after this window was hidden: the main window comes
    // to the front, is drawn again and is enabled again.
    void closed();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void callChanged(const QString &text);
    void positionChanged(double latitude, double longitude);
    void showAnswer(const OwnPositionAnswer &answer);

    AppState &m_state;
    Prompter &m_prompter;

    QLabel *m_heading = nullptr;
    QLabel *m_callsignCaption = nullptr;
    QLineEdit *m_callsignBox = nullptr;
    QPushButton *m_lookUpButton = nullptr;
    QLabel *m_lookupStatus = nullptr;
    // Label2 and Label3 name the latitude and longitude boxes.
    PositionRows m_rows;
    OwnPositionLookup *m_lookup = nullptr;
};

} // namespace tarvik
