/*
 * Asks a new operator for the station's callsign and position in a small window of fixed layout. A
 * lookup leaves through lookupRequested() and its answer comes back through showLookupAnswer(),
 * which fills the position boxes by way of m_position. The window ends in one of two signals:
 * chosen() from save(), or skipped() from done(), and m_answered keeps the second from following
 * the first. Fixed captions come from tr() in retranslate(), while the position labels get their
 * text from applyLanguage(), so the owner has to call that as well.
 */
#include "OwnStationDialog.h"

#include "app/ButtonFace.h"
#include "app/OwnPositionLookup.h"
#include "app/PositionBoxes.h"
#include "app/ReadingOrder.h"
#include "app/SetupKeyFilter.h"
#include "session/LanguageTexts.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvik
{

OwnStationDialog::OwnStationDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmOwnStation"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The widgets come first: retranslate() writes into them and asks m_position, which
    // buildWidgets() creates, to check again.
    buildWidgets();
    retranslate();

    connect(m_txtCall, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_cmdLookUp->setEnabled(!text.isEmpty()); });
    connect(m_cmdLookUp, &QPushButton::clicked, this, [this] {
        // Clears the last answer, so that it does not stand there as if it belonged to the new
        // request.
        m_lblStatus->clear();
        Q_EMIT lookupRequested(m_txtCall->text());
    });
    connect(m_cmdSkip, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdSave, &QPushButton::clicked, this, &OwnStationDialog::save);
    // The box starts empty and textChanged has not fired yet, so the starting state is set by
    // hand.
    m_cmdLookUp->setEnabled(false);
}

OwnStationDialog::~OwnStationDialog() = default;

void OwnStationDialog::buildWidgets()
{
    setFixedSize(kWidth, kHeight);
    auto label = [this](const char *name, const QRect &rect) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        // The status line names the callbook and its answer: shown as it
        // reads.
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(rect);
        return l;
    };
    auto box = [this](const char *name, const QRect &rect) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(rect);
        return b;
    };
    auto button = [this](const char *name, const QRect &rect) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(rect);
        setButtonFace(b, kButtonFace);
        return b;
    };

    m_heading = label("lblHeading", QRect(20, 12, kWidth - 40, 26));
    QFont heading = m_heading->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    heading.setBold(true);
    m_heading->setFont(heading);
    m_intro = label("lblIntro", QRect(20, 42, kWidth - 40, 40));
    m_intro->setWordWrap(true);
    m_intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The rows of the Setup window, in its places.
    m_lblCall = label("lblCall", QRect(6, 92, 76, 26));
    m_txtCall = box("txtCall", QRect(84, 92, 130, 26));
    // The box owns its key filter, which is deleted along with it.
    m_txtCall->installEventFilter(new CallsignKeyFilter(false, m_txtCall));
    // Ends 20 pixels from the right edge. At 30 high from 90 it shares its middle line, 105, with
    // the 26 high box that starts at 92.
    m_cmdLookUp = button("cmdLookUp", QRect(228, 90, kWidth - 228 - 20, 30));
    m_lblStatus = label("lblLookupStatus", QRect(84, 124, kWidth - 84 - 20, 22));

    m_lblLat = label("lblLat", QRect(6, 156, 76, 26));
    m_txtLat = box("txtLat", QRect(84, 156, 130, 26));
    m_lblLon = label("lblLon", QRect(228, 156, 60, 26));
    m_txtLon = box("txtLon", QRect(292, 156, 130, 26));
    m_lblGrid = label("lblGrid", QRect(6, 194, 280, 26));
    m_lblGrid->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont grid = m_lblGrid->font();
    grid.setBold(true);
    m_lblGrid->setFont(grid);
    m_txtGrid = box("txtGrid", QRect(292, 194, 130, 26));
    m_txtGrid->setMaxLength(8);
    m_lblProblem = label("lblProblem", QRect(84, 228, kWidth - 84 - 20, 22));

    m_lblCall->setBuddy(m_txtCall);
    m_lblLat->setBuddy(m_txtLat);
    m_lblLon->setBuddy(m_txtLon);
    m_lblGrid->setBuddy(m_txtGrid);

    // Counted from the right edge: a margin of 20, two buttons of 120 and a gap of 10. Skip thus
    // ends at kWidth - 150 and Save starts at kWidth - 140.
    m_cmdSkip = button("cmdSkip", QRect(kWidth - 20 - 2 * 120 - 10, kHeight - 50, 120, 30));
    m_cmdSave = button("cmdSave", QRect(kWidth - 20 - 120, kHeight - 50, 120, 30));
    m_cmdSave->setDefault(true);

    m_position = new PositionBoxes(m_txtLat, m_txtLon, m_txtGrid, m_lblProblem, this);
    m_position->show(0, 0);
    // The unset position shows as empty boxes, not as two zeros.
    m_txtLat->clear();
    m_txtLon->clear();
    setReadingTabOrder(this);
    m_txtCall->setFocus(Qt::OtherFocusReason);
}

// Runs from the constructor and again at each LanguageChange. It leaves the latitude, longitude
// and grid labels alone, as their text comes from applyLanguage(). The status line keeps the
// language its answer came in.
void OwnStationDialog::retranslate()
{
    setWindowTitle(tr("Your station"));
    m_heading->setText(tr("Your station"));
    m_intro->setText(tr("Distances and bearings are measured from your station. Give your "
                        "callsign and your position, or look the position up."));
    m_lblCall->setText(tr("Call:"));
    m_cmdLookUp->setText(tr("Look up my position"));
    m_cmdSkip->setText(tr("Skip"));
    m_cmdSave->setText(tr("Save"));
    m_position->recheck();
}

void OwnStationDialog::applyLanguage(const LanguageTexts &texts)
{
    // A label that names a box takes "&" for a shortcut letter; these are
    // shown as the language file writes them.
    auto asWritten = [](QString text) { return text.replace(u'&', QStringLiteral("&&")); };
    // These labels have buddies, so "A & B" has to be set as "A && B" to show its ampersand.
    m_lblLat->setText(asWritten(texts.latLabel));
    m_lblLon->setText(asWritten(texts.lonLabel));
    m_lblGrid->setText(asWritten(texts.gridText) + u':');
}

void OwnStationDialog::showLookupAnswer(const OwnPositionAnswer &answer)
{
    m_lblStatus->setText(answer.status);
    // No position in the answer: what the boxes hold stays.
    if (answer.hasPosition())
        m_position->show(answer.latitude, answer.longitude);
    if (answer.failed)
        m_txtCall->setFocus();
}

void OwnStationDialog::save()
{
    // A box that holds no position keeps the window open: its line says why.
    if (m_position->hasProblem())
        return;
    // Set before accept(), which ends in done(): otherwise skipped() would follow chosen(). An
    // empty callsign is passed on too, as only the position is checked here.
    m_answered = true;
    Q_EMIT chosen(m_txtCall->text().trimmed(), m_position->latitude(), m_position->longitude());
    accept();
}

void OwnStationDialog::done(int result)
{
    // Escape and the window's close button end here as Skip does.
    if (!m_answered) {
        // Set before the signal, so that a slot which closes the window again does not cause a
        // second skipped().
        m_answered = true;
        Q_EMIT skipped();
    }
    QDialog::done(result);
}

void OwnStationDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

} // namespace tarvik
