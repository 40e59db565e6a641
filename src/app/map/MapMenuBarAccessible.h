#pragma once

// What a screen reader is shown of the map window's menu bar: the program
// draws the bar, so Qt knows none of its entries. Each entry is read as a
// menu entry called by its caption, the current map's checked, and chosen as
// a click chooses it.

namespace tarvik
{

class MapMenuBar;

// Call once the bar is made (an interface made for it before is replaced).
void exposeMapMenuBar(MapMenuBar *bar);

} // namespace tarvik
