/*
 * Reads geographic source files into lines, polygons and a land grid. Each reader stands alone and
 * shares no state with the others; a file that cannot be opened or parsed ends the program through
 * fail(), so callers get no error value to check. Borders are not marked in the input but found by
 * counting users: readTopoJson counts the geometries on each arc, and readProvinceBorders the
 * features on each edge.
 */
#include "GeoData.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace tarvik::mapgen
{

namespace
{

// Ends the process with status 1. Being noreturn, it lets the readers carry on after a check
// without an else or a dummy return value.
[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "tarvik-mapgen: %s\n", qPrintable(message));
    std::exit(1);
}

QJsonDocument readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // Only a failed parse gives a null document. A file whose top level is an array passes, and
    // object() then gives the callers an empty object.
    if (doc.isNull())
        fail(QStringLiteral("%1: %2").arg(path, error.errorString()));
    return doc;
}

// Arc references of a Polygon ([[ring...]]) or MultiPolygon ([[[ring...]]])
// as a list of polygons, each a list of rings, each a list of arc indices.
std::vector<std::vector<std::vector<int>>> polygonArcs(const QJsonObject &geometry)
{
    std::vector<std::vector<std::vector<int>>> result;
    const QString type = geometry.value("type").toString();
    const auto ringsOf = [](const QJsonArray &rings) {
        std::vector<std::vector<int>> polygon;
        for (const QJsonValue &ring : rings) {
            std::vector<int> arcs;
            for (const QJsonValue &a : ring.toArray())
                arcs.push_back(a.toInt());
            polygon.push_back(std::move(arcs));
        }
        return polygon;
    };
    if (type == QLatin1String("Polygon")) {
        result.push_back(ringsOf(geometry.value("arcs").toArray()));
    } else if (type == QLatin1String("MultiPolygon")) {
        for (const QJsonValue &p : geometry.value("arcs").toArray())
            result.push_back(ringsOf(p.toArray()));
    }
    // Any other geometry type gives an empty list, so it adds no polygons and uses no arcs.
    return result;
}

} // namespace

CountryLayer readTopoJson(const QString &path, const QString &objectName)
{
    const QJsonObject topology = readJson(path).object();
    const QJsonObject transform = topology.value("transform").toObject();
    const QJsonArray scale = transform.value("scale").toArray();
    const QJsonArray translate = transform.value("translate").toArray();
    const double sx = scale.at(0).toDouble(1), sy = scale.at(1).toDouble(1);
    const double tx = translate.at(0).toDouble(), ty = translate.at(1).toDouble();

    // Quantised, delta-encoded arcs.
    std::vector<Line> arcs;
    for (const QJsonValue &arcValue : topology.value("arcs").toArray()) {
        Line arc;
        // Each point is stored as a step from the one before, so the sums run in whole grid units
        // and are scaled only on output. With scale 0.5 and translate -180, x steps 10, 2, -1 sum
        // to 10, 12, 11 and become -175, -174, -174.5.
        double x = 0, y = 0;
        for (const QJsonValue &p : arcValue.toArray()) {
            const QJsonArray d = p.toArray();
            x += d.at(0).toDouble();
            y += d.at(1).toDouble();
            arc.push_back({x * sx + tx, y * sy + ty});
        }
        arcs.push_back(std::move(arc));
    }
    // A negative reference means the arc ~index walked backwards: -1 is arc 0 reversed, -3 is arc
    // 2 reversed. The result is a copy, so the stored arc keeps its direction for its other users.
    const auto arcAt = [&arcs](int index) {
        if (index >= 0)
            return arcs.at(index);
        Line reversed = arcs.at(~index);
        std::reverse(reversed.begin(), reversed.end());
        return reversed;
    };

    const QJsonObject object = topology.value("objects").toObject().value(objectName).toObject();
    if (object.isEmpty())
        fail(QStringLiteral("%1 has no object %2").arg(path, objectName));

    CountryLayer layer;
    // Which geometries use each arc, and how often.
    std::vector<std::map<int, int>> users(arcs.size());
    // Counts geometries, not polygons, so two parts of one MultiPolygon that share an arc remain a
    // single user.
    int geometryIndex = 0;
    for (const QJsonValue &g : object.value("geometries").toArray()) {
        for (const auto &polygonRefs : polygonArcs(g.toObject())) {
            Polygon polygon;
            for (const auto &ringRefs : polygonRefs) {
                Line ring;
                for (int ref : ringRefs) {
                    // Arcs of 4 and 3 points therefore join into 6 points, not 7.
                    const Line arc = arcAt(ref);
                    // Each arc repeats the last point of the one before it.
                    ring.insert(ring.end(), arc.begin() + (ring.empty() ? 0 : 1), arc.end());
                    // Both directions count for the same arc: 5 and -6 are each a use of arc 5.
                    ++users[ref >= 0 ? ref : ~ref][geometryIndex];
                }
                polygon.push_back(std::move(ring));
            }
            layer.polygons.push_back(std::move(polygon));
        }
        ++geometryIndex;
    }
    // With users written as geometry:uses, {3:1, 7:1} is a border and {3:1} a coast. {3:2} is a
    // seam inside one geometry and goes into neither list, as does an arc nobody uses.
    for (size_t i = 0; i < arcs.size(); ++i) {
        if (users[i].size() >= 2)
            layer.borders.push_back(arcs[i]);
        else if (users[i].size() == 1 && users[i].begin()->second == 1)
            layer.coasts.push_back(arcs[i]);
    }
    return layer;
}

