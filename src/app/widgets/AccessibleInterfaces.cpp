/*
 * Gives Qt's accessibility layer its own interfaces for a menu bar with a corner bar and for plain
 * widgets that act as windows, and names drop-down lists. A public call installs programFactory
 * and drops an unsuitable interface already made. Qt's next query for that object then reaches the
 * factory, which decides by the object's state at that moment. So the corner widget or the window
 * property has to be in place before the query. Bar entries get their interfaces lazily, as the
 * bar's children are asked for.
 */
#include "AccessibleInterfaces.h"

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
    // "Save && E&xit" comes out as "Save & Exit": the first "&" of the pair takes the next
    // character with it, the lone one is skipped. A "&" at the very end is dropped too, the bounds
    // test keeping the look-ahead inside the text.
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

    // Both pointers turn null when their object is destroyed, so an entry that outlives the bar
    // reports itself invalid instead of reaching into a dead widget.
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
        // Compares the objects behind the interfaces; the menu is the sole child, so the answer is
        // 0 or -1.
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
        // actionGeometry is in the bar's coordinates, while accessibility rectangles are in screen
        // coordinates; childAt of the bar relies on this conversion.
        const QRect r = m_bar->actionGeometry(m_action);
        return QRect(m_bar->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Everything below dereferences the bar and the action, so a dead entry has to leave here.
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
        // An entry offers a single action, by whether it has a menu; a disabled one offers none,
        // and doAction applies the same test.
        return {menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &actionName) override
    {
        if (!isValid() || !m_action->isEnabled())
            return;
        // An entry with a menu takes a press as well as a show-menu request, and either one
        // toggles: an open menu is hidden, a closed one is opened by making its entry active.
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
    // Registering hands the entry to Qt's cache, which owns it from then on and lets the query
    // above find it next time.
    auto *entry = new MenuBarEntry(bar, action);
    QAccessible::registerAccessibleInterface(entry);
    return entry;
}

QMenuBar *cornerBar(const QMenuBar *bar)
{
    // Null when the corner is empty or holds some other kind of widget; callers take both as
    // having no corner bar.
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
        // The corner bar comes after the last entry: with five entries, indexes 0 to 4 are entries
        // and 5 is the corner. Without a corner bar the query gets null and returns null.
        // indexOfChild has to keep the same numbering.
        if (index == actions.size())
            return QAccessible::queryAccessibleInterface(cornerBar(bar()));
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // A child without an object must leave here, or its null would match a missing corner bar
        // below and be given an index.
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
        // Takes screen coordinates and includes the corner bar, since childCount counts it; the
        // first child containing the point wins.
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface *c = child(i);
            if (c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }

private:
    // The cast holds because the constructor accepts nothing but a QMenuBar.
    QMenuBar *bar() const { return static_cast<QMenuBar *>(widget()); }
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

// Dynamic property by which readAsWindow marks a widget for programFactory.
constexpr char kReadAsWindow[] = "tarvikReadAsWindow";

QAccessibleInterface *programFactory(const QString &className, QObject *object)
{
    // Qt asks with each class name up the inheritance chain. The mark is tested before the name,
    // so a marked widget is caught at the first question, whatever its class. isWidgetType makes
    // the static_cast valid.
    if (object && object->property(kReadAsWindow).toBool() && object->isWidgetType())
        return new WindowAccessible(static_cast<QWidget *>(object));
    if (className == QLatin1String("QMenuBar")) {
        auto *bar = qobject_cast<QMenuBar *>(object);
        if (bar && cornerBar(bar))
            return new CornerMenuBarAccessible(bar);
    }
    // Null passes the question on to the other factories, so an unmarked widget or a bar without a
    // corner bar keeps Qt's own interface.
    return nullptr;
}

template <typename Wanted> void replaceMadeInterface(QObject *object)
{
    // The static runs its initialiser on the first call for each Wanted type. Installing comes
    // before the drop because dropMadeInterface itself queries the object: if nothing was made
    // yet, that query already yields a Wanted and nothing is deleted.
    static const bool installed = [] {
        QAccessible::installFactory(programFactory);
        return true;
    }();
    Q_UNUSED(installed);
    dropMadeInterface<Wanted>(object);
}

} // namespace

void exposeCornerMenuBar(QMenuBar *bar)
{
    replaceMadeInterface<CornerMenuBarAccessible>(bar);
}

void readAsWindow(QWidget *window)
{
    // The mark has to be set first, as the next call may run programFactory on this window.
    window->setProperty(kReadAsWindow, true);
    replaceMadeInterface<WindowAccessible>(window);
}

void nameDropDown(QComboBox *box, const QString &name)
{
    box->setAccessibleName(name);
    box->view()->setAccessibleName(name);
}

} // namespace tarvik
