#include "TextCodec.h"

#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace tarvik
{

namespace
{

char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (size_t i = 0; i < kWindows1252High.size(); ++i) {
        if (kWindows1252High[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

bool holds(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    return std::find(kWindows1252High.cbegin(), kWindows1252High.cend(), c) !=
           kWindows1252High.cend();
}

// Letters that carry their mark in the letter itself, so that no Unicode
// decomposition takes it off, and marks of writing with a plain neighbour.
struct Nearest {
    char16_t from;
    char16_t to;
};
constexpr Nearest kNearest[] = {
    {u'Đ', u'D'},       {u'đ', u'd'},      {u'Ħ', u'H'},      {u'ħ', u'h'},
    {u'ı', u'i'},       {u'ĸ', u'k'},      {u'Ŀ', u'L'},      {u'ŀ', u'l'},
    {u'Ł', u'L'},       {u'ł', u'l'},      {u'ŉ', u'n'},      {u'Ŋ', u'N'},
    {u'ŋ', u'n'},       {u'Ŧ', u'T'},      {u'ŧ', u't'},      {u'ƀ', u'b'},
    {u'Ɨ', u'I'},       {u'Ƶ', u'Z'},      {u'ƶ', u'z'},      {u'Ǥ', u'G'},
    {u'ǥ', u'g'},       {u'ȷ', u'j'},      {u'ɨ', u'i'},      {u'ẞ', u'ß'},
    {u'ʻ', u'\''},      {u'ʼ', u'\''},     {u'ʾ', u'\''},     {u'ʿ', u'\''},
    {u'\u2010', u'-'},  {u'\u2011', u'-'}, {u'\u2012', u'-'}, {u'\u2015', u'\u2014'},
    {u'\u2032', u'\''}, {u'\u2212', u'-'},
};

// The character's letters without their marks, when all of them fit.
std::optional<QString> withoutMarks(const QString &decomposed)
{
    QString out;
    for (const char32_t c : decomposed.toUcs4()) {
        if (QChar::isMark(c))
            continue;
        if (!holds(c))
            return std::nullopt;
        out += QChar(static_cast<char16_t>(c));
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

// The nearest letters of a character of the Latin script: nothing when no
// letter without its mark fits.
std::optional<QString> nearestLatin(char32_t c)
{
    for (const Nearest &n : kNearest) {
        if (n.from == c)
            return QString(QChar(n.to));
    }
    const QString one = QString::fromUcs4(&c, 1);
    // Canonical first ("é" is "e" and its mark), then compatibility ("ﬁ" is
    // "fi", a full-width "Ａ" is "A").
    if (const std::optional<QString> d = withoutMarks(one.normalized(QString::NormalizationForm_D)))
        return d;
    return withoutMarks(one.normalized(QString::NormalizationForm_KD));
}

// Other scripts are spelled in Latin letters by ICU's rules: Russian by the
// BGN/PCGN romanisation operators know from passports and callbooks
// ("Дмитрий" "Dmitriy"), the prolonged sound mark with the katakana it
// lengthens (alone it belongs to no script, and the general rule skips it),
// every other script by ICU's own rule, and the result without its marks,
// as the code page holds every plain letter.
constexpr char16_t kLatinRules[] = u"::Null;"
                                   u"::[:Cyrillic:] Russian-Latin/BGN;"
                                   u"::[[:Katakana:]\\u30FC] Katakana-Latin;"
                                   u"::Any-Latin;"
                                   u"::Latin-ASCII;";

// Made once and shared: a transliterator keeps state while it works, so
// one thread at a time (the background writer spells beside the window's
// thread; a name takes microseconds). No per-thread copy: the thread_local
// objects of MinGW's runtime are destroyed after their thread's storage.
icu::Transliterator *latinSpeller()
{
    static const std::unique_ptr<icu::Transliterator> speller = [] {
        UParseError where{};
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createFromRules(
            icu::UnicodeString(u"TarvikLatin"), icu::UnicodeString(kLatinRules), UTRANS_FORWARD,
            where, status));
        if (U_FAILURE(status))
            made.reset();
        return made;
    }();
    return speller.get();
}

// The run of text in Latin letters; the run unchanged where ICU has no rule.
QString inLatinLetters(const QString &run)
{
    icu::Transliterator *speller = latinSpeller();
    if (!speller)
        return run;
    icu::UnicodeString text(reinterpret_cast<const UChar *>(run.utf16()),
                            static_cast<int32_t>(run.size()));
    {
        static std::mutex spelling;
        const std::lock_guard<std::mutex> one(spelling);
        speller->transliterate(text);
    }
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Appends the text as the code page holds it, by the Latin rule alone: "?"
// for each character no letter fits.
void appendNearestLatin(QString &out, const QString &text)
{
    for (const char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (holds(c))
            out += QChar(static_cast<char16_t>(c));
        else if (QChar::isMark(c))
            continue;
        else
            out += nearestLatin(c).value_or(QStringLiteral("?"));
    }
}

} // namespace

char windows1252Byte(QChar c)
{
    return encodeOne(c.unicode());
}

bool fitsWindows1252(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && !holds(u))
            return false;
    }
    return true;
}

QString nearestWindows1252(QStringView text)
{
    if (fitsWindows1252(text))
        return text.toString();
    // Composed first, so a letter followed by a combining mark is the one
    // letter it shows ("e" and an acute accent: "é", which fits).
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    // The characters of other scripts are gathered into runs and spelled a
    // run at a time: a letter's spelling may depend on its neighbours.
    QString run;
    const auto spellRun = [&] {
        if (run.isEmpty())
            return;
        appendNearestLatin(out, inLatinLetters(run));
        run.clear();
    };
    for (const char32_t c : composed.toUcs4()) {
        if (holds(c)) {
            spellRun();
            out += QChar(static_cast<char16_t>(c));
        } else if (QChar::isMark(c)) {
            // A vowel sign or point of another script is part of its run; a
            // mark on no letter of one is dropped.
            if (!run.isEmpty())
                run += QString::fromUcs4(&c, 1);
        } else if (const std::optional<QString> latin = nearestLatin(c)) {
            spellRun();
            out += *latin;
        } else {
            run += QString::fromUcs4(&c, 1);
        }
    }
    spellRun();
    return out;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    // Only 0x80..0x9F read otherwise than Latin-1, whose conversion is the
    // quickest there is; the text a list holds rarely has any of them.
    const auto high = [](char c) { return static_cast<unsigned char>(c) - 0x80u < 0x20u; };
    QString out = QString::fromLatin1(bytes);
    if (std::none_of(bytes.begin(), bytes.end(), high))
        return out;
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (high(bytes[i]))
            d[i] = QChar(windows1252Char(bytes[i]));
    }
    return out;
}

QByteArray encodeWindows1252(QStringView text)
{
    // One byte per UTF-16 unit while every character has a byte of its own;
    // the first one without sends the whole text through its nearest
    // spelling. One pass for the text a list nearly always holds.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *d = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            d[i] = static_cast<char>(u);
            continue;
        }
        if (!holds(u))
            return encodeWindows1252(nearestWindows1252(text));
        d[i] = encodeOne(u);
    }
    return out;
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    forEachLine(text.data(), text.data() + text.size(),
                [&](const QChar *a, const QChar *b) { lines.append(QString(a, b - a)); });
    return lines;
}

std::optional<QStringList> readTextLines(const QString &path, qint64 maxBytes, QString *refusal)
{
    const std::optional<QByteArray> bytes = readBoundedFile(path, maxBytes, refusal);
    if (!bytes)
        return std::nullopt;
    return splitLines(decodeWindows1252(*bytes));
}

QByteArray encodeLines(const QStringList &lines)
{
    QByteArray out;
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    out.reserve(total);
    for (const QString &line : lines) {
        out += encodeWindows1252(line);
        out += "\r\n";
    }
    return out;
}

bool writeTextLines(const QString &path, const QStringList &lines, QString *error)
{
    return writeFileAtomically(path, encodeLines(lines), error);
}

} // namespace tarvik
