#include "SingleInstance.h"
#include "platform/FileErrorReason.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik
{

namespace
{

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("is a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("is a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("is a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("is a socket");
    if (S_ISLNK(mode))
        return QStringLiteral("is a link");
    return QStringLiteral("is not a file");
}

class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

bool SingleInstance::clearTheWay()
{
    const QByteArray path = QFile::encodeName(m_path);
    const auto refuse = [this](const QString &what) {
        m_failure = Failure::NotALockFile;
        m_failureReason =
            QStringLiteral("the lock file %1 %2").arg(QDir::toNativeSeparators(m_path), what);
        return false;
    };
    struct stat entry = {};
    if (::lstat(path.constData(), &entry) != 0)
        return true; // nothing there (or nothing to learn): QLockFile says the rest
    if (!S_ISREG(entry.st_mode))
        return refuse(kindOf(entry.st_mode));

    // Never waits: no link followed, and a pipe put in its place since opens
    // at once and is refused by its type.
    const Fd fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return refuse(QStringLiteral("cannot be read (%1)").arg(fileErrorReason(errno)));
    struct stat opened = {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return refuse(kindOf(opened.st_mode));
    QByteArray content(256, Qt::Uninitialized);
    const ssize_t got = ::read(fd.get(), content.data(), content.size());
    content.resize(got > 0 ? got : 0);
    if (lockHoldsProcessNumber(content))
        return true; // QLockFile knows whether that process still runs

    // Unreadable content: its holder, if alive, keeps its file locked.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return true; // held: QLockFile reports another instance
    const auto age = std::chrono::seconds(std::time(nullptr) - opened.st_mtim.tv_sec);
    if (age >= -kLockBeingMade && age < kLockBeingMade)
        return true; // perhaps a lock being made: not ours to remove
    // Still the file that was judged (held locked meanwhile, so another
    // program reclaiming it at the same time cannot have replaced it): away
    // with it, and QLockFile makes a fresh one.
    struct stat now = {};
    if (::lstat(path.constData(), &now) == 0 && sameFile(now, opened) &&
        ::unlink(path.constData()) != 0) {
        m_failure = Failure::Unwritable;
        m_failureReason = fileErrorReason(errno);
        return false;
    }
    return true;
}

} // namespace tarvik
