/*
 * Capitalises what is typed into the callsign box and turns clipboard text into a callsign, both
 * without keeping any state.
 */
#include "CallsignEntry.h"

#include "lookup/LookupFlow.h"
#include "platform/SlashedZero.h"

namespace tarvik
{

QString upperCaseAsciiLetters(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        // Accented letters fall outside this range: "q" becomes "Q", "é" stays.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return out;
}

QValidator::State UpperCaseValidator::validate(QString &input, int &pos) const
{
    // Letters are replaced one for one, so the cursor position still fits.
    Q_UNUSED(pos);
    input = upperCaseAsciiLetters(input);
    return Acceptable;
}

QString clipboardCallsign(QStringView clipboardText)
{
    // After upper-casing: "Ø" is also the upper case of "ø".
    return typedCallsign(slashedZeroAsDigit(clipboardText.toString().toUpper()));
}

} // namespace tarvik
