// Start-up and list switching with five lists of 10,000 stations each and
// the own position set (bench_operator has the first of each event alone,
// both ways of stored azimuths, and other sizes).
//
//   ProcessStartToWindow: the real tarvik program started under an X server
//     of its own (Xvfb), from the start of the process to the map of its
//     window (the window is mapped once start-up has handed over to the event
//     loop). Median of 5 runs. Services point at a closed local port and the
//     update check is off, so no network is involved.
//   StartupInProcess: the program's own part of that: the window built, the
//     session and the window started (offscreen), without process creation
//     and library loading.
//   ListSwitch/0: choosing another list whose file is as the program last
//     read it: the kept records are shown.
//   ListSwitch/1: the same with the file touched by another program before
//     each choice: it is read again, sorted and shown.
//
// Run by hand: build/bench/bench_startup   (needs Xvfb for the first one)

#include "OwnXvfb.h"
#include "app/mainwindow/MainWindow.h"
#include "platform/TextCodec.h"
#include "prefs/SettingsFile.h"
#include "session/AppState.h"
#include "session/Session.h"
#include "support/SilentPrompter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvik;
using tarvik::test::SilentPrompter;

namespace
{

// Rows in each of the five list files. The longitude formula below multiplies the row number by
// 104729 in int: row 9999 gives 1,047,185,271, and the product would overflow above row 20505, so
// a much larger count needs a wider type there.
constexpr int kRecords = 10000;

// A home folder with the five lists, the shipped language files and the
// services pointed at a closed port.
struct BenchHome {
    // Removed with its contents when the object is destroyed, so the files last as long as the
    // BenchHome.
    QTemporaryDir root;

    // Must stay under the XDG_DATA_HOME that applyToEnvironment() sets, or the started program
    // would look for its lists elsewhere.
    QString data() const { return root.path() + QStringLiteral("/.local/share/Tarvik"); }

    BenchHome()
    {
        QDir().mkpath(data() + QStringLiteral("/Images/Thumbs"));
        for (int n = 1; n <= 5; ++n) {
            QStringList lines;
            lines.reserve(kRecords);
            for (int i = 0; i < kRecords; ++i) {
                const double lat = -60 + (i * 7919 % 12000) / 100.0;
                const double lon = -170 + (i * 104729 % 34000) / 100.0;
                lines.append(QStringLiteral("%1%2*Op%3*0\u00b0*Operator %3 Name*%4 Main Street*"
                                            "Town %5, ST 12345*Country %6*%7*%8*2024%9*")
                                 .arg(QChar(u'A' + (i + n) % 26))
                                 .arg(i, 5, 10, QChar(u'0'))
                                 .arg(i)
                                 .arg(i % 900 + 1)
                                 .arg(i % 97)
                                 .arg(i % 40)
                                 .arg(lat)
                                 .arg(lon)
                                 .arg(1010101010 + i % 1000000, 10, 10, QChar(u'0')));
            }
            writeTextLines(data() + QStringLiteral("/List%1.dat").arg(n), lines);
        }
        const QString source = QStringLiteral(TARVIK_SOURCE_DIR "/data/Languages");
        QDir().mkpath(data() + QStringLiteral("/Languages"));
        QDir().mkpath(data() + QStringLiteral("/Maps"));
        for (const QString &f : QDir(source).entryList(QDir::Files))
            QFile::copy(source + u'/' + f, data() + QStringLiteral("/Languages/") + f);
        const QString config = root.path() + QStringLiteral("/.config/Tarvik");
        QDir().mkpath(config);
        QFile conf(config + QStringLiteral("/Tarvik.conf"));
        if (conf.open(QIODevice::WriteOnly)) {
            conf.write("[Hosts]\n");
            for (const char *key : {"eHam", "QRZ", "QRZCQ", "Callook", "HamCall", "QRZXML",
                                    "HamQTH", "QRZFiles", "StreetView", "Satellite"})
                conf.write(QByteArray(key) + "=http://127.0.0.1:9\n");
            conf.write("Maker=\n");
            // Measured as a later start: the first start's own-station
            // window would be one window more.
            conf.write("[Startup]\nOwnStationAsked=true\n");
        }
        // The own position set, as every operator's is; the stored
        // azimuths (0°) do not match it, so start-up derives each again.
        Settings settings;
        settings.ownLatitude = 41.7;
        settings.ownLongitude = -72.7;
        writeSettingsFile(settingsFilePath(data()), settings);
    }

