/*
 * Groups a window's Tab-focusable direct children into lines by their geometry, sorts each line
 * from left to right and chains the result as the Tab order.
 */
#include "ReadingOrder.h"

#include <QWidget>

#include <algorithm>
#include <vector>

namespace tarvik
{

void setReadingTabOrder(QWidget *window)
{
    std::vector<QWidget *> controls;
    for (QWidget *w : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->isWindow())
            controls.push_back(w);
    }
    // Sorted by top, the controls of a line stand together, so the search below can stop at the
    // first one too low.
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget *a, const QWidget *b) {
        return a->geometry().top() < b->geometry().top();
    });
    // A control whose top lies above the middle of a line's first control
    // stands on that line.
    std::vector<QWidget *> ordered;
    auto line = controls.begin();
    while (line != controls.end()) {
        // A first control at top 10, 24 high, has its middle at 21: a top of 21 joins the line, 22
        // starts the next.
        const int middle = (*line)->geometry().center().y();
        auto end = std::find_if(line, controls.end(), [middle](const QWidget *w) {
            return w->geometry().top() > middle;
        });
        std::stable_sort(line, end, [](const QWidget *a, const QWidget *b) {
            return a->geometry().left() < b->geometry().left();
        });
        ordered.insert(ordered.end(), line, end);
        line = end;
    }
    for (std::size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}

} // namespace tarvik
