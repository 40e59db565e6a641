// Start-up of tarvik beside a minimal Qt Widgets program (MinimalWidgets.cpp)
// in the same run, under one Xvfb with openbox as its window manager: the
// time from the start of the process to the map of its window, and the
// resident memory two seconds later. Each round runs every program once, in
// an order that turns from round to round; the figures are medians over the
// rounds, and the ratios are to the minimal program's medians.
//
// tarvik runs three times per round, each in a home of its own whose
// [Hosts] all point at a closed port on 127.0.0.1 and whose own position is
// set, as every operator's is: with empty lists, and with five lists of
// 10,000 stations whose stored azimuths match the own position (the lists
// were last saved from there) and whose azimuths do not (the operator moved,
// or the files came from another program), so each is derived again. Give
// several tarvik builds to compare them in the same run (e.g. one from
// before a change).
//
// Run by hand:
//   build/bench/startup_against_minimal [--rounds N] [TARVIK...]
//   (default: 15 rounds, build/bin/tarvik; every home has its own position)

#include "BenchFigures.h"
#include "OwnXvfb.h"
#include "platform/TextCodec.h"
#include "prefs/SettingsFile.h"
#include "records/CallRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace
{

using tarvik::bench::median;

constexpr int kRecords = 10000;
constexpr double kOwnLatitude = 41.7;
constexpr double kOwnLongitude = -72.7;

enum class Azimuths { Match, Differ };

// A home with the shipped languages, the own position set, the given number
// of stations in each of the five lists and every service at a closed local
// port.
struct Home {
    QTemporaryDir root;

    Home(int records, Azimuths azimuths)
    {
        const tarvik::OwnPosition own{kOwnLatitude, kOwnLongitude};
        const QString data = root.path() + QStringLiteral("/.local/share/Tarvik");
        QDir().mkpath(data + QStringLiteral("/Languages"));
        for (int n = 1; n <= 5 && records > 0; ++n) {
            QFile list(data + QStringLiteral("/List%1.dat").arg(n));
            if (!list.open(QIODevice::WriteOnly))
                continue;
            for (int i = 0; i < records; ++i) {
                const double lat = -60 + (i * 7919 % 12000) / 100.0;
                const double lon = -170 + (i * 104729 % 34000) / 100.0;
                // A differing azimuth is one saved from elsewhere: never
                // the text the own position gives.
                const QString azimuth =
                    azimuths == Azimuths::Match
                        ? tarvik::azimuthText(QString::number(lat), QString::number(lon), own)
                        : QStringLiteral("400\u00b0");
                const QString line =
                    QStringLiteral("%1%2*Op%3*%10*Operator %3 Name*%4 Main Street*"
                                   "Town %5, ST 12345*Country %6*%7*%8*2024%9*\r\n")
                        .arg(QChar(u'A' + (i + n) % 26))
                        .arg(i, 5, 10, QChar(u'0'))
                        .arg(i)
                        .arg(i % 900 + 1)
                        .arg(i % 97)
                        .arg(i % 40)
                        .arg(lat)
                        .arg(lon)
                        .arg(1010101010 + i, 10, 10, QChar(u'0'))
                        .arg(azimuth);
                list.write(tarvik::encodeWindows1252(line));
            }
        }
        tarvik::Settings settings;
        settings.ownLatitude = kOwnLatitude;
        settings.ownLongitude = kOwnLongitude;
        tarvik::writeSettingsFile(tarvik::settingsFilePath(data), settings);
        const QString languages = QStringLiteral(TARVIK_SOURCE_DIR "/data/Languages");
        for (const QString &f : QDir(languages).entryList(QDir::Files))
            QFile::copy(languages + u'/' + f, data + QStringLiteral("/Languages/") + f);
        const QString config = root.path() + QStringLiteral("/.config/Tarvik");
        QDir().mkpath(config);
        QFile conf(config + QStringLiteral("/Tarvik.conf"));
        if (conf.open(QIODevice::WriteOnly)) {
            conf.write("[Hosts]\n");
            for (const char *key : {"eHam", "QRZ", "QRZCQ", "Callook", "HamCall", "QRZXML",
                                    "HamQTH", "QRZFiles", "StreetView", "Satellite", "Maker"})
                conf.write(QByteArray(key) + "=http://127.0.0.1:9\n");
            // Measured as a later start: the first start's own-station
            // window would be one window more.
            conf.write("[Startup]\nOwnStationAsked=true\n");
        }
        QDir().mkpath(root.path() + QStringLiteral("/.runtime"));
        QFile::setPermissions(root.path() + QStringLiteral("/.runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
    }

    std::vector<std::string> environment(const QString &display) const
    {
        const std::string r = root.path().toStdString();
        return {"HOME=" + r,
                "XDG_DATA_HOME=" + r + "/.local/share",
                "XDG_CONFIG_HOME=" + r + "/.config",
                "XDG_CACHE_HOME=" + r + "/.cache",
                "XDG_RUNTIME_DIR=" + r + "/.runtime",
                "DISPLAY=" + display.toStdString(),
                "QT_QPA_PLATFORM=xcb",
                "PATH=/usr/bin:/bin"};
    }
};

pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> a;
        for (const std::string &s : argv)
            a.push_back(const_cast<char *>(s.c_str()));
        a.push_back(nullptr);
        std::vector<char *> e;
        for (const std::string &s : env)
            e.push_back(const_cast<char *>(s.c_str()));
        e.push_back(nullptr);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execve(a[0], a.data(), e.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// Xvfb, and openbox on it.
struct XServer {
    OwnXvfb xvfb;
    pid_t wm = -1;
    QString name;

    bool start()
    {
        if (!xvfb.start("1600x1200x24"))
            return false;
        name = xvfb.display;
        wm = spawn({"/usr/bin/openbox", "--sm-disable"},
                   {"DISPLAY=" + name.toStdString(), "HOME=/tmp", "PATH=/usr/bin:/bin"});
        return wm > 0;
    }
    ~XServer() { stop(wm); }
};

bool windowNamed(::Display *d, Window w, const QByteArray &title)
{
    XTextProperty name;
    if (!XGetWMName(d, w, &name) || !name.value)
        return false;
    const bool match = QByteArray(reinterpret_cast<const char *>(name.value)) == title;
    XFree(name.value);
    return match;
}

// Waits for openbox to own the screen, so every program meets the manager.
bool waitForWindowManager(::Display *d)
{
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    for (int i = 0; i < 200; ++i) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            data) {
            XFree(data);
            return true;
        }
        usleep(25000);
    }
    return false;
}

double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::optional<double> residentMiB(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return std::nullopt;
}

struct Run {
    double mappedMs = 0;
    double residentMiB = 0;
};

// One start: the time to the map of the window titled title, and the
// resident memory two seconds after.
std::optional<Run> startOnce(::Display *d, const std::string &program, const QByteArray &title,
                             const std::vector<std::string> &env)
{
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    const double start = now();
    const pid_t pid = spawn({program}, env);
    std::optional<double> mapped;
    while (!mapped && now() - start < 20000) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            // A new top-level window: follow its own map (with a window
            // manager the root sees the frame's instead).
            if (e.type == CreateNotify)
                XSelectInput(d, e.xcreatewindow.window, StructureNotifyMask);
            else if (e.type == MapNotify && windowNamed(d, e.xmap.window, title))
                mapped = now() - start;
        }
        if (!mapped)
            usleep(100);
    }
    std::optional<Run> run;
    if (mapped) {
        usleep(2000 * 1000);
        if (const std::optional<double> rss = residentMiB(pid))
            run = Run{*mapped, *rss};
    }
    stop(pid);
    return run;
}

