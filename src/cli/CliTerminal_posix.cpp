/*
 * Asks one question on the controlling terminal and reads the answer with the echo off. It works
 * on /dev/tty, so redirected standard streams play no part. askOnTerminal keeps the old settings
 * in a Terminal object, whose destructor puts them and the signal handlers back on a return, and
 * also in two globals, because a signal handler cannot reach that object.
 */
#include "cli/CliAccounts.h"
#include "cli/CliSupport.h"
#include "platform/NoCoreDumps.h"

#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace tarvik::cli
{

namespace
{

// The terminal's settings while the echo is off, for a Ctrl-C or a kill at
// the question: the shell gets its echo back before the program ends.
int gQuietFd = -1;
termios gLoudSettings{};

extern "C" void restoreEchoAndEnd(int signal)
{
    if (gQuietFd >= 0)
        tcsetattr(gQuietFd, TCSAFLUSH, &gLoudSettings);
    // The default action must be back before the raise: the program then ends by the same signal,
    // instead of entering this handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Closes the terminal and gives it its echo back, also on an early return.
struct Terminal {
    int fd = -1;
    termios saved{};
    bool echoOff = false;
    void (*previous[std::size(kEndingSignals)])(int) = {};

    ~Terminal()
    {
        if (echoOff) {
            tcsetattr(fd, TCSAFLUSH, &saved);
            for (size_t i = 0; i < std::size(kEndingSignals); ++i)
                std::signal(kEndingSignals[i], previous[i]);
            gQuietFd = -1;
        }
        if (fd >= 0)
            close(fd);
    }
    void write(const QByteArray &bytes) const
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, bytes.size() - done);
            if (n <= 0)
                return;
            done += n;
        }
    }
};

} // namespace

bool hasTerminal()
{
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool terminal = isatty(fd);
    close(fd);
    return terminal;
}

std::optional<QString> askOnTerminal(const QString &prompt)
{
    Terminal tty;
    tty.fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty.fd < 0 || !isatty(tty.fd))
        return std::nullopt;
    if (tcgetattr(tty.fd, &tty.saved) != 0)
        return std::nullopt;
    termios quiet = tty.saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // In line mode this still shows the newline of the Enter key, so later output starts on a
    // fresh line.
    quiet.c_lflag |= ECHONL;
    // Globals first, then handlers, then the echo: once the echo goes off, a signal already finds
    // a handler and the settings to put back.
    gQuietFd = tty.fd;
    gLoudSettings = tty.saved;
    for (size_t i = 0; i < std::size(kEndingSignals); ++i)
        tty.previous[i] = std::signal(kEndingSignals[i], restoreEchoAndEnd);
    // Set before the call that may fail, as the destructor puts the signal handlers back only when
    // this is true.
    tty.echoOff = true;
    if (tcsetattr(tty.fd, TCSAFLUSH, &quiet) != 0)
        return std::nullopt;
    // What is typed next is a password.
    keepOutOfCoreDumps();
    tty.write(terminalText(prompt).toLocal8Bit());
    QByteArray line;
    char c = 0;
    bool ended = false;
    while (true) {
        const ssize_t n = read(tty.fd, &c, 1);
        if (n <= 0) {
            ended = true;
            break;
        }
        if (c == '\n' || c == '\r')
            break;
        line.append(c);
    }
    // Enter alone gives an empty string, the end of input without a character gives nothing, and
    // "ab" cut off by the end still counts as "ab".
    if (ended && line.isEmpty())
        return std::nullopt;
    return QString::fromLocal8Bit(line);
}

} // namespace tarvik::cli
