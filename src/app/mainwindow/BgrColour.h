#pragma once

// The grid's colours, held as 0xBBGGRR numbers by the lists, as the QColors
// the widgets paint with.

#include "records/CallList.h"

#include <QColor>

namespace tarvik
{

QColor colourFromBgr(BgrColour bgr);

} // namespace tarvik
