#pragma once

// The grid of one list. Its current row (where the arrow keys and a click
// leave it, and the row the record popup works on) is drawn as a frame in
// the desktop's highlight colour around the whole row, so the cells keep
// their own colours (the map mark's green among them) and their text reads
// as before. The frame is thicker while the grid has the keyboard focus.
// A row's thumbnail stands at the right end of its cell, next to the text.
// The grid neither selects nor edits, nor scrolls by itself: the window moves
// the five grids together.

#include <QTableView>

namespace tarvik
{

class ListGrid : public QTableView
{
    Q_OBJECT
public:
    // rowHeight in pixels, for every row.
    ListGrid(int rowHeight, QWidget *parent);

    // The frame's colour: the palette's highlight, darkened until it stands
    // out from the lightest cell face.
    static QColor frameColour(const QPalette &palette);
    // The current row's rectangle in viewport coordinates (null when no row
    // is current or the row is out of sight).
    QRect currentRowRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace tarvik
