#pragma once

// The Setup window's rules without its widgets: how the position boxes are
// read and written, the locator line, the callsign the own-position lookup
// asks for and the status line after an answer.

#include <QLocale>
#include <QString>

namespace tarvik
{

// The status line's texts when no page gave an answer.
QString setupNotFoundText();
QString setupLoginRequiredText();

// A position box's value: every comma counts as a full stop (operators type
// the decimal mark of their region), then the leading-number rule.
double setupBoxValue(QStringView text);

// The text a position box is given: the shortest form that reads back as
// the same value, with a comma as decimal mark where the locale writes one.
QString setupBoxText(double value, const QLocale &locale = QLocale());

// gridText + ":   " + the six-character locator, or empty text when the
// position lies outside -90 <= latitude < 90, -180 <= longitude < 180.
QString gridLocatorLine(QStringView gridText, double latitude, double longitude);

// The own callsign as the lookup asks for it: the text before the first "-"
// or space (DL1ABC-5 gives DL1ABC; "/" is kept).
QString ownLookupCallsign(QStringView callsign);

// The status line when the callbook page was found: the source name and its
// login state; Callook has no login and says so.
QString setupFoundText(int currentSource, QStringView sourceName, bool loggedIn);

} // namespace tarvik
