#pragma once

// The single-byte text form of every file the program reads and writes
// (lists, settings, language files): Windows-1252, lines ended by CR LF.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace tarvik
{

// 0x80..0x9F of Windows-1252. The five unassigned bytes decode to the C1
// control of the same value, as browsers do, so every byte reads back.
inline constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The character of one byte of the code page.
constexpr char16_t windows1252Char(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x80 && b < 0xA0) ? kWindows1252High[b - 0x80] : char16_t(b);
}

QString decodeWindows1252(QByteArrayView bytes);
// A character Windows-1252 cannot hold is written as nearestWindows1252
// gives it, so what is written is what that function shows.
QByteArray encodeWindows1252(QStringView text);
// The byte of one character in the code page, "?" when it has none (no
// nearest letter: a single character's code, as the locator reads it).
char windows1252Byte(QChar c);

// True when every character has a byte of its own in Windows-1252.
bool fitsWindows1252(QStringView text);
// The text as a Windows-1252 file holds it: a character the code page lacks
// becomes its nearest letter, the letter without its mark ("Ł" "L", "ő" "o",
// "ț" "t", a letter and a combining mark as the one letter they make); a
// word of another script is spelled in Latin letters by ICU's rules
// ("Дмитрий" "Dmitriy", "Ωμέγα" "Omega", "東京" "dong jing"); "?" only where
// neither has a letter (one "?" per character, also for one outside the
// 16-bit range, such as an emoji); a lone combining mark is dropped. Text
// that fits comes back unchanged, without a look at ICU. Safe to call from
// any thread.
QString nearestWindows1252(QStringView text);

// The one line-end rule of every text file the program reads: a line ends
// at CR LF, a lone LF or a lone CR (as older editors write). A final line
// end does not start another line, so "a\r\n" is one line and "" none.
// Calls line(begin, end) for each line, in order, without its line end.
template <typename Char, typename Line> void forEachLine(const Char *p, const Char *end, Line line)
{
    // Bytes are searched with memchr: a long list is read in a fraction of
    // the time a character-by-character loop takes. The next LF is kept, so
    // a file of lone CRs is still read in one pass.
    const auto find = [](const Char *from, const Char *to, Char c) {
        if constexpr (sizeof(Char) == 1) {
            const void *hit = std::memchr(from, c, static_cast<size_t>(to - from));
            return hit ? static_cast<const Char *>(hit) : to;
        } else {
            return std::find(from, to, c);
        }
    };
    const Char *lf = nullptr;
    while (p < end) {
        if (!lf || lf < p)
            lf = find(p, end, Char('\n'));
        const Char *e = find(p, lf, Char('\r'));
        line(p, e);
        if (e < end && *e == Char('\r') && e + 1 < end && e[1] == Char('\n'))
            ++e;
        p = e + 1;
    }
}

// Splits decoded text into lines by forEachLine's rule.
QStringList splitLines(QStringView text);

// A settings or language file is a few KB; what passes this is no such file.
inline constexpr qint64 kSmallTextFileMaxBytes = qint64(1) << 20;

// The whole file as lines, or nothing when it cannot be read or is refused
// (not a regular file, or larger than maxBytes: see BoundedFile); refusal
// (if given) then says why, and stays empty for a missing file.
std::optional<QStringList> readTextLines(const QString &path,
                                         qint64 maxBytes = kSmallTextFileMaxBytes,
                                         QString *refusal = nullptr);

// Every line followed by CR LF.
QByteArray encodeLines(const QStringList &lines);

// Replaces the file atomically with the lines; false (and the old file kept)
// when it cannot be written.
bool writeTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace tarvik
