#pragma once

// How numbers are read from and written to text everywhere in the program.

#include <QString>

namespace tarvik {

// The leading-number rule: spaces, tabs and line feeds are skipped wherever
// they stand; then an optional sign, digits with "." as decimal point and an
// optional exponent, up to the first character that cannot continue the
// number. No number (or one too large for a double) gives 0.
double leadingNumber(QStringView text);

// The shortest text that reads back as the same double, "." as decimal
// point whatever the locale; "-0" is written as "0".
QString numberText(double value);

} // namespace tarvik
