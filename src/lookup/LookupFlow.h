#pragma once

// The lookup rules the main window and tarvik-cli share: how a typed
// callsign becomes the one looked up, and how a found page becomes the
// fields of a record.

#include "PageFields.h"
#include "geo/DistanceAndAzimuth.h"

#include <QString>

#include <optional>

namespace tarvik
{

class CallRecord;
class CountryTable;

// What the Get command keeps of the typed text: upper case, a leading "DE "
// dropped, cut before the first character outside "0" to "z" other than
// a "/" after the first character (so "-2", anything after a space and all
// of "/P" go), the parts of a compound call kept ("K1TVK/P", "OZ/DL1TVK")
// without empty ones ("K1TVK/" is "K1TVK").
QString typedCallsign(QStringView typed);

// The callsign the Get command takes from the text typed into txtCall:
// upper case, "Ø" as the digit "0" (a slashed zero is the digit the
// operator means, and the cut would otherwise end the callsign there), then
// typedCallsign's cut.
QString getCommandCallsign(QStringView typed);

// The callsign a text from a file names (an ADIF file's CALL), by the Get
// command's rule: what getCommandCallsign keeps of the text without its
// surrounding spaces (a compound call whole, "K1ABC/P", "OZ/DL1TVK"; a
// designator after "-" or a space dropped, "K1ABC-2" is "K1ABC"), when the
// rule keeps every character before that designator, and no longer than a
// callsign field holds. Nothing for any other text: one the rule would cut
// (a control character, ".", "..", "../../ETC/PASSWD"), or keeps nothing of.
std::optional<QString> fileCallsign(QStringView text);

// The callsign a lookup asks for, from a list's record or a command line:
// upper case, "Ø" as "0", a leading "DE " dropped, cut before the first "-"
// or space, without empty parts between slashes.
QString askedCallsign(QStringView callsign);

// The home call of a compound call: the longest of its parts that looks
// like a callsign (letters and a digit), where two are as long the one that
// ends in a letter, then the first: W1/K1TVK, K1TVK/P, K1TVK/QRP and
// K1TVK/MM give K1TVK, OZ/DL1TVK and DL1TVK/5 give DL1TVK. A callsign
// without such a part, or without a slash, is its own home call.
QString homeCallsign(QStringView callsign);

// The text before the full name's first space; empty without a space.
QString firstNameOf(QStringView fullName);

// Drops what follows the last two letters of a town's line (a postal code and
// punctuation): "NEWINGTON, CT 06111" keeps "NEWINGTON, CT". Shorter than 5
// characters: whole; without two letters in a row: the first 4 characters.
// "Letters" are all characters after "@" in the code table.
QString trimCityTail(QStringView city);

// "United States" in any letter case becomes "USA"; other countries stay.
QString recordCountry(QStringView country);

// The fields of a found page, as the lookup assembles them.
struct LookedUpStation {
    QString fullName;
    QString firstName;
    QString address;
    QString city;
    QString country;
    QString gridSquare;
    double latitude = 0;
    double longitude = 0;
    // Where the station's picture is, when the answer names it (the data
    // services do); empty: the picture host's usual address for the callsign.
    QString pictureAddress;
    // The coordinates are the locator's, not the answer's own.
    bool positionFromLocator = false;

    // An empty name means the page gave no station (the reader's event
    // tells why, where the page says).
    bool found() const { return !fullName.isEmpty(); }
};

// A callsign longer than a record's callsign field holds
// (CallRecord::kTextFieldLength) is looked up and stored cut to that bound,
// so the record holds the callsign asked for. True when it was cut: the
// operator is told.
bool cutToCallsignBound(QString &callsign);

// Reads a found page in the fixed order (name, the two address lines,
// country, latitude, longitude, locator), trims the city and, when the page gives no coordinates
// and a six-character locator, takes the locator's position. Stops after the
// name when the name is empty.
LookedUpStation readLookedUpStation(PageTextReader &reader, const QString &lookupCallsign);

// Coordinates that are no place on the earth (onEarth: 1e308, -91, NaN)
// become no position, 0 0. Every reading of a station (a page, a service's
// answer, an ADIF record) passes here before its position counts, through
// the two functions below.
void dropPositionOffEarth(LookedUpStation &station);

// A six-character locator gives the position when the answer gives none
// (the locator is then upper-cased), as a page read does.
void positionFromSixCharacterGrid(LookedUpStation &station);

// The last chance for a position before a station is stored: no coordinates
// (also none on the earth) and any locator give the locator's position
// (upper-casing the locator).
void positionFromGridIfNone(LookedUpStation &station);

// A station whose answer names no country gets the name of its callsign's
// entity from the country file; without a table or an entity it keeps none.
void countryFromPrefixIfNone(LookedUpStation &station, const CountryTable *countries,
                             QStringView callsign);

// A compound call whose form names another entity than its home call
// (OZ/DL1TVK: Denmark, where the home call's callbook says Germany) is
// stored with that entity: the station works from there. One whose form
// names the home call's entity, or none (K1TVK/P, K1TVK/MM, DL1TVK/5),
// keeps what the answer says. Without a table nothing changes.
void countryOfCompoundCall(LookedUpStation &station, const CountryTable *countries,
                           QStringView callsign);

enum class StoreMode {
    Add,    // a new record: azimuth only when both coordinates are non-zero
    Update, // an existing record: azimuth when either is; otherwise left as it was
};

// Fills the record's Nickname, FullName, Address, City, Country, Latitude,
// Longitude and Azimuth from the station (running positionFromGridIfNone
// first). Callsign and Stamp are the caller's.
void fillRecord(CallRecord &record, LookedUpStation &station, const OwnPosition &own,
                StoreMode mode);

} // namespace tarvik
