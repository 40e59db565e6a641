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

    CallRecord();

    // The longest text a field holds; longer text is cut there. A real
    // station's name, address, city or country is far shorter than 200
    // characters, a number or a Stamp than 40; a callsign is given the
    // longer bound, as a list file another program wrote may hold anything
    // there and the callsign is the record's key. The bound keeps a hostile
    // page or list file from putting megabytes into a row, which every later
    // draw, sort and save would pay for.
    static constexpr int kTextFieldLength = 200; // Callsign, Nickname, FullName, Address,
                                                 // City, Country
    static constexpr int kShortFieldLength = 40; // Azimuth, Latitude, Longitude, Stamp,
                                                 // MapMark
    static int maxLength(Field f);

    // Fields in file order; missing trailing fields are empty, fields past
    // the eleventh are ignored. Every text goes through cleanFieldText.
    static CallRecord fromFields(const QStringList &fields);
    // One line of a list file (without its line end), split at "*" the same
    // way: the first eleven fields count, missing ones are empty; each field
    // is cleaned as cleanFieldText does.
    static CallRecord fromLine(QString line);

    // A copy of the field's text.
    QString field(Field f) const { return fieldView(f).toString(); }
    QString field(int column) const { return fieldView(column).toString(); }
    // The field's text without a copy; valid until the record changes.
    QStringView fieldView(Field f) const { return fieldView(static_cast<int>(f)); }
    QStringView fieldView(int column) const;

    // Stores text with cleanFieldText applied: the field then holds exactly
    // what the list file will.
    void setField(Field f, QStringView text);

    // The eleven fields joined by "*": one line of a list file, without the
    // line end.
    const QString &toLine() const { return m_text; }

    bool operator==(const CallRecord &other) const { return m_text == other.m_text; }

    // The text as field f holds it: its nearest Windows-1252 spelling (the
    // file's code page, so the row shows what a reload will), "*", CR and LF
    // as spaces (the list file has no escaping, so a field holding them could
    // not be read back as the same record), cut to maxLength(f).
    static QString cleanFieldText(Field f, QStringView text);

private:
    friend class CallList; // frees long lists quickly

    // The whole record as its file line: one allocation per record instead
    // of eleven keeps a list of 100,000 stations small and quick to load.
    // Fields never hold "*", so the separators are exactly the "*" in it.
    QString m_text;
    std::array<quint32, kFieldCount - 1> m_separators; // position of each "*"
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
