/*
 * Matches a typed callsign against the lists, words the result, and writes edited fields back into
 * a record, through free functions that keep no state between calls. Searching folds the slashed
 * zero as it compares, and writing folds it for good, so the same typed text finds the record
 * again. The flags from searchLists are what inListLine turns into words. The position helpers go
 * from typed text to numbers and back to display text.
 */
#include "AddEditRecord.h"

#include "geo/Coordinates.h"
#include "geo/DistanceText.h"
#include "platform/Numbers.h"
#include "platform/SlashedZero.h"

#include <QCoreApplication>

#include <cmath>

namespace tarvik
{

namespace
{

using Field = CallRecord::Field;

} // namespace

QString storedCallsign(QStringView boxText)
{
    return slashedZeroAsDigit(boxText.toString());
}

bool sameCallsign(QStringView recordCallsign, QStringView boxText)
{
    // Folding swaps one character for one, so unequal lengths can't match; equal lengths also keep
    // both indexes in range below.
    if (recordCallsign.size() != boxText.size())
        return false;
    for (qsizetype i = 0; i < boxText.size(); ++i) {
        if (slashedZeroAsDigit(recordCallsign[i]) != slashedZeroAsDigit(boxText[i]))
            return false;
    }
    return true;
}

ListSearch searchLists(const CallLists &lists, QStringView boxText)
{
    ListSearch search;
    // Two empty texts compare equal, so without this an empty box would match a record that has no
    // callsign.
    if (boxText.isEmpty())
        return search;
    for (int n = 1; n <= kListCount; ++n) {
        for (int i = 0; i < lists.recordCount(n); ++i) {
            const CallRecord &r = lists.getRecord(n, i);
            if (!sameCallsign(r.field(Field::Callsign), boxText))
                continue;
            // A later list overwrites what an earlier one filled in.
            AddEditFields &f = search.fields;
            f.fullName = r.field(Field::FullName);
            f.nickname = r.field(Field::Nickname);
            f.address = r.field(Field::Address);
            f.city = r.field(Field::City);
            f.country = r.field(Field::Country);
            f.latitude = r.field(Field::Latitude);
            f.longitude = r.field(Field::Longitude);
            search.foundInList = true;
            // Lists count from 1 and flags from 0: hits in lists 2 and 4 give "02040".
            search.inListFlags[n - 1] = QChar(u'0' + n);
            break;
        }
    }
    return search;
}

QString inListLine(QStringView callsign, QStringView inListFlags)
{
    QString numbers;
    for (const QChar c : inListFlags) {
        if (c == u'0')
            continue;
        if (!numbers.isEmpty())
            numbers += u',';
        numbers += c;
    }
    if (numbers.isEmpty())
        return {};
    // The two-argument arg() fills both places in one pass, so a "%2" inside the callsign stays
    // plain text.
    return QCoreApplication::translate("tarvik::AddEditDialog", "%1 is in list %2")
        .arg(callsign.toString(), numbers);
}

QString typedAzimuth(const OwnPosition &own, QStringView latitude, QStringView longitude)
{
    double distance = 0;
    double azimuth = 0;
    const auto [lat, lon] = coordinatesOf(latitude, longitude);
    distanceAndAzimuthIfOwnSet(own, lat, lon, distance, azimuth);
    if (distance == 0)
        azimuth = 0;
    // The cast drops the fraction instead of rounding, so 359.9 shows as 359 and never as 360.
    return QString::number(static_cast<long long>(azimuth));
}

QString typedDistance(const OwnPosition &own, QStringView latitude, QStringView longitude,
                      bool kilometres)
{
    const double lat = leadingNumber(latitude);
    const double lon = leadingNumber(longitude);
    const WholeDistance distance = wholeDistance(own, lat, lon);
    // Miles decide for both units: when the whole miles are 0, nothing is shown in kilometres
    // either.
    if (distance.miles == 0)
        return QString();
    return distanceText(distance, kilometres);
}

bool addEditNicknameHighlight(QStringView fullName, QStringView nickname)
{
    const qsizetype space = fullName.indexOf(u' ');
    const QStringView firstWord = space < 0 ? fullName : fullName.left(space);
    return firstWord != nickname;
}

void writeRecordFields(CallLists &lists, int n, int row, const AddEditFields &fields)
{
    if (!isListNumber(n) || !lists.list(n).isValidIndex(row))
        return;
    // With the name "John Smith" and no nickname, "John Smith" is stored as both; the first word
    // "John" then differs from it, so the cell is highlighted below.
    const QString nickname = fields.nickname.isEmpty() ? fields.fullName : fields.nickname;
    lists.setField(n, row, Field::Callsign, storedCallsign(fields.callsign));
    lists.setField(n, row, Field::Nickname, nickname);
    lists.setField(n, row, Field::FullName, fields.fullName);
    lists.setField(n, row, Field::Address, fields.address);
    lists.setField(n, row, Field::City, fields.city);
    lists.setField(n, row, Field::Country, fields.country);
    lists.setField(n, row, Field::Latitude, fields.latitude);
    lists.setField(n, row, Field::Longitude, fields.longitude);

    // The derivation brings the thumbnail of the (possibly new) callsign; the
    // azimuth it computes gives way to the window's own, as typed.
    const QString azimuth = lists.getRecord(n, row).field(Field::Azimuth);
    // Must follow the writes above, since it derives from the record as it now stands.
    lists.refreshDerived(n, row);
    // A typed "45" is stored as "45°"; the saved text goes back without another sign.
    lists.setField(n, row, Field::Azimuth,
                   fields.azimuth.isEmpty() ? azimuth : fields.azimuth + QStringLiteral("°"));

    // The window's rule is stricter than the list's (letter case counts, an
    // empty first word counts), and it only ever adds the highlight.
    const CallRecord &r = lists.getRecord(n, row);
    if (addEditNicknameHighlight(r.field(Field::FullName), r.field(Field::Nickname)))
        lists.setCellColour(n, row, Field::Nickname, kNicknameColour);
}

int centredTopRow(int row, int rowsPerPage)
{
    // Dividing by 2.0 keeps the half for the rounding: with 5 rows a page, row 10 gives 7.5 and so
    // 8, row 9 gives 6.5 and so 6, and row 1 gives -2, raised to 0.
    const double top = std::nearbyint(row - rowsPerPage / 2.0);
    return top < 0 ? 0 : static_cast<int>(top);
}

} // namespace tarvik
