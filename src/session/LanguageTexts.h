#pragma once

// What the lines of a language file set, and the language texts that live on
// after loading (read by the popups, the prompts, the map and Setup windows).
//
// How LoadLanguage goes (loadLanguageTexts is in LanguageFile.h, Session::loadLanguage calls it):
//   LanguageLoadResult r = loadLanguageTexts(dataFolder, languageIndex, state.texts);
//   the window sets each of r.captions on its control;
//   if (!r.message.isEmpty()) show r.message (exclamation icon, title "Tarvik");
//   if (r.status == LanguageFileStatus::Complete) { the map's own-station label, Setup menu at the
//   right } then the window sets the Language menu's five captions from texts.languageNames.
// The captions are only the window captions (isWindowCaption), in file order; the texts are
// stored in LanguageTexts. Values are plain text: "&" is meant literally, so a caption set
// on a Qt menu entry or button needs its "&" doubled. englishText(target) gives a control's
// design caption, the one it shows before any file is loaded.

#include <QString>

#include <array>

namespace tarvik
{

// The target of one value line, named after the control or text it sets.
enum class LanguageTarget {
    None,         // a line that is read and ignored
    MenuDatabase, // the Database menu, line 2 (later overwritten by the source name)
    MenuSetup,
    MenuHelp,
    MenuDefaultDatabase,
    MenuLatLon, // the Setup window's entry
    MenuLanguage,
    MenuPasteList, // paste the list's text into EasyPal
    MenuCopyList,
    MenuPrintList,
    MenuClear,
    SortByCallsign,
    SortByDateTime,
    MenuAdd,
    MenuAbout,
    MenuShowPic,
    MenuAddNew,
    MenuOnTop,
    ButtonGet,           // the lookup button
    ButtonMap,           // line 20
    LanguageNameEnglish, // the Language menu's five entries, lines 21 to 25
    LanguageNameSpanish,
    LanguageNameGerman,
    LanguageNameFrench,
    LanguageNameDutch,
    MeText,                // line 26
    SetupHeading,          // the Setup window's heading, line 28
    GridText,              // line 30
    SetupLatLabel,         // line 31
    SetupLonLabel,         // line 32
    NameEntryText,         // line 44
    NicknamePrompt,        // line 45
    AddCallEntryText,      // line 46
    DeleteEntryText,       // line 47
    ClearListQuestion,     // line 48
    StreetViewText,        // line 50
    SatelliteViewText,     // line 51
    ListWord,              // line 55
    ManualUpdateEntryText, // line 56
    UpdateEntryText,       // line 57
    Count
};

// One value line of a language file.
struct LanguageLine {
    int line;              // 2 to 57
    LanguageTarget target; // None for an ignored line
    const char *key;       // the key the shipped files write before "=" (not read back)
    const char *english;   // the English text: the design caption, placeholders included
};

constexpr int kLanguageFirstValueLine = 2;
constexpr int kLanguageLastValueLine = 57;
constexpr int kLanguageValueCount = kLanguageLastValueLine - kLanguageFirstValueLine + 1; // 56

// The 56 value lines in file order: entry i describes line i + 2.
const std::array<LanguageLine, kLanguageValueCount> &languageLines();

// Target of a file line; None for line 1, ignored lines and lines past 57.
LanguageTarget languageTarget(int line);

// The English text of a target (a control's design caption), empty for None.
QString englishText(LanguageTarget target);

// True for the captions the main window sets directly (menus, option buttons, buttons); false
// for everything LanguageTexts keeps.
bool isWindowCaption(LanguageTarget target);

constexpr int kLanguageCount = 5;

// The program-wide language texts. Defaults are the English texts, so a program without any
// language file still shows working prompts and popup captions.
struct LanguageTexts {
    // Captions of the Language menu's entries, by languageIndex.
    std::array<QString, kLanguageCount> languageNames = defaultLanguageNames();
    QString meText = englishText(LanguageTarget::MeText); // shown as " " + meText + " "
    QString setupHeading = englishText(LanguageTarget::SetupHeading);
    QString gridText = englishText(LanguageTarget::GridText); // + ":   " + locator in Setup
    QString latLabel = englishText(LanguageTarget::SetupLatLabel);
    QString lonLabel = englishText(LanguageTarget::SetupLonLabel);
    QString nameEntryText = englishText(LanguageTarget::NameEntryText);       // xxx: Nickname
    QString nicknamePrompt = englishText(LanguageTarget::NicknamePrompt);     // xxx: Nickname
    QString addCallEntryText = englishText(LanguageTarget::AddCallEntryText); // xxx: Callsign
    QString deleteEntryText = englishText(LanguageTarget::DeleteEntryText);   // + " " + Callsign
    // xxx: the list's selector text cut before its count, with its leading and trailing space.
    QString clearListQuestion = englishText(LanguageTarget::ClearListQuestion);
    QString streetViewText = englishText(LanguageTarget::StreetViewText);       // xxx: Callsign
    QString satelliteViewText = englishText(LanguageTarget::SatelliteViewText); // xxx: Callsign
    QString listWord = englishText(LanguageTarget::ListWord); // + " " + N names an unnamed list
    QString manualUpdateEntryText =
        englishText(LanguageTarget::ManualUpdateEntryText);                 // xxx: Callsign
    QString updateEntryText = englishText(LanguageTarget::UpdateEntryText); // xxx, ???: source

    static std::array<QString, kLanguageCount> defaultLanguageNames();

    // Stores the value when the target is one of these texts and returns true; returns false
    // (and changes nothing) for a window caption or None.
    bool set(LanguageTarget target, const QString &value);
    // The stored text of a target, empty for a window caption or None.
    QString text(LanguageTarget target) const;
};

// Replaces every "xxx" (case-sensitive) by xxx.
QString fillPlaceholders(QStringView text, QStringView xxx);
// Replaces every "xxx" by xxx and every "???" by sourceName, in one pass, so a replacement
// is never searched again.
QString fillPlaceholders(QStringView text, QStringView xxx, QStringView sourceName);

} // namespace tarvik
