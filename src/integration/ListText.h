#pragma once

// The fixed-layout text of the list on show: what the list is pasted into
// EasyPal, copied to the clipboard and printed as. One line per record:
// marker, callsign, nickname, azimuth, city, the fields starting at measured
// stops so that the columns line up in the list font.

#include <QFont>
#include <QList>
#include <QString>

namespace tarvik
{

class CallList;

// What the list text needs of one row of the shown list, in display order.
struct ListTextRow {
    QString callsign;
    QString nickname;
    QString azimuth; // as shown in the list, degree sign included
    QString city;
    bool marked = false; // the row's first cell has the map-mark colour
};

// The main window's list font, "Courier New" 12 pt bold. Where no
// fixed-pitch face stands in for it, the system's fixed-pitch font at that
// size and weight.
QFont listTextFont();

// The stops, in pixels of the list font, after which the nickname, the
// azimuth and the city start.
inline constexpr int kListTextStops[] = {100, 200, 270};

// The list text: CR LF on its own, then per row "» " (marked) or three
// spaces, the callsign, nickname and azimuth each followed by spaces until
// the line so far is wider than its stop (at least one space), the city,
// CR LF. Widths are measured with the given font.
QString buildListText(const QList<ListTextRow> &rows, const QFont &font = listTextFont());

// The rows of a list in its display order, marked by their first cell's
// colour.
QList<ListTextRow> listTextRows(const CallList &list);

// What the main window stores as ListText for the list it shows (the one
// visible grid), before pasting, copying or printing it.
QString buildListText(const CallList &list, const QFont &font = listTextFont());

} // namespace tarvik
