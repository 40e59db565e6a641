#pragma once

// The program-wide state: made once in main and handed by reference to the
// windows that read or change it.

#include "session/LanguageTexts.h"
#include "session/LookupState.h"
#include "session/Settings.h"
#include "records/CallLists.h"

#include <QString>

namespace tarvik
{

// The version text: the product name, two spaces, the version.
inline const QString kVersionText = QStringLiteral("Tarvik  3.12");

struct AppState {
    // dataFolder: the per-user folder of lists, settings and pictures;
    // programFolder: where Help.txt lies; seedFolder: the shipped Maps and
    // Languages copied into the data folder at first start.
    AppState(const QString &dataFolder, const QString &programFolder, const QString &seedFolder);

    QString dataFolder;
    QString programFolder;
    QString seedFolder;

    // The settings file's values. While the program runs the list-level ones
    // (names, current list, sort mode) live in lists and are copied back
    // before the file is written.
    Settings settings;
    LookupState lookup;
    LanguageTexts texts;
    CallLists lists;
};

// The list-level values and the own position of settings into lists.
void applySettingsToLists(const Settings &settings, CallLists &lists);
// The list-level values of lists back into settings.
void collectListSettings(const CallLists &lists, Settings &settings);

} // namespace tarvik
