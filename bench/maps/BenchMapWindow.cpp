// Drawing the marked stations on the World map: showMap with 500 marked
// rows (load the bitmap, project, draw lines, markers and boxes, place the
// labels). Run by hand; the goal is a median under 200 ms:
//   build/bench/bench_map_window --benchmark_repetitions=10
// The grey line's share of a redraw: shading the World bitmap's night side
// for a sun, the goal a few milliseconds:
//   build/bench/bench_map_window --benchmark_filter=GreyLine --benchmark_repetitions=10

#include "app/map/GreyLineShade.h"
#include "app/map/MapWindow.h"
#include "geo/MapCatalogue.h"
#include "geo/SolarPosition.h"

#include <QApplication>
#include <QTimeZone>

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
        window.showMap();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.canvas()->picture.constBits());
    }
}
BENCHMARK(BM_DrawStationsOnWorldMap)->Arg(500)->Unit(benchmark::kMillisecond);

// The sun at a solstice (the longest night band) and at an equinox.
void BM_GreyLineOnWorldMap(benchmark::State &state)
{
    QImage world(QStringLiteral(TARVIK_MAPS_DIR "/World Map.bmp"));
    world = world.convertToFormat(QImage::Format_RGB32);
    const QDateTime moment = state.range(0) == 0
                                 ? QDateTime(QDate(2024, 6, 20), QTime(20, 51), QTimeZone::utc())
                                 : QDateTime(QDate(2025, 3, 20), QTime(9, 1), QTimeZone::utc());
    for (auto _ : state) {
        QImage picture = world;
        shadeGreyLine(picture, subSolarPoint(moment));
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_GreyLineOnWorldMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
