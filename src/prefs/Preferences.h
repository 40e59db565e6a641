#pragma once

// The program's settings, behind one door, in their two files:
// - the settings file, Tarvik.cfg in the data folder: the values of Settings
//   (own station, lists, maps, language), read whole at start-up and written
//   whole at shutdown by its lines (SettingsFile.h: readSettingsFile,
//   writeSettingsFile);
// - the settings store, Tarvik.conf: one value per key, each declared once
//   where it is used as a Preference<T>{key, default}, or a group of keys read
//   whole (a GroupPreference<T> such as the callbook accounts, or the service
//   addresses through readStore). Preferences is the only opener of the
//   store; each value is read from it when asked, so the store is the one
//   copy.

#include "prefs/SettingsFile.h"

#include <QString>
#include <QVariant>

#include <functional>

class QSettings;

namespace tarvik
{

class Preferences
{
public:
    Preferences() = delete;

    // One key of the store ("Units/Kilometres"); no value: an invalid QVariant.
    static QVariant storedValue(const QString &key);
    // Sets the key and writes the store to disk at once, so tarvik-cli and the
    // next start read it.
    static void store(const QString &key, const QVariant &value);
    // The store for a reader or writer of a whole group; a writer's changes
    // are on disk when it returns.
    static void readStore(const std::function<void(QSettings &)> &read);
    static void writeStore(const std::function<void(QSettings &)> &write);
};

} // namespace tarvik
