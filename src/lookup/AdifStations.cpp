#include "AdifStations.h"

#include "Locator.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace tarvik
{

namespace
{

double toMillionths(double degrees)
{
    // 52.51666667 is scaled to 52516666.67, rounded to 52516667 and returned as 52.516667.
    return std::round(degrees * 1e6) / 1e6;
}

QString joinedLines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    // Works on trimmed lines, so lines of mere blanks go too: "Main St 1", " " and "Berlin" give
    // "Main St 1, Berlin".
    lines.removeAll(QString());
    return lines.join(QLatin1String(", "));
}

} // namespace

std::optional<AdifStation> stationFromAdif(const AdifRecord &r, QString *refusedCallsign)
{
    const auto call = std::find_if(r.fields.cbegin(), r.fields.cend(),
                                   [](const AdifField &f) { return f.name == u"CALL"; });
    if (call == r.fields.cend() || call->value.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<QString> callsign = fileCallsign(call->value);
    if (!callsign) {
        if (refusedCallsign)
            *refusedCallsign = call->value;
        return std::nullopt;
    }
    AdifStation s;
    s.callsign = *callsign;
    LookedUpStation &st = s.station;
    st.fullName = r.value(u"NAME").trimmed();
    st.firstName = firstNameOf(st.fullName);
    st.address = joinedLines(r.value(u"ADDRESS"));
    st.city = trimCityTail(r.value(u"QTH").trimmed());
    st.country = r.value(u"COUNTRY").trimmed();
    const std::optional<double> latitude = adifLocationDegrees(r.value(u"LAT"), true);
    const std::optional<double> longitude = adifLocationDegrees(r.value(u"LON"), false);
    if (latitude && longitude) {
        st.latitude = toMillionths(*latitude);
        st.longitude = toMillionths(*longitude);
    }
    const QString grid = r.value(u"GRIDSQUARE").trimmed();
    const QString locator = grid.size() == 8 ? grid.left(6) : grid;
    if (isGridLocator(locator))
        st.gridSquare = upperGridSquare(locator);
    return s;
}

QList<AdifStation> stationsFromAdif(const AdifFile &file)
{
    QList<AdifStation> stations;
    for (const AdifRecord &r : file.records) {
        if (std::optional<AdifStation> s = stationFromAdif(r))
            stations.append(std::move(*s));
    }
    return stations;
}

QByteArray adifFromRecords(const QList<CallRecord> &records, const QDateTime &created,
                           QStringView programVersion)
{
    using F = CallRecord::Field;
    QByteArray out = "Tarvik list written by tarvik-cli\n";
    out += adifField(u"ADIF_VER", u"3.1.4") + ' ';
    out += adifField(u"PROGRAMID", u"tarvik-cli") + ' ';
    out += adifField(u"PROGRAMVERSION", programVersion) + ' ';
    out += adifField(u"CREATED_TIMESTAMP", created.toUTC().toString(u"yyyyMMdd HHmmss")) + ' ';
    out += "<EOH>\n";
    for (const CallRecord &record : records) {
        QByteArray line;
        const auto add = [&](QStringView name, QStringView value) {
            if (!value.isEmpty())
                line += adifField(name, value) + ' ';
        };
        add(u"CALL", record.field(F::Callsign));
        add(u"NAME", record.field(F::FullName));
        add(u"QTH", record.field(F::City));
        add(u"ADDRESS", record.field(F::Address));
        add(u"COUNTRY", record.field(F::Country));
        const double latitude = leadingNumber(record.field(F::Latitude));
        const double longitude = leadingNumber(record.field(F::Longitude));
        if (latitude != 0 && longitude != 0) {
            add(u"GRIDSQUARE", locatorOf(latitude, longitude));
            const std::optional<QString> lat = adifLocation(latitude, true);
            const std::optional<QString> lon = adifLocation(longitude, false);
            if (lat && lon) {
                add(u"LAT", *lat);
                add(u"LON", *lon);
            }
        }
        out += line + "<EOR>\n";
    }
    return out;
}

} // namespace tarvik
