#include "AddEditDialog.h"

#include "app/dialogs/SetupKeyFilter.h"
#include "app/dialogs/SetupPlacement.h"
#include "app/mainwindow/MainLayout.h"
#include "app/widgets/ButtonFace.h"
#include "app/widgets/Prompter.h"
#include "app/widgets/ReadingOrder.h"
#include "prefs/DistanceUnit.h"
#include "session/AppState.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvik
{

AddEditDialog::AddEditDialog(AppState &state, Prompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_state(state), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmAddEdit"));
    setWindowTitle(tr("Enter callsign to add or edit"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    buildWidgets();

    connect(m_callsignBox, &QLineEdit::textChanged, this, &AddEditDialog::callChanged);
    connect(m_latitudeBox, &QLineEdit::textChanged, this, &AddEditDialog::positionChanged);
    connect(m_longitudeBox, &QLineEdit::textChanged, this, &AddEditDialog::positionChanged);
    connect(m_saveButton, &QPushButton::clicked, this, &AddEditDialog::cmdAddClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &AddEditDialog::cmdCancelClicked);
}

AddEditDialog::~AddEditDialog() = default;

void AddEditDialog::buildWidgets()
{
    const int width = twipsToPixels(kWidthTwips);
    resize(width, twipsToPixels(kHeightTwips));

    constexpr int kLabelX = 16;
    constexpr int kBoxX = 104;
    constexpr int kRowHeight = 23;
    constexpr int kRowStep = 25;
    const int fullWidth = width - kBoxX - 16;
    int y = 12;
    auto row = [&](const char *name, const char *caption, int boxWidth) {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("lbl") + QLatin1String(name).mid(3));
        l->setTextFormat(Qt::PlainText);
        l->setText(tr(caption));
        // Up to the box, so "Ciudad/Estado" fits.
        l->setGeometry(kLabelX, y, kBoxX - kLabelX, kRowHeight);
        l->setMouseTracking(true);
        auto *b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(kBoxX, y, boxWidth, kRowHeight);
        // The box is called by its label, for screen readers too.
        l->setBuddy(b);
        y += kRowStep;
        return b;
    };

    m_callsignBox = row("txtCall", QT_TR_NOOP("Callsign"), 150);
    m_callsignBox->installEventFilter(new CallsignKeyFilter(true, m_callsignBox));
    // The box holds no more than the record's callsign field, so what it
    // shows is what is stored and what the lists are searched for (a longer
    // text, pasted, would be stored cut and never found again).
    m_callsignBox->setMaxLength(CallRecord::kTextFieldLength);
    m_inListsLine = new QLabel(this);
    m_inListsLine->setObjectName(QStringLiteral("Label1"));
    // It names the callsign, which may come from a list file: never markup.
    m_inListsLine->setTextFormat(Qt::PlainText);
    // A line of its own under the callsign, as wide as the boxes: five list
    // numbers after a long callsign fit in every language.
    constexpr int kInListsLineHeight = 18;
    m_inListsLine->setGeometry(kBoxX, y, fullWidth, kInListsLineHeight);
    y += kInListsLineHeight + 2;
    m_inListsLine->setMouseTracking(true);
    QFont bold = m_inListsLine->font();
    bold.setBold(true);
    m_inListsLine->setFont(bold);

    m_nameBox = row("txtName", QT_TR_NOOP("Name"), fullWidth);
    m_nicknameBox = row("txtNickname", QT_TR_NOOP("Nickname"), fullWidth);
    m_addressBox = row("txtAdd1", QT_TR_NOOP("Address"), fullWidth);
    m_cityBox = row("txtAdd2", QT_TR_NOOP("City/State"), fullWidth);
    m_countryBox = row("txtCtry", QT_TR_NOOP("Country"), fullWidth);
    m_latitudeBox = row("txtLat", QT_TR_NOOP("Latitude"), 150);
    m_longitudeBox = row("txtLon", QT_TR_NOOP("Longitude"), 150);
    m_azimuthBox = row("txtAz", QT_TR_NOOP("Azimuth"), 70);
    // Beside the azimuth: how far, in the operator's unit.
    m_distanceLabel = new QLabel(this);
    m_distanceLabel->setObjectName(QStringLiteral("lblDistance"));
    m_distanceLabel->setTextFormat(Qt::PlainText);
    m_distanceLabel->setGeometry(kBoxX + 70 + 12, m_azimuthBox->y(), 200, kRowHeight);
    m_distanceLabel->setMouseTracking(true);

    m_saveButton = new QPushButton(tr("Add call to list"), this);
    m_saveButton->setObjectName(QStringLiteral("cmdAdd"));
    m_saveButton->setGeometry(kBoxX, y + 6, 170, 28);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    m_cancelButton->setGeometry(kBoxX + 170 + 16, y + 6, 110, 28);
    for (QPushButton *b : {m_saveButton, m_cancelButton}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
        setButtonFace(b, kButtonFace);
    }
    m_saveButton->setEnabled(false);
    setReadingTabOrder(this);
}

QRect AddEditDialog::placement(const QPoint &mainOuterTopLeft)
{
    return QRect(mainOuterTopLeft, QSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips)));
}

