#pragma once

// The settings file "Tarvik.cfg": 21 lines of values, then one line per map
// of the catalogue. Reading never fails: what cannot be read keeps its default.

#include "prefs/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvik
{

// The settings held in the file's lines. catalogue is the map catalogue as
// found at start-up; the result's maps are its rows with the saved offsets of
// the maps the file names (letter case ignored). No lines gives the defaults.
Settings settingsFromLines(const QStringList &lines, QList<MapRow> catalogue = {});

// The file's lines for the settings.
QStringList settingsLines(const Settings &settings);

// dataFolder + "/Tarvik.cfg".
QString settingsFilePath(const QString &dataFolder);

// Reads the file; a missing or unreadable file gives the defaults. A file
// that is refused (not a regular file, or larger than any settings file)
// gives them too, with refusal (if given) saying why; it stays empty for a
// missing file.
Settings readSettingsFile(const QString &path, QList<MapRow> catalogue = {},
                          QString *refusal = nullptr);

// Replaces the file atomically; false (and the old file kept) when it
// cannot be written.
bool writeSettingsFile(const QString &path, const Settings &settings, QString *error = nullptr);

} // namespace tarvik
