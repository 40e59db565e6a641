#pragma once

// What a screen reader is shown where Qt alone would not show it whole: the
// main window's menu bar carries a second bar in its right corner (the Setup
// menu), and Qt lists only a bar's own entries; the program's windows that
// are plain widgets would be read as fillers, not as windows. (The map
// window's bar, which the program draws, is the map window's own:
// map/MapMenuBarAccessible.)

#include <QAccessible>

class QComboBox;
class QMenuBar;
class QString;
class QWidget;

namespace tarvik
{

// Qt makes a widget's interface the first time anything asks for it, which
// may be before the widget was made ready for one of the program's own
// (Wanted): the one made then goes, and the next question comes to the
// program's factories.
template <typename Wanted> void dropMadeInterface(QObject *object)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(object);
        made && !dynamic_cast<Wanted *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Call once the corner bar is set: from then on bar is read out with its
// corner (an interface made for it before is replaced).
void exposeCornerMenuBar(QMenuBar *bar);

// A top-level widget read as a window, by its title or accessible name.
void readAsWindow(QWidget *window);

// A drop-down list and the list it opens, both called name: the open list is
// a control of its own to a screen reader.
void nameDropDown(QComboBox *box, const QString &name);

} // namespace tarvik
