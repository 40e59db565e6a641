#pragma once

// The country file: entities of the form
//   Name: CQ: ITU: continent: latitude: longitude: UTC offset: prefix:
// then prefixes and "="-marked whole callsigns separated by commas, each
// with optional changes (cq)[itu]<lat/lon>{continent}~offset~, ended by ";".
// Longitudes count west and offsets hours behind UTC positive there; the
// table holds them the usual way round.

#include "countries/CountryTable.h"

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

namespace tarvik
{

// Where Debian's hamradio-files puts it.
inline const QString kDefaultCountryFile = QStringLiteral("/usr/share/hamradio-files/cty.dat");

struct CountryFileRead {
    std::optional<CountryTable> table;
    // Why there is no table: the line and what is wrong there.
    QString problem;
};

// Pure: the whole text or nothing. A heading without its eight fields, a
// zone, continent, position or offset out of range, a character a callsign
// cannot hold, an entity without its closing ";" or a file without
// entities give no table and the problem.
CountryFileRead readCountryFile(QByteArrayView bytes);

// The country file the program and tarvik-cli read: the settings store's
// "Countries/File" when set (a newer download), otherwise the shipped one.
QString countryFilePath();

struct CountryFileLoad {
    std::shared_ptr<const CountryTable> table; // null when missing or damaged
    QString path;
    QString problem; // "missing", or what readCountryFile found
    bool missing = false;
};
CountryFileLoad loadCountryFile(const QString &path = countryFilePath());

} // namespace tarvik
