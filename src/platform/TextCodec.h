#pragma once

// The single-byte text form of every file the program reads and writes
// (lists, settings, language files): Windows-1252, lines ended by CR LF.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tarvik {

QString decodeWindows1252(QByteArrayView bytes);
// Characters Windows-1252 cannot hold become "?".
QByteArray encodeWindows1252(QStringView text);

// Splits decoded text into lines at CR LF or a lone LF. A final line break
// does not start another line, so "a\r\n" is one line and "" none.
QStringList splitLines(QStringView text);

// The whole file as lines, or nothing when it cannot be read.
std::optional<QStringList> readTextLines(const QString &path);

// Every line followed by CR LF.
QByteArray encodeLines(const QStringList &lines);

// Replaces the file atomically with the lines; false (and the old file kept)
// when it cannot be written.
bool writeTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace tarvik
