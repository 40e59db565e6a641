#pragma once

// The first start's question for the own station: the callsign, then the
// position typed as latitude and longitude or as a locator, or looked up by
// the callsign at the callbook in use. It only reads the boxes and shows
// answers; what the operator chose goes out as a signal, and the caller
// changes the settings and runs the lookup. Skipping (the button, Escape,
// closing the window) is a choice too.

#include "app/dialogs/PositionRows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvik
{

struct LanguageTexts;
struct OwnPositionAnswer;

class OwnStationDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 467; // pixels, the Setup window's width
    static constexpr int kHeight = 330;

    explicit OwnStationDialog(QWidget *parent = nullptr);
    ~OwnStationDialog() override;

    // The captions the language file gives the Setup window (latitude,
    // longitude, locator), so both windows name the boxes alike.
    void applyLanguage(const LanguageTexts &texts);

    // What the own-position lookup answered: its status line, and the
    // position into the boxes when it gave one.
    void showLookupAnswer(const OwnPositionAnswer &answer);

    void done(int result) override;

Q_SIGNALS:
    // The lookup button, with the callsign box's text.
    void lookupRequested(const QString &callsign);
    // Save: the callsign as typed and the position the boxes hold (0 0
    // when none was given).
    void chosen(const QString &callsign, double latitude, double longitude);
    // Skip, Escape or closing the window.
    void skipped();

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildWidgets();
    void retranslate();
    void save();

    QLabel *m_heading = nullptr;
    QLabel *m_intro = nullptr;
    QLabel *m_callsignCaption = nullptr;
    QLineEdit *m_callsignBox = nullptr;
    QPushButton *m_lookUpButton = nullptr;
    QLabel *m_statusLine = nullptr;
    // lblLat and lblLon name the latitude and longitude boxes.
    PositionRows m_rows;
    QPushButton *m_skipButton = nullptr;
    QPushButton *m_saveButton = nullptr;
};

} // namespace tarvik
