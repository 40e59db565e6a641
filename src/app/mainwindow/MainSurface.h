#pragma once

// The main window's client area: it draws the header strip behind the
// column labels and reports its size changes and the clicks and pointer
// moves that reach the window background.

#include <QWidget>

namespace tarvik
{

class MainSurface : public QWidget
{
    Q_OBJECT
public:
    explicit MainSurface(QWidget *parent = nullptr);

    // DrawHeaderStrip: the layout whose column boundaries the strip shows.
    void DrawHeaderStrip(bool expanded);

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
};

} // namespace tarvik
