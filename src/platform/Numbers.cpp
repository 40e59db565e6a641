#include "Numbers.h"

#include <charconv>
#include <cmath>

namespace tarvik {

double leadingNumber(QStringView text)
{
    // Gather the characters of the number, skipping the ignored white space,
    // then let from_chars convert them: it rounds correctly and, unlike
    // strtod, never reads a decimal comma from the user's locale.
    char buf[512];
    int n = 0;
    enum class Stage { Sign, Int, Frac, ExpSign, ExpDigits } stage = Stage::Sign;
    bool mantissaDigits = false;
    int expMark = -1; // position in buf of the exponent letter
    bool expDigits = false;
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        const bool digit = c >= u'0' && c <= u'9';
        if (n >= static_cast<int>(sizeof buf) - 8) {
            // Absurdly long number: further digits cannot change a double's
            // leading digits, but integer digits change its size.
            if (digit && stage == Stage::Int)
                return 0;
            if (digit)
                continue;
        }
        if (stage == Stage::Sign && (c == u'+' || c == u'-')) {
            buf[n++] = static_cast<char>(c);
            stage = Stage::Int;
            continue;
        }
        if (stage == Stage::Sign)
            stage = Stage::Int;
        if (stage == Stage::Int || stage == Stage::Frac) {
            if (digit) {
                buf[n++] = static_cast<char>(c);
                mantissaDigits = true;
                continue;
            }
            if (c == u'.' && stage == Stage::Int) {
                buf[n++] = '.';
                stage = Stage::Frac;
                continue;
            }
            if ((c == u'e' || c == u'E') && mantissaDigits) {
                expMark = n;
                buf[n++] = 'e';
                stage = Stage::ExpSign;
                continue;
            }
            break;
        }
        if (stage == Stage::ExpSign && (c == u'+' || c == u'-')) {
            buf[n++] = static_cast<char>(c);
            stage = Stage::ExpDigits;
            continue;
        }
        if (digit) {
            buf[n++] = static_cast<char>(c);
            expDigits = true;
            stage = Stage::ExpDigits;
            continue;
        }
        break;
    }
    if (!mantissaDigits)
        return 0;
    if (expMark >= 0 && !expDigits)
        n = expMark;
    const char *begin = buf;
    if (*begin == '+')
        ++begin; // from_chars takes no plus sign
    double v = 0;
    const auto res = std::from_chars(begin, buf + n, v);
    if (res.ec != std::errc())
        return 0;
    return std::isfinite(v) ? v : 0;
}

QString numberText(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace tarvik
