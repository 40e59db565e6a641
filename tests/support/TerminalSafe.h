#pragma once

// What a test of tarvik-cli's output checks before anything else: that no
// character of it would act as a command on a terminal.

#include <QByteArray>
#include <QString>

namespace tarvik::test
{

// The first control character of the UTF-8 output (C0 but LF and tab, and
// CR where crAllowed; DEL; C1) with its offset, as "U+001B at 12"; empty
// when there is none.
inline QString firstTerminalControl(const QByteArray &output, bool crAllowed = false)
{
    const QString text = QString::fromUtf8(output);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\n' || c == u'\t' || (crAllowed && c == u'\r'))
            continue;
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            return QStringLiteral("U+%1 at %2").arg(c, 4, 16, QLatin1Char('0')).arg(i);
    }
    return {};
}

} // namespace tarvik::test
