// An X server of the benchmark's own: Xvfb on the display number it picks
// itself, stopped by its process id when this goes out of scope.
#pragma once

#include <QString>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct OwnXvfb {
    pid_t pid = -1;
    QString display; // ":N" once started

    // screen is Xvfb's WxHxD; false if it did not start.
    bool start(const char *screen)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
                   "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[16] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n <= 0)
            return false;
        display = u':' + QString::fromLatin1(buf).trimmed();
        return true;
    }

    OwnXvfb() = default;
    OwnXvfb(const OwnXvfb &) = delete;
    OwnXvfb &operator=(const OwnXvfb &) = delete;
    ~OwnXvfb()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};
