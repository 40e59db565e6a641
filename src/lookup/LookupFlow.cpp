/*
 * Turns raw text into the callsign to look up, and a page reader's answers into the fields of a
 * record. Text passes through one of the callsign functions first. readLookedUpStation then
 * collects the page's values into a LookedUpStation, the country functions may fill in or replace
 * its country, and fillRecord writes it out. Latitude 0 with longitude 0 stands for "no position"
 * throughout, so coordinates are cleaned before they are tested. The functions keep no state
 * between calls: what they pass on lives in the station, which several of them change in place.
 */
#include "LookupFlow.h"

#include "Locator.h"
#include "countries/CallsignCountry.h"
#include "geo/Coordinates.h"
#include "platform/Numbers.h"
#include "platform/SlashedZero.h"
#include "records/CallRecord.h"

namespace tarvik
{

namespace
{

// Expects upper-case text, so callers convert first: "de K1TVK" would keep its prefix. The space
// is part of the match, which leaves a call such as "DE1ABC" alone.
QString withoutDe(QString c)
{
    if (c.startsWith(QLatin1String("DE ")))
        c.remove(0, 3);
    return c;
}

// "/K1TVK//P/" is "K1TVK/P": an empty part is no part of a callsign.
QString withoutEmptyParts(const QString &c)
{
    if (!c.contains(u'/'))
        return c;
    // Text made of slashes alone comes out empty.
    return c.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

// Counts ASCII capitals and digits only, so a lower-case part never qualifies. "OZ", "QRP" and "5"
// fail for want of a digit or a letter.
bool looksLikeCallsign(QStringView part)
{
    bool letter = false;
    bool digit = false;
    for (QChar c : part) {
        letter = letter || (c >= u'A' && c <= u'Z');
        digit = digit || (c >= u'0' && c <= u'9');
    }
    return letter && digit;
}

} // namespace

QString typedCallsign(QStringView typed)
{
    QString c = withoutDe(typed.toString().toUpper());
    qsizetype end = 0;
    // A slash ends nothing within a callsign, but one before any callsign
    // cuts it all away, as the other characters do.
    while (end < c.size() &&
           ((c[end].unicode() >= 48 && c[end].unicode() <= 122) || (c[end] == u'/' && end > 0)))
        ++end;
    // The cut comes before the empty parts go: "K1TVK/ X" is first "K1TVK/", then "K1TVK".
    c.truncate(end);
    return withoutEmptyParts(c);
}

QString getCommandCallsign(QStringView typed)
{
    return typedCallsign(slashedZeroAsDigit(typed.toString().toUpper()));
}

std::optional<QString> fileCallsign(QStringView text)
{
    // "DE " has to go before the search for a space below, or "DE K1ABC" would be cut to "DE".
    const QString whole = withoutDe(slashedZeroAsDigit(text.trimmed().toString().toUpper()));
    // What follows a "-" or a space is a designator the Get command drops.
    qsizetype designator = 0;
    while (designator < whole.size() && whole[designator] != u'-' && whole[designator] != u' ')
        ++designator;
    const QString head = whole.left(designator);
    const QString c = getCommandCallsign(head);
    // A callsign that is too long is refused here, not shortened as cutToCallsignBound does. Text
    // starting with a slash also ends here, as the Get rule keeps nothing of it.
    if (c.isEmpty() || c.size() > CallRecord::maxLength(CallRecord::Field::Callsign))
        return std::nullopt;
    // The rule may drop empty parts of a compound call ("K1ABC//P"), but
    // nothing else: a character it would cut means the text is no callsign.
    if (QString(head).remove(u'/') != QString(c).remove(u'/'))
        return std::nullopt;
    return c;
}

// Unlike typedCallsign, this has no range of accepted characters: "K1.BC" stays whole here but
// becomes "K1" there. A leading slash is dropped too, so "/P" gives "P", not empty text.
QString askedCallsign(QStringView callsign)
{
    QString c = withoutDe(slashedZeroAsDigit(callsign.toString().toUpper()));
    qsizetype end = 0;
    while (end < c.size() && c[end] != u'-' && c[end] != u' ')
        ++end;
    c.truncate(end);
    return withoutEmptyParts(c);
}

QString homeCallsign(QStringView callsign)
{
    if (!callsign.contains(u'/'))
        return callsign.toString();
    // Holds a view into the caller's text, not a copy; the text is copied once, on return.
    QStringView home;
    for (QStringView part : callsign.split(u'/', Qt::SkipEmptyParts)) {
        if (!looksLikeCallsign(part))
            continue;
        // With KH6/W1A both parts have three characters: KH6 is taken first, then W1A replaces it
        // because it ends in a letter. In W1A/KH6 the first part stays. A part that gets here has
        // at least two characters, so equal sizes also mean home is not empty and home.back() may
        // be called.
        const bool longer = part.size() > home.size();
        // Prefixes end in their digit (W1, VE3, KH6); calls in a letter.
        const bool asLongEndingInALetter =
            part.size() == home.size() && part.back().isLetter() && !home.back().isLetter();
        if (home.isEmpty() || longer || asLongEndingInALetter)
            home = part;
    }
    return home.isEmpty() ? callsign.toString() : home.toString();
}

bool cutToCallsignBound(QString &callsign)
{
    const int bound = CallRecord::maxLength(CallRecord::Field::Callsign);
    if (callsign.size() <= bound)
        return false;
    callsign.truncate(bound);
    return true;
}

// A single word gives no first name, and neither does a name that begins with a space.
QString firstNameOf(QStringView fullName)
{
    const qsizetype space = fullName.indexOf(u' ');
    return space < 0 ? QString() : fullName.left(space).toString();
}

QString trimCityTail(QStringView city)
{
    const qsizetype length = city.size();
    if (length < 5)
        return city.toString();
    // Walks back from the end, with i as the length to keep. For "NEWINGTON, CT 06111" it starts
    // at 19 and stops at 13, where the last two characters kept are "CT". The lowest i is 5, which
    // tests the fourth and fifth characters, so "OSLO 0150" finds no pair and falls through to the
    // first four, "OSLO".
    for (qsizetype i = length; i >= 5; --i) {
        if (city[i - 2].unicode() > 64 && city[i - 1].unicode() > 64)
            return city.left(i).toString();
    }
    return city.left(4).toString();
}

// The whole text must match: "United States of America" stays as it is.
QString recordCountry(QStringView country)
{
    if (country.compare(u"UNITED STATES", Qt::CaseInsensitive) == 0)
        return QStringLiteral("USA");
    return country.toString();
}

LookedUpStation readLookedUpStation(PageTextReader &reader, const QString &lookupCallsign)
{
    LookedUpStation station;
    station.fullName = reader.name(lookupCallsign);
    // Returning here leaves the other fields at their defaults, and found() reports false.
    if (station.fullName.isEmpty())
        return station;
    station.firstName = firstNameOf(station.fullName);
    station.address = reader.firstAddressLine();
    station.city = trimCityTail(reader.secondAddressLine());
    station.country = reader.country();
    station.latitude = reader.latitude();
    station.longitude = reader.longitude();
    station.gridSquare = reader.locator();
    // Needs the coordinates and the locator already read, since it decides from both.
    positionFromSixCharacterGrid(station);
    return station;
}

// Both coordinates come from one check, so a latitude of 95 also discards a good longitude.
void dropPositionOffEarth(LookedUpStation &station)
{
    const Coordinates c = onEarth(station.latitude, station.longitude);
    station.latitude = c.latitude;
    station.longitude = c.longitude;
}

// Coordinates are cleaned whatever the locator's length; a four-character locator then waits for
// positionFromGridIfNone, which fillRecord runs.
void positionFromSixCharacterGrid(LookedUpStation &station)
{
    dropPositionOffEarth(station);
    if (station.gridSquare.size() == 6)
        positionFromGridIfNone(station);
}

void positionFromGridIfNone(LookedUpStation &station)
{
    // Must precede the zero test: NaN compares unequal to 0 and would pass for a position.
    dropPositionOffEarth(station);
    // Both must be 0 to count as missing, so a station on the equator at longitude 10 keeps its
    // coordinates. Once a locator has given a non-zero position, a second call returns here and
    // changes nothing.
    if (station.latitude != 0 || station.longitude != 0 || station.gridSquare.isEmpty())
        return;
    station.gridSquare = upperGridSquare(station.gridSquare);
    if (const std::optional<GridPosition> p = locatorPosition(station.gridSquare)) {
        station.latitude = p->latitude;
        station.longitude = p->longitude;
        station.positionFromLocator = true;
    }
}

void countryFromPrefixIfNone(LookedUpStation &station, const CountryTable *countries,
                             QStringView callsign)
{
    // A country of nothing but spaces counts as missing.
    if (station.country.trimmed().isEmpty())
        station.country = countryNameOf(countries, callsign);
}

void countryOfCompoundCall(LookedUpStation &station, const CountryTable *countries,
                           QStringView callsign)
{
    const QString home = homeCallsign(callsign);
    // Equal texts mean there is no slash, or no part that looks like a callsign, so there is
    // nothing to compare.
    if (!countries || home == callsign)
        return;
    const std::optional<CallsignCountry> there = countryOfCallsign(*countries, callsign);
    const std::optional<CallsignCountry> athome = countryOfCallsign(*countries, home);
    // Entities are compared by name. When the home call has no entity, the full form's entity is
    // taken, replacing whatever country the answer gave.
    if (there && (!athome || there->entity.name != athome->entity.name))
        station.country = there->entity.name;
}

void fillRecord(CallRecord &record, LookedUpStation &station, const OwnPosition &own,
                StoreMode mode)
{
    using F = CallRecord::Field;
    record.setField(F::Nickname, station.firstName);
    record.setField(F::FullName, station.fullName);
    record.setField(F::Address, station.address);
    record.setField(F::City, station.city);
    record.setField(F::Country, recordCountry(station.country));
    // Runs before the coordinates are written, so that a locator's position reaches the record. It
    // changes the caller's station as well.
    positionFromGridIfNone(station);
    record.setField(F::Latitude, numberText(station.latitude));
    record.setField(F::Longitude, numberText(station.longitude));
    // At latitude 0 and longitude 10, Add counts the station as unplaced and clears the azimuth,
    // while Update computes one.
    const bool positioned = mode == StoreMode::Add
                                ? station.latitude != 0 && station.longitude != 0
                                : station.latitude != 0 || station.longitude != 0;
    if (positioned) {
        double distance = 0;
        double azimuth = 0;
        distanceAndAzimuthIfOwnSet(own, station.latitude, station.longitude, distance, azimuth);
        // No distance means no direction. Both values start at 0, so the azimuth is also 0 if the
        // call leaves them untouched.
        if (distance == 0)
            azimuth = 0;
        record.setField(F::Azimuth, numberText(azimuth) + u'°');
    } else if (mode == StoreMode::Add) {
        record.setField(F::Azimuth, QString());
    }
}

} // namespace tarvik
