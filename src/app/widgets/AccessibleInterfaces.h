#pragma once

// What a screen reader is shown where Qt alone would not show it whole: the
// main window's menu bar carries a second bar in its right corner (the Setup
// menu), and Qt lists only a bar's own entries; the map window's bar is drawn
// by the program and has no entries Qt knows of; the program's windows that
// are plain widgets would be read as fillers, not as windows.

class QComboBox;
class QMenuBar;
class QString;
class QWidget;

namespace tarvik
{

class MapMenuBar;

// Call once the corner bar is set: from then on bar is read out with its
// corner (an interface made for it before is replaced).
void exposeCornerMenuBar(QMenuBar *bar);

// The map window's entries as menu entries: each called by its caption, the
// current map's checked, and each chosen as a click chooses it. Call once the
// bar is made.
void exposeMapMenuBar(MapMenuBar *bar);

// A top-level widget read as a window, by its title or accessible name.
void readAsWindow(QWidget *window);

// A drop-down list and the list it opens, both called name: the open list is
// a control of its own to a screen reader.
void nameDropDown(QComboBox *box, const QString &name);

} // namespace tarvik
