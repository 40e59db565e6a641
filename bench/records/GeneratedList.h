/*
 * Builds a whole list in memory from a fixed-seed generator, one star-separated CRLF line per
 * station, and writes it in a single call. Each azimuth is computed from the same coordinate texts
 * that go into the line. A benchmark that sets kGeneratedOwn as its own position meets matching
 * azimuths; one that sets another position meets stale ones.
 */
#pragma once

// The list file the list benchmarks read: plausible records in random
// callsign and time order, with the Azimuth texts a save from the own
// position kGeneratedOwn leaves in it (so a load from there changes none).

#include "geo/DistanceAndAzimuth.h"
#include "platform/TextCodec.h"
#include "records/CallRecord.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <random>

namespace tarvik
{

inline constexpr OwnPosition kGeneratedOwn{41.7, -72.7};

inline void writeGeneratedList(const QString &path, int count)
{
    const OwnPosition own = kGeneratedOwn;
    std::mt19937 rng(7);
    // Gives 0 to n - 1, so n must be positive. Each call advances the shared generator, so an
    // added or removed draw changes everything after it.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char *prefixes[] = {"K", "W", "N", "DL", "G", "F", "VK", "JA", "PY", "OH", "k", "ZS"};
    const char *names[] = {"John", "Maria", "Hans", "Yuki", "Pierre", "Anna", "Bob", "Olga"};
    const char *countries[] = {"USA", "Germany", "England", "France", "Australia", "Japan"};
    QByteArray out;
    out.reserve(count * 120);
    for (int i = 0; i < count; ++i) {
        // The trailing index follows a letter, so callsigns stay unique even when the random parts
        // repeat.
        const QByteArray call = QByteArray(prefixes[pick(12)]) + QByteArray::number(pick(10)) +
                                char('A' + pick(26)) + char('A' + pick(26)) + char('A' + pick(26)) +
                                QByteArray::number(i);
        const QByteArray name = names[pick(8)];
        const double lat = (rng() % 1600000) / 10000.0 - 80;
        const double lon = (rng() % 3600000) / 10000.0 - 180;
        // Six digits from 100000 up keep every stamp 14 characters long.
        QByteArray stamp = QByteArray::number(2000 + pick(25)) + "0101" +
                           QByteArray::number(100000 + pick(899999));
        // Seventeen significant digits let the double survive the round trip through text.
        const QByteArray latText = QByteArray::number(lat, 'g', 17);
        const QByteArray lonText = QByteArray::number(lon, 'g', 17);
        const QByteArray azimuth = encodeWindows1252(
            azimuthText(QString::fromLatin1(latText), QString::fromLatin1(lonText), own));
        out += call + '*' + name + '*' + azimuth + '*' + name + " Q. Public*" +
               QByteArray::number(pick(9999)) + " Main Street*Springfield, ST " +
               QByteArray::number(10000 + pick(89999)) + '*' + countries[pick(6)] + '*' + latText +
               '*' + lonText + '*' + stamp + '*' + (pick(100) == 0 ? "1" : "") + "\r\n";
    }
    QFile f(path);
    // Failure is only printed; the caller gets no result to check.
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace tarvik
