#include "SetupDialog.h"

#include "app/OwnPositionLookup.h"
#include "app/dialogs/PositionBoxes.h"
#include "app/dialogs/PositionRows.h"
#include "app/dialogs/SetupFields.h"
#include "app/dialogs/SetupKeyFilter.h"
#include "app/dialogs/SetupPlacement.h"
#include "app/mainwindow/MainLayout.h"
#include "app/widgets/ButtonFace.h"
#include "app/widgets/Prompter.h"
#include "app/widgets/ReadingOrder.h"
#include "session/AppState.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvik
{

SetupDialog::SetupDialog(AppState &state, QNetworkAccessManager &manager, const ServiceHosts &hosts,
                         Prompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_state(state), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(tr("Setup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);

    m_lookup = new OwnPositionLookup(state, manager, hosts, this);
    connect(m_lookup, &OwnPositionLookup::answered, this, &SetupDialog::showAnswer);

    buildWidgets();

    connect(m_callsignBox, &QLineEdit::textChanged, this, &SetupDialog::callChanged);
    connect(m_rows.boxes, &PositionBoxes::positionChanged, this, &SetupDialog::positionChanged);
    connect(m_lookUpButton, &QPushButton::clicked, this, &SetupDialog::lookUpOwnPosition);
}

SetupDialog::~SetupDialog() = default;

void SetupDialog::buildWidgets()
{
    const int width = twipsToPixels(kWidthTwips);
    resize(width, twipsToPixels(kHeightTwips));

    // The status line names the callbook; the others come from the
    // language file: all of it is shown as it reads. A move over a label
    // reaches the window (the button's face).
    auto label = [this](const char *name, const QString &text, const QRect &rect) {
        QLabel *l = plainLabel(this, name, rect.x(), rect.y(), rect.width(), rect.height());
        l->setText(text);
        l->setMouseTracking(true);
        return l;
    };

    m_heading = label("Label1", QStringLiteral("Lat & Lon"), QRect(20, 12, width - 40, 26));
    QFont heading = m_heading->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    heading.setBold(true);
    m_heading->setFont(heading);

    // The labels left of the boxes start 14 pixels further left than the
    // heading, so "Roepletters:" and "Rufzeichen:" fit before the box.
    m_callsignCaption = label("lblCall", tr("Call:"), QRect(6, 56, 76, 26));
    m_callsignBox = namedBox(this, "txtCall", 84, 56, 130, 26);
    m_callsignBox->installEventFilter(new CallsignKeyFilter(false, m_callsignBox));
    m_lookUpButton = new QPushButton(tr("Get Lat and Lon from QRZ"), this);
    m_lookUpButton->setObjectName(QStringLiteral("cmdGetLatLon"));
    m_lookUpButton->setGeometry(228, 54, width - 228 - 20, 30);
    m_lookUpButton->installEventFilter(this);
    setButtonFace(m_lookUpButton, kButtonFace);

    m_lookupStatus = label("Label4", QString(), QRect(84, 90, width - 84 - 20, 22));

    m_rows = makePositionRows(this, 128, 172, "Label2", "Label3");
    for (QLabel *l : {m_rows.latCaption, m_rows.lonCaption, m_rows.locatorCaption, m_rows.problem})
        l->setMouseTracking(true);
    m_callsignCaption->setBuddy(m_callsignBox);
    setReadingTabOrder(this);
}

QRect SetupDialog::placement(const QPoint &mainOuterTopLeft)
{
    return QRect(mainOuterTopLeft, QSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips)));
}

void SetupDialog::showAt(const QPoint &mainOuterTopLeft)
{
    Q_EMIT opened();
    // A disabled parent disables its child windows too; this one must stay
    // usable.
    setEnabled(true);

    new OuterPlacement(this, placement(mainOuterTopLeft));

    applyLanguage(m_state.texts);

    m_callsignBox->setText(m_state.settings.ownCallsign);
    m_lookUpButton->setEnabled(false);
    setButtonFace(m_lookUpButton, kButtonFace);
    m_lookUpButton->setText(tr("Get Lat and Lon from QRZ"));

    m_rows.boxes->show(m_state.settings.ownLatitude, m_state.settings.ownLongitude);

    m_lookUpButton->setEnabled(!m_callsignBox->text().isEmpty());
    show();
    activateWindow();
    m_callsignBox->setFocus(Qt::ActiveWindowFocusReason);
}

void SetupDialog::applyLanguage(const LanguageTexts &texts)
{
    m_heading->setText(texts.setupHeading);
    // A label that names a box takes "&" for a shortcut letter; these are
    // shown as the language file writes them.
    m_rows.setCaptions(texts);
    m_rows.boxes->recheck();
}

void SetupDialog::callChanged(const QString &text)
{
    m_state.settings.ownCallsign = text;
    m_lookUpButton->setEnabled(!text.isEmpty());
}

void SetupDialog::positionChanged(double latitude, double longitude)
{
    m_state.settings.ownLatitude = latitude;
    m_state.settings.ownLongitude = longitude;
    m_state.lists.ownPosition = {latitude, longitude};
}

void SetupDialog::lookUpOwnPosition()
{
    // The boxes, and the own position with them, keep their values until an
    // answer gives a position: a look-up that finds none, or never answers,
    // must not leave the position unset (and every azimuth 0) for good.
    m_lookupStatus->clear();
    m_lookupStatus->repaint();
    m_lookup->lookUp(m_callsignBox->text());
}

void SetupDialog::showAnswer(const OwnPositionAnswer &answer)
{
    m_lookupStatus->setText(answer.status);
    // 0 and 0 is no position: the one the operator had stays.
    if (answer.hasPosition())
        m_rows.boxes->show(answer.latitude, answer.longitude);
    if (answer.failed) {
        m_callsignBox->setFocus();
        m_prompter.beep();
    }
}

void SetupDialog::done(int result)
{
    // Every way out ends here once: the close box (whose close event rejects
    // while the window shows), Escape. An answer after this has no window
    // to go to.
    m_lookup->cancel();
    hide();
    Q_EMIT closed();
    QDialog::done(result);
}

void SetupDialog::mouseMoveEvent(QMouseEvent *event)
{
    setButtonFace(m_lookUpButton, kButtonFace);
    QDialog::mouseMoveEvent(event);
}

bool SetupDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lookUpButton && event->type() == QEvent::Enter)
        setButtonFace(m_lookUpButton, kButtonHover);
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvik
