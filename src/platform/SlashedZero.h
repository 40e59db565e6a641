#pragma once

// The slashed zero "Ø" that operators write in callsigns. Wherever a callsign
// is looked up, stored or named, it stands for the digit "0".

#include <QString>

namespace tarvik
{

inline constexpr QChar kSlashedZero = QChar(0x00D8);

// The text with every "Ø" as the digit "0".
inline QString slashedZeroAsDigit(QString text)
{
    text.replace(kSlashedZero, u'0');
    return text;
}

inline QChar slashedZeroAsDigit(QChar c)
{
    return c == kSlashedZero ? QChar(u'0') : c;
}

} // namespace tarvik
