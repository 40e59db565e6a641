#pragma once

// Text that stays readable on a coloured face whatever the desktop's palette:
// the contrast of two colours as eyes weigh them (1 for the same colour, 21
// for black on white), and the plain text colour that reads best on a face.

#include <QColor>

namespace tarvik
{

double relativeLuminance(const QColor &colour);
double contrastRatio(const QColor &a, const QColor &b);
// Black or white, whichever stands out more from the face.
QColor readableTextOn(const QColor &face);

} // namespace tarvik
