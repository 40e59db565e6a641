// tarvik-cli as a whole process (start to exit) beside html2text on an empty
// page, in the same run: each round runs every subject once, in an order
// that turns from round to round; the figures are medians over the rounds,
// and the ratios are to html2text's median.
//
// Subjects: html2text, the floor of a program built on Qt Core
// (QtCoreFloor.cpp), and for each tarvik-cli given: grid FN31, azimuth with --from, text
// of the empty page, and lookup against a closed port on 127.0.0.1 (the
// network command: its plug-in, Qt Network and the keyring's library
// loaded, the connection refused at once). tarvik-cli runs in a home of its
// own whose [Hosts] all point at that port.
//
// Run by hand:
//   build/bench/cli_against_html2text [--rounds N] [TARVIK-CLI...]
//   (default: 200 rounds, build/bin/tarvik-cli)

#include "BenchFigures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <vector>

namespace
{

using tarvik::bench::median;

double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Subject {
    std::string label;
    std::vector<std::string> argv;
    std::vector<double> ms;
};

// One run, start to exit, its output to /dev/null; negative when it cannot
// start.
double runOnce(const std::vector<std::string> &argv, const std::vector<std::string> &env)
{
    std::vector<char *> a;
    for (const std::string &s : argv)
        a.push_back(const_cast<char *>(s.c_str()));
    a.push_back(nullptr);
    std::vector<char *> e;
    for (const std::string &s : env)
        e.push_back(const_cast<char *>(s.c_str()));
    e.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const double start = now();
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, a[0], &files, nullptr, a.data(), e.data());
    posix_spawn_file_actions_destroy(&files);
    if (failed)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return now() - start;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int rounds = 200;
    if (args.size() >= 2 && args.first() == QLatin1String("--rounds")) {
        rounds = args.at(1).toInt();
        args = args.mid(2);
    }
    if (args.isEmpty())
        args.append(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/tarvik-cli"));

    QTemporaryDir home;
    const QString page = home.filePath(QStringLiteral("empty.html"));
    {
        QFile f(page);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
    }
    QDir().mkpath(home.filePath(QStringLiteral(".config/Tarvik")));
    {
        QFile conf(home.filePath(QStringLiteral(".config/Tarvik/Tarvik.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            return 1;
        conf.write("[Hosts]\n");
        for (const char *key : {"eHam", "QRZ", "QRZCQ", "Callook", "HamCall", "QRZXML", "HamQTH",
                                "QRZFiles", "StreetView", "Satellite"})
            conf.write(QByteArray(key) + "=http://127.0.0.1:1\n");
        conf.write("Maker=\n");
    }
    const std::string r = home.path().toStdString();
    // No session bus: the keyring's library is loaded and finds none.
    const std::vector<std::string> env = {"HOME=" + r,
                                          "XDG_DATA_HOME=" + r + "/.local/share",
                                          "XDG_CONFIG_HOME=" + r + "/.config",
                                          "XDG_CACHE_HOME=" + r + "/.cache",
                                          "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent",
                                          "PATH=/usr/bin:/bin"};

    const std::string empty = page.toStdString();
    std::vector<Subject> subjects;
    subjects.push_back({"html2text, empty page", {"/usr/bin/html2text", empty}, {}});
    subjects.push_back({"Qt Core's floor (qt_core_floor)",
                        {(QCoreApplication::applicationDirPath() + QStringLiteral("/qt_core_floor"))
                             .toStdString()},
                        {}});
    for (const QString &program : args) {
        const std::string p = QFileInfo(program).absoluteFilePath().toStdString();
        const std::string name = program.toStdString();
        subjects.push_back({name + " grid FN31", {p, "grid", "FN31"}, {}});
        subjects.push_back({name + " azimuth 40 5 --from 40 0",
                            {p, "azimuth", "40", "5", "--from", "40", "0"},
                            {}});
        subjects.push_back({name + " text, empty page", {p, "text", empty}, {}});
        subjects.push_back({name + " lookup, port closed", {p, "lookup", "K1TVK"}, {}});
    }
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < subjects.size(); ++k) {
            Subject &s = subjects[(k + round) % subjects.size()];
            const double ms = runOnce(s.argv, env);
            if (ms < 0) {
                std::fprintf(stderr, "%s: cannot start\n", s.label.c_str());
                return 1;
            }
            s.ms.push_back(ms);
        }
    }
    const double base = median(subjects.front().ms);
    QTextStream out(stdout);
    out << "medians of " << rounds << " interleaved rounds, start to exit\n";
    for (const Subject &s : subjects) {
        const double m = median(s.ms);
        out << QString::fromStdString(s.label) << ": " << QString::number(m, 'f', 2) << " ms ("
            << QString::number(m / base, 'f', 2) << "x)\n";
    }
    return 0;
}
