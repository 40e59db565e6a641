#pragma once

// What the commands of tarvik-cli share: reading their words, the program's
// settings, and writing results.

#include "geo/DistanceAndAzimuth.h"
#include "prefs/Settings.h"
#include "records/CallLists.h"
#include "records/CallRecord.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tarvik::cli
{

// True when the whole word is a number: an optional sign, digits with an
// optional full stop, an optional exponent ("41.7", "-72.7", "1e3"). Such a
// word is always a number, never an option.
bool isNumberWord(QStringView word);

// The words of a command split into plain words (numbers among them, in
// their order) and options, which may stand anywhere. Each option named in
// valueCounts takes that many following words, none of them an option.
struct Arguments {
    QStringList words;
    QMap<QString, QStringList> options;
    QString error; // not empty when the words cannot be read
};
Arguments parseArguments(const QStringList &args, const QMap<QString, int> &valueCounts = {});

// The value of a number word, or nothing for any other word.
std::optional<double> numberOf(QStringView word);

// A list number word: 1 to 5, nothing for any other word.
std::optional<int> listNumberOf(QStringView word);

// Gives the lists the settings' own position and sort mode and loads list n
// from its file, as at start-up (a list without a file is empty). False,
// after saying why on standard error, when the file cannot be read or is
// refused (not a regular file, or too large for a list).
bool loadProgramList(CallLists &lists, const Settings &settings, int n);

// The settings the program starts with, from the data folder's settings
// file (defaults when there is none). Never written. Nothing, after saying
// why on standard error, when a file is there but is refused (not a
// regular file, or too large for a settings file).
std::optional<Settings> programSettings();

// The text as a terminal may be given it: every control character (C0 but
// tab and LF, and CR too unless kept; DEL; C1) shown as a visible character
// instead of acting as a command (a window title, a clear screen, a
// clipboard write): a C0 control or DEL as its symbol of the Control
// Pictures ("\x1B" as "␛"), a C1 control, which has none, as "�". Whatever
// the source (a list file another program wrote, a server's answer, a file
// name), nothing printed is taken for a command.
enum class CarriageReturns { Shown, Kept };
QString terminalText(QStringView text, CarriageReturns cr = CarriageReturns::Shown);

// Writes text to standard output as UTF-8, line ends as given, as
// terminalText shows it.
void writeOut(const QString &text);

// The JSON names of a record's eleven fields, in the field order: callsign,
// nickname, azimuth, fullname, address, city, country, latitude, longitude,
// stamp, mapmark (the names of lookup's lines).
const std::array<QString, CallRecord::kFieldCount> &recordKeys();

// The option every command with a result takes: --json, no values.
inline const QString kJsonOption = QStringLiteral("--json");

// The options of the commands that give a distance: --km and --miles, no
// values; without them the program's own choice (Setup > "Distances in
// kilometres").
inline const QString kKmOption = QStringLiteral("--km");
inline const QString kMilesOption = QStringLiteral("--miles");
// True for kilometres; nothing after a usage error when both options were
// given (said, with the status in status).
std::optional<bool> kilometresOption(const Arguments &arguments, int &status);

// The option of the commands that give a bearing from somewhere else than
// the own station: --from LAT LON.
inline const QString kFromOption = QStringLiteral("--from");
// What a position off the earth is told.
inline const QString kOffEarth = QStringLiteral("a latitude is -90 to 90, a longitude -180 to 180");
// The position --from gives, the program's own position without it (unset
// as 0 0), or nothing after a usage error for --from or a settings file
// that could not be read (said, with the status in status).
std::optional<OwnPosition> fromPosition(const Arguments &arguments, int &status);

// Writes the object or array as one line of compact JSON (UTF-8) and a line
// end; a control character in a text is escaped ("\u001b", "\u009b").
void writeJson(const QJsonObject &object);
void writeJson(const QJsonArray &array);

// Writes "tarvik-cli: " + message (as terminalText shows it) and a line end
// to standard error.
void writeError(const QString &message);

} // namespace tarvik::cli
