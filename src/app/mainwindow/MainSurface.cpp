#include "MainSurface.h"

#include "app/mainwindow/MainLayout.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarvik
{

MainSurface::MainSurface(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainSurface"));
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void MainSurface::DrawHeaderStrip(bool expanded)
{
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
