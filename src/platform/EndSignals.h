#pragma once

// The ends of the program that come as signals (SIGTERM from kill, SIGINT
// from Ctrl+C in its terminal, SIGHUP when the terminal or the desktop
// session goes away), turned into a Qt
// signal on the event loop, so the program ends the way closing its window
// ends it. The handler itself only writes one byte to a pipe; everything
// else runs later, on the thread that made this object.

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace tarvik
{

class EndSignals : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers; one object per program. Destroying it puts
    // the default handlers back.
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals &) = delete;
    EndSignals &operator=(const EndSignals &) = delete;

    // False when the pipe or a handler could not be set up: the signals then
    // end the program as they would without this object.
    bool isInstalled() const { return m_installed; }

Q_SIGNALS:
    // signalNumber is SIGTERM, SIGINT or SIGHUP; emitted once per signal
    // received.
    void endRequested(int signalNumber);

private:
    void readPipe();

    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_installed = false;
};

} // namespace tarvik
