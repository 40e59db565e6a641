// From pressing Enter in the callsign box to the new row shown, with the
// callbook answering at once (the fake-callbook-server program, a process
// of its own on 127.0.0.1), for a current list of 0, 1,000 and 10,000
// stations. The window is the real one (offscreen) with the real lookup flow.
//
// Per lookup two times are taken from the key press to the row painted:
//   wall: elapsed time, the loopback round trip included;
//   cpu:  this process's processor time in all its threads, that is the
//         program's own work beyond the network (the server runs elsewhere).
// The counters are the medians over the iterations. The picture that follows
// each lookup (and is written when it arrives, after the row) is waited for
// outside the measured time.
//
// HugeNamePage: a callsign page whose name is 12 MB, from its bytes to the
// row shown (text conversion, the station read, storing it as the lookup
// does, the grid painted), then "Expand" with that row in the list and the
// grid painted again. One pass each: without bounded fields they took
// minutes.
//
// Run by hand: build/bench/bench_lookupflow

#include "app/CallListModel.h"
#include "app/LookupFlowHandlers.h"
#include "app/MainWindow.h"
#include "htmltext/HtmlText.h"
#include "lookup/ServiceHosts.h"
#include "lookup/StationRead.h"
#include "lookup/ucDnLoad.h"
#include "lookup/ucLookUp.h"
#include "platform/TextCodec.h"
#include "session/AppState.h"
#include "session/Session.h"
#include "support/SilentPrompter.h"

#include <QAction>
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
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

using namespace tarvik;
using tarvik::test::SilentPrompter;

