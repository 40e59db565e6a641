#pragma once

// Darkens the World map's bitmap on the night side of the terminator, in
// the steps of twilight geo/GreyLine finds, so the grey line, where long
// distance contacts open, shows under the stations drawn after it.

#include "geo/SolarPosition.h"

#include <QImage>

namespace tarvik
{

// picture is a World map bitmap in RGB32; anything else is left alone.
void shadeGreyLine(QImage &picture, const SubSolarPoint &sun);

} // namespace tarvik