// Splits the rings of the listed countries into single edges and keeps those used by two or more
// features. Neighbours must therefore have the same vertices along their common border. An edge
// shared only with an unlisted country has one user and is left out, while one between two listed
// countries is kept. The result is two-point lines in key order, not joined into longer ones.
std::vector<Line> readProvinceBorders(const QString &path, const QStringList &countries)
{
    const QJsonArray features = readJson(path).object().value("features").toArray();
    // Edges keyed by their two end points (rounded to 1e-6 degree), in
    // either direction, with the set of features that use them.
    using Key = std::pair<std::pair<qint64, qint64>, std::pair<qint64, qint64>>;
    std::map<Key, std::pair<Line, QSet<int>>> edges;
    // Rounding to integers makes nearly equal coordinates compare equal: 10.0000004 and 10 both
    // become 10000000.
    const auto q = [](const LonLat &p) {
        return std::pair<qint64, qint64>(std::llround(p.lon * 1e6), std::llround(p.lat * 1e6));
    };
    int featureIndex = 0;
    for (const QJsonValue &f : features) {
        const QJsonObject feature = f.toObject();
        ++featureIndex;
        const QString iso = feature.value("properties").toObject().value("iso_a2").toString();
        if (!countries.contains(iso))
            continue;
        const QJsonObject geometry = feature.value("geometry").toObject();
        const QString type = geometry.value("type").toString();
        // A Polygon is wrapped in one more array so that the loop below sees the same nesting for
        // both types.
        QJsonArray polygons;
        if (type == QLatin1String("Polygon"))
            polygons.append(geometry.value("coordinates").toArray());
        else if (type == QLatin1String("MultiPolygon"))
            polygons = geometry.value("coordinates").toArray();
        for (const QJsonValue &polygon : polygons) {
            for (const QJsonValue &ringValue : polygon.toArray()) {
                const QJsonArray ring = ringValue.toArray();
                // Pairs each point with its predecessor. No closing edge is added, because a
                // GeoJSON ring repeats its first point at the end.
                for (qsizetype i = 1; i < ring.size(); ++i) {
                    const QJsonArray a = ring.at(i - 1).toArray();
                    const QJsonArray b = ring.at(i).toArray();
                    const LonLat pa{a.at(0).toDouble(), a.at(1).toDouble()};
                    const LonLat pb{b.at(0).toDouble(), b.at(1).toDouble()};
                    auto ka = q(pa), kb = q(pb);
                    if (ka == kb)
                        continue;
                    // Neighbours usually walk a common edge in opposite directions; putting the
                    // smaller end first gives both the same key, so (2,1) to (1,1) and (1,1) to
                    // (2,1) meet in one entry.
                    const Key key = ka < kb ? Key(ka, kb) : Key(kb, ka);
                    auto &entry = edges[key];
                    if (entry.first.empty())
                        entry.first = {pa, pb};
                    // A set, so a feature that passes the same edge twice still counts as one
                    // user.
                    entry.second.insert(featureIndex);
                }
            }
        }
    }
    std::vector<Line> borders;
    for (const auto &[key, entry] : edges) {
        if (entry.second.size() >= 2)
            borders.push_back(entry.first);
    }
    return borders;
}

LandMask readLandMask(const QString &infoPath, const QString &binaryPath)
{
    LandMask mask;
    QFile info(infoPath);
    if (!info.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(infoPath));
    // name w e s n zmin zmax dx dy nx ny registration ...
    const QStringList f =
        QString::fromUtf8(info.readAll()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // Field 10, the row count, is the last one read, hence at least 11. The name must be a single
    // word, or every later field would shift. Only dx is taken as the step; dy is not read.
    if (f.size() < 11)
        fail(QStringLiteral("%1: unexpected grid description").arg(infoPath));
    mask.west = f[1].toDouble();
    mask.east = f[2].toDouble();
    mask.south = f[3].toDouble();
    mask.north = f[4].toDouble();
    mask.step = f[7].toDouble();
    mask.columns = f[9].toInt();
    mask.rows = f[10].toInt();
    QFile data(binaryPath);
    if (!data.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(binaryPath));
    const QByteArray bytes = data.readAll();
    // The file is raw, one byte per node, copied in file order. The validity check has to wait
    // until the size and the nodes are both set.
    mask.nodes.assign(bytes.begin(), bytes.end());
    if (!mask.isValid())
        fail(QStringLiteral("%1: %2 bytes for a %3 x %4 grid")
                 .arg(binaryPath)
                 .arg(bytes.size())
                 .arg(mask.columns)
                 .arg(mask.rows));
    return mask;
}

// Reads text where ">" lines separate segments and other lines hold a longitude and a latitude.
// Segments with fewer than two points are dropped, since they draw no line.
std::vector<Line> readSegments(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    std::vector<Line> lines;
    Line current;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('>')) {
            if (current.size() >= 2)
                lines.push_back(std::move(current));
            // Needed in both cases: it discards a lone point, and it puts the moved-from vector
            // back into a known empty state.
            current.clear();
            continue;
        }
        // simplified() turns tabs and runs of spaces into single spaces, so split() yields no
        // empty parts. Columns after the second are ignored.
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2)
            current.push_back({parts[0].toDouble(), parts[1].toDouble()});
    }
    // The last segment has no ">" after it, so it is stored here.
    if (current.size() >= 2)
        lines.push_back(std::move(current));
    return lines;
}

} // namespace tarvik::mapgen
