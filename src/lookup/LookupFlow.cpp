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

QString withoutDe(QString c)
{
    if (c.startsWith(QLatin1String("DE ")))
        c.remove(0, 3);
    return c;
}

} // namespace

QString typedCallsign(QStringView typed)
{
    QString c = withoutDe(typed.toString().toUpper());
    qsizetype end = 0;
    while (end < c.size() && c[end].unicode() >= 48 && c[end].unicode() <= 122)
        ++end;
    c.truncate(end);
    return c;
}

QString startLookupCallsign(QStringView callsign)
{
    QString c = withoutDe(slashedZeroAsDigit(callsign.toString().toUpper()));
    qsizetype end = 0;
    while (end < c.size() && c[end] != u'-' && c[end] != u' ')
        ++end;
    c.truncate(end);
    return c;
}

bool cutToCallsignBound(QString &callsign)
{
    const int bound = CallRecord::maxLength(CallRecord::Field::Callsign);
    if (callsign.size() <= bound)
        return false;
    callsign.truncate(bound);
    return true;
}

QString pageDownloadName(QStringView callsign)
{
    return callsign.toString() + u'2';
}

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
    for (qsizetype i = length; i >= 5; --i) {
        if (city[i - 2].unicode() > 64 && city[i - 1].unicode() > 64)
            return city.left(i).toString();
    }
    return city.left(4).toString();
}

QString recordCountry(QStringView country)
{
    if (country.compare(u"UNITED STATES", Qt::CaseInsensitive) == 0)
        return QStringLiteral("USA");
    return country.toString();
}

LookedUpStation readLookedUpStation(PageTextReader &reader, const QString &lookupCallsign)
{
    LookedUpStation station;
    station.fullName = reader.cName(lookupCallsign);
    if (station.fullName.isEmpty())
        return station;
    station.firstName = firstNameOf(station.fullName);
    station.address = reader.Add1();
    station.city = trimCityTail(reader.Add2());
    station.country = reader.Ctry();
    station.latitude = reader.Latitude();
    station.longitude = reader.Longitude();
    station.gridSquare = reader.Grid();
    positionFromSixCharacterGrid(station);
    return station;
}

void dropPositionOffEarth(LookedUpStation &station)
{
    const Coordinates c = onEarth(station.latitude, station.longitude);
    station.latitude = c.latitude;
    station.longitude = c.longitude;
}

void positionFromSixCharacterGrid(LookedUpStation &station)
{
    dropPositionOffEarth(station);
    if (station.gridSquare.size() == 6)
        positionFromGridIfNone(station);
}

void positionFromGridIfNone(LookedUpStation &station)
{
    dropPositionOffEarth(station);
    if (station.latitude != 0 || station.longitude != 0 || station.gridSquare.isEmpty())
        return;
    station.gridSquare = upperGridSquare(station.gridSquare);
    if (const std::optional<GridPosition> p = PositionFromGrid(station.gridSquare)) {
        station.latitude = p->latitude;
        station.longitude = p->longitude;
        station.positionFromLocator = true;
    }
}

void countryFromPrefixIfNone(LookedUpStation &station, const CountryTable *countries,
                             QStringView callsign)
{
    if (station.country.trimmed().isEmpty())
        station.country = countryNameOf(countries, callsign);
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
    positionFromGridIfNone(station);
    record.setField(F::Latitude, numberText(station.latitude));
    record.setField(F::Longitude, numberText(station.longitude));
    const bool positioned = mode == StoreMode::Add
                                ? station.latitude != 0 && station.longitude != 0
                                : station.latitude != 0 || station.longitude != 0;
    if (positioned) {
        double distance = 0;
        double azimuth = 0;
        DistanceAndAzimuth(own, station.latitude, station.longitude, distance, azimuth);
        if (distance == 0)
            azimuth = 0;
        record.setField(F::Azimuth, numberText(azimuth) + u'°');
    } else if (mode == StoreMode::Add) {
        record.setField(F::Azimuth, QString());
    }
}

} // namespace tarvik
