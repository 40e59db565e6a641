#pragma once

// One station as the operator collects it: eleven text fields in the order of
// the list file and of the grid columns, plus the rules that derive display
// text from them.

#include "geo/DistanceAndAzimuth.h"
#include "records/FieldText.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>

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
    CallRecord(const CallRecord &other);
    CallRecord &operator=(const CallRecord &other);
    CallRecord(CallRecord &&other) noexcept;
    CallRecord &operator=(CallRecord &&other) noexcept;
    ~CallRecord();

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
    static CallRecord fromLine(QStringView line);
    // The same from the line's bytes as the file holds them.
    static CallRecord fromLineBytes(QByteArrayView line);

    // A copy of the field's text.
    QString field(Field f) const { return fieldView(f).toString(); }
    QString field(int column) const { return fieldView(column).toString(); }
    // The field's text without a copy; valid until the record changes.
    FieldText fieldView(Field f) const { return fieldView(static_cast<int>(f)); }
    FieldText fieldView(int column) const;

    // Stores text with cleanFieldText applied: the field then holds exactly
    // what the list file will.
    void setField(Field f, QStringView text);

    // The eleven fields joined by "*": one line of a list file, without the
    // line end, as text and as the bytes the file holds.
    QString toLine() const { return decodeWindows1252(lineBytes()); }
    QByteArrayView lineBytes() const;

    bool operator==(const CallRecord &other) const { return lineBytes() == other.lineBytes(); }

    // The text as field f holds it: its nearest Windows-1252 spelling (the
    // file's code page, so the row shows what a reload will), "*", CR and LF
    // as spaces (the list file has no escaping, so a field holding them could
    // not be read back as the same record), every other control but tab as
    // kControlStandIn (isFieldControl), cut to maxLength(f). A list file's
    // line is read by the same rule.
    static QString cleanFieldText(Field f, QStringView text);

private:
    friend class CallList;  // frees long lists quickly
    friend class CallLists; // reads list files into records that share the file's bytes

    static constexpr int kSeparatorCount = kFieldCount - 1;
    // The length of each field: none is longer than 200 bytes (the field
    // bounds), so a byte holds it.
    using Lengths = std::array<quint8, kFieldCount>;

    // Bytes shared by the records that refer to them, freed with the last
    // one: a record's own line, or a list file read whole, whose records
    // share it. A copy of a record shares its bytes (one count more), so
    // records go to another thread, a background write, without a copy of
    // their texts; a change gives the record new bytes and leaves the old
    // ones to whoever still holds them.
    struct TextBlock {
        std::atomic<qint64> refs;
        char *bytes() { return reinterpret_cast<char *>(this + 1); }
        static TextBlock *allocate(qsizetype size); // one count, the caller's
        static void retain(TextBlock *block, qint64 count = 1);
        static void release(TextBlock *block, qint64 count = 1);
    };

    // fromLineBytes, except that a line that needs no change is not copied:
    // the record refers to the bytes without holding them. Only loadList
    // makes such records, from the file's bytes in a block, and attaches
    // every one to that block before anyone else sees it.
    static CallRecord sharingLine(QByteArrayView line);
    // True when the record was made by sharingLine from bytes inside
    // [begin, end): it now holds block, for which the caller adds a count.
    bool attach(TextBlock *block, const char *begin, const char *end);
    // Empties the record without giving up its count on its block: the
    // caller takes it over. Returns the block.
    TextBlock *forgetBlock();
    bool ownsAlone() const { return m_block && m_block->refs.load(std::memory_order_relaxed) == 1; }
    void clear();
    void adopt(QByteArrayView line, const Lengths &lengths);

    // The whole record as its file line, in the file's code page: one
    // allocation per record instead of eleven, or none for a record read
    // from a file that refers to its line in the file's bytes, keeps a list
    // of 100,000 stations small and quick to load. Fields never hold "*",
    // so the separators are exactly the "*" between the fields' lengths.
    const char *m_bytes;
    TextBlock *m_block = nullptr; // holds m_bytes; none for the empty record's line
    Lengths m_lengths{};
};

// The Azimuth text of a record at (latitude, longitude), both read by the
// leading-number rule: empty when either reads as 0 or the two are no place
// on the earth (coordinatesOf; no position); otherwise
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