    // Has to run before QApplication is created and before any child process starts, since both
    // take their folders from these variables. The paths match the places where the constructor
    // wrote the lists and the settings.
    void applyToEnvironment() const
    {
        const QByteArray r = root.path().toLocal8Bit();
        qputenv("HOME", r);
        qputenv("XDG_DATA_HOME", r + "/.local/share");
        qputenv("XDG_CONFIG_HOME", r + "/.config");
        qputenv("XDG_CACHE_HOME", r + "/.cache");
        QDir().mkpath(root.path() + QStringLiteral("/.runtime"));
        // Only the owner gets access, as the XDG rules require of a runtime folder; Qt complains
        // about wider permissions.
        QFile::setPermissions(root.path() + QStringLiteral("/.runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", r + "/.runtime");
    }
};

// The first call, made in main(), writes all the files, so that work falls outside every measured
// time. Later calls return the same folder, which the benchmarks therefore share.
BenchHome &home()
{
    static BenchHome h;
    return h;
}

// Compares the whole WM_NAME, because an application may map other top-level windows first.
// XGetWMName allocates the text, so it is freed here once the comparison is done.
bool isTarvikWindow(Display *d, Window w)
{
    XTextProperty name;
    if (!XGetWMName(d, w, &name) || !name.value)
        return false;
    const bool match = QByteArray(reinterpret_cast<const char *>(name.value)) == "Tarvik";
    XFree(name.value);
    return match;
}

void ProcessStartToWindow(benchmark::State &state)
{
    OwnXvfb x;
    if (!x.start("1280x1024x24")) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    Display *d = XOpenDisplay(x.display.toLocal8Bit().constData());
    if (!d) {
        state.SkipWithError("cannot open the X display");
        return;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/tarvik");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProgram(program);
        QElapsedTimer clock;
        clock.start();
        p.start();
        bool mapped = false;
        while (!mapped && clock.elapsed() < 20000) {
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type == MapNotify && isTarvikWindow(d, e.xmap.window))
                    mapped = true;
            }
            if (!mapped)
                usleep(200);
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        p.kill();
        p.waitForFinished();
        if (!mapped) {
            state.SkipWithError("no window within 20 s");
            break;
        }
    }
    XCloseDisplay(d);
}
BENCHMARK(ProcessStartToWindow)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void StartupInProcess(benchmark::State &state)
{
    SilentPrompter prompter;
    for (auto _ : state) {
        AppState app(home().data(), QCoreApplication::applicationDirPath(),
                     QStringLiteral("/nonexistent"));
        Session session(app);
        MainWindow window(app, session, prompter);
        session.start();
        window.start();
        QCoreApplication::processEvents();
        state.PauseTiming();
        window.shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(StartupInProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

void ListSwitch(benchmark::State &state)
{
    SilentPrompter prompter;
    AppState app(home().data(), QCoreApplication::applicationDirPath(),
                 QStringLiteral("/nonexistent"));
    Session session(app);
    MainWindow window(app, session, prompter);
    session.start();
    window.start();
    int next = 1;
    const bool touched = state.range(0) == 1;
    for (auto _ : state) {
        if (touched) {
            state.PauseTiming();
            const QByteArray path = QFile::encodeName(app.lists.listFilePath(next + 1));
            const struct timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
            utimensat(AT_FDCWD, path.constData(), times, 0);
            state.ResumeTiming();
        }
        window.controller().listSelected(next);
        QCoreApplication::processEvents();
        next = (next + 1) % 5;
    }
    state.counters["records"] = app.lists.recordCount(app.lists.currentList());
    window.shutdown();
}
BENCHMARK(ListSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen by the caller wins. Qt picks its platform plugin when QApplication is
    // constructed, so this has to come first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    home().applyToEnvironment();
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
