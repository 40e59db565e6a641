#pragma once

// The add/edit window's rules without its widgets: the search of the five
// lists for the callsign in its box, the line that names the lists holding
// it, the azimuth of the typed position, StoreRecord and the row that
// centres a record in its grid.
//
// The callsign box shows a typed zero as the slashed zero "Ø", while the
// lists hold the digit (loading replaces every "Ø"). So the search reads
// "Ø" as "0" and a record is stored with the digit: a callsign typed with
// a zero finds its record, and adding it never makes a second copy.

#include "geo/DistanceAndAzimuth.h"
#include "records/CallLists.h"

#include <QString>

namespace tarvik
{

// The callsign as the lists hold it: every "Ø" as the digit "0".
QString storedCallsign(QStringView boxText);

// True when a record's callsign is the one in the box: exact comparison
// (letter case counts), with "Ø" and "0" the same character.
bool sameCallsign(QStringView recordCallsign, QStringView boxText);

// The texts of the window's boxes, one per field it edits.
struct AddEditFields {
    QString callsign; // as the box shows it
    QString fullName;
    QString nickname;
    QString address;
    QString city;
    QString country;
    QString latitude;
    QString longitude;
    QString azimuth; // whole degrees without the degree sign; empty: keep the record's

    bool operator==(const AddEditFields &) const = default;
};

struct ListSearch {
    // One character per list: the digit i when list i holds the callsign,
    // otherwise "0".
    QString inListFlags = QStringLiteral("00000");
    bool foundInList = false;
    // Name, nickname, address, city, country and position of the copy in the
    // highest-numbered list that holds the callsign (callsign and azimuth
    // are left empty).
    AddEditFields fields;
};

// For each list 1 to 5, the first record in display order with the box's
// callsign. An empty box finds nothing.
ListSearch searchLists(const CallLists &lists, QStringView boxText);

// callsign + " is in list " + the lists of inListFlags, joined by "," (no
// space): "W1AW is in list 2,4". Empty when no list holds it.
QString inListLine(QStringView callsign, QStringView inListFlags);

// The azimuth box's text for a typed position (leading-number rule, no
// comma): whole degrees, 0 when the distance is 0 (own position not set, or
// the same place).
QString typedAzimuth(const OwnPosition &own, QStringView latitude, QStringView longitude);

// The distance beside the azimuth box for a typed position, in the unit
// the operator chose ("3368 mi", "5420 km"); empty when the distance is 0.
QString typedDistance(const OwnPosition &own, QStringView latitude, QStringView longitude,
                      bool kilometres);

// The window's own nickname rule: the first word of the full name (the text
// before its first space, or all of it) differs from the nickname, letter
// case counting.
bool addEditNicknameHighlight(QStringView fullName, QStringView nickname);

// Steps 1 to 5 of StoreRecord: writes the fields into row of list n. The
// callsign is stored with the digit zero; an empty nickname becomes the
// full name; the azimuth becomes fields.azimuth + "°", or keeps its text
// when fields.azimuth is empty; Stamp and MapMark are left alone. The
// nickname highlight is given by the window's rule and never taken away
// here; the thumbnail follows the callsign. Committing the list is the
// caller's.
void writeRecordFields(CallLists &lists, int n, int row, const AddEditFields &fields);

// The top row that puts row in the middle of a page of rowsPerPage rows:
// row - rowsPerPage / 2 rounded to a whole number (halves to even, as the
// grid's integer rows are assigned), never below 0.
int centredTopRow(int row, int rowsPerPage);

} // namespace tarvik
