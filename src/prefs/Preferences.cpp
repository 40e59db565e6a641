/*
 * Opens the settings store anew for each call and lets it go on return; both writing paths sync
 * before that.
 */
#include "Preferences.h"

#include "prefs/SettingsStore.h"

#include <QSettings>

namespace tarvik
{

QVariant Preferences::storedValue(const QString &key)
{
    return openSettingsStore()->value(key);
}

void Preferences::store(const QString &key, const QVariant &value)
{
    const std::unique_ptr<QSettings> store = openSettingsStore();
    store->setValue(key, value);
    store->sync();
}

void Preferences::readStore(const std::function<void(QSettings &)> &read)
{
    // The temporary store lives only until read returns, so read must not keep the reference.
    read(*openSettingsStore());
}

void Preferences::writeStore(const std::function<void(QSettings &)> &write)
{
    const std::unique_ptr<QSettings> store = openSettingsStore();
    write(*store);
    store->sync();
}

} // namespace tarvik
