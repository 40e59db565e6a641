/*
 * Builds the line in two parts, the bare name and a rest that begins with its own separator, so
 * joining them needs nothing in between. The headings come from beamPaths and their distances from
 * distanceText.
 */
#include "PrefixLine.h"

#include "geo/BeamPaths.h"
#include "geo/DistanceText.h"

#include <QCoreApplication>

namespace tarvik
{

namespace
{

// The bearings passed in are already whole degrees, so the cast drops nothing.
QString degrees(double azimuth)
{
    return QString::number(qint64(azimuth)) + u'°';
}

} // namespace

QString prefixLineText(const CallsignCountry &country, const OwnPosition &own, bool kilometres)
{
    return prefixLine(country, own, kilometres).text();
}

PrefixLine prefixLine(const CallsignCountry &country, const OwnPosition &own, bool kilometres)
{
    const CountryEntity &e = country.entity;
    const QString dot = QStringLiteral(" · ");
    QString line = dot + e.continent + dot +
                   QCoreApplication::translate("tarvik::PrefixLine", "CQ %1").arg(e.cqZone) + dot +
                   QCoreApplication::translate("tarvik::PrefixLine", "ITU %1").arg(e.ituZone);
    // beamPaths needs a set own position, so without one the line ends after the zones.
    if (!own.isSet())
        return {e.name, line};
    const BeamPaths p = beamPaths(own, e.latitude, e.longitude);
    line += dot + QCoreApplication::translate("tarvik::PrefixLine", "SP %1 %2")
                      .arg(degrees(p.shortAzimuth), distanceText(p.shortMiles, kilometres));
    line += dot + QCoreApplication::translate("tarvik::PrefixLine", "LP %1 %2")
                      .arg(degrees(p.longAzimuth), distanceText(p.longMiles, kilometres));
    return {e.name, line};
}

} // namespace tarvik
