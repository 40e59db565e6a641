// A session as an operator meets it, with the real window (offscreen), the
// own position set and five lists of N stations, from 1,000 to 1,000,000:
//
//   start-up        the state, session and window made and started, up to
//                   the window exposed (in process: no process creation or
//                   library loading; startup_against_minimal has those)
//   first lookup    Enter in the callsign box to the new row painted in the
//                   grid, the callbook (fake-callbook-server, a process of
//                   its own on 127.0.0.1) answering at once
//   later lookups   the same, median of the lookups after the first
//   first switch    the first choice of each of lists 2 to 5 after start-up,
//                   each on its own, up to its grid painted
//   touched switch  a choice of list 2 after another program touched its
//                   file (same bytes, a later time), up to its grid painted
//   shutdown        the window's Shutdown (the lists saved) and the state,
//                   session and window destroyed
//
// Each is one event, reported alone: a median of many would hide the first
// of each. "wall" is elapsed time, "thread" the processor time of the
// window's thread over it (the loopback round trip is in wall only). Every
// size runs twice, each in a fresh process: with stored azimuths that match
// the own position (the lists last saved from there) and with azimuths that
// do not (the own position moved), so each station's is derived again.
//
// Run by hand:
//   build/bench/bench_operator                        (every size, both ways)
//   build/bench/bench_operator --size N --azimuths match|differ
//   build/bench/bench_operator --rounds R             (R processes each,
//                                                      interleaved; medians)

#include "../records/GeneratedList.h"
#include "BenchFigures.h"
#include "FakeServerPorts.h"
#include "app/LookupFlowHandlers.h"
#include "app/MainLookupView.h"
#include "app/mainwindow/CallListModel.h"
#include "app/mainwindow/MainController.h"
#include "app/mainwindow/MainWindow.h"
#include "lookup/PictureDownload.h"
#include "lookup/ServiceHosts.h"
#include "lookup/StationLookup.h"
#include "prefs/SettingsFile.h"
#include "session/AppState.h"
#include "session/Session.h"
#include "support/SilentPrompter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace tarvik;
using tarvik::test::SilentPrompter;

namespace
{

using bench::median;
using bench::threadCpuMs;

// The page host and the picture host are all a session here needs.
bool hasPagePorts(const QByteArray &line, ServiceHosts &hosts)
{
    bench::readServicePorts(line, hosts);
    return !hosts.eHam.isEmpty() && !hosts.qrzFiles.isEmpty();
}

constexpr OwnPosition kElsewhere{52.37, 4.89};
constexpr int kLaterLookups = 10;

// One measured event: elapsed and window-thread time.
struct Span {
    QElapsedTimer clock;
    double cpu0 = 0;
    Span()
    {
        clock.start();
        cpu0 = threadCpuMs();
    }
    void print(const char *what)
    {
        std::printf("%s wall=%.2f thread=%.2f\n", what, double(clock.nsecsElapsed()) * 1e-6,
                    threadCpuMs() - cpu0);
    }
};

// One session; prints "name wall=MS thread=MS" lines.
int session(int size, bool match)
{
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral(TARVIK_FAKE_SERVER), {});
    ServiceHosts hosts;
    if (!server.waitForReadyRead(10000) || !hasPagePorts(server.readLine(), hosts)) {
        std::fprintf(stderr, "bench_operator: the fake callbook server did not start\n");
        return 1;
    }

    QTemporaryDir root;
    const QString data = root.path() + QStringLiteral("/data");
    QDir().mkpath(data);
    // The same stations in every list: read from five files all the same.
    writeGeneratedList(data + QStringLiteral("/List1.dat"), size);
    for (int n = 2; n <= kListCount; ++n)
        QFile::copy(data + QStringLiteral("/List1.dat"),
                    data + QStringLiteral("/List%1.dat").arg(n));
    {
        const OwnPosition own = match ? kGeneratedOwn : kElsewhere;
        Settings settings;
        settings.ownLatitude = own.latitude;
        settings.ownLongitude = own.longitude;
        writeSettingsFile(settingsFilePath(data), settings);
    }

    SilentPrompter prompter;
    QNetworkAccessManager manager;
    StationLookup stations(manager, hosts);
    PictureDownload pictures(manager, hosts);

    Span startup;
    auto app = std::make_unique<AppState>(data, root.path(), root.path());
    auto sess = std::make_unique<Session>(*app);
    auto window = std::make_unique<MainWindow>(*app, *sess, prompter);
    MainLookupView view(*window, prompter);
    LookupFlowHandlers flow(*app, view, prompter, stations, pictures);
    view.forwardRequestsTo(flow);
    if (!sess->start() || !window->start() || !QTest::qWaitForWindowExposed(window.get())) {
        std::fprintf(stderr, "bench_operator: the window did not start\n");
        return 1;
    }
    window->grid(1)->viewport()->repaint();
    startup.print("startup");
    // As the program does once its window is up: files written off the
    // window's thread.
    app->lists.writeInBackground();
    if (app->lists.recordCount(1) != size) {
        std::fprintf(stderr, "bench_operator: list 1 holds %d stations, not %d\n",
                     app->lists.recordCount(1), size);
        return 1;
    }
    if (app->lists.ownPosition.latitude == 0) {
        std::fprintf(stderr, "bench_operator: the own position was not read\n");
        return 1;
    }

