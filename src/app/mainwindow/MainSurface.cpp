/*
 * Draws the strip behind the column labels and keeps the labels in step with the layout. The
 * labels have to be made before captions or a layout are given, since both go through label
 * pointers that start out null. Size changes, clicks and pointer moves leave as plain signals;
 * nothing is decided here about them.
 */
#include "MainSurface.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace tarvik
{

MainSurface::MainSurface(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainSurface"));
    // Without tracking, moves arrive only while a button is held, and a pointer just passing over
    // would go unreported.
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void MainSurface::makeHeaderLabels()
{
    for (int i = 0; i < kHeaderLabelCount; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblGrid%1").arg(i));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_headerLabels[i] = label;
    }
}

void MainSurface::setHeaderCaptions(const std::array<QString, kHeaderLabelCount> &captions)
{
    for (int i = 0; i < kHeaderLabelCount; ++i)
        m_headerLabels[i]->setText(captions[i]);
}

void MainSurface::placeHeader(bool expanded)
{
    const auto labels = headerLabelGeometry(expanded);
    for (int i = 0; i < kHeaderLabelCount; ++i) {
        m_headerLabels[i]->setVisible(labels[i].visible);
        if (labels[i].visible)
            m_headerLabels[i]->setGeometry(labels[i].rect);
    }
    // Kept for paintEvent(), which draws the new column lines when the repaint queued by update()
    // comes.
    m_expanded = expanded;
    update();
}

void MainSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    for (const HeaderStripLine &l : headerStripLines(width(), m_expanded)) {
        p.setPen(l.white ? Qt::white : Qt::black);
        p.drawLine(l.line);
    }
}

void MainSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Q_EMIT resized();
}

void MainSurface::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT backgroundPressed();
    event->accept();
}

void MainSurface::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT backgroundMoved();
    event->accept();
}

} // namespace tarvik
