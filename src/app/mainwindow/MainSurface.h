#pragma once

// The main window's client area: it holds the column labels over the grids
// and draws the header strip behind them, and reports its size changes and
// the clicks and pointer moves that reach the window background.

#include "app/mainwindow/MainLayout.h"

#include <QWidget>

#include <array>

class QLabel;

namespace tarvik
{

class MainSurface : public QWidget
{
    Q_OBJECT
public:
    explicit MainSurface(QWidget *parent = nullptr);

    // Makes the column labels (lblGrid0 to lblGrid6), once.
    void makeHeaderLabels();
    void setHeaderCaptions(const std::array<QString, kHeaderLabelCount> &captions);
    // The labels and the strip's column boundaries of a layout.
    void placeHeader(bool expanded);

Q_SIGNALS:
    void resized();
    void backgroundPressed();
    void backgroundMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_expanded = false;
    std::array<QLabel *, kHeaderLabelCount> m_headerLabels{};
};

} // namespace tarvik
