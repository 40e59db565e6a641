// fake_easypal_win32 LOGFILE [--minimized | --maximized | --withdrawn | --never-shown]
//
// A Win32 stand-in for EasyPal: a 400 x 300 window titled "EasyPal" with an
// edit box that pastes the clipboard on F7, as EasyPal's transmit picture
// takes the text. Appends one line per event to LOGFILE:
//   shown HWND           once the window is on screen
//   withdrawn HWND       --withdrawn: shown, then hidden again
//   created HWND         --never-shown: made and titled, never shown
//   F7 N STATE FOREGROUND WIDTH HEIGHT
//                        the Nth F7 (not a repeat), the window's placement
//                        (normal, minimized, maximized) and whether it held
//                        the foreground; what the edit box then holds is
//                        written to LOGFILE.N as UTF-8, byte for byte.
// Plain Win32, no Qt: what receives the key is the system's own edit box.

#include <cstdio>
#include <cstring>
#include <string>
#include <windows.h>

namespace
{

const char *g_log = nullptr;
HWND g_window = nullptr;
HWND g_edit = nullptr;
WNDPROC g_editProc = nullptr;
int g_presses = 0;
constexpr UINT kAnnounce = WM_APP + 1;

void logLine(const std::string &line)
{
    if (FILE *f = std::fopen(g_log, "ab")) {
        std::fputs((line + "\n").c_str(), f);
        std::fclose(f);
    }
}

std::string handleText(HWND window)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llu",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return buffer;
}

std::string placement()
{
    if (IsIconic(g_window))
        return "minimized";
    if (IsZoomed(g_window))
        return "maximized";
    return "normal";
}

void pasteOnF7()
{
    ++g_presses;
    SetWindowTextW(g_edit, L"");
    SendMessageW(g_edit, WM_PASTE, 0, 0);
    const int length = GetWindowTextLengthW(g_edit);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(g_edit, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    std::string utf8;
    if (length > 0) {
        const int bytes =
            WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
        utf8.resize(static_cast<size_t>(bytes));
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), bytes, nullptr, nullptr);
    }
    const std::string path = std::string(g_log) + "." + std::to_string(g_presses);
    if (FILE *f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(utf8.data(), 1, utf8.size(), f);
        std::fclose(f);
    }
    RECT frame{};
    GetWindowRect(g_window, &frame);
    logLine("F7 " + std::to_string(g_presses) + " " + placement() + " " +
            (GetForegroundWindow() == g_window ? "1" : "0") + " " +
            std::to_string(frame.right - frame.left) + " " +
            std::to_string(frame.bottom - frame.top));
}

// Bit 30 of a key message's data: the key was already down (a repeat).
bool isFirstPress(WPARAM key, LPARAM data)
{
    return key == VK_F7 && (data & (1 << 30)) == 0;
}

LRESULT CALLBACK editProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_KEYDOWN && isFirstPress(wparam, lparam)) {
        pasteOnF7();
        return 0;
    }
    return CallWindowProcW(g_editProc, edit, message, wparam, lparam);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_SETFOCUS:
        SetFocus(g_edit);
        return 0;
    case WM_KEYDOWN:
        if (isFirstPress(wparam, lparam)) {
            pasteOnF7();
            return 0;
        }
        break;
    case WM_SIZE:
        MoveWindow(g_edit, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
        return 0;
    case kAnnounce:
        logLine(reinterpret_cast<const char *>(lparam) + std::string(" ") + handleText(window));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: fake_easypal_win32 LOGFILE "
                   "[--minimized|--maximized|--withdrawn|--never-shown]\n",
                   stderr);
        return 2;
    }
    g_log = argv[1];
    const char *how = argc > 2 ? argv[2] : "";
    const HINSTANCE instance = GetModuleHandleW(nullptr);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"FakeEasyPal";
    RegisterClassW(&windowClass);
    g_window = CreateWindowExW(0, L"FakeEasyPal", L"EasyPal", WS_OVERLAPPEDWINDOW, 100, 100, 400,
                               300, nullptr, nullptr, instance, nullptr);
    g_edit = CreateWindowExW(0, L"EDIT", L"",
                             WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 0,
                             0, 400, 300, g_window, nullptr, instance, nullptr);
    g_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(g_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProc)));

    const char *announce = "shown";
    if (std::strcmp(how, "--never-shown") == 0) {
        announce = "created";
    } else {
        int show = SW_SHOWNORMAL;
        if (std::strcmp(how, "--minimized") == 0)
            show = SW_SHOWMINIMIZED;
        else if (std::strcmp(how, "--maximized") == 0)
            show = SW_SHOWMAXIMIZED;
        ShowWindow(g_window, show);
        UpdateWindow(g_window);
        if (std::strcmp(how, "--withdrawn") == 0) {
            ShowWindow(g_window, SW_HIDE);
            announce = "withdrawn";
        }
    }
    // Announced from the message loop, once the window's own messages ran.
    PostMessageW(g_window, kAnnounce, 0, reinterpret_cast<LPARAM>(announce));

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
