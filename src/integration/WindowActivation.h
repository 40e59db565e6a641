#pragma once

// Bringing another program's window to the front and pressing a key in it,
// through the X server or the Windows desktop: how the list text and the
// captured view reach EasyPal. Each returns quietly when there is no X
// server or no such window.

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace tarvik
{

inline constexpr std::chrono::milliseconds kAfterForegroundPause{200};
inline constexpr std::chrono::milliseconds kAfterPlacementPause{500};
inline constexpr std::chrono::milliseconds kBeforeKeyPause{500};
inline constexpr std::chrono::milliseconds kAfterPastePause{500};

// Another program's top-level window, by its X id or its window handle.
using ForeignWindow = std::uintptr_t;

// Finds the top-level window whose title is exactly caption and that its
// owner shows (normal or minimised; a window withdrawn or never shown is
// left alone), restores it from minimised or maximised to its normal
// placement and makes it the active window (through the window manager
// when one runs, directly otherwise). Pauses 0.2 s and 0.5 s on the way
// (clipboard served, operator input held back). Nothing at once when no
// such window exists or no X server is reachable.
std::optional<ForeignWindow> activateWindowTitled(const QString &caption);
bool activateWindow(const QString &caption);

// Presses and releases F7 when window, or a window inside it, holds the
// input focus; false, and no key, when the focus is anywhere else. The key
// is not followed: nothing waits for the receiver to act on it.
bool sendF7To(ForeignWindow window);

// Activates "EasyPal" and, when found, sends it F7 after 0.5 s; in every
// case waits 0.5 s more. The clipboard must already hold what EasyPal is to
// paste: it is fetched from us during these pauses. Called by the list's
// paste command and by the street view's "Paste to EasyPal TX". False when
// EasyPal's window was not found or did not get the focus, so no key was
// sent (what was to be pasted stays on the clipboard).
bool pasteIntoEasyPal();

} // namespace tarvik
