/*
 * Weighs a face colour against black and white by relative luminance and picks the text colour
 * with the higher contrast.
 */
#include "ReadableText.h"

#include <algorithm>
#include <cmath>

namespace tarvik
{

namespace
{

double linear(int channel)
{
    const double c = channel / 255.0;
    // Undoes the sRGB gamma, as the weights for red, green and blue hold for linear light only.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor &colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor &face)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // On a tie black wins.
    return contrastRatio(face, black) >= contrastRatio(face, white) ? black : white;
}

} // namespace tarvik
