/*
 * Checks a callsign and gives it back unchanged or not at all; nothing is replaced or trimmed.
 */
#include "SafeFileName.h"

namespace tarvik {

std::optional<QString> callsignFileName(QStringView callsign)
{
    if (callsign.isEmpty() || callsign == u"." || callsign.contains(u".."))
        return std::nullopt;
    for (QChar c : callsign) {
        const char16_t u = c.unicode();
        // 0x7F to 0x9F covers DEL and the C1 controls.
        if (u == u'/' || u == u'\\' || u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            return std::nullopt;
    }
    return callsign.toString();
}

} // namespace tarvik
