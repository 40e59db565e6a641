#pragma once

// The Setup window's rules without its widgets: how the position boxes are
// read and written, the locator line, the callsign the own-position lookup
// asks for and the status line after an answer.

#include <QLocale>
#include <QString>

#include <optional>

namespace tarvik
{

// Why the own-position lookup gave no position.
enum class NoPositionReason {
    NotFound,      // the callbook has no such callsign
    NoAnswer,      // no page or record came in time
    LogInPage,     // the callbook's page asks for a log-in
    NoCoordinates, // the station's page or record gives no coordinates
};

// The status line when the lookup gave no position (the position there was
// stays): "no position for K1ABC on QRZ (not found)".
QString setupNoPositionText(QStringView callsign, QStringView sourceName, NoPositionReason why);

// The text a position box is given: the shortest form that reads back as
// the same value, with a comma as decimal mark where the locale writes one.
QString setupBoxText(double value, const QLocale &locale = QLocale());

// What a latitude or longitude box holds: its value, or what is wrong with
// it (a translated line, empty when the value is good). An empty box is 0
// (no position). A number with a full stop or a comma as decimal mark, and
// at most one hemisphere letter after an unsigned number (N or S for a
// latitude, E or W for a longitude, either case; S and W count negative);
// a latitude from -90 to 90, a longitude from -180 to 180.
struct PositionBoxReading {
    std::optional<double> value;
    QString problem;
};
PositionBoxReading readLatitudeBox(QStringView text);
PositionBoxReading readLongitudeBox(QStringView text);

// What is wrong with a typed locator that gives no position.
QString locatorProblemText();

// The own callsign as the lookup asks for it: the text before the first "-"
// or space (DL1ABC-5 gives DL1ABC; "/" is kept).
QString ownLookupCallsign(QStringView callsign);

// The status line when the callbook page was found: the source name and its
// login state; Callook has no login and says so.
QString setupFoundText(int currentSource, QStringView sourceName, bool loggedIn);

} // namespace tarvik