struct Subject {
    QString label;
    std::string program;
    QByteArray title;
    const Home *home;
    std::vector<double> mapped;
    std::vector<double> resident;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int rounds = 15;
    if (args.size() >= 2 && args.first() == QLatin1String("--rounds")) {
        rounds = args.at(1).toInt();
        args = args.mid(2);
    }
    const QString here = QCoreApplication::applicationDirPath();
    if (args.isEmpty())
        args.append(here + QStringLiteral("/../bin/tarvik"));

    const Home empty(0, Azimuths::Match);
    const Home matching(kRecords, Azimuths::Match);
    const Home differing(kRecords, Azimuths::Differ);
    XServer display;
    if (!display.start()) {
        fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    ::Display *d = XOpenDisplay(display.name.toLocal8Bit().constData());
    if (!d || !waitForWindowManager(d)) {
        fprintf(stderr, "no X display with a window manager\n");
        return 1;
    }

    std::vector<Subject> subjects;
    subjects.push_back({QStringLiteral("minimal Qt Widgets program"),
                        (here + QStringLiteral("/minimal_widgets")).toStdString(),
                        "Minimal",
                        &empty,
                        {},
                        {}});
    for (const QString &program : args) {
        const std::string path = QFileInfo(program).absoluteFilePath().toStdString();
        subjects.push_back(
            {program + QStringLiteral(", empty lists"), path, "Tarvik", &empty, {}, {}});
        subjects.push_back({program + QStringLiteral(", 5 x 10k lists, azimuths match"),
                            path,
                            "Tarvik",
                            &matching,
                            {},
                            {}});
        subjects.push_back({program + QStringLiteral(", 5 x 10k lists, azimuths differ"),
                            path,
                            "Tarvik",
                            &differing,
                            {},
                            {}});
    }

    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < subjects.size(); ++k) {
            Subject &s = subjects[(k + round) % subjects.size()];
            const std::optional<Run> run =
                startOnce(d, s.program, s.title, s.home->environment(display.name));
            if (!run) {
                fprintf(stderr, "%s: no window within 20 s\n", qPrintable(s.label));
                return 1;
            }
            s.mapped.push_back(run->mappedMs);
            s.resident.push_back(run->residentMiB);
        }
    }
    XCloseDisplay(d);

    const double baseMapped = median(subjects.front().mapped);
    const double baseResident = median(subjects.front().resident);
    QTextStream out(stdout);
    out << "medians of " << rounds << " interleaved rounds (Xvfb + openbox)\n";
    for (const Subject &s : subjects) {
        const double m = median(s.mapped);
        const double r = median(s.resident);
        out << s.label << ": window mapped " << QString::number(m, 'f', 0) << " ms ("
            << QString::number(m / baseMapped, 'f', 2) << "x), resident 2 s after "
            << QString::number(r, 'f', 0) << " MiB (" << QString::number(r / baseResident, 'f', 2)
            << "x)\n";
    }
    return 0;
}
