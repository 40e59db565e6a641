/*
 * Turns what an operator types in the Setup window into values, and values and lookup results back
 * into text, without touching a widget. Both position readers go through one parser, which differs
 * only in its limit, hemisphere letters and messages. Failures come back as a translated line
 * beside an empty value, so a caller can tell a bad entry from a true 0. The messages share one
 * translation context, the dialog's class name, and nothing here keeps state between calls.
 */
#include "SetupFields.h"

#include "lookup/Locator.h"
#include "lookup/LookupSource.h"
#include "platform/Numbers.h"

#include <QCoreApplication>

#include <cmath>

namespace tarvik
{

namespace
{

QString translated(const char *text)
{
    return QCoreApplication::translate("tarvik::SetupDialog", text);
}

// positive and negative: the hemisphere letters of the box, upper case.
PositionBoxReading readPositionBox(QStringView text, double limit, char16_t positive,
                                   char16_t negative, const char *notANumber,
                                   const char *outOfRange)
{
    // Trimming comes first, so a box with nothing but blanks counts as empty and reads as 0.
    QString t = text.trimmed().toString();
    if (t.isEmpty())
        return {0.0, QString()};
    // Operators type the decimal mark of their region.
    t.replace(u',', u'.');
    double sign = 1;
    const char16_t last = t.back().toUpper().unicode();
    // With "72,7 w" the comma is a full stop by now; the w matches as W, chopping and trimming
    // leave "72.7", and the sign turns it into -72.7. A lone "N" leaves empty text, which the
    // conversion below turns down.
    if (last == positive || last == negative) {
        t.chop(1);
        t = t.trimmed();
        // "-41.5S" says south twice, or north: neither is meant.
        if (t.startsWith(u'-') || t.startsWith(u'+'))
            return {std::nullopt, translated(notANumber)};
        sign = last == negative ? -1 : 1;
    }
    bool ok = false;
    // The C locale keeps the reading independent of the operator's region. It also takes "nan" and
    // "inf", hence the finite check: a NaN compares false with both limits and would pass the
    // range test below.
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return {std::nullopt, translated(notANumber)};
    if (value < -limit || value > limit)
        return {std::nullopt, translated(outOfRange)};
    return {sign * value, QString()};
}

} // namespace

PositionBoxReading readLatitudeBox(QStringView text)
{
    // The messages are only marked for translation here; translated() looks them up when a reading
    // fails, so they follow the language in use then.
    return readPositionBox(
        text, 90, u'N', u'S',
        QT_TRANSLATE_NOOP("tarvik::SetupDialog", "The latitude is not a number (41.7 or 41.7N)"),
        QT_TRANSLATE_NOOP("tarvik::SetupDialog", "The latitude must be from -90 to 90"));
}

PositionBoxReading readLongitudeBox(QStringView text)
{
    return readPositionBox(
        text, 180, u'E', u'W',
        QT_TRANSLATE_NOOP("tarvik::SetupDialog", "The longitude is not a number (-72.7 or 72.7W)"),
        QT_TRANSLATE_NOOP("tarvik::SetupDialog", "The longitude must be from -180 to 180"));
}

QString locatorProblemText()
{
    return QCoreApplication::translate("tarvik::SetupDialog",
                                       "A locator reads like FN31, FN31pq or FN31pq45");
}

QString setupBoxText(double value, const QLocale &locale)
{
    // Only the decimal mark is regional: digits, sign and exponent stay the
    // ones setupBoxValue reads, whatever script the locale writes numbers in.
    QString text = numberText(value);
    // With a decimal comma 41.7 is shown as "41,7", which readPositionBox turns back into 41.7.
    if (locale.decimalPoint() == QStringLiteral(","))
        text.replace(u'.', u',');
    return text;
}

QString ownLookupCallsign(QStringView callsign)
{
    // The scan stops at the first match, so "K1ABC-5 7" gives "K1ABC"; a callsign without either
    // mark comes back whole.
    for (qsizetype i = 0; i < callsign.size(); ++i) {
        if (callsign[i] == u'-' || callsign[i] == u' ')
            return callsign.left(i).toString();
    }
    return callsign.toString();
}

QString setupFoundText(int currentSource, QStringView sourceName, bool loggedIn)
{
    // This source ignores both the passed name and the login state.
    if (currentSource == static_cast<int>(SourceIndex::Callook))
        return QStringLiteral("Callook") +
               QCoreApplication::translate("tarvik::SetupDialog", "  (Login not required)");
    return sourceName.toString() +
           (loggedIn ? QCoreApplication::translate("tarvik::SetupDialog", "  (Logged in)")
                     : QCoreApplication::translate("tarvik::SetupDialog", "  (Login required)"));
}

QString setupNoPositionText(QStringView callsign, QStringView sourceName, NoPositionReason why)
{
    // Each reason needs its own case that sets the text; without one the pointer would stay null.
    const char *text = nullptr;
    switch (why) {
    case NoPositionReason::NotFound:
        text = QT_TRANSLATE_NOOP("tarvik::SetupDialog", "no position for %1 on %2 (not found)");
        break;
    case NoPositionReason::NoAnswer:
        text = QT_TRANSLATE_NOOP("tarvik::SetupDialog", "no position for %1 on %2 (no answer)");
        break;
    case NoPositionReason::LogInPage:
        text = QT_TRANSLATE_NOOP("tarvik::SetupDialog", "no position for %1 on %2 (log-in page)");
        break;
    case NoPositionReason::NoCoordinates:
        text =
            QT_TRANSLATE_NOOP("tarvik::SetupDialog", "no position for %1 on %2 (no coordinates)");
        break;
    }
    // Both values go in with one arg() call, so a "%2" inside the callsign is not taken for the
    // source's place.
    return translated(text).arg(callsign, sourceName);
}

} // namespace tarvik