    auto *txtCall = window->findChild<QLineEdit *>(QStringLiteral("txtCall"));
    CallListModel *model = window->model(1);
    bool stored = false;
    QEventLoop loop;
    const auto rowArrived = [&] {
        stored = app->lists.recordCount(1) == size + 1;
        if (stored)
            loop.quit();
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, model, rowArrived);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, rowArrived);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

    std::vector<double> laterWall;
    std::vector<double> laterThread;
    for (int k = 0; k <= kLaterLookups; ++k) {
        txtCall->setText(QStringLiteral("K1TVK"));
        stored = false;
        Span lookup;
        QTest::keyClick(txtCall, Qt::Key_Return);
        limit.start(60000);
        if (!stored)
            loop.exec();
        limit.stop();
        window->grid(1)->viewport()->repaint();
        if (!stored) {
            std::fprintf(stderr, "bench_operator: no row within 60 s\n");
            return 1;
        }
        if (k == 0) {
            lookup.print("first_lookup");
        } else {
            laterWall.push_back(double(lookup.clock.nsecsElapsed()) * 1e-6);
            laterThread.push_back(threadCpuMs() - lookup.cpu0);
        }
        // The picture, then the station out again for the next lookup.
        if (!QTest::qWaitFor([&] { return !flow.busy(); }, 10000)) {
            std::fprintf(stderr, "bench_operator: the picture did not arrive\n");
            return 1;
        }
        window->controller().newRecordTimer().stop();
        if (const std::optional<int> row = app->lists.findCallsign(1, u"K1TVK"))
            app->lists.removeRecord(1, *row);
        app->lists.flushWrites();
        window->grid(1)->doItemsLayout();
        window->grid(1)->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    std::printf("later_lookups wall=%.2f thread=%.2f\n", median(laterWall), median(laterThread));

    for (int n = 2; n <= kListCount; ++n) {
        Span pick;
        window->controller().listSelected(n - 1);
        QCoreApplication::processEvents();
        window->grid(n)->viewport()->repaint();
        pick.print(QStringLiteral("first_switch_%1").arg(n).toLatin1().constData());
    }
    window->controller().listSelected(0);
    QCoreApplication::processEvents();
    {
        const QByteArray path = QFile::encodeName(app->lists.listFilePath(2));
        const struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
        utimensat(AT_FDCWD, path.constData(), times, 0);
        Span pick;
        window->controller().listSelected(1);
        QCoreApplication::processEvents();
        window->grid(2)->viewport()->repaint();
        pick.print("touched_switch");
    }

    Span shutdown;
    window->shutdown();
    window.reset();
    sess.reset();
    app.reset();
    shutdown.print("shutdown");
    server.kill();
    server.waitForFinished();
    return 0;
}

// Runs one session in a process of its own and reads its lines.
std::map<QByteArray, std::pair<double, double>> runChild(const QString &self, int size, bool match)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(self, {QStringLiteral("--size"), QString::number(size), QStringLiteral("--azimuths"),
                   match ? QStringLiteral("match") : QStringLiteral("differ")});
    p.waitForFinished(-1);
    std::map<QByteArray, std::pair<double, double>> out;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.size() == 3 && w[1].startsWith("wall=") && w[2].startsWith("thread="))
            out[w[0]] = {w[1].mid(5).toDouble(), w[2].mid(7).toDouble()};
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    const QByteArray r = home.path().toLocal8Bit();
    qputenv("HOME", r);
    qputenv("XDG_DATA_HOME", r + "/.local/share");
    qputenv("XDG_CONFIG_HOME", r + "/.config");
    qputenv("XDG_CACHE_HOME", r + "/.cache");
    QDir().mkpath(home.path() + QStringLiteral("/.runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/.runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", r + "/.runtime");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();

    const qsizetype sizeAt = args.indexOf(QStringLiteral("--size"));
    if (sizeAt > 0 && sizeAt + 1 < args.size()) {
        const qsizetype wayAt = args.indexOf(QStringLiteral("--azimuths"));
        const bool match = wayAt < 0 || args.value(wayAt + 1) != QStringLiteral("differ");
        return session(args[sizeAt + 1].toInt(), match);
    }
    const qsizetype roundsAt = args.indexOf(QStringLiteral("--rounds"));
    const int rounds = roundsAt > 0 ? std::max(1, args.value(roundsAt + 1).toInt()) : 1;

    const char *names[] = {"startup",        "first_lookup",   "later_lookups",
                           "first_switch_2", "first_switch_3", "first_switch_4",
                           "first_switch_5", "touched_switch", "shutdown"};
    for (int size : {1000, 10000, 100000, 1000000}) {
        // Per way: per name, the rounds' walls and threads.
        std::map<QByteArray, std::vector<double>> wall[2];
        std::map<QByteArray, std::vector<double>> thread[2];
        for (int round = 0; round < rounds; ++round) {
            for (int k = 0; k < 2; ++k) {
                const bool match = (k + round) % 2 == 0;
                for (const auto &[name, t] : runChild(qapp.applicationFilePath(), size, match)) {
                    wall[match ? 0 : 1][name].push_back(t.first);
                    thread[match ? 0 : 1][name].push_back(t.second);
                }
            }
        }
        std::printf("5 lists x %d stations, own position set (ms, wall / window's thread; "
                    "medians of %d processes)\n",
                    size, rounds);
        std::printf("  %-16s %22s %22s\n", "", "azimuths match", "azimuths differ");
        for (const char *name : names) {
            std::printf("  %-16s", name);
            for (int way = 0; way < 2; ++way)
                std::printf(" %10.2f / %9.2f", median(wall[way][name]), median(thread[way][name]));
            std::printf("\n");
        }
        std::fflush(stdout);
    }
    return 0;
}
