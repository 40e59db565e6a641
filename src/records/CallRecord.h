#pragma once

// One station as the operator collects it: eleven text fields in the order of
// the list file and of the grid columns, plus the rules that derive display
// text from them.

#include "geo/DistanceAndAzimuth.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace tarvik
{

class CallRecord
{
public:
    // File order and column order. Count is the number of fields.
    enum class Field {
        Callsign,
        Nickname,
        Azimuth,
        FullName,
        Address,
        City,
        Country,
        Latitude,
        Longitude,
        Stamp,
        MapMark,
        Count
    };
    static constexpr int kFieldCount = static_cast<int>(Field::Count);

    CallRecord() = default;

    // Fields in file order; missing trailing fields are empty, fields past
    // the eleventh are ignored. Every text goes through cleanFieldText.
    static CallRecord fromFields(const QStringList &fields);

    const QString &field(Field f) const { return m_fields[static_cast<int>(f)]; }
    const QString &field(int column) const { return m_fields[column]; }

    // Stores text with cleanFieldText applied.
    void setField(Field f, QStringView text);
    void setField(Field f, QString &&text);

    // The eleven fields joined by "*": one line of a list file, without the
    // line end.
    QString toLine() const;

    bool operator==(const CallRecord &other) const = default;

    // "*", CR and LF become spaces: the list file has no escaping, so a field
    // holding them could not be read back as the same record.
    static QString cleanFieldText(QStringView text);
    static void cleanFieldText(QString &text);

private:
    std::array<QString, kFieldCount> m_fields;
};

// The Azimuth text of a record at (latitude, longitude), both read by the
// leading-number rule: empty when either reads as 0 (no position); otherwise
// the whole degrees followed by "°", and "0°" when the distance is 0 (the
// station sits at the own position, or the own position is not set).
QString azimuthText(QStringView latitude, QStringView longitude, const OwnPosition &own);

// True when the first word of fullName (the text before its first space, or
// all of it) is not empty and differs from nickname, ignoring letter case.
bool hasNicknameHighlight(QStringView fullName, QStringView nickname);

// A Stamp: local date and time as fourteen digits, yyyymmddhhnnss.
QString stampText(const QDateTime &localTime);
QString stampNow();

} // namespace tarvik
