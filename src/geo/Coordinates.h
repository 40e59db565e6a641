#pragma once

// The one rule of what a position's two numbers may be. A latitude beyond
// ±90, a longitude beyond ±180, or either not a finite number (1e308, -91,
// NaN) is no place on the earth: wherever a position enters (a page, a
// service's answer, a list file, an ADIF file, a dialog, the settings) it
// is taken as no position, (0, 0), which every rule of the program already
// reads as "none".

#include <QStringView>

namespace tarvik
{

struct Coordinates {
    double latitude = 0;
    double longitude = 0;
};

// True when both are finite, the latitude within ±90 and the longitude
// within ±180.
bool isOnEarth(double latitude, double longitude);

// The two numbers when they are on the earth, otherwise (0, 0).
Coordinates onEarth(double latitude, double longitude);

// A record's Latitude and Longitude texts, each read by the leading-number
// rule, then onEarth.
Coordinates coordinatesOf(QStringView latitude, QStringView longitude);

} // namespace tarvik
