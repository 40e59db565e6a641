#pragma once

// Reading the geography the map bitmaps are drawn from: TopoJSON (Natural
// Earth through world-atlas, US states through us-atlas), GeoJSON (Natural
// Earth states and provinces), and the land/water grids and shore lines that
// GMT writes from GSHHG. All coordinates are decimal degrees.

#include <QString>
#include <QStringList>

#include <vector>

namespace tarvik::mapgen
{

struct LonLat {
    double lon = 0;
    double lat = 0;
};

using Line = std::vector<LonLat>;
// A polygon: its outer ring first, then its holes.
using Polygon = std::vector<Line>;

// A country layer split the way a map draws it.
struct CountryLayer {
    std::vector<Polygon> polygons; // for filling land
    std::vector<Line> coasts;      // arcs that belong to one country only
    std::vector<Line> borders;     // arcs shared by two countries
};

// The countries (or US states) object of a TopoJSON topology. Coastlines
// and borders come from the shared arcs: an arc used by two different
// geometries is a border, one used by a single geometry once is coast.
CountryLayer readTopoJson(const QString &path, const QString &objectName);

// Borders between the states or provinces of the given countries (ISO
// 3166 alpha-2 codes) of a GeoJSON feature collection: edges shared by two
// features. Coastal edges, used once, are left out.
std::vector<Line> readProvinceBorders(const QString &path, const QStringList &countries);

// A land/water grid as GMT's grdlandmask writes it (-N0/1/2/1/2, gridline
// registration, one signed byte per node, top row first).
struct LandMask {
    double west = 0, east = 0, south = 0, north = 0, step = 0;
    int columns = 0, rows = 0;
    std::vector<signed char> nodes; // 1 land, 0 sea, 2 lake
    bool isValid() const
    {
        return columns > 0 && rows > 0 && nodes.size() == size_t(columns) * rows;
    }
};
// info is the one-line output of "gmt grdinfo -C".
LandMask readLandMask(const QString &infoPath, const QString &binaryPath);

// Multi-segment text as "gmt coast -M" or "gmt connect" write it: segments
// separated by lines starting with ">", one "lon lat" pair per line.
std::vector<Line> readSegments(const QString &path);

} // namespace tarvik::mapgen
