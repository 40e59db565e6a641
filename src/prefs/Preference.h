#pragma once

// One value of the settings store (Tarvik.conf) as the code that uses it
// declares it, once: its key, its type and its default,
//     const Preference<bool> kGreyLine{QStringLiteral("Map/GreyLine"), false};
// It is read from the store each time (the store is the one copy), gives its
// default while the store holds no value for it, and tells whoever follows it
// when it is set to another value.

#include "prefs/Preferences.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

class QSettings;

namespace tarvik
{

// The changed signal of one value (a template cannot have signals).
class PreferenceSignal : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void changed();
};

// How a value of type T is kept in the store: as the program has always
// kept it, so existing files read the same.
template <typename T> struct StoredForm;

template <> struct StoredForm<bool> {
    static bool read(const QVariant &stored, bool fallback)
    {
        return stored.isValid() ? stored.toBool() : fallback;
    }
    static QVariant write(bool value) { return value; }
};

template <> struct StoredForm<QString> {
    static QString read(const QVariant &stored, const QString &fallback)
    {
        return stored.isValid() ? stored.toString() : fallback;
    }
    static QVariant write(const QString &value) { return value; }
};

// A whole number as its digits; read as far as it is a number ("4000",
// "4000.6", "4000 twips"), text that is none reading 0.
template <> struct StoredForm<int> {
    static int read(const QVariant &stored, int fallback);
    static QVariant write(int value) { return QString::number(value); }
};

// What every kind of value shares: its followers. Self reads the value.
template <typename Self, typename T> class FollowedValue
{
public:
    // follow(value) on each change, on context's thread, while context lives.
    QMetaObject::Connection follow(const QObject *context,
                                   std::function<void(const T &)> follow) const
    {
        const Self *self = static_cast<const Self *>(this);
        return QObject::connect(&m_signal, &PreferenceSignal::changed, context,
                                [self, follow = std::move(follow)] { follow(self->value()); });
    }
    const PreferenceSignal &signal() const { return m_signal; }

protected:
    FollowedValue() = default;
    void tellFollowers() const { Q_EMIT m_signal.changed(); }

private:
    mutable PreferenceSignal m_signal;
};

template <typename T> class Preference : public FollowedValue<Preference<T>, T>
{
public:
    Preference(QString key, T fallback) : m_key(std::move(key)), m_default(std::move(fallback)) {}
    Preference(const Preference &) = delete;
    Preference &operator=(const Preference &) = delete;

    const QString &key() const { return m_key; }
    const T &defaultValue() const { return m_default; }

    T value() const { return StoredForm<T>::read(Preferences::storedValue(m_key), m_default); }

    // Stores the value; the followers hear of it when it differs from the
    // value before.
    void set(const T &value) const
    {
        const T before = this->value();
        Preferences::store(m_key, StoredForm<T>::write(value));
        if (!(before == value))
            this->tellFollowers();
    }

private:
    QString m_key;
    T m_default;
};

// A value kept as a group of keys (the callbook accounts), read and written
// whole by its own functions over the store.
template <typename T> class GroupPreference : public FollowedValue<GroupPreference<T>, T>
{
public:
    using Reader = T (*)(QSettings &);
    using Writer = void (*)(QSettings &, const T &);

    GroupPreference(Reader read, Writer write) : m_read(read), m_write(write) {}
    GroupPreference(const GroupPreference &) = delete;
    GroupPreference &operator=(const GroupPreference &) = delete;

    T value() const
    {
        T value;
        Preferences::readStore([&](QSettings &store) { value = m_read(store); });
        return value;
    }

    // Writes the value whole; the followers hear of it.
    void set(const T &value) const
    {
        Preferences::writeStore([&](QSettings &store) { m_write(store, value); });
        this->tellFollowers();
    }

private:
    Reader m_read;
    Writer m_write;
};

} // namespace tarvik
