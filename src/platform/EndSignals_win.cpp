#include "EndSignals.h"

#include <QMetaObject>
#include <QPointer>

#include <csignal>
#include <mutex>
#include <windows.h>

namespace tarvik
{

namespace
{

// The console's ends (Ctrl+C, Ctrl+Break, its window closed, the user
// logging off) arrive on a thread of the system's own; they are handed to
// the object's thread as a queued call.
std::mutex g_mutex;
EndSignals *g_receiver = nullptr;
HANDLE g_finished = nullptr;

// The numbers the POSIX build's endRequested carries, so the receiver sees
// one meaning on both: Ctrl+C and Ctrl+Break as SIGINT, the rest as SIGTERM.
int signalFor(DWORD event)
{
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM;
}

BOOL WINAPI onConsoleEnd(DWORD event)
{
    HANDLE finished = nullptr;
    {
        const std::lock_guard<std::mutex> hold(g_mutex);
        if (!g_receiver)
            return FALSE;
        QMetaObject::invokeMethod(g_receiver, "endRequested", Qt::QueuedConnection,
                                  Q_ARG(int, signalFor(event)));
        finished = g_finished;
    }
    // The system ends the process once this returns from a close, log-off or
    // shutdown: it waits (the system allows a few seconds) for the shutdown
    // to write the lists.
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && finished)
        WaitForSingleObject(finished, 5000);
    return TRUE;
}

} // namespace

EndSignals::EndSignals(QObject *parent) : QObject(parent)
{
    const std::lock_guard<std::mutex> hold(g_mutex);
    if (g_receiver)
        return;
    if (!g_finished)
        g_finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ResetEvent(g_finished);
    m_installed = SetConsoleCtrlHandler(onConsoleEnd, TRUE) != 0;
    if (m_installed)
        g_receiver = this;
}

EndSignals::~EndSignals()
{
    if (!m_installed)
        return;
    SetConsoleCtrlHandler(onConsoleEnd, FALSE);
    const std::lock_guard<std::mutex> hold(g_mutex);
    g_receiver = nullptr;
    // Left open: a handler still waiting on it may hold its number.
    if (g_finished)
        SetEvent(g_finished);
}

} // namespace tarvik
