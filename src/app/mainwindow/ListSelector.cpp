#include "ListSelector.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QStyledItemDelegate>

namespace tarvik
{

namespace
{

// Marks an entry whose list is unsaved: the closed box has room only for a
// warning sign before it, the open list says it in words.
constexpr int kUnsavedRole = Qt::UserRole + 1;

class EntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(kUnsavedRole).toBool())
            option->text = unsavedText(option->text);
    }
};

} // namespace

QString unsavedText(const QString &entry)
{
    return QCoreApplication::translate("tarvik::ListSelector", "%1 – not saved").arg(entry);
}

ListSelector::ListSelector(QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("cboList"));
    setFocusPolicy(Qt::TabFocus);
    for (int n = 1; n <= kListCount; ++n)
        addItem(QString());
    setItemDelegate(new EntryDelegate(this));
    connect(this, &QComboBox::currentIndexChanged, this, &ListSelector::colourBox);
}

void ListSelector::setEntry(int n, const QString &text)
{
    m_texts[n - 1] = text;
    showEntry(n);
}

void ListSelector::setUnsaved(int n, bool unsaved)
{
    m_unsaved[n - 1] = unsaved;
    showEntry(n);
}

QString ListSelector::spokenEntry(int n) const
{
    const QString entry = m_texts[n - 1].simplified();
    return m_unsaved[n - 1] ? unsavedText(entry) : entry;
}

void ListSelector::retranslate()
{
    for (int n = 1; n <= kListCount; ++n) {
        if (m_unsaved[n - 1])
            showEntry(n);
    }
}

void ListSelector::showEntry(int n)
{
    const bool unsaved = m_unsaved[n - 1];
    const QString &entry = m_texts[n - 1];
    setItemText(n - 1, unsaved ? QStringLiteral("⚠") + entry : entry);
    setItemData(n - 1, unsaved, kUnsavedRole);
    setItemData(n - 1, unsaved ? QVariant(QColor(Qt::red)) : QVariant(), Qt::ForegroundRole);
    setItemData(n - 1, unsaved ? unsavedText(entry.simplified()) : QVariant(), Qt::ToolTipRole);
    // The open list is as wide as its longest entry, words included.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + view()->frameWidth() * 2);
    colourBox();
}

void ListSelector::colourBox()
{
    // The closed box shows the current entry: red while that list is unsaved.
    const int index = currentIndex();
    const bool unsaved = index >= 0 && index < kListCount && m_unsaved[index];
    setToolTip(unsaved ? unsavedText(m_texts[index].simplified()) : QString());
    if (!unsaved) {
        setPalette(QPalette()); // the window's own colours again
        view()->setPalette(QPalette());
        return;
    }
    QPalette p = palette();
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text})
        p.setColor(role, Qt::red);
    setPalette(p);
    // The open list colours each entry by its own list: the window's colours,
    // set so that the box's red does not reach it.
    QPalette plain = window()->palette();
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text})
        plain.setColor(role, plain.color(role));
    view()->setPalette(plain);
}

} // namespace tarvik
