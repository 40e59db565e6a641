#include "app/map/GreyLineShade.h"

#include "geo/GreyLine.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace tarvik
{

namespace
{

// What a pixel keeps of its colour at each step, in 256ths: the day stays
// as it is, the twilight darkens step by step to half the brightness at night.
constexpr std::array<quint32, kTwilightSteps + 1> kKeep = {256, 205, 174, 148, 127};

void darken(QRgb *line, int first, int last, quint32 keep)
{
    for (int x = first; x <= last; ++x) {
        const QRgb c = line[x];
        // Red and blue together, then green: two multiplications a pixel.
        const quint32 rb = (((c & 0xff00ffu) * keep) >> 8) & 0xff00ffu;
        const quint32 g = (((c & 0x00ff00u) * keep) >> 8) & 0x00ff00u;
        line[x] = 0xff000000u | rb | g;
    }
}

} // namespace

void shadeGreyLine(QImage &picture, const SubSolarPoint &sun)
{
    if (picture.isNull() || picture.format() != QImage::Format_RGB32)
        return;
    const std::vector<DarkSpan> spans = worldDarkSpans(sun, picture.width(), picture.height());
    // The steps nest, so along a row the depth changes only where a span
    // begins or ends: each dark pixel is darkened once, by its depth.
    std::vector<std::pair<int, int>> edges; // column, +1 where a span begins, -1 after it ends
    for (size_t i = 0; i < spans.size();) {
        const int row = spans[i].row;
        edges.clear();
        for (; i < spans.size() && spans[i].row == row; ++i) {
            edges.emplace_back(spans[i].first, 1);
            edges.emplace_back(spans[i].last + 1, -1);
        }
        std::sort(edges.begin(), edges.end());
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(row));
        int depth = 0;
        for (size_t e = 0; e + 1 < edges.size(); ++e) {
            depth += edges[e].second;
            if (depth > 0 && edges[e + 1].first > edges[e].first)
                darken(line, edges[e].first, edges[e + 1].first - 1,
                       kKeep[std::min(depth, kTwilightSteps)]);
        }
    }
}

} // namespace tarvik
