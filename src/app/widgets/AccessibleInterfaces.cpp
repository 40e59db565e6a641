#include "AccessibleInterfaces.h"

#include "app/map/MapMenuBar.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace tarvik
{

namespace
{

// A caption as it reads: "&&" is an ampersand, a single "&" marks the
// shortcut letter and is not said.
QString spokenCaption(const QString &text)
{
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                spoken += text[++i];
            continue;
        }
        spoken += text[i];
    }
    return spoken;
}

// One entry of the bar: a menu title, or a command that stands in the bar
// itself ("  Expand  ").
class MenuBarEntry : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuBarEntry(QMenuBar *bar, QAction *action) : m_bar(bar), m_action(action) {}

    bool isValid() const override { return m_bar && m_action; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_bar);
    }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && menu() ? QAccessible::queryAccessibleInterface(menu()) : nullptr;
    }
    int childCount() const override { return menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && menu() && child->object() == menu() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && m_action ? spokenCaption(m_action->text()) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_bar->actionGeometry(m_action);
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
        s.focusable = true;
        s.invisible = !m_action->isVisible() || !m_bar->isVisible();
        s.disabled = !m_action->isEnabled();
        s.hasPopup = menu() != nullptr;
        s.focused = m_bar->activeAction() == m_action;
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!isValid() || !m_action->isEnabled())
            return {};
        return {menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &actionName) override
    {
        if (!isValid() || !m_action->isEnabled())
            return;
        if (menu() && (actionName == showMenuAction() || actionName == pressAction())) {
            if (menu()->isVisible())
                menu()->hide();
            else
                m_bar->setActiveAction(m_action);
        } else if (actionName == pressAction()) {
            m_action->trigger();
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QMenu *menu() const { return m_action ? m_action->menu() : nullptr; }

    QPointer<QMenuBar> m_bar;
    QPointer<QAction> m_action;
};

QAccessibleInterface *entryFor(QMenuBar *bar, QAction *action)
{
    // One interface per entry, kept by Qt until the action goes.
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(action))
        return known;
    auto *entry = new MenuBarEntry(bar, action);
    QAccessible::registerAccessibleInterface(entry);
    return entry;
}

QMenuBar *cornerBar(const QMenuBar *bar)
{
    return qobject_cast<QMenuBar *>(bar->cornerWidget(Qt::TopRightCorner));
}

class CornerMenuBarAccessible : public QAccessibleWidget
{
public:
    explicit CornerMenuBarAccessible(QMenuBar *bar) : QAccessibleWidget(bar, QAccessible::MenuBar)
    {
    }

    int childCount() const override
    {
        return int(bar()->actions().size()) + (cornerBar(bar()) ? 1 : 0);
    }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAction *> actions = bar()->actions();
        if (index >= 0 && index < actions.size())
            return entryFor(bar(), actions[index]);
        if (index == actions.size())
            return QAccessible::queryAccessibleInterface(cornerBar(bar()));
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child || !child->object())
            return -1;
        if (child->object() == cornerBar(bar()))
            return int(bar()->actions().size());
        if (auto *action = qobject_cast<QAction *>(child->object()))
            return int(bar()->actions().indexOf(action));
        return -1;
    }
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
    QMenuBar *bar() const { return static_cast<QMenuBar *>(widget()); }
};

// One entry of the map window's bar, by its place in the bar.
class MapMenuEntry : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MapMenuEntry(MapMenuBar *bar, int index) : m_bar(bar), m_index(index) {}

    bool isValid() const override { return m_bar && m_index < m_bar->entries().size(); }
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
            auto *entry = new MapMenuEntry(bar(), int(m_entries.size()));
            m_entries.append(QAccessible::registerAccessibleInterface(entry));
        }
        return QAccessible::accessibleInterface(m_entries[index]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (qsizetype i = 0; i < m_entries.size() && i < childCount(); ++i) {
            if (QAccessible::accessibleInterface(m_entries[i]) == child)
                return int(i);
        }
        return -1;
    }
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

    mutable QList<QAccessible::Id> m_entries;
};

// A window of the program's own that is a plain widget (the map window, the
// picture viewer): Qt reads such a widget as a filler, which a screen reader
// does not announce when it opens; this one is read as a window, by its title
// (or the name it was given).
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}
};

constexpr char kReadAsWindow[] = "tarvikReadAsWindow";

QAccessibleInterface *programFactory(const QString &className, QObject *object)
{
    if (object && object->property(kReadAsWindow).toBool() && object->isWidgetType())
        return new WindowAccessible(static_cast<QWidget *>(object));
    if (className == QLatin1String("QMenuBar")) {
        auto *bar = qobject_cast<QMenuBar *>(object);
        if (bar && cornerBar(bar))
            return new CornerMenuBarAccessible(bar);
    } else if (className == QLatin1String(MapMenuBar::staticMetaObject.className())) {
        if (auto *bar = qobject_cast<MapMenuBar *>(object))
            return new MapMenuBarAccessible(bar);
    }
    return nullptr;
}

// Qt makes a widget's interface the first time anything asks for it, which
// may be before the widget was made ready for the interface above: the one
// made then goes, and the next question comes to the factory.
template <typename Wanted> void replaceMadeInterface(QObject *object)
{
    static const bool installed = [] {
        QAccessible::installFactory(programFactory);
        return true;
    }();
    Q_UNUSED(installed);
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(object);
        made && !dynamic_cast<Wanted *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void exposeCornerMenuBar(QMenuBar *bar)
{
    replaceMadeInterface<CornerMenuBarAccessible>(bar);
}

void exposeMapMenuBar(MapMenuBar *bar)
{
    replaceMadeInterface<MapMenuBarAccessible>(bar);
}

void readAsWindow(QWidget *window)
{
    window->setProperty(kReadAsWindow, true);
    replaceMadeInterface<WindowAccessible>(window);
}

void nameDropDown(QComboBox *box, const QString &name)
{
    box->setAccessibleName(name);
    box->view()->setAccessibleName(name);
}

} // namespace tarvik
