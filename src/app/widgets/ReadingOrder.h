#pragma once

// The Tab order of a window's controls as the operator reads them: line by
// line from the top, and from left to right along a line. The controls are
// placed by position, so the order they were made in is not always the one
// they stand in.

class QWidget;

namespace tarvik
{

// Chains the Tab order of the window's direct children that take the focus
// by Tab, by their current geometry. Run once they are placed.
void setReadingTabOrder(QWidget *window);

} // namespace tarvik
