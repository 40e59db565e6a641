// From pressing Enter in the callsign box to the new row shown, with the
// callbook answering at once (the fake-callbook-server program, a process
// of its own on 127.0.0.1), for a current list of 0 to 1,000,000 stations,
// sorted by callsign or by date (the second argument). The window is the
// real one (offscreen) with the real lookup flow, and its lists are written
// in the background as the program's are. The new station sorts first in
// both orders, so its row goes where the most rows move.
//
// Per lookup two times are taken from the key press to the row painted:
//   wall: elapsed time, the loopback round trip included;
//   cpu:  this process's processor time in all its threads, that is the
//         program's own work beyond the network (the server runs elsewhere).
// and the window's thread's own share, with nothing of the network in it:
//   enter_ms: the Get command that Enter runs (the search of the list, the
//             request sent);
//   store_ms: the page's station stored, from the lookup's finished
//             to the end of its handler (the row at its place in the grid,
//             the list committed, the picture asked for);
//   thread_ms: the two together.
// The counters are the medians over the iterations; first_wall_ms and
// first_thread_ms are the first lookup after start-up alone. The own
// position is set before start-up, as every operator's is. The picture that follows
// each lookup (and is written when it arrives, after the row) and the list's
// write are waited for outside the measured time.
//
// ServiceLookupToRowShown: the same, from Enter to the row, for a station
// that comes from a data service (the fake one answering at once): 0 HamQTH
// (its session held after the first lookup), 1 QRZ's XML service chosen
// instead of the page, 2 Callook's JSON chosen instead of the page, 3 eHam
// without the station and HamQTH, the second callbook, after it. An empty
// current list.
//
// HugeNamePage: a callsign page whose name is 12 MB, from its bytes to the
// row shown (text conversion, the station read, storing it as the lookup
// does, the grid painted), then "Expand" with that row in the list and the
// grid painted again. One pass each: without bounded fields they took
// minutes.
//
// Run by hand: build/bench/bench_lookupflow
//   (only the services: --benchmark_filter=ServiceLookup)

#include "BenchFigures.h"
#include "FakeServerPorts.h"
#include "app/LookupFlowHandlers.h"
#include "app/MainLookupView.h"
#include "app/mainwindow/CallListModel.h"
#include "app/mainwindow/MainWindow.h"
#include "htmltext/HtmlText.h"
#include "lookup/PictureDownload.h"
#include "lookup/ServiceChoice.h"
#include "lookup/ServiceHosts.h"
#include "lookup/StationLookup.h"
#include "lookup/StationRead.h"
#include "platform/TextCodec.h"
#include "prefs/SettingsFile.h"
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
#include <chrono>
#include <ctime>
#include <memory>

using namespace tarvik;
using tarvik::test::SilentPrompter;

namespace
{

using bench::median;
using bench::threadCpuMs;

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

ServiceHosts g_hosts;

// The lookups here reach every service.
bool hasAllPorts(const QByteArray &line)
{
    bench::readServicePorts(line, g_hosts);
    return !g_hosts.eHam.isEmpty() && !g_hosts.qrzFiles.isEmpty() && !g_hosts.hamQth.isEmpty() &&
           !g_hosts.qrzXml.isEmpty() && !g_hosts.callook.isEmpty();
}

void LookupToRowShown(benchmark::State &state)
{
    const int records = static_cast<int>(state.range(0));
    const int sortMode = static_cast<int>(state.range(1));
    QTemporaryDir root;
    const QString data = root.path() + QStringLiteral("/data");
    QDir().mkpath(data);
    {
        // Written as bytes: a million lines as one list of texts would take
        // a gigabyte before the program has read a line.
        QFile file(data + QStringLiteral("/List1.dat"));
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the list");
            return;
        }
        QByteArray lines;
        for (int i = 0; i < records; ++i) {
            lines += "W" + QByteArray::number(i).rightJustified(7, '0') +
                     "XY*Name*0\xB0*Name Surname*1 Road*Town, CT*USA*41.5*-72.5*2024" +
                     QByteArray::number(1000000000 + i % 999999999).right(10) + "*\r\n";
            if (lines.size() > (1 << 20) || i + 1 == records) {
                file.write(lines);
                lines.clear();
            }
        }
    }
    {
        // The sort order the program starts in, and the own position (the
        // stored azimuths, 0°, do not match it: each is derived at start).
        Settings settings;
        settings.sortMode = sortMode;
        settings.ownLatitude = 52.37;
        settings.ownLongitude = 4.89;
        writeSettingsFile(settingsFilePath(data), settings);
    }