namespace
{

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

ServiceHosts g_hosts;

// The services' ports from the server's first line, "eHam=P QRZ=P ...".
bool readPorts(const QByteArray &line)
{
    for (const QByteArray &word : line.trimmed().split(' ')) {
        const QList<QByteArray> kv = word.split('=');
        if (kv.size() != 2)
            continue;
        const QString host = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(kv[1]);
        if (kv[0] == "eHam")
            g_hosts.eHam = host;
        else if (kv[0] == "QRZFiles")
            g_hosts.qrzFiles = host;
    }
    return !g_hosts.eHam.isEmpty() && !g_hosts.qrzFiles.isEmpty();
}

void LookupToRowShown(benchmark::State &state)
{
    const int records = static_cast<int>(state.range(0));
    QTemporaryDir root;
    const QString data = root.path() + QStringLiteral("/data");
    QDir().mkpath(data);
    QStringList lines;
    lines.reserve(records);
    for (int i = 0; i < records; ++i) {
        lines.append(QStringLiteral("W%1XY*Name*0°*Name Surname*1 Road*Town, CT*USA*41.5*-72.5*"
                                    "20240101120000*")
                         .arg(i, 5, 10, QChar(u'0')));
    }
    writeTextLines(data + QStringLiteral("/List1.dat"), lines);

    AppState app(data, root.path(), root.path());
    SilentPrompter prompter;
    Session session(app);
    MainWindow window(app, session, prompter);
    QNetworkAccessManager manager;
    ucLookUp lookUp(manager, g_hosts);
    ucDnLoad dnLoad(manager);
    LookupFlowHandlers flow(app, window, prompter, lookUp, dnLoad);
    if (!session.start() || !window.Startup() || !QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("window did not start");
        return;
    }
    app.lists.ownPosition = OwnPosition{52.37, 4.89};
    auto *txtCall = window.findChild<QLineEdit *>(QStringLiteral("txtCall"));
    QTableView *grid = window.grid(1);
    CallListModel *model = window.model(1);
    bool stored = false;
    QEventLoop loop;
    // The loop ends once the handler that stored the row returns: the
    // picture that follows must not count.
    QObject::connect(model, &QAbstractItemModel::modelReset, model, [&] {
        stored = app.lists.recordCount(1) == records + 1;
        if (stored)
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        txtCall->setText(QStringLiteral("K1TVK"));
        stored = false;
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = processCpuSeconds();
        QTest::keyClick(txtCall, Qt::Key_Return);
        limit.start(10000);
        if (!stored)
            loop.exec();
        limit.stop();
        // What the next paint event would do for the new row.
        grid->viewport()->repaint();
        const double cpu1 = processCpuSeconds();
        const double seconds = double(clock.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(seconds);
        wall.push_back(seconds * 1000);
        cpu.push_back((cpu1 - cpu0) * 1000);
        if (!stored) {
            state.SkipWithError("no row within 10 s");
            break;
        }

        state.PauseTiming();
        // The picture, then the station out again for the next lookup.
        const bool pictured = QTest::qWaitFor(
            [&] { return dnLoad.PendingDownloads().isEmpty() && flow.pagesLoading() == 0; }, 10000);
        if (!pictured)
            state.SkipWithError("picture did not arrive");
        window.controller().timer2().stop();
        if (const std::optional<int> row = app.lists.findCallsign(1, u"K1TVK"))
            app.lists.removeRecord(1, *row);
        // The grid lays out the shorter list now, not in the next lookup's time.
        grid->doItemsLayout();
        grid->viewport()->repaint();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["wall_median_ms"] = median(wall);
    state.counters["cpu_median_ms"] = median(cpu);
    window.Shutdown();
}

void HugeNamePage(benchmark::State &state)
{
    QTemporaryDir root;
    const QString data = root.path() + QStringLiteral("/data");
    QDir().mkpath(data);
    writeTextLines(data + QStringLiteral("/List1.dat"),
                   {QStringLiteral("W1AW*Hiram*0°*Hiram Percy Maxim*225 Main St*Newington, CT*USA*"
                                   "41.71*-72.72*20240101120000*")});
    const QByteArray page = "<html><body><h2>N1TVK</h2><table><tr><td>Show Map</td><td>" +
                            QByteArray(12 * 1024 * 1024, 'N') +
                            "</td></tr></table><div>PO BOX 117<br>EAST HADDAM, CT 06423</div>"
                            "<div>Latitude: 41.4591</div><div>Longitude: -72.4634</div>"
                            "</body></html>";

    AppState app(data, root.path(), root.path());
    SilentPrompter prompter;
    Session session(app);
    MainWindow window(app, session, prompter);
    if (!session.start() || !window.Startup() || !QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("window did not start");
        return;
    }
    QTableView *grid = window.grid(1);
    auto *expand = window.findChild<QAction *>(QStringLiteral("mnuExpand"));
    double textMs = 0;
    double storedMs = 0;
    double expandMs = 0;
    qsizetype nameLength = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const QString text = HTMLDecode(page, "text/html; charset=utf-8");
        textMs = double(clock.nsecsElapsed()) * 1e-6;
        StationRead read = readStation(SourceIndex::Callook, text, QStringLiteral("N1TVK"), {});
        CallRecord record;
        record.setField(CallRecord::Field::Callsign, QStringLiteral("N1TVK"));
        record.setField(CallRecord::Field::Stamp, stampNow());
        fillRecord(record, read.station, app.lists.ownPosition, StoreMode::Add);
        const int row = app.lists.appendRecord(1, record);
        app.lists.refreshDerived(1, row);
        app.lists.commit(1);
        grid->viewport()->repaint();
        storedMs = double(clock.nsecsElapsed()) * 1e-6;
        nameLength = app.lists.getRecord(1, 0).fieldView(CallRecord::Field::FullName).size();

        clock.restart();
        expand->trigger();
        grid->viewport()->repaint();
        QCoreApplication::processEvents();
        expandMs = double(clock.nsecsElapsed()) * 1e-6;
        state.SetIterationTime((storedMs + expandMs) * 1e-3);
    }
    state.counters["page_text_ms"] = textMs;
    state.counters["stored_and_shown_ms"] = storedMs;
    state.counters["expand_ms"] = expandMs;
    state.counters["stored_name_chars"] = double(nameLength);
    window.Shutdown();
}

} // namespace

BENCHMARK(HugeNamePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(LookupToRowShown)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

int main(int argc, char **argv)
{
    // The program's files and settings in a folder of their own.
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

    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral(TARVIK_FAKE_SERVER), {});
    if (!server.waitForReadyRead(10000) || !readPorts(server.readLine())) {
        std::fprintf(stderr, "bench_lookupflow: the fake callbook server did not start\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server.kill();
    server.waitForFinished();
    return 0;
}
