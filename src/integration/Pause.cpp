#include "Pause.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace tarvik
{

void pauseExcludingInput(std::chrono::milliseconds length)
{
    QElapsedTimer clock; // monotonic where the system has such a clock
    clock.start();
    // A timer may fire a little early on a coarse clock, so loop until the
    // elapsed time has really reached the length.
    for (qint64 left = length.count(); left > 0; left = length.count() - clock.elapsed()) {
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(left), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace tarvik