    AppState app(data, root.path(), root.path());
    SilentPrompter prompter;
    Session session(app);
    MainWindow window(app, session, prompter);
    QNetworkAccessManager manager;
    StationLookup stations(manager, g_hosts);
    PictureDownload pictures(manager, g_hosts);
    // Around the flow's own handler of the outcome: connected before it and
    // after it, so they run just before and just after it.
    double storeStart = 0;
    double storeEnd = 0;
    QObject::connect(&stations, &StationLookup::finished, &window,
                     [&] { storeStart = threadCpuMs(); });
    MainLookupView view(window, prompter);
    LookupFlowHandlers flow(app, view, prompter, stations, pictures);
    view.forwardRequestsTo(flow);
    QObject::connect(&stations, &StationLookup::finished, &window,
                     [&] { storeEnd = threadCpuMs(); });
    if (!session.start() || !window.start() || !QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("window did not start");
        return;
    }
    if (app.lists.recordCount(1) != records || app.lists.sortMode() != sortMode) {
        state.SkipWithError("the list did not load as written");
        return;
    }
#if __has_include("records/ListFileWriter.h")
    app.lists.writeInBackground();
#endif
    auto *txtCall = window.findChild<QLineEdit *>(QStringLiteral("txtCall"));
    QTableView *grid = window.grid(1);
    CallListModel *model = window.model(1);
    bool stored = false;
    QEventLoop loop;
    // The loop ends once the handler that stored the row returns: the
    // picture that follows must not count.
    // The row arrives as a reset of the grid where the list is sorted
    // whole, or as one row inserted.
    const auto rowArrived = [&] {
        stored = app.lists.recordCount(1) == records + 1;
        if (stored)
            loop.quit();
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, model, rowArrived);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, rowArrived);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> enter;
    std::vector<double> store;
    std::vector<double> thread;
    std::vector<double> flush; // the window's thread's share of the write
    for (auto _ : state) {
        txtCall->setText(QStringLiteral("K1TVK"));
        stored = false;
        storeStart = storeEnd = 0;
        QElapsedTimer clock;
        clock.start();
        const double cpu0 = processCpuSeconds();
        const double enter0 = threadCpuMs();
        QTest::keyClick(txtCall, Qt::Key_Return);
        const double enterMs = threadCpuMs() - enter0;
        limit.start(60000);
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
        enter.push_back(enterMs);
        store.push_back(storeEnd - storeStart);
        thread.push_back(enterMs + storeEnd - storeStart);
        if (!stored) {
            state.SkipWithError("no row within 60 s");
            break;
        }
        if (app.lists.getRecord(1, 0).fieldView(CallRecord::Field::Callsign) != u"K1TVK") {
            state.SkipWithError("the new row is not the first");
            break;
        }

        state.PauseTiming();
        // The picture, then the station out again for the next lookup.
        const bool pictured = QTest::qWaitFor([&] { return !flow.busy(); }, 10000);
        if (!pictured)
            state.SkipWithError("picture did not arrive");
        window.controller().newRecordTimer().stop();
        if (const std::optional<int> row = app.lists.findCallsign(1, u"K1TVK"))
            app.lists.removeRecord(1, *row);
#if __has_include("records/ListFileWriter.h")
        const double flush0 = threadCpuMs();
        app.lists.flushWrites();
        flush.push_back(threadCpuMs() - flush0);
#endif
        // The grid lays out the shorter list now, not in the next lookup's time.
        grid->doItemsLayout();
        grid->viewport()->repaint();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["wall_median_ms"] = median(wall);
    state.counters["cpu_median_ms"] = median(cpu);
    state.counters["enter_ms"] = median(enter);
    state.counters["store_ms"] = median(store);
    state.counters["thread_ms"] = median(thread);
    // The first lookup after start-up on its own: a median hides it.
    if (!wall.empty()) {
        state.counters["first_wall_ms"] = wall.front();
        state.counters["first_thread_ms"] = thread.front();
    }
    // The window's thread's time in handing the list to the writer (the
    // first write after start-up) and the median of all.
    if (!flush.empty()) {
        state.counters["first_handover_ms"] = flush.front();
        state.counters["handover_ms"] = median(flush);
    }
    window.shutdown();
}

