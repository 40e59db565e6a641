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

    connect(m_txtCall, &QLineEdit::textChanged, this, &AddEditDialog::callChanged);
    connect(m_txtLat, &QLineEdit::textChanged, this, &AddEditDialog::positionChanged);
    connect(m_txtLon, &QLineEdit::textChanged, this, &AddEditDialog::positionChanged);
    connect(m_cmdAdd, &QPushButton::clicked, this, &AddEditDialog::cmdAddClicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &AddEditDialog::cmdCancelClicked);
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

    m_txtCall = row("txtCall", QT_TR_NOOP("Callsign"), 150);
    m_txtCall->installEventFilter(new CallsignKeyFilter(true, m_txtCall));
    // The box holds no more than the record's callsign field, so what it
    // shows is what is stored and what the lists are searched for (a longer
    // text, pasted, would be stored cut and never found again).
    m_txtCall->setMaxLength(CallRecord::kTextFieldLength);
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    // It names the callsign, which may come from a list file: never markup.
    m_label1->setTextFormat(Qt::PlainText);
    // A line of its own under the callsign, as wide as the boxes: five list
    // numbers after a long callsign fit in every language.
    constexpr int kLabel1Height = 18;
    m_label1->setGeometry(kBoxX, y, fullWidth, kLabel1Height);
    y += kLabel1Height + 2;
    m_label1->setMouseTracking(true);
    QFont bold = m_label1->font();
    bold.setBold(true);
    m_label1->setFont(bold);

    m_txtName = row("txtName", QT_TR_NOOP("Name"), fullWidth);
    m_txtNickname = row("txtNickname", QT_TR_NOOP("Nickname"), fullWidth);
    m_txtAdd1 = row("txtAdd1", QT_TR_NOOP("Address"), fullWidth);
    m_txtAdd2 = row("txtAdd2", QT_TR_NOOP("City/State"), fullWidth);
    m_txtCtry = row("txtCtry", QT_TR_NOOP("Country"), fullWidth);
    m_txtLat = row("txtLat", QT_TR_NOOP("Latitude"), 150);
    m_txtLon = row("txtLon", QT_TR_NOOP("Longitude"), 150);
    m_txtAz = row("txtAz", QT_TR_NOOP("Azimuth"), 70);
    // Beside the azimuth: how far, in the operator's unit.
    m_lblDistance = new QLabel(this);
    m_lblDistance->setObjectName(QStringLiteral("lblDistance"));
    m_lblDistance->setTextFormat(Qt::PlainText);
    m_lblDistance->setGeometry(kBoxX + 70 + 12, m_txtAz->y(), 200, kRowHeight);
    m_lblDistance->setMouseTracking(true);

    m_cmdAdd = new QPushButton(tr("Add call to list"), this);
    m_cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    m_cmdAdd->setGeometry(kBoxX, y + 6, 170, 28);
    m_cmdCancel = new QPushButton(tr("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(kBoxX + 170 + 16, y + 6, 110, 28);
    for (QPushButton *b : {m_cmdAdd, m_cmdCancel}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
        setButtonFace(b, kButtonFace);
    }
    m_cmdAdd->setEnabled(false);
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
    m_cmdAdd->setText(tr("Add call to list"));
    m_cmdAdd->setEnabled(false);
    setButtonFace(m_cmdAdd, kButtonFace);
    setButtonFace(m_cmdCancel, kButtonFace);

    show();
    activateWindow();
    m_txtCall->setFocus(Qt::ActiveWindowFocusReason);
}

void AddEditDialog::setCallsign(const QString &callsign)
{
    m_txtCall->setText(callsign);
}

void AddEditDialog::ClearFields()
{
    // The azimuth box last: emptying the position boxes writes into it.
    for (QLineEdit *box :
         {m_txtName, m_txtNickname, m_txtAdd1, m_txtAdd2, m_txtCtry, m_txtLat, m_txtLon, m_txtAz})
        box->clear();
    m_label1->clear();
    m_cmdAdd->setText(tr("Add call to list"));
}

AddEditFields AddEditDialog::fields() const
{
    AddEditFields f;
    f.callsign = m_txtCall->text();
    f.fullName = m_txtName->text();
    f.nickname = m_txtNickname->text();
    f.address = m_txtAdd1->text();
    f.city = m_txtAdd2->text();
    f.country = m_txtCtry->text();
    f.latitude = m_txtLat->text();
    f.longitude = m_txtLon->text();
    f.azimuth = m_txtAz->text();
    return f;
}

void AddEditDialog::callChanged(const QString &text)
{
    ClearFields();
    m_cmdAdd->setEnabled(!text.isEmpty());
    m_search = searchLists(m_state.lists, text);
    if (m_search.foundInList) {
        const AddEditFields &f = m_search.fields;
        m_txtName->setText(f.fullName);
        m_txtNickname->setText(f.nickname);
        m_txtAdd1->setText(f.address);
        m_txtAdd2->setText(f.city);
        m_txtCtry->setText(f.country);
        m_txtLat->setText(f.latitude);
        m_txtLon->setText(f.longitude);
        m_label1->setText(inListLine(text, m_search.inListFlags));
        m_cmdAdd->setText(tr("Save changes"));
    }
}

void AddEditDialog::positionChanged()
{
    const OwnPosition own{m_state.settings.ownLatitude, m_state.settings.ownLongitude};
    m_txtAz->setText(typedAzimuth(own, m_txtLat->text(), m_txtLon->text()));
    m_lblDistance->setText(
        typedDistance(own, m_txtLat->text(), m_txtLon->text(), kDistancesInKilometres.value()));
}

void AddEditDialog::storeAndReport(int n, int row)
{
    writeRecordFields(m_state.lists, n, row, fields());
    m_prompter.beep();
    Q_EMIT statusNotice(tr("%1 updated").arg(m_txtCall->text()));
}

void AddEditDialog::cmdAddClicked()
{
    CallLists &lists = m_state.lists;
    const QString boxText = m_txtCall->text();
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
    setButtonFace(m_cmdAdd, kButtonFace);
    setButtonFace(m_cmdCancel, kButtonFace);
    QDialog::mouseMoveEvent(event);
}

bool AddEditDialog::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_cmdAdd || watched == m_cmdCancel) && event->type() == QEvent::Enter)
        setButtonFace(static_cast<QPushButton *>(watched), kButtonHover);
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvik
