/*
 * Loads one language's texts from its file into a LanguageTexts. The language index gives the
 * path, readLanguageFile fetches the lines, and parseLanguageFile checks the version on the first
 * line and cuts a value out of each later one. loadLanguageTexts then assigns the values by their
 * position and returns the window captions that texts did not take, with a status and, on failure,
 * a message.
 */
#include "LanguageFile.h"

#include "platform/ProgramVersion.h"
#include "platform/TextCodec.h"
#include "platform/TextPos.h"

namespace tarvik
{

namespace
{

struct LanguageEntry {
    const char16_t *fileName;
    const char16_t *wrongVersion;
    const char16_t *missingOrCorrupt;
};

// A language's index is its place in this table, so reordering the rows changes which file an
// index loads.
constexpr std::array<LanguageEntry, kLanguageCount> kLanguages = {{
    {u"Tarvik_English.Language", u"Wrong language file version.",
     u"Language file not found or corrupt"},
    {u"Tarvik_Spanish.Language", u"Wrong language file version.",
     u"Language file not found or corrupt"},
    {u"Tarvik_German.Language", u"Wrong language file version.",
     u"Language file not found or corrupt"},
    {u"Tarvik_French.Language", u"Mauvaise version de fichier langage.",
     u"Fichier langage non trouv\u00e9 ou corrompu."},
    {u"Tarvik_Dutch.Language", u"Foute taalbestand versie.", u"Taalbestand ontbreekt of corrupt."},
}};

// An index out of range gets the first row, so there is a message to show even then;
// languageFileName returns an empty name instead.
const LanguageEntry &entry(int languageIndex)
{
    if (languageIndex < 0 || languageIndex >= kLanguageCount)
        return kLanguages[0];
    return kLanguages[languageIndex];
}

} // namespace

// Text before the last "Tarvik" is ignored, but from there to its end the line must equal
// kVersionText exactly.
bool isVersionLine(QStringView line)
{
    const qsizetype at = line.lastIndexOf(u"Tarvik");
    return at >= 0 && line.mid(at) == kVersionText;
}

QString languageValue(QStringView line)
{
    // The last "=" counts: "a=b=c" gives "c", and a line without one is taken whole.
    const qsizetype eq = line.lastIndexOf(u'=');
    return trimSpaces(eq >= 0 ? line.mid(eq + 1) : line);
}

LanguageFile parseLanguageFile(const std::optional<QStringList> &lines)
{
    LanguageFile file;
    if (!lines || lines->isEmpty())
        return file;
    if (!isVersionLine(lines->front())) {
        file.status = LanguageFileStatus::WrongVersion;
        return file;
    }
    const qsizetype available = std::min<qsizetype>(lines->size() - 1, kLanguageValueCount);
    file.values.reserve(available);
    for (qsizetype i = 1; i <= available; ++i)
        file.values.append(languageValue(lines->at(i)));
    // A file that is too short keeps the values it has, and loadLanguageTexts still applies them
    // while reporting MissingOrCorrupt.
    file.status = available == kLanguageValueCount ? LanguageFileStatus::Complete
                                                   : LanguageFileStatus::MissingOrCorrupt;
    return file;
}

LanguageFile readLanguageFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    QString refusal;
    LanguageFile file = parseLanguageFile(readTextLines(path, kSmallTextFileMaxBytes, &refusal));
    // parseLanguageFile builds its result without knowing of a refusal, so the reason is added
    // afterwards.
    file.refusal = refusal;
    return file;
}

QString languageFileName(int languageIndex)
{
    if (languageIndex < 0 || languageIndex >= kLanguageCount)
        return {};
    return QString::fromUtf16(kLanguages[languageIndex].fileName);
}

QString languageFilePath(const QString &dataFolder, int languageIndex)
{
    const QString name = languageFileName(languageIndex);
    // An unknown index gives an empty path, which readLanguageFile answers without reading
    // anything.
    if (name.isEmpty())
        return {};
    return dataFolder + QStringLiteral("/Languages/") + name;
}

QString wrongVersionMessage(int languageIndex)
{
    return QString::fromUtf16(entry(languageIndex).wrongVersion);
}

QString missingOrCorruptMessage(int languageIndex)
{
    return QString::fromUtf16(entry(languageIndex).missingOrCorrupt);
}

LanguageLoadResult loadLanguageTexts(const QString &dataFolder, int languageIndex,
                                     LanguageTexts &texts)
{
    texts.languageNames = LanguageTexts::defaultLanguageNames();
    const LanguageFile file = readLanguageFile(languageFilePath(dataFolder, languageIndex));
    LanguageLoadResult result;
    for (qsizetype i = 0; i < file.values.size(); ++i) {
        // The position alone decides the target: value 0 belongs to line kLanguageFirstValueLine,
        // value 3 to the line three further on.
        const LanguageTarget target = languageTarget(kLanguageFirstValueLine + int(i));
        // A value that set turns down goes to the caller if its target is a window caption;
        // otherwise it is dropped.
        if (!texts.set(target, file.values[i]) && isWindowCaption(target))
            result.captions.append(LanguageCaption{target, file.values[i]});
    }
    result.status = file.status;
    switch (file.status) {
    case LanguageFileStatus::Complete:
        break;
    case LanguageFileStatus::MissingOrCorrupt:
        result.message = missingOrCorruptMessage(languageIndex);
        break;
    case LanguageFileStatus::WrongVersion:
        result.message = wrongVersionMessage(languageIndex);
        break;
    }
    // The file that is there but was not read is named, with why.
    if (!file.refusal.isEmpty())
        result.message +=
            u'\n' + languageFileName(languageIndex) + QStringLiteral(": ") + file.refusal;
    return result;
}

} // namespace tarvik
