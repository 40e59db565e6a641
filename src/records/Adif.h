#pragma once

// The tagged text form of the amateur data interchange format (ADIF 3, its
// ".adi" files): fields written as <NAME:LENGTH>DATA or <NAME:LENGTH:TYPE>DATA,
// an optional header ended by <EOH>, each record ended by <EOR>. Pure
// functions: reading never fails, it keeps what it can read.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tarvik
{

struct AdifField {
    QString name; // upper case ("CALL")
    QString value;

    bool operator==(const AdifField &other) const = default;
};

struct AdifRecord {
    QList<AdifField> fields;

    // The value of the first field of that name (upper case), empty when the
    // record has none.
    QString value(QStringView name) const;
    bool operator==(const AdifRecord &other) const = default;
};

struct AdifFile {
    AdifRecord header; // the header's fields; none without <EOH>
    QList<AdifRecord> records;
};

// A field's data is cut to this many bytes, whatever its length says.
constexpr qsizetype kAdifMaxFieldBytes = 4096;

// Reads a file's bytes. Tag names are read in any letter case; text between
// fields and fields without a length are skipped, a tag that cannot be read
// (also one whose name is not printable ASCII) is skipped from its "<". A length counts bytes;
// where it is given as a count of characters of UTF-8 text (as some writers do), and only that
// reading ends the data before the next tag, the characters are taken. The
// data is read as UTF-8 when the whole file is valid UTF-8, otherwise as
// Windows-1252. Without <EOH> every field belongs to the records; fields
// after the last <EOR> make a last record.
AdifFile readAdif(QByteArrayView bytes);

// An ADIF file larger than this is no log of stations (a log of a million
// contacts is a few hundred MB).
inline constexpr qint64 kAdifFileMaxBytes = qint64(2) << 30;

struct AdifFileRead {
    bool ok = false;
    QString refusal; // why not, when not ok ("a FIFO, not a regular file")
    AdifRecord header;
};

// Reads the file at path as readAdif reads bytes, but as a stream: each
// record goes to onRecord as soon as it is read (false from onRecord stops
// the reading), and the file is read a page at a time, so a file of any
// length costs about one record of memory. A file is read only when it is a
// regular file of at most maxBytes (see BoundedFile): a FIFO or a device is
// refused at once, with why.
AdifFileRead readAdifFile(const QString &path, qint64 maxBytes,
                          const std::function<bool(AdifRecord &&)> &onRecord);

// One field as written: "<NAME:LENGTH>DATA", LENGTH the data's UTF-8 bytes.
QByteArray adifField(QStringView name, QStringView value);

// A latitude or longitude in ADIF's location form "XDDD MM.MMM" (X one of
// N, S for a latitude, E, W for a longitude; three digits of degrees, the
// minutes with three decimals): 41.7147 gives "N041 42.882". Nothing outside
// -90..90 (latitude) or -180..180 (longitude).
std::optional<QString> adifLocation(double degrees, bool latitude);

// The decimal degrees of a location text; also read with fewer digits of
// degrees or of minutes ("N41 42.9", "W072 43"). Nothing for another
// direction letter, minutes of 60 or more, or degrees out of range.
std::optional<double> adifLocationDegrees(QStringView text, bool latitude);

} // namespace tarvik
