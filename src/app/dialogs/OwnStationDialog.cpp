/*
 * Builds a fixed-size dialog around the shared position rows and turns its buttons into signals.
 * The constructor makes the widgets, then writes their texts, then connects them. The look-up
 * button sends a request out, and the reply comes back through showLookupAnswer() into the status
 * line and the PositionBoxes. Both ways of ending pass through done(): save() accepts after
 * sending the values, and any other result counts as skipping.
 */
#include "OwnStationDialog.h"

#include "app/OwnPositionLookup.h"
#include "app/dialogs/PositionBoxes.h"
#include "app/dialogs/PositionRows.h"
#include "app/dialogs/SetupKeyFilter.h"
#include "app/widgets/ButtonFace.h"
#include "app/widgets/ReadingOrder.h"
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
    // Qt deletes the dialog once it has closed, so a caller must not use a plain pointer to it
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    buildWidgets();
    // Needs the widgets from buildWidgets(), since it writes to them without a null check.
    retranslate();

    connect(m_callsignBox, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_lookUpButton->setEnabled(!text.isEmpty()); });
    connect(m_lookUpButton, &QPushButton::clicked, this, [this] {
        // Cleared before the signal, so an old answer does not stand beside a new request and a
        // reply given during the emit is not wiped.
        m_statusLine->clear();
        Q_EMIT lookupRequested(m_callsignBox->text());
    });
    connect(m_skipButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_saveButton, &QPushButton::clicked, this, &OwnStationDialog::save);
    // The box starts empty and textChanged reports only changes, so the first state is set by
    // hand.
    m_lookUpButton->setEnabled(false);
}

OwnStationDialog::~OwnStationDialog() = default;

void OwnStationDialog::buildWidgets()
{
    // Comes first because makePositionRows() takes the problem line's width from the window: 467 -
    // 84 - 20 = 363.
    setFixedSize(kWidth, kHeight);
    // The status line names the callbook and its answer: shown as it reads.
    auto label = [this](const char *name, const QRect &rect) {
        return plainLabel(this, name, rect.x(), rect.y(), rect.width(), rect.height());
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
    m_callsignCaption = label("lblCall", QRect(6, 92, 76, 26));
    m_callsignBox = namedBox(this, "txtCall", 84, 92, 130, 26);
    m_callsignBox->installEventFilter(new CallsignKeyFilter(false, m_callsignBox));
    m_lookUpButton = button("cmdLookUp", QRect(228, 90, kWidth - 228 - 20, 30));
    m_statusLine = label("lblLookupStatus", QRect(84, 124, kWidth - 84 - 20, 22));

    m_rows = makePositionRows(this, 156, 194, "lblLat", "lblLon");
    m_callsignCaption->setBuddy(m_callsignBox);

    // Two 120 pixel buttons with a gap of 10, ending 20 from the right edge: Skip at x 197, Save
    // at x 327.
    m_skipButton = button("cmdSkip", QRect(kWidth - 20 - 2 * 120 - 10, kHeight - 50, 120, 30));
    m_saveButton = button("cmdSave", QRect(kWidth - 20 - 120, kHeight - 50, 120, 30));
    m_saveButton->setDefault(true);

    m_rows.boxes->show(0, 0);
    // The unset position shows as empty boxes, not as two zeros.
    m_rows.lat->clear();
    // Neither clear is signal-blocked, so PositionBoxes rereads each box as its text goes.
    m_rows.lon->clear();
    setReadingTabOrder(this);
    m_callsignBox->setFocus(Qt::OtherFocusReason);
}

void OwnStationDialog::retranslate()
{
    setWindowTitle(tr("Your station"));
    m_heading->setText(tr("Your station"));
    m_intro->setText(tr("Distances and bearings are measured from your station. Give your "
                        "callsign and your position, or look the position up."));
    m_callsignCaption->setText(tr("Call:"));
    m_lookUpButton->setText(tr("Look up my position"));
    m_skipButton->setText(tr("Skip"));
    m_saveButton->setText(tr("Save"));
    m_rows.boxes->recheck();
}

// The position captions are set here and not in retranslate(), so they stay blank until the caller
// passes the texts, and a language change needs this call as well.
void OwnStationDialog::applyLanguage(const LanguageTexts &texts)
{
    m_rows.setCaptions(texts);
}

void OwnStationDialog::showLookupAnswer(const OwnPositionAnswer &answer)
{
    m_statusLine->setText(answer.status);
    // No position in the answer: what the boxes hold stays.
    if (answer.hasPosition())
        m_rows.boxes->show(answer.latitude, answer.longitude);
    if (answer.failed)
        m_callsignBox->setFocus();
}

void OwnStationDialog::save()
{
    // A box that holds no position keeps the window open: its line says why.
    if (m_rows.boxes->hasProblem())
        return;
    // PositionBoxes keeps its last good numbers while a box is wrong, so these match the boxes
    // only because of the check above. An empty callsign is let through.
    Q_EMIT chosen(m_callsignBox->text().trimmed(), m_rows.boxes->latitude(),
                  m_rows.boxes->longitude());
    accept();
}

void OwnStationDialog::done(int result)
{
    // Skip, Escape and the window's close button reject; Save accepts.
    if (result != Accepted)
        Q_EMIT skipped();
    // Runs after skipped(), so receivers called directly still find the dialog open.
    QDialog::done(result);
}

void OwnStationDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

} // namespace tarvik
