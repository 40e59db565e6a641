#pragma once

// The colours of the generated map bitmaps. The bitmap test reads pixels
// back and tells land from sea by the nearest of these colours.

#include <QColor>

#include <array>

namespace tarvik::mapgen
{

constexpr QRgb blend(QRgb a, QRgb b, double t)
{
    const auto mix = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

constexpr QRgb kSea = qRgb(170, 205, 235);
constexpr QRgb kLand = qRgb(240, 234, 205);
constexpr QRgb kGraticuleInk = qRgb(90, 110, 140);
constexpr double kGraticuleAlpha = 0.3;
constexpr QRgb kGraticuleSea = blend(kSea, kGraticuleInk, kGraticuleAlpha);
constexpr QRgb kGraticuleLand = blend(kLand, kGraticuleInk, kGraticuleAlpha);
constexpr QRgb kCoast = qRgb(50, 90, 140);
constexpr QRgb kBorder = qRgb(170, 60, 60);
constexpr QRgb kState = qRgb(175, 140, 110);
constexpr QRgb kText = qRgb(30, 30, 30);
constexpr QRgb kHalo = qRgb(255, 255, 255);

enum class Key { Sea, Land, GraticuleSea, GraticuleLand, Coast, Border, State, Text, Halo, Count };

constexpr std::array<QRgb, static_cast<int>(Key::Count)> kKeys = {
    kSea, kLand, kGraticuleSea, kGraticuleLand, kCoast, kBorder, kState, kText, kHalo};

// The key colour nearest to a pixel's colour (plain RGB distance).
inline Key nearestKey(QRgb c)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < static_cast<int>(kKeys.size()); ++i) {
        const int dr = qRed(c) - qRed(kKeys[i]);
        const int dg = qGreen(c) - qGreen(kKeys[i]);
        const int db = qBlue(c) - qBlue(kKeys[i]);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<Key>(best);
}

// Pixels that show water: the sea and lakes, with or without a graticule line.
inline bool isWater(QRgb c)
{
    const Key k = nearestKey(c);
    return k == Key::Sea || k == Key::GraticuleSea;
}

// Pixels that show land: land, and the lines drawn only on land.
inline bool isLand(QRgb c)
{
    const Key k = nearestKey(c);
    return k == Key::Land || k == Key::GraticuleLand || k == Key::Border || k == Key::State;
}

inline bool isCoast(QRgb c)
{
    return nearestKey(c) == Key::Coast;
}

} // namespace tarvik::mapgen
