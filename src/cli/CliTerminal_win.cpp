#include "cli/CliAccounts.h"
#include "cli/CliSupport.h"
#include "platform/NoCoreDumps.h"

#include <windows.h>

namespace tarvik::cli
{

namespace
{

// The console's input mode while the echo is off, for a Ctrl+C at the
// question: the console gets its echo back before the program ends.
HANDLE gQuietInput = INVALID_HANDLE_VALUE;
DWORD gLoudMode = 0;

BOOL WINAPI restoreEcho(DWORD)
{
    if (gQuietInput != INVALID_HANDLE_VALUE)
        SetConsoleMode(gQuietInput, gLoudMode);
    return FALSE; // the default handling then ends the program
}

HANDLE openConsole(const wchar_t *name)
{
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

// Closes the console's handles and gives it its echo back, also on an
// early return.
struct Console {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;
    DWORD saved = 0;
    bool echoOff = false;

    ~Console()
    {
        if (echoOff) {
            SetConsoleMode(input, saved);
            SetConsoleCtrlHandler(restoreEcho, FALSE);
            gQuietInput = INVALID_HANDLE_VALUE;
        }
        if (input != INVALID_HANDLE_VALUE)
            CloseHandle(input);
        if (output != INVALID_HANDLE_VALUE)
            CloseHandle(output);
    }
    void write(const QString &text) const
    {
        DWORD written = 0;
        WriteConsoleW(output, text.utf16(), static_cast<DWORD>(text.size()), &written, nullptr);
    }
};

} // namespace

bool hasTerminal()
{
    const HANDLE input = openConsole(L"CONIN$");
    if (input == INVALID_HANDLE_VALUE)
        return false;
    DWORD mode = 0;
    const bool console = GetConsoleMode(input, &mode) != 0;
    CloseHandle(input);
    return console;
}

std::optional<QString> askOnTerminal(const QString &prompt)
{
    Console con;
    con.input = openConsole(L"CONIN$");
    con.output = openConsole(L"CONOUT$");
    if (con.input == INVALID_HANDLE_VALUE || con.output == INVALID_HANDLE_VALUE ||
        !GetConsoleMode(con.input, &con.saved))
        return std::nullopt;
    gQuietInput = con.input;
    gLoudMode = con.saved;
    SetConsoleCtrlHandler(restoreEcho, TRUE);
    con.echoOff = true;
    const DWORD quiet =
        (con.saved & ~DWORD(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT;
    if (!SetConsoleMode(con.input, quiet))
        return std::nullopt;
    // What is typed next is a password.
    keepOutOfCoreDumps();
    con.write(terminalText(prompt));
    QString line;
    bool ended = false;
    while (true) {
        wchar_t c = 0;
        DWORD got = 0;
        if (!ReadConsoleW(con.input, &c, 1, &got, nullptr) || got == 0 || c == 0x1A) {
            ended = true;
            break;
        }
        if (c == L'\n' || c == L'\r')
            break;
        line.append(QChar(c));
    }
    // The line end the echo did not show.
    con.write(QStringLiteral("\r\n"));
    if (ended && line.isEmpty())
        return std::nullopt;
    return line;
}

} // namespace tarvik::cli
