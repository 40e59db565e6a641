#pragma once

// The main window's outer frame, frame included, as the operator sees it:
// the size limits are given for the outer size (Qt's are the size inside the
// frame), the place and size are kept between sessions in twips, and a
// restored size waits until the window manager has framed the window, since
// only then is the frame known.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace tarvik
{

class OuterFrame
{
public:
    // window must outlive the frame.
    explicit OuterFrame(QWidget &window) : m_window(window) {}

    QMargins margins() const;
    // The outer geometry in twips.
    QRect outerTwips() const;
    // The largest outer width the window may be dragged to now.
    int maximumWidth() const { return m_maximumWidth; }
    void setMaximumWidth(int outerWidth);
    void applyLimits();
    void releaseLimits();
    // The place and size of the last session, kept on this desktop.
    void restore();
    void store() const;
    // The window moved, was resized or shown: a new frame moves the limits
    // and lets a restored size take effect. Nothing happens once closing.
    void mayHaveChanged(bool closing);
    // The window stays above the others, or no longer does; the window
    // system takes it down to change that, and it comes back where it was.
    void setStaysOnTop(bool on, bool showWithoutActivating);

private:
    QWidget &m_window;
    int m_maximumWidth = 614;
    QMargins m_known;
    QSize m_pendingOuterSize; // restored outer size, until the frame is known
};

} // namespace tarvik
