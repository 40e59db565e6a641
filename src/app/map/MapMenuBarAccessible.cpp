/*
 * Gives assistive tools a tree for a bar that is a single widget: the bar's interface is the
 * parent, and each entry is a child known only by its index. A factory makes the parent when Qt
 * asks for the widget's interface; the parent makes children on demand and keeps their ids.
 * Children copy nothing from the bar, but read caption, place and checked state from it at each
 * call, so they follow a changed list without being rebuilt.
 */
#include "MapMenuBarAccessible.h"

#include "app/map/MapMenuBar.h"
#include "app/widgets/AccessibleInterfaces.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace tarvik
{

namespace
{

// One entry of the map window's bar, by its place in the bar.
class MapMenuEntry : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MapMenuEntry(MapMenuBar *bar, int index) : m_bar(bar), m_index(index) {}

    // An entry can outlive its place: the bar may be destroyed, which empties the QPointer, or be
    // given a shorter list. The methods that read the entry's caption, place or state test this
    // first.
    bool isValid() const override { return m_bar && m_index < m_bar->entries().size(); }
    // An entry has no QObject of its own, so Qt cannot find its interface through an object; it is
    // registered and looked up by id instead.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_bar);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        // The captions stand between spaces, as the bar draws them.
        return t == QAccessible::Name && isValid() ? m_bar->entries()[m_index].trimmed()
                                                   : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_bar->entryRect(m_index);
        // Accessibility rectangles are in screen coordinates, while entryRect answers in the bar's
        // own.
        return QRect(m_bar->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.invisible = !m_bar->isVisible();
        // The current map's entry is drawn highlighted.
        s.checkable = true;
        s.checked = m_bar->highlighted() == m_index;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &actionName) override
    {
        if (isValid() && actionName == pressAction())
            m_bar->choose(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<MapMenuBar> m_bar;
    int m_index;
};

class MapMenuBarAccessible : public QAccessibleWidget
{
public:
    explicit MapMenuBarAccessible(MapMenuBar *bar) : QAccessibleWidget(bar, QAccessible::MenuBar) {}
    ~MapMenuBarAccessible() override
    {
        // Registering handed the entries to Qt's accessibility cache. With no object whose end
        // would remove them, they have to be deleted here by id.
        for (QAccessible::Id id : std::as_const(m_entries))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(bar()->entries().size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // One interface per place, kept while the bar lives; the place's
        // caption is read afresh each time.
        while (m_entries.size() <= index) {
            // Fills up to the place asked for, so an id's position in the list equals its entry's
            // index: asking first for child 3 makes 0, 1, 2 and 3.
            auto *entry = new MapMenuEntry(bar(), int(m_entries.size()));
            m_entries.append(QAccessible::registerAccessibleInterface(entry));
        }
        return QAccessible::accessibleInterface(m_entries[index]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Bounded by both counts: the list may be shorter than the bar, as children are made on
        // demand, or longer, once the bar has lost entries.
        for (qsizetype i = 0; i < m_entries.size() && i < childCount(); ++i) {
            if (QAccessible::accessibleInterface(m_entries[i]) == child)
                return int(i);
        }
        return -1;
    }
    // x and y are screen coordinates, as is the rect() they are tested against. The space beside
    // the entries gives null.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface *c = child(i);
            if (c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }

private:
    MapMenuBar *bar() const { return static_cast<MapMenuBar *>(widget()); }

    // Mutable because child() is const in Qt's interface yet adds to the list on first use.
    mutable QList<QAccessible::Id> m_entries;
};

QAccessibleInterface *mapMenuBarFactory(const QString &className, QObject *object)
{
    // Qt offers every installed factory the class names it looks up, so other classes get null,
    // which leaves them to the other factories.
    if (className != QLatin1String(MapMenuBar::staticMetaObject.className()))
        return nullptr;
    auto *bar = qobject_cast<MapMenuBar *>(object);
    return bar ? new MapMenuBarAccessible(bar) : nullptr;
}

} // namespace

void exposeMapMenuBar(MapMenuBar *bar)
{
    // A static's initialiser runs once, so the factory is installed a single time however many
    // bars are exposed.
    static const bool installed = [] {
        QAccessible::installFactory(mapMenuBarFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Comes after the factory is installed, so that the next request for this bar's interface can
    // reach it.
    dropMadeInterface<MapMenuBarAccessible>(bar);
}

} // namespace tarvik
