#include "Pause.h"
#include "WindowActivation.h"

#include <QLoggingCategory>

#include <windows.h>

namespace tarvik
{

namespace
{

Q_LOGGING_CATEGORY(lcActivate, "tarvik.integration.activate", QtWarningMsg)

HWND handleOf(ForeignWindow window)
{
    return reinterpret_cast<HWND>(window);
}

// The first top-level window titled exactly caption that its owner shows
// (minimised counts as shown; a hidden one is left alone).
HWND findWindow(const QString &caption)
{
    const auto *title = reinterpret_cast<const wchar_t *>(caption.utf16());
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr, title)) != nullptr) {
        if (IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

void pressAlt()
{
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_MENU;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

// Windows lets only the program the operator last used bring a window to
// the front. Joined to the input of the foreground window's thread, ours
// counts as that program; where that is refused, a press of Alt (a key of
// the operator's own, as the system sees it) lifts the lock.
void bringToFront(HWND window)
{
    const HWND foreground = GetForegroundWindow();
    const DWORD ours = GetCurrentThreadId();
    const DWORD theirs = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    const bool attached = theirs != 0 && theirs != ours && AttachThreadInput(theirs, ours, TRUE);
    BringWindowToTop(window);
    bool front = SetForegroundWindow(window) != 0;
    if (attached)
        AttachThreadInput(theirs, ours, FALSE);
    if (!front) {
        pressAlt();
        front = SetForegroundWindow(window) != 0;
    }
    if (!front)
        qCDebug(lcActivate) << "the system kept the foreground elsewhere";
}

} // namespace

std::optional<ForeignWindow> activateWindowTitled(const QString &caption)
{
    const HWND window = findWindow(caption);
    if (!window)
        return std::nullopt;
    qCDebug(lcActivate) << "activating" << caption << window;
    bringToFront(window);
    pauseExcludingInput(kAfterForegroundPause);
    // Its owner may have hidden or closed it meanwhile: then it stays so.
    if (!IsWindow(window) || !IsWindowVisible(window))
        return std::nullopt;
    if (IsIconic(window) || IsZoomed(window)) {
        ShowWindow(window, SW_RESTORE);
        // A window restored from minimised may come back behind another.
        SetForegroundWindow(window);
    }
    pauseExcludingInput(kAfterPlacementPause);
    return reinterpret_cast<ForeignWindow>(window);
}

bool sendF7To(ForeignWindow window)
{
    // The key goes to whatever holds the foreground: only when that is the
    // window itself does it reach EasyPal.
    if (!window || GetForegroundWindow() != handleOf(window)) {
        qCDebug(lcActivate) << "no F7: the foreground is elsewhere";
        return false;
    }
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_F7;
    keys[0].ki.wScan = keys[1].ki.wScan = static_cast<WORD>(MapVirtualKeyW(VK_F7, MAPVK_VK_TO_VSC));
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    return SendInput(2, keys, sizeof(INPUT)) == 2;
}

} // namespace tarvik
