// How far the program's great-ellipse distance is from the exact geodesic on
// the WGS84 ellipsoid (GeographicLib's inverse problem), over 10,000 random
// pairs of points spread evenly over the globe. Prints the median and the
// worst relative error, for the formula's miles before truncation and for
// the whole miles the program shows, and the pairs the formula gets wrong;
// beside them the same figures for the haversine formula on a sphere of
// 6371 km, the distance many other logging programs show.
//
// Run: build/bench/bench_distance_accuracy [pairs] [seed]

#include "geo/DistanceAndAzimuth.h"

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace tarvik;

namespace
{

constexpr double kKmPerMile = 1.609;
constexpr double kEarthRadiusKm = 6371.0; // the mean radius haversine users take

double haversineKm(double lat0, double lon0, double lat1, double lon1)
{
    const double r = M_PI / 180;
    const double a =
        std::pow(std::sin((lat1 - lat0) * r / 2), 2) +
        std::cos(lat0 * r) * std::cos(lat1 * r) * std::pow(std::sin((lon1 - lon0) * r / 2), 2);
    return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}

struct Worst {
    double error = 0;
    double lat0 = 0, lon0 = 0, lat1 = 0, lon1 = 0, ours = 0, exact = 0;
};

void report(const char *what, std::vector<double> errors, const Worst &worst)
{
    std::sort(errors.begin(), errors.end());
    const double median = errors[errors.size() / 2];
    const double p99 = errors[errors.size() * 99 / 100];
    std::printf("%s: median %.4f %%, 99th percentile %.4f %%, worst %.4f %%\n", what, median * 100,
                p99 * 100, worst.error * 100);
    std::printf("  worst pair (%.4f, %.4f) -> (%.4f, %.4f): %.1f km, exact %.1f km\n", worst.lat0,
                worst.lon0, worst.lat1, worst.lon1, worst.ours, worst.exact);
}

} // namespace

int main(int argc, char **argv)
{
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 10000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    const GeographicLib::Geodesic &wgs84 = GeographicLib::Geodesic::WGS84();
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> z(-1, 1), lon(-180, 180);
    auto latitude = [&] { return std::asin(z(rng)) * 180 / M_PI; };

    std::vector<double> raw, whole, haversine;
    Worst worstRaw, worstWhole, worstHaversine;
    int skipped = 0;
    int negative = 0;
    for (int i = 0; i < pairs; ++i) {
        const double lat0 = latitude(), lon0 = lon(rng), lat1 = latitude(), lon1 = lon(rng);
        double metres = 0;
        wgs84.Inverse(lat0, lon0, lat1, lon1, metres);
        const double exact = metres / 1000;
        // Below a mile the whole-mile result is 0 and a ratio says nothing.
        if (exact < 2) {
            ++skipped;
            continue;
        }
        const OwnPosition own{lat0, lon0};
        const double km = distanceAndAzimuthUntruncated(own, lat1, lon1).distance * kKmPerMile;
        const double shownKm = distanceAndAzimuth(own, lat1, lon1).distance * kKmPerMile;
        if (km < 0)
            ++negative;
        const double e = std::fabs(km - exact) / exact;
        const double w = std::fabs(shownKm - exact) / exact;
        raw.push_back(e);
        whole.push_back(w);
        if (e > worstRaw.error)
            worstRaw = {e, lat0, lon0, lat1, lon1, km, exact};
        if (w > worstWhole.error)
            worstWhole = {w, lat0, lon0, lat1, lon1, shownKm, exact};
        const double hKm = haversineKm(lat0, lon0, lat1, lon1);
        const double h = std::fabs(hKm - exact) / exact;
        haversine.push_back(h);
        if (h > worstHaversine.error)
            worstHaversine = {h, lat0, lon0, lat1, lon1, hKm, exact};
    }
    std::printf("%zu random pairs (seed %u), %d closer than 2 km left out, %d negative distances\n",
                raw.size(), seed, skipped, negative);
    report("formula before truncation", raw, worstRaw);
    report("whole miles as shown", whole, worstWhole);
    report("haversine, 6371 km sphere", haversine, worstHaversine);
    return 0;
}