void AddEditDialog::showAt(const QPoint &mainOuterTopLeft)
{
    Q_EMIT opened();
    // A disabled parent disables its child windows too; this one must stay
    // usable.
    setEnabled(true);

    new OuterPlacement(this, placement(mainOuterTopLeft));

    m_search = ListSearch{};
    m_saveButton->setText(tr("Add call to list"));
    m_saveButton->setEnabled(false);
    setButtonFace(m_saveButton, kButtonFace);
    setButtonFace(m_cancelButton, kButtonFace);

    show();
    activateWindow();
    m_callsignBox->setFocus(Qt::ActiveWindowFocusReason);
}

void AddEditDialog::setCallsign(const QString &callsign)
{
    m_callsignBox->setText(callsign);
}

void AddEditDialog::clearFields()
{
    // The azimuth box last: emptying the position boxes writes into it.
    for (QLineEdit *box : {m_nameBox, m_nicknameBox, m_addressBox, m_cityBox, m_countryBox,
                           m_latitudeBox, m_longitudeBox, m_azimuthBox})
        box->clear();
    m_inListsLine->clear();
    m_saveButton->setText(tr("Add call to list"));
}

AddEditFields AddEditDialog::fields() const
{
    AddEditFields f;
    f.callsign = m_callsignBox->text();
    f.fullName = m_nameBox->text();
    f.nickname = m_nicknameBox->text();
    f.address = m_addressBox->text();
    f.city = m_cityBox->text();
    f.country = m_countryBox->text();
    f.latitude = m_latitudeBox->text();
    f.longitude = m_longitudeBox->text();
    f.azimuth = m_azimuthBox->text();
    return f;
}

void AddEditDialog::callChanged(const QString &text)
{
    clearFields();
    m_saveButton->setEnabled(!text.isEmpty());
    m_search = searchLists(m_state.lists, text);
    if (m_search.foundInList) {
        const AddEditFields &f = m_search.fields;
        m_nameBox->setText(f.fullName);
        m_nicknameBox->setText(f.nickname);
        m_addressBox->setText(f.address);
        m_cityBox->setText(f.city);
        m_countryBox->setText(f.country);
        m_latitudeBox->setText(f.latitude);
        m_longitudeBox->setText(f.longitude);
        m_inListsLine->setText(inListLine(text, m_search.inListFlags));
        m_saveButton->setText(tr("Save changes"));
    }
}

void AddEditDialog::positionChanged()
{
    const OwnPosition own{m_state.settings.ownLatitude, m_state.settings.ownLongitude};
    m_azimuthBox->setText(typedAzimuth(own, m_latitudeBox->text(), m_longitudeBox->text()));
    m_distanceLabel->setText(typedDistance(own, m_latitudeBox->text(), m_longitudeBox->text(),
                                           kDistancesInKilometres.value()));
}

void AddEditDialog::storeAndReport(int n, int row)
{
    writeRecordFields(m_state.lists, n, row, fields());
    m_prompter.beep();
    Q_EMIT statusNotice(tr("%1 updated").arg(m_callsignBox->text()));
}

void AddEditDialog::cmdAddClicked()
{
    CallLists &lists = m_state.lists;
    const QString boxText = m_callsignBox->text();
    const int shown = lists.currentList();

    if (m_search.foundInList) {
        for (int n = 1; n <= kListCount; ++n) {
            if (m_search.inListFlags[n - 1] == u'0')
                continue;
            // Rows keep their places until the list is sorted below.
            for (int row = 0; row < lists.recordCount(n); ++row) {
                if (sameCallsign(lists.getRecord(n, row).field(CallRecord::Field::Callsign),
                                 boxText))
                    storeAndReport(n, row);
            }
            lists.commit(n);
        }
    } else if (isListNumber(shown)) {
        const int row = lists.appendRecord(shown, CallRecord());
        const int count = lists.recordCount(shown);
        if (count > m_rowsPerPage)
            Q_EMIT topRowRequested(shown, count - m_rowsPerPage);
        storeAndReport(shown, row);
        lists.commit(shown);
    }

    // The record in the list shown becomes the current row, in the middle of
    // the page, and flashes; a record held only by other lists has no row
    // there to flash.
    if (isListNumber(shown)) {
        for (int row = 0; row < lists.recordCount(shown); ++row) {
            if (!sameCallsign(lists.getRecord(shown, row).field(CallRecord::Field::Callsign),
                              boxText))
                continue;
            Q_EMIT currentRowRequested(shown, row);
            Q_EMIT topRowRequested(shown, centredTopRow(row, m_rowsPerPage));
            Q_EMIT updatedFlashRequested(shown, row);
            break;
        }
        Q_EMIT selectorEntryChanged(shown);
    }
    close();
}

void AddEditDialog::cmdCancelClicked()
{
    close();
}

void AddEditDialog::done(int result)
{
    // Every way out ends here once: the buttons, Escape, and the close box,
    // whose close event rejects while the window shows.
    Q_EMIT closed();
    QDialog::done(result);
}

void AddEditDialog::mouseMoveEvent(QMouseEvent *event)
{
    setButtonFace(m_saveButton, kButtonFace);
    setButtonFace(m_cancelButton, kButtonFace);
    QDialog::mouseMoveEvent(event);
}

bool AddEditDialog::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_saveButton || watched == m_cancelButton) && event->type() == QEvent::Enter)
        setButtonFace(static_cast<QPushButton *>(watched), kButtonHover);
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvik
