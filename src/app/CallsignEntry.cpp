/*
 * Cleans callsign text in two ways: typing has just its ASCII letters raised, while clipboard text
 * is fully upper-cased, stripped of its prefix and cut.
 */
#include "CallsignEntry.h"

#include "platform/SlashedZero.h"

namespace tarvik
{

QString upperCaseAsciiLetters(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return out;
}

QValidator::State UpperCaseValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    // Rewritten in place at the same length, so the cursor position still fits.
    input = upperCaseAsciiLetters(input);
    return Acceptable;
}

QString clipboardCallsign(QStringView clipboardText)
{
    // After upper-casing: "Ø" is also the upper case of "ø".
    QString c = slashedZeroAsDigit(clipboardText.toString().toUpper());
    if (c.startsWith(u"DE "))
        c.remove(0, 3);
    // "/" lies just below "0", so "de abc/p" gives "ABC".
    for (qsizetype i = 0; i < c.size(); ++i) {
        const char16_t code = c.at(i).unicode();
        if (code < u'0' || code > u'z') {
            c.truncate(i);
            break;
        }
    }
    return c;
}

} // namespace tarvik
