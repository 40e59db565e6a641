#include "app/mainwindow/ListGrid.h"

#include "app/mainwindow/BgrColour.h"
#include "app/widgets/ReadableText.h"
#include "records/CallList.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>

namespace tarvik
{

namespace
{

// What a frame needs to be seen beside its neighbours.
constexpr double kFrameContrast = 3.5;

// Draws a row's thumbnail at the right end of its cell, next to the text,
// and no focus frame around one cell: the grid frames its current row.
class GridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
        if (option->features & QStyleOptionViewItem::HasDecoration) {
            option->decorationPosition = QStyleOptionViewItem::Right;
            option->decorationAlignment = Qt::AlignRight | Qt::AlignVCenter;
            const QImage image = index.data(Qt::DecorationRole).value<QImage>();
            if (!image.isNull())
                option->decorationSize = image.size();
        }
    }
};

} // namespace

ListGrid::ListGrid(int rowHeight, QWidget *parent) : QTableView(parent)
{
    setItemDelegate(new GridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab reaches the grid shown, a click leaves the focus in the callsign
    // box.
    setFocusPolicy(Qt::TabFocus);
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
}

QColor ListGrid::frameColour(const QPalette &palette)
{
    const QColor face = colourFromBgr(kPlainCellColour);
    QColor c = palette.color(QPalette::Active, QPalette::Highlight);
    for (int i = 0; i < 12 && contrastRatio(c, face) < kFrameContrast; ++i)
        c = c.darker(120);
    return contrastRatio(c, face) < kFrameContrast ? QColor(Qt::black) : c;
}

QRect ListGrid::currentRowRect() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !model())
        return {};
    const int row = current.row();
    const int y = rowViewportPosition(row);
    if (y < 0 && y + rowHeight(row) <= 0)
        return {};
    int left = -1;
    int right = -1;
    for (int c = 0; c < model()->columnCount(); ++c) {
        if (isColumnHidden(c) || columnWidth(c) <= 0)
            continue;
        const int x = columnViewportPosition(c);
        if (left < 0)
            left = x;
        right = x + columnWidth(c);
    }
    if (left < 0)
        return {};
    return QRect(left, y, right - left, rowHeight(row));
}

void ListGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    const QRect r = currentRowRect();
    if (r.isNull())
        return;
    QPainter painter(viewport());
    // A thumbnail is as high as the row: the frame passes behind it, so
    // the picture stays whole.
    QRegion clip(viewport()->rect());
    const int row = currentIndex().row();
    for (int c = 0; c < model()->columnCount(); ++c) {
        const QModelIndex index = model()->index(row, c);
        const QImage image = index.data(Qt::DecorationRole).value<QImage>();
        if (isColumnHidden(c) || image.isNull())
            continue;
        const QRect cell = visualRect(index);
        const int w = int(image.deviceIndependentSize().width()) + 4;
        clip -= QRect(cell.right() + 1 - w, cell.top(), w, cell.height());
    }
    painter.setClipRegion(clip);
    const int width = hasFocus() ? 2 : 1;
    QPen pen(frameColour(palette()), width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Inside the row, so the rows above and below keep their pixels.
    const qreal inset = width / 2.0;
    painter.drawRect(QRectF(r).adjusted(inset, inset, -inset, -inset));
}

void ListGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The frame spans the row, not only the current cell.
    viewport()->update();
}

void ListGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void ListGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

} // namespace tarvik
