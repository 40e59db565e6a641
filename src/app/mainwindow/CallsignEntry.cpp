/*
 * Rewrites callsign input in capitals through a validator and shows loading with an animated icon.
 * setBusy() starts and stops a timer whose ticks each redraw the ring one step further on.
 */
#include "CallsignEntry.h"

#include "app/mainwindow/BgrColour.h"

#include <QAction>
#include <QPainter>
#include <QTimer>

namespace tarvik
{

QString upperCaseAsciiLetters(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return out;
}

// The text is changed in place. Each letter is swapped for one other, so the length stays the same
// and the cursor position remains valid.
QValidator::State UpperCaseValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    input = upperCaseAsciiLetters(input);
    return Acceptable;
}

CallsignBox::CallsignBox(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("txtCall"));
    setValidator(new UpperCaseValidator(this));
    // Shown inside the box, at its right end, while a page loads.
    m_busyMark = new QAction(this);
    m_busyMark->setObjectName(QStringLiteral("busyMark"));
    m_busyMark->setVisible(false);
    addAction(m_busyMark, QLineEdit::TrailingPosition);
    m_busyTimer = new QTimer(this);
    m_busyTimer->setInterval(100);
    connect(m_busyTimer, &QTimer::timeout, this, &CallsignBox::turnBusyMark);
}

void CallsignBox::setBusy(bool busy)
{
    // Without this a repeated call would set the ring back to its start.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy) {
        setCursor(Qt::BusyCursor);
        m_busyStep = 0;
        // Draws the first step before the mark appears; the timer would otherwise leave it without
        // a fresh icon for 100 ms.
        turnBusyMark();
        m_busyMark->setVisible(true);
        m_busyTimer->start();
    } else {
        setCursor(Qt::IBeamCursor);
        m_busyTimer->stop();
        m_busyMark->setVisible(false);
    }
}

void CallsignBox::nameBusyMark(const QString &name)
{
    m_busyMark->setText(name);
}

void CallsignBox::turnBusyMark()
{
    // A three-quarter ring that turns by 30 degrees a step.
    const qreal ratio = devicePixelRatioF();
    // At a pixel ratio of 2 this holds 32 by 32 real pixels, while the drawing below keeps to 16
    // by 16 units.
    QPixmap pixmap(QSize(16, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colourFromBgr(0xB04020), 2.2, Qt::SolidLine, Qt::RoundCap));
    // Angles count in sixteenths of a degree, and negative ones run clockwise: step 3 starts at
    // -1440, which is -90 degrees.
    painter.drawArc(QRectF(2.5, 2.5, 11, 11), -m_busyStep * 30 * 16, 270 * 16);
    painter.end();
    m_busyMark->setIcon(QIcon(pixmap));
    // Twelve steps of 30 degrees make a full turn, in about 1.2 seconds.
    m_busyStep = (m_busyStep + 1) % 12;
}

} // namespace tarvik
