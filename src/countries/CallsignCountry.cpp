#include "CallsignCountry.h"

#include "platform/SlashedZero.h"

#include <QStringList>

namespace tarvik
{

namespace
{

bool hasDigit(QStringView part)
{
    for (QChar c : part) {
        if (c.isDigit())
            return true;
    }
    return false;
}

bool isSingleDigit(QStringView part)
{
    return part.size() == 1 && part[0] >= u'0' && part[0] <= u'9';
}

// The base call with its call-area digit (the first digit after the first
// character: K1ABC, KH6ABC, 9A1ABC) replaced, or empty without one.
QString inCallArea(const QString &base, QChar digit)
{
    for (qsizetype i = 1; i < base.size(); ++i) {
        if (base[i].isDigit()) {
            QString moved = base;
            moved[i] = digit;
            return moved;
        }
    }
    return QString();
}

std::optional<CallsignCountry> ofBaseCall(const CountryTable &table, const QString &base)
{
    if (std::optional<CallsignCountry> exact = table.exactCall(base))
        return exact;
    return table.longestPrefix(base);
}

} // namespace

QString countryCallsign(QStringView typed)
{
    QString c = slashedZeroAsDigit(typed.toString().toUpper());
    if (c.startsWith(QLatin1String("DE ")))
        c.remove(0, 3);
    qsizetype end = 0;
    while (end < c.size() && ((c[end] >= u'A' && c[end] <= u'Z') ||
                              (c[end] >= u'0' && c[end] <= u'9') || c[end] == u'/'))
        ++end;
    c.truncate(end);
    return c;
}

std::optional<CallsignCountry> countryOfCallsign(const CountryTable &table, QStringView callsign)
{
    const QString c = countryCallsign(callsign);
    if (c.isEmpty())
        return std::nullopt;
    if (std::optional<CallsignCountry> exact = table.exactCall(c))
        return exact;

    const QStringList parts = c.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    QStringList kept{parts.first()};
    QChar area;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part == QLatin1String("MM") || part == QLatin1String("AM"))
            return std::nullopt;
        if (isSingleDigit(part))
            area = part[0];
        else if (hasDigit(part))
            kept.append(part);
    }

    if (kept.size() == 1) {
        const QString &base = kept.first();
        std::optional<CallsignCountry> home = ofBaseCall(table, base);
        // The digit moves the station within its country (W1ABC/6 in the
        // sixth call area has that area's zones); one that would name
        // another entity (KH6ABC/4 is not on Midway) is only a digit.
        if (home && !area.isNull()) {
            if (const QString moved = inCallArea(base, area); !moved.isEmpty()) {
                std::optional<CallsignCountry> there = table.longestPrefix(moved);
                if (there && there->entity.name == home->entity.name)
                    return there;
            }
        }
        return home;
    }

    // The shorter part is the prefix: before the slash as a rule
    // (OZ/DL1TVK), after it in the older form (K1TVK/VE3).
    qsizetype shortest = 0;
    for (qsizetype i = 1; i < kept.size(); ++i) {
        if (kept[i].size() < kept[shortest].size())
            shortest = i;
    }
    return table.longestPrefix(kept[shortest]);
}

QString countryNameOf(const CountryTable *table, QStringView callsign)
{
    if (!table)
        return QString();
    const std::optional<CallsignCountry> c = countryOfCallsign(*table, callsign);
    return c ? c->entity.name : QString();
}

} // namespace tarvik
