/*
 * Ties the line numbers of a language file to targets, and targets to the strings that hold their
 * values. One constant table supplies the target of a line and the English text of a target; the
 * first is found by index, the second by a scan. Storing and reading a text share one switch that
 * yields the field's address, so both agree on which targets have a field. Filling placeholders is
 * a separate left-to-right scan that uses neither the table nor the stored texts.
 */
#include "LanguageTexts.h"

namespace tarvik
{

namespace
{

using T = LanguageTarget;

// The keys are for the reader of the file; the program goes by line number alone.
constexpr std::array<LanguageLine, kLanguageValueCount> kLines = {{
    {2, T::MenuDatabase, "MenuDatabase", "Database"},
    {3, T::MenuSetup, "MenuSetup", "Setup"},
    {4, T::MenuHelp, "MenuHelp", "Help"},
    {5, T::MenuDefaultDatabase, "MenuDefaultDatabase", "Default database"},
    {6, T::MenuLatLon, "MenuLatLon", "Lat & Lon"},
    {7, T::MenuLanguage, "MenuLanguage", "Language"},
    {8, T::MenuPasteList, "MenuPasteList", "Paste list text to EasyPal Tx window"},
    {9, T::MenuCopyList, "MenuCopyList", "Copy list to clipboard"},
    {10, T::MenuPrintList, "MenuPrintList", "Print list"},
    {11, T::MenuClear, "MenuClear", "Delete all entries in list"},
    {12, T::SortByCallsign, "SortByCallsign", "Sort by callsign"},
    {13, T::SortByDateTime, "SortByDateTime", "Sort by date/time"},
    {14, T::MenuAdd, "MenuAdd", "Manually add or edit data"},
    {15, T::MenuAbout, "MenuAbout", "About"},
    {16, T::MenuShowPic, "MenuShowPic", "Show image"},
    {17, T::MenuAddNew, "MenuAddNew", "Manually add new callsign"},
    {18, T::MenuOnTop, "MenuOnTop", "Always on top"},
    {19, T::ButtonGet, "ButtonLookUp", "Look up call"},
    {20, T::ButtonMap, "ButtonMaps", "Maps"},
    {21, T::LanguageNameEnglish, "LanguageName1", "English"},
    {22, T::LanguageNameSpanish, "LanguageName2", "Spanish"},
    {23, T::LanguageNameGerman, "LanguageName3", "German"},
    {24, T::LanguageNameFrench, "LanguageName4", "French"},
    {25, T::LanguageNameDutch, "LanguageName5", "Dutch"},
    {26, T::MeText, "MeText", "Me"},
    {27, T::None, "Unused27", ""},
    {28, T::SetupHeading, "SetupHeading", "Lat & Lon"},
    {29, T::None, "Unused29", ""},
    {30, T::GridText, "GridText", "Grid locator"},
    {31, T::SetupLatLabel, "SetupLat", "Lat:"},
    {32, T::SetupLonLabel, "SetupLon", "Lon:"},
    {33, T::None, "Unused33", ""},
    {34, T::None, "Unused34", ""},
    {35, T::None, "Unused35", ""},
    {36, T::None, "Unused36", ""},
    {37, T::None, "Unused37", ""},
    {38, T::None, "Unused38", ""},
    {39, T::None, "Unused39", ""},
    {40, T::None, "Unused40", ""},
    {41, T::None, "Unused41", ""},
    {42, T::None, "Unused42", ""},
    {43, T::None, "Unused43", ""},
    {44, T::NameEntryText, "NameEntryText", "Name: xxx"},
    {45, T::NicknamePrompt, "NicknamePrompt", "Enter a new first name (now: xxx)"},
    {46, T::AddCallEntryText, "AddCallEntryText", "Add xxx to"},
    {47, T::DeleteEntryText, "DeleteEntryText", "Delete"},
    // The list's text arrives with a space on each side, hence no spaces around xxx.
    {48, T::ClearListQuestion, "ClearListQuestion", "Delete all entries inxxx?"},
    {49, T::None, "Unused49", ""},
    {50, T::StreetViewText, "StreetViewText", "Google Street View of xxx (if available)"},
    {51, T::SatelliteViewText, "SatelliteViewText", "Google satellite view of xxx"},
    {52, T::None, "Unused52", ""},
    {53, T::None, "Unused53", ""},
    {54, T::None, "Unused54", ""},
    {55, T::ListWord, "ListWord", "List"},
    {56, T::ManualUpdateEntryText, "ManualUpdateEntryText", "Update xxx manually"},
    {57, T::UpdateEntryText, "UpdateEntryText", "Update xxx from ???"},
}};

constexpr bool linesInOrder()
{
    for (int i = 0; i < kLanguageValueCount; ++i) {
        if (kLines[i].line != kLanguageFirstValueLine + i)
            return false;
    }
    return true;
}
static_assert(linesInOrder());

// Gives the address of the field inside t that stores a target, or null for a window caption, None
// and Count. set and text both depend on it, so a new stored target needs its case here; without
// one set returns false and the value is dropped.
QString *member(LanguageTexts &t, LanguageTarget target)
{
    switch (target) {
    case T::LanguageNameEnglish:
    case T::LanguageNameSpanish:
    case T::LanguageNameGerman:
    case T::LanguageNameFrench:
    case T::LanguageNameDutch:
        // Needs the five name targets to stay adjacent in the enum and in languageIndex order:
        // German minus English is 2, the German slot.
        return &t.languageNames[static_cast<int>(target) -
                                static_cast<int>(T::LanguageNameEnglish)];
    case T::MeText:
        return &t.meText;
    case T::SetupHeading:
        return &t.setupHeading;
    case T::GridText:
        return &t.gridText;
    case T::SetupLatLabel:
        return &t.latLabel;
    case T::SetupLonLabel:
        return &t.lonLabel;
    case T::NameEntryText:
        return &t.nameEntryText;
    case T::NicknamePrompt:
        return &t.nicknamePrompt;
    case T::AddCallEntryText:
        return &t.addCallEntryText;
    case T::DeleteEntryText:
        return &t.deleteEntryText;
    case T::ClearListQuestion:
        return &t.clearListQuestion;
    case T::StreetViewText:
        return &t.streetViewText;
    case T::SatelliteViewText:
        return &t.satelliteViewText;
    case T::ListWord:
        return &t.listWord;
    case T::ManualUpdateEntryText:
        return &t.manualUpdateEntryText;
    case T::UpdateEntryText:
        return &t.updateEntryText;
    default:
        return nullptr;
    }
}

QString fill(QStringView text, QStringView xxx, const QStringView *sourceName)
{
    static constexpr QStringView kCall = u"xxx";
    static constexpr QStringView kSource = u"???";
    QString out;
    // Only an estimate that suits one placeholder; with more of them the string grows as needed.
    out.reserve(text.size() + xxx.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QStringView rest = text.mid(i);
        // Near the end the rest may be shorter than the placeholder; startsWith is then simply
        // false, so no length check is needed. Matching takes the leftmost three characters:
        // "xxxx" filled with "A" becomes "Ax".
        if (rest.startsWith(kCall)) {
            out += xxx;
            i += kCall.size();
        } else if (sourceName && rest.startsWith(kSource)) {
            out += *sourceName;
            i += kSource.size();
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

} // namespace

const std::array<LanguageLine, kLanguageValueCount> &languageLines()
{
    return kLines;
}

LanguageTarget languageTarget(int line)
{
    if (line < kLanguageFirstValueLine || line > kLanguageLastValueLine)
        return T::None;
    return kLines[line - kLanguageFirstValueLine].target;
}

// The table is a compile-time constant, so the default values of LanguageTexts can call this even
// while static objects are being initialised.
QString englishText(LanguageTarget target)
{
    // Many ignored rows share None, so it does not identify a single row.
    if (target == T::None)
        return {};
    for (const LanguageLine &l : kLines) {
        if (l.target == target)
            return QString::fromLatin1(l.english);
    }
    return {};
}

// Relies on enum order: a new window caption must be declared between MenuDatabase and ButtonMap,
// and a stored text outside that range.
bool isWindowCaption(LanguageTarget target)
{
    return target >= T::MenuDatabase && target <= T::ButtonMap;
}

std::array<QString, kLanguageCount> LanguageTexts::defaultLanguageNames()
{
    return {QStringLiteral("English"), QStringLiteral("Spanish"), QStringLiteral("German"),
            QStringLiteral("French"), QStringLiteral("Dutch")};
}

// An empty value is stored like any other and replaces the English default.
bool LanguageTexts::set(LanguageTarget target, const QString &value)
{
    QString *m = member(*this, target);
    if (!m)
        return false;
    *m = value;
    return true;
}

QString LanguageTexts::text(LanguageTarget target) const
{
    // The cast only lets a const object use the shared switch; the pointer is read through and
    // never written.
    const QString *m = member(const_cast<LanguageTexts &>(*this), target);
    return m ? *m : QString();
}

QString fillPlaceholders(QStringView text, QStringView xxx)
{
    return fill(text, xxx, nullptr);
}

QString fillPlaceholders(QStringView text, QStringView xxx, QStringView sourceName)
{
    // The address of the parameter is used only during this call, so it does not outlive it.
    return fill(text, xxx, &sourceName);
}

} // namespace tarvik
