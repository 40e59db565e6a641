#pragma once

// Reading a language file: the version line, the 56 positional value lines, and the messages
// shown when a file cannot be used. No widgets here: the main window sets the captions that
// loadLanguageTexts hands back (see LanguageTexts.h for the whole sequence).

#include "session/LanguageTexts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvik
{

enum class LanguageFileStatus {
    Complete,         // version line right and all 56 value lines present
    MissingOrCorrupt, // not readable, no line at all, or ended before line 57
    WrongVersion      // nothing may be applied
};

struct LanguageFile {
    LanguageFileStatus status = LanguageFileStatus::MissingOrCorrupt;
    // The values of lines 2, 3, ... in order, as far as the file reached (56 when
    // Complete, fewer when it ended early, none for WrongVersion).
    QStringList values;
    // Why the file was not read (not a regular file, too large); empty
    // when it was read or is missing.
    QString refusal;
};

// Line 1 passes when its text from the last "Tarvik" (exact case) to the end is exactly the
// version text; anything before that occurrence is free.
bool isVersionLine(QStringView line);

// A value line's value: the text after its last "=" (the whole line without one), without
// leading and trailing spaces.
QString languageValue(QStringView line);

// The lines of a file (nothing when it could not be read); lines past 57 are ignored.
LanguageFile parseLanguageFile(const std::optional<QStringList> &lines);
// Reads the file in Windows-1252 (CR LF or LF) and parses it.
LanguageFile readLanguageFile(const QString &path);

// "Tarvik_English.Language" ... "Tarvik_Dutch.Language" by languageIndex 0 to 4 (English,
// Spanish, German, French, Dutch); empty outside that range.
QString languageFileName(int languageIndex);
// dataFolder + "/Languages/" + the file name; empty when the index has no file.
QString languageFilePath(const QString &dataFolder, int languageIndex);

// The built-in messages of a language; an index outside 0 to 4 gets the English ones.
QString wrongVersionMessage(int languageIndex);
QString missingOrCorruptMessage(int languageIndex);

// One window caption a language file gives (isWindowCaption(target) holds).
struct LanguageCaption {
    LanguageTarget target;
    QString value;
    bool operator==(const LanguageCaption &) const = default;
};

struct LanguageLoadResult {
    LanguageFileStatus status = LanguageFileStatus::MissingOrCorrupt;
    QString message; // to show when not empty (exclamation icon, title "Tarvik")
    // The window captions of the lines read, in file order, for the window to set.
    QList<LanguageCaption> captions;
};

// LoadLanguage without the windows: resets the five language names to their defaults, reads
// the language's file from the data folder's "Languages" folder and applies each value line
// in order: texts into `texts`, window captions into the result's captions. A wrong version
// applies nothing (the names stay reset); a file that ended early keeps what it applied. An
// index outside 0 to 4 fails as a missing file.
LanguageLoadResult loadLanguageTexts(const QString &dataFolder, int languageIndex,
                                     LanguageTexts &texts);

} // namespace tarvik
