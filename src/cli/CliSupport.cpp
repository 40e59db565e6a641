/*
 * Turns the words of a command into checked values and sends text out through one filter.
 * parseArguments splits the words, numberOf and listNumberOf read them strictly, and the helpers
 * that load files or weigh options report a failure themselves, so a caller just returns. Output
 * from writeOut, writeJson and writeError passes through terminalText; JSON is escaped before
 * that, so its control characters survive as escapes.
 */
#include "CliSupport.h"

#include "cli/Commands.h"
#include "geo/Coordinates.h"
#include "platform/DataFolder.h"
#include "platform/Numbers.h"
#include "prefs/DistanceUnit.h"
#include "prefs/SettingsFile.h"

#include <QFileInfo>
#include <QJsonDocument>

#include <cmath>
#include <cstdio>

namespace tarvik::cli
{

namespace
{

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A lone "-" and a negative number such as "-72.7" are plain words, so a coordinate needs no
// separator before it.
bool isOptionWord(QStringView word)
{
    return word.startsWith(u'-') && word.size() > 1 && !isNumberWord(word);
}

bool isC1(char16_t c)
{
    return c >= 0x80 && c < 0xA0;
}

bool isTerminalControl(char16_t c, CarriageReturns cr)
{
    if (c == u'\t' || c == u'\n' || (c == u'\r' && cr == CarriageReturns::Kept))
        return false;
    return c < 0x20 || c == 0x7F || isC1(c);
}

// One line of compact JSON from Qt's writer, which escapes C0 but writes DEL
// and C1 as they are; they can only stand inside a string, where "\u00XX"
// means the same.
QString escapedJson(const QByteArray &json)
{
    const QString text = QString::fromUtf8(json);
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() == 0x7F || isC1(c.unicode()))
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace

// One pass from left to right: digits on both sides of the full stop share a counter, so "5." and
// ".5" pass while "." and "-" fail. An exponent needs digits of its own, so "1e" fails, and the x
// in "1e3x" leaves i short of n.
bool isNumberWord(QStringView word)
{
    qsizetype i = 0;
    const qsizetype n = word.size();
    if (i < n && (word[i] == u'+' || word[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(word[i])) {
        ++i;
        ++digits;
    }
    if (i < n && word[i] == u'.') {
        ++i;
        while (i < n && isDigit(word[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (word[i] == u'e' || word[i] == u'E')) {
        ++i;
        if (i < n && (word[i] == u'+' || word[i] == u'-'))
            ++i;
        qsizetype expDigits = 0;
        while (i < n && isDigit(word[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == n;
}

// Stops at the first error and returns what was gathered so far, so a caller must test error
// before it uses words or options.
Arguments parseArguments(const QStringList &args, const QMap<QString, int> &valueCounts)
{
    Arguments result;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &word = args[i];
        if (!isOptionWord(word)) {
            result.words.append(word);
            continue;
        }
        const auto count = valueCounts.constFind(word);
        if (count == valueCounts.constEnd()) {
            result.error = QStringLiteral("unknown option \"%1\"").arg(word);
            return result;
        }
        if (result.options.contains(word)) {
            result.error = QStringLiteral("%1 given twice").arg(word);
            return result;
        }
        QStringList values;
        for (int v = 0; v < *count; ++v) {
            // A value may start with a minus when it is a number: "--from 41.7 -72.7" takes both
            // words. A word that reads as an option ends the values, so "--from 41.7 --json" is an
            // error and does not swallow --json.
            if (i + 1 >= args.size() || isOptionWord(args[i + 1])) {
                result.error = QStringLiteral("%1 needs %2 values").arg(word).arg(*count);
                return result;
            }
            values.append(args[++i]);
        }
        result.options.insert(word, values);
    }
    return result;
}

std::optional<double> numberOf(QStringView word)
{
    // The whole word has to match first, so "12abc" gives nothing instead of its leading 12.
    if (!isNumberWord(word))
        return std::nullopt;
    return leadingNumber(word);
}

std::optional<int> listNumberOf(QStringView word)
{
    const std::optional<double> number = numberOf(word);
    // Whole values in other spellings pass, so "3.0" and "3e0" both name list 3, while 2.5 differs
    // from its floor and fails.
    if (!number || *number != std::floor(*number) || !isListNumber(int(*number)))
        return std::nullopt;
    return static_cast<int>(*number);
}

bool loadProgramList(CallLists &lists, const Settings &settings, int n)
{
    lists.ownPosition = {settings.ownLatitude, settings.ownLongitude};
    lists.setSortMode(settings.sortMode);
    const QString path = lists.listFilePath(n);
    QString refusal;
    // A missing file is an empty list; one that is there must be read.
    if (!lists.loadList(n, &refusal) && (QFileInfo::exists(path) || !refusal.isEmpty())) {
        writeError(refusal.isEmpty() ? QStringLiteral("cannot read %1").arg(path)
                                     : QStringLiteral("cannot read %1: %2").arg(path, refusal));
        return false;
    }
    return true;
}

std::optional<Settings> programSettings()
{
    const QString path = settingsFilePath(dataFolder());
    QString refusal;
    Settings settings = readSettingsFile(path, {}, &refusal);
    // On a refusal the returned settings are dropped, so no command runs on defaults in place of
    // the user's own file.
    if (!refusal.isEmpty()) {
        writeError(QStringLiteral("cannot read %1: %2").arg(path, refusal));
        return std::nullopt;
    }
    return settings;
}

// One code unit in gives one code unit out. DEL and C0 are taken first, so the last branch is left
// with C1 alone; ESC, 0x1B, becomes 0x2400 + 0x1B = 0x241B.
QString terminalText(QStringView text, CarriageReturns cr)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!isTerminalControl(u, cr))
            out += c;
        else if (u == 0x7F)
            out += QChar(0x2421); // SYMBOL FOR DELETE
        else if (u < 0x20)
            out += QChar(0x2400 + u); // SYMBOL FOR NULL and on
        else
            out += QChar(QChar::ReplacementCharacter);
    }
    return out;
}

void writeOut(const QString &text)
{
    const QByteArray bytes = terminalText(text).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

const std::array<QString, CallRecord::kFieldCount> &recordKeys()
{
    // Built once, so the returned reference stays valid. listCommand pairs a key with a field by
    // index; with too few entries here the last keys would be empty texts without a compile error.
    static const std::array<QString, CallRecord::kFieldCount> keys = {
        QStringLiteral("callsign"), QStringLiteral("nickname"), QStringLiteral("azimuth"),
        QStringLiteral("fullname"), QStringLiteral("address"),  QStringLiteral("city"),
        QStringLiteral("country"),  QStringLiteral("latitude"), QStringLiteral("longitude"),
        QStringLiteral("stamp"),    QStringLiteral("mapmark"),
    };
    return keys;
}

void writeJson(const QJsonObject &object)
{
    writeOut(escapedJson(QJsonDocument(object).toJson(QJsonDocument::Compact)) + u'\n');
}

void writeJson(const QJsonArray &array)
{
    writeOut(escapedJson(QJsonDocument(array).toJson(QJsonDocument::Compact)) + u'\n');
}

std::optional<bool> kilometresOption(const Arguments &arguments, int &status)
{
    const bool km = arguments.options.contains(kKmOption);
    const bool miles = arguments.options.contains(kMilesOption);
    if (km && miles) {
        status = usageError(QStringLiteral("--km and --miles exclude each other"));
        return std::nullopt;
    }
    // With one option given, km alone answers: true for --km, false for --miles.
    if (km || miles)
        return km;
    return kDistancesInKilometres.value();
}

std::optional<OwnPosition> fromPosition(const Arguments &arguments, int &status)
{
    if (!arguments.options.contains(kFromOption)) {
        const std::optional<Settings> settings = programSettings();
        if (!settings) {
            status = kFailed;
            return std::nullopt;
        }
        return OwnPosition{settings->ownLatitude, settings->ownLongitude};
    }
    const QStringList values = arguments.options.value(kFromOption);
    // value() gives an empty text for a missing entry, which numberOf refuses, so a short list
    // ends in the usage error.
    const auto latitude = numberOf(values.value(0));
    const auto longitude = numberOf(values.value(1));
    if (!latitude || !longitude) {
        status = usageError(QStringLiteral("--from needs a latitude and a longitude"));
        return std::nullopt;
    }
    if (!isOnEarth(*latitude, *longitude)) {
        status = usageError(kOffEarth);
        return std::nullopt;
    }
    return OwnPosition{*latitude, *longitude};
}

void writeError(const QString &message)
{
    const QByteArray bytes =
        (QStringLiteral("tarvik-cli: ") + terminalText(message) + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

} // namespace tarvik::cli
