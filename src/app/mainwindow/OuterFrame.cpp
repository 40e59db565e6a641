#include "OuterFrame.h"

#include "app/mainwindow/MainLayout.h"
#include "app/widgets/OnScreen.h"
#include "prefs/Preference.h"

#include <QWidget>

namespace tarvik
{

namespace
{

// The window's outer frame in twips, kept between sessions; a first start
// places it at the defaults.
const Preference<int> kOuterLeft{QStringLiteral("Me/Left"), 4000};
const Preference<int> kOuterTop{QStringLiteral("Me/Top"), 3000};
const Preference<int> kOuterWidth{QStringLiteral("Me/Width"), 6000};
const Preference<int> kOuterHeight{QStringLiteral("Me/Height"), 7000};

} // namespace

QMargins OuterFrame::margins() const
{
    const QRect f = m_window.frameGeometry();
    const QRect g = m_window.geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                    f.bottom() - g.bottom());
}

QRect OuterFrame::outerTwips() const
{
    const QRect f = m_window.frameGeometry();
    return QRect(f.x() * kTwipsPerPixel, f.y() * kTwipsPerPixel, f.width() * kTwipsPerPixel,
                 f.height() * kTwipsPerPixel);
}

void OuterFrame::setMaximumWidth(int outerWidth)
{
    m_maximumWidth = outerWidth;
    applyLimits();
}

void OuterFrame::applyLimits()
{
    const QMargins m = margins();
    const int fw = m.left() + m.right();
    const int fh = m.top() + m.bottom();
    m_window.setMinimumSize(kMinimumOuterWidth - fw, kMinimumOuterHeight - fh);
    m_window.setMaximumSize(m_maximumWidth - fw, QWIDGETSIZE_MAX);
}

void OuterFrame::releaseLimits()
{
    m_window.setMinimumSize(0, 0);
    m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void OuterFrame::restore()
{
    const QRect saved(twipsToPixels(kOuterLeft.value()), twipsToPixels(kOuterTop.value()),
                      twipsToPixels(kOuterWidth.value()), twipsToPixels(kOuterHeight.value()));
    // Saved on a larger (or less scaled) desktop, the window would reach
    // past this one's edge.
    const QRect outer = keptWithin(saved, usableAreaAt(saved.topLeft(), &m_window));
    const QMargins m = margins();
    m_window.move(outer.x(), outer.y());
    m_window.resize(outer.width() - m.left() - m.right(), outer.height() - m.top() - m.bottom());
    // With a window manager the frame is known only once shown.
    if (m.isNull())
        m_pendingOuterSize = outer.size();
}

void OuterFrame::store() const
{
    const QRect t = outerTwips();
    kOuterLeft.set(t.x());
    kOuterTop.set(t.y());
    kOuterWidth.set(t.width());
    kOuterHeight.set(t.height());
}

void OuterFrame::mayHaveChanged(bool closing)
{
    const QMargins m = margins();
    if (m == m_known)
        return;
    m_known = m;
    if (closing)
        return;
    applyLimits();
    if (!m_pendingOuterSize.isEmpty() && !m.isNull()) {
        m_window.resize(m_pendingOuterSize.width() - m.left() - m.right(),
                        m_pendingOuterSize.height() - m.top() - m.bottom());
        m_pendingOuterSize = QSize();
    }
}

void OuterFrame::setStaysOnTop(bool on, bool showWithoutActivating)
{
    QWidget &w = m_window;
    const bool wasVisible = w.isVisible();
    const bool wasActive = w.isActiveWindow();
    const QPoint place = w.pos();
    const QSize size = w.size();
    w.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Showing it again does not take the focus from another window; the main
    // window that had the focus (the operator just used its menu) keeps it.
    w.setAttribute(Qt::WA_ShowWithoutActivating, wasVisible && showWithoutActivating && !wasActive);
    if (wasVisible) {
        w.move(place);
        w.resize(size);
    }
    w.show();
    w.setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (wasActive)
        w.activateWindow();
}

} // namespace tarvik
