#pragma once

// Asks an X11 window to close the way a window manager asks: a
// WM_DELETE_WINDOW client message. Kept apart from the Qt code, whose names
// clash with Xlib's macros.

namespace tarvik::test
{

// False when the display cannot be opened.
bool askWindowToClose(unsigned long window);

} // namespace tarvik::test
