#pragma once

// What a screen reader is shown of a menu bar that carries a second menu bar
// in its right corner (the main window's Setup menu). Qt lists only a bar's
// own entries, so the corner bar and every menu in it would be out of its
// reach; this lists the bar's entries and then the corner bar.

class QMenuBar;

namespace tarvik
{

// Call once the corner bar is set: from then on bar is read out with its
// corner (an interface made for it before is replaced).
void exposeCornerMenuBar(QMenuBar *bar);

} // namespace tarvik