void ServiceLookupToRowShown(benchmark::State &state)
{
    const int way = static_cast<int>(state.range(0));
    struct Way {
        SourceIndex source;
        const char *callsign;
        std::optional<DataService> on;
        std::optional<SourceIndex> askNext;
    };
    const Way ways[] = {
        {SourceIndex::HamQth, "OK2TVK", std::nullopt, std::nullopt},
        {SourceIndex::QRZ, "DL1TVK", DataService::Qrz, std::nullopt},
        {SourceIndex::Callook, "N1TVK", DataService::Callook, std::nullopt},
        {SourceIndex::EHam, "OK2TVK", std::nullopt, SourceIndex::HamQth},
    };
    const Way &w = ways[way];
    const QString callsign = QLatin1String(w.callsign);
    QTemporaryDir root;
    const QString data = root.path() + QStringLiteral("/data");
    QDir().mkpath(data);

    AppState app(data, root.path(), root.path());
    SilentPrompter prompter;
    Session session(app);
    MainWindow window(app, session, prompter);
    QNetworkAccessManager manager;
    StationLookup stations(manager, g_hosts);
    PictureDownload pictures(manager, g_hosts);
    MainLookupView view(window, prompter);
    LookupFlowHandlers flow(app, view, prompter, stations, pictures);
    view.forwardRequestsTo(flow);
    // The fake services' standard accounts.
    flow.stations().setLoginProvider(
        [](DataService service, std::function<void(std::optional<ServiceLogin>)> answer) {
            answer(service == DataService::Qrz
                       ? ServiceLogin{QStringLiteral("k1own"), QStringLiteral("qrz-secret")}
                       : ServiceLogin{QStringLiteral("k1own"), QStringLiteral("hamqth-secret")});
        });
    flow.stations().setChoiceReader([w] {
        ServiceChoice choice = ServiceChoice::defaults();
        choice.setUp.fill(true);
        if (w.on)
            choice.on[static_cast<size_t>(*w.on)] = true;
        choice.askNext = w.askNext;
        return choice;
    });
    if (!session.start() || !window.start() || !QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("window did not start");
        return;
    }
    window.controller().chooseSource(static_cast<int>(w.source));
    app.lists.ownPosition = OwnPosition{52.37, 4.89};
    auto *txtCall = window.findChild<QLineEdit *>(QStringLiteral("txtCall"));
    QTableView *grid = window.grid(1);
    CallListModel *model = window.model(1);
    bool stored = false;
    QEventLoop loop;
    QObject::connect(model, &QAbstractItemModel::modelReset, model, [&] {
        stored = app.lists.recordCount(1) == 1;
        if (stored)
            loop.quit();
    });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, model, [&] {
        stored = app.lists.recordCount(1) == 1;
        if (stored)
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);

    std::vector<double> wall;
    for (auto _ : state) {
        txtCall->setText(callsign);
        stored = false;
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(txtCall, Qt::Key_Return);
        limit.start(10000);
        if (!stored)
            loop.exec();
        limit.stop();
        grid->viewport()->repaint();
        const double seconds = double(clock.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(seconds);
        wall.push_back(seconds * 1000);
        if (!stored) {
            state.SkipWithError("no row within 10 s");
            break;
        }
        state.PauseTiming();
        const bool pictured = QTest::qWaitFor([&] { return !flow.busy(); }, 10000);
        if (!pictured)
            state.SkipWithError("picture did not arrive");
        window.controller().newRecordTimer().stop();
        if (const std::optional<int> row = app.lists.findCallsign(1, callsign))
            app.lists.removeRecord(1, *row);
        grid->doItemsLayout();
        grid->viewport()->repaint();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["wall_median_ms"] = median(wall);
    state.counters["first_ms"] = wall.empty() ? 0 : wall.front();
    window.shutdown();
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
    if (!session.start() || !window.start() || !QTest::qWaitForWindowExposed(&window)) {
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
        const QString text = pageToText(page, "text/html; charset=utf-8");
        textMs = double(clock.nsecsElapsed()) * 1e-6;
        LookupOutcome read = readStation(SourceIndex::Callook, text, QStringLiteral("N1TVK"), {});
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
    window.shutdown();
}

} // namespace

BENCHMARK(HugeNamePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(ServiceLookupToRowShown)
    ->ArgName("way")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

BENCHMARK(LookupToRowShown)
    ->ArgNames({"stations", "by_date"})
    ->ArgsProduct({{0, 1000, 10000, 100000, 1000000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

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
    if (!server.waitForReadyRead(10000) || !hasAllPorts(server.readLine())) {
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
