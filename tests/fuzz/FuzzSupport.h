#pragma once

// What every fuzz target needs once per process: an application object (the
// picture readers are plugins found through it), Qt's warnings kept quiet
// (a broken input makes many of them), a scratch folder, and a check that
// aborts so that the fuzzer records the input.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace tarvik::fuzz
{

inline void quietMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

inline void setUpOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qInstallMessageHandler(quietMessages);
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
}

// A folder of this process that lives until it exits; in memory where the
// system has a memory file system, since saves wait for the disk.
inline QString scratchFolder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/tarvik-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/tarvik-fuzz-XXXXXX"));
    return dir.path();
}

inline QByteArrayView bytesOf(const uint8_t *data, size_t size)
{
    return {reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)};
}

[[noreturn]] inline void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace tarvik::fuzz
