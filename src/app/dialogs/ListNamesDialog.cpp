/*
 * Lets the operator edit the names of the lists, one text box per list, and hands them back by
 * signal when the window closes. The constructor fills the boxes, and showBeside places and shows
 * the window. There is no way to cancel: closing always goes through done, which emits the texts,
 * changed or not, and then schedules the window's deletion, so a caller must not hold on to it.
 */
#include "ListNamesDialog.h"

#include "app/dialogs/SetupPlacement.h"
#include "app/mainwindow/MainLayout.h"
#include "app/widgets/ButtonFace.h"
#include "app/widgets/ReadingOrder.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tarvik
{

ListNamesDialog::ListNamesDialog(const std::array<QString, kListCount> &names, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmListNames"));
    setWindowTitle(tr("Change list names"));
    setMouseTracking(true);
    const int side = twipsToPixels(kSizeTwips);
    resize(side, side);
    for (int i = 0; i < kListCount; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtListName%1").arg(i + 1));
        box->setGeometry(20, 12 + i * 38, side - 40, 25);
        box->setText(names[i]);
        m_boxes[i] = box;
    }
    // Needs all the boxes to exist, as it goes through every pointer in m_boxes.
    nameBoxes();
    m_closeButton = new QPushButton(tr("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("cmdClose"));
    // The 5 is the number of box rows and goes with kListCount: the last box ends at 189 and the
    // button starts at 208.
    m_closeButton->setGeometry((side - 100) / 2, 12 + 5 * 38 + 6, 100, 28);
    setButtonFace(m_closeButton, kButtonFace);
    m_closeButton->installEventFilter(this);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    setReadingTabOrder(this);
    m_boxes[0]->setFocus(Qt::ActiveWindowFocusReason);
}

void ListNamesDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Change list names"));
        m_closeButton->setText(tr("Close"));
        // The names in the boxes are the operator's own text and stay as they are.
        nameBoxes();
    }
}

void ListNamesDialog::nameBoxes()
{
    // The boxes have no label: a screen reader says which list each names.
    for (int i = 0; i < kListCount; ++i)
        m_boxes[i]->setAccessibleName(tr("Name of list %1").arg(i + 1));
}

QRect ListNamesDialog::placement(const QRect &mainOuter)
{
    const int side = twipsToPixels(kSizeTwips);
    // Lines up the right edges: a main window at x 100, 1000 wide, with a side of 300 gives x 800.
    return QRect(mainOuter.x() + mainOuter.width() - side, mainOuter.y(), side, side);
}

void ListNamesDialog::showBeside(const QRect &mainOuter)
{
    new OuterPlacement(this, placement(mainOuter));
    show();
}

std::array<QString, kListCount> ListNamesDialog::names() const
{
    std::array<QString, kListCount> names;
    for (int i = 0; i < kListCount; ++i)
        names[i] = m_boxes[i]->text();
    return names;
}

void ListNamesDialog::done(int result)
{
    // The button, the close box and Escape all end here.
    Q_EMIT namesChosen(names());
    QDialog::done(result);
    // Deferred because done can run inside the close button's own click, where deleting the window
    // at once would destroy the sender.
    deleteLater();
}

void ListNamesDialog::mouseMoveEvent(QMouseEvent *event)
{
    // Ends the hover look: mouse tracking delivers moves with no button held, so moving off the
    // button onto the window restores its face.
    setButtonFace(m_closeButton, kButtonFace);
    QDialog::mouseMoveEvent(event);
}

bool ListNamesDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_closeButton && event->type() == QEvent::Enter)
        setButtonFace(m_closeButton, kButtonHover);
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvik
