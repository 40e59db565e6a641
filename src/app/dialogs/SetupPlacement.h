#pragma once

// Placing the Setup and add/edit windows: they take an outer rectangle (the
// frame included, in pixels) at the main window's corner. The frame is
// known only once the window manager has framed the window, so the inner
// size is fitted again then.

#include <QObject>
#include <QRect>

class QWidget;

namespace tarvik
{

class OuterPlacement : public QObject
{
    Q_OBJECT
public:
    // Installs itself on window and places it at outer now.
    OuterPlacement(QWidget *window, const QRect &outer);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    QWidget *m_window;
    QRect m_outer;
    bool m_fitted = false;
};

} // namespace tarvik
