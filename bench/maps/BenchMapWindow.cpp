// Drawing the marked stations on the World map: ShowMap with 500 marked
// rows (load the bitmap, project, draw lines, markers and boxes, place the
// labels). Run by hand; the goal is a median under 200 ms:
//   build/bench/bench_map_window --benchmark_repetitions=10

#include "geo/MapCatalogue.h"
#include "app/MapWindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <random>

using namespace tarvik;

namespace
{

std::vector<MapStationRow> stations(int count)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lat(-60, 75);
    std::uniform_real_distribution<double> lon(-180, 180);
    std::vector<MapStationRow> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({QStringLiteral("DX%1AB").arg(i), QString::number(lat(random)),
                        QString::number(lon(random)), QStringLiteral("1")});
    }
    return rows;
}

void BM_DrawStationsOnWorldMap(benchmark::State &state)
{
    MapCatalogue catalogue = MapCatalogue::fromFolder(QStringLiteral(TARVIK_MAPS_DIR));
    for (int i = 0; i < catalogue.count(); ++i) {
        if (catalogue.rows[i].name() == QLatin1String("World Map"))
            catalogue.currentMap = qint16(i);
    }
    const OwnPosition own{52.37, 4.90};
    const std::vector<MapStationRow> rows = stations(int(state.range(0)));
    MapWindow window(catalogue, QStringLiteral(TARVIK_MAPS_DIR), own, [&rows] { return rows; });
    window.setScreenArea(QRect(0, 0, 1920, 1080));
    for (auto _ : state) {
        window.ShowMap();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.canvas()->picture.constBits());
    }
}
BENCHMARK(BM_DrawStationsOnWorldMap)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
