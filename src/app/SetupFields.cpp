/*
 * Reads the position boxes and builds the texts shown beside them, as free functions that share no
 * state. setupBoxValue and setupBoxText form a pair: the first accepts either decimal mark, the
 * second writes the one of the locale, so a written value can be read back. The remaining
 * functions give the locator line, the callsign to look up and the status texts, which are
 * translated under the tarvik::SetupDialog context.
 */
#include "SetupFields.h"

#include "lookup/Locator.h"
#include "lookup/LookupSource.h"
#include "platform/Numbers.h"

#include <QCoreApplication>

namespace tarvik
{

double setupBoxValue(QStringView text)
{
    QString t = text.toString();
    t.replace(u',', u'.');
    return leadingNumber(t);
}

QString setupBoxText(double value, const QLocale &locale)
{
    // Only the decimal mark is regional: digits, sign and exponent stay the
    // ones setupBoxValue reads, whatever script the locale writes numbers in.
    QString text = numberText(value);
    // With a comma locale 52.5 is shown as "52,5"; a locale with any other decimal mark keeps the
    // full stop.
    if (locale.decimalPoint() == QStringLiteral(","))
        text.replace(u'.', u',');
    return text;
}

QString gridLocatorLine(QStringView gridText, double latitude, double longitude)
{
    const QString locator = GridLocator(latitude, longitude);
    if (locator.isEmpty())
        return {};
    return gridText.toString() + QStringLiteral(":   ") + locator;
}

QString ownLookupCallsign(QStringView callsign)
{
    // A callsign that begins with "-" or a space gives an empty text; one without either comes
    // back whole.
    for (qsizetype i = 0; i < callsign.size(); ++i) {
        if (callsign[i] == u'-' || callsign[i] == u' ')
            return callsign.left(i).toString();
    }
    return callsign.toString();
}

QString setupFoundText(int currentSource, QStringView sourceName, bool loggedIn)
{
    // Callook is picked by index before loggedIn is looked at, so sourceName and the login state
    // have no effect on its line.
    if (currentSource == static_cast<int>(SourceIndex::Callook))
        return QStringLiteral("Callook") +
               QCoreApplication::translate("tarvik::SetupDialog", "  (Login not required)");
    return sourceName.toString() +
           (loggedIn ? QCoreApplication::translate("tarvik::SetupDialog", "  (Logged in)")
                     : QCoreApplication::translate("tarvik::SetupDialog", "  (Login required)"));
}

QString setupNotFoundText()
{
    return QCoreApplication::translate("tarvik::SetupDialog", "Not found");
}

QString setupLoginRequiredText()
{
    return QCoreApplication::translate("tarvik::SetupDialog", "Login required");
}

} // namespace tarvik
