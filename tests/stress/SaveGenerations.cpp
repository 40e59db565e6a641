/*
 * Builds list and settings contents from a generation number, reads that number back out of saved
 * bytes, and reproduces the bytes of a complete save. fillList and settingsOf put the number into
 * callsigns, where listGeneration and settingsGeneration look for it. The expected bytes come from
 * running the real writers in a temporary folder.
 */
#include "SaveGenerations.h"

#include "platform/TextCodec.h"
#include "prefs/SettingsFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace tarvik::stress
{

namespace
{

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Gives 300 to 1199 records. Neighbouring generations differ because 37 is no multiple of 900:
// list 1 has 511 in generation 0 and 548 in generation 1.
int recordCountOf(int n, qint64 generation)
{
    return 300 + static_cast<int>((generation * 37 + n * 211) % 900);
}

QString callsignOf(int n, qint64 generation, int index)
{
    // Zero-padded, so the callsign order is the order written.
    return QStringLiteral("G%1L%2R%3")
        .arg(generation, 9, 10, QLatin1Char('0'))
        .arg(n)
        .arg(index, 5, 10, QLatin1Char('0'));
}

void fillList(CallLists &lists, int n, qint64 generation)
{
    // Without clearing, records of the previous generation would stay in the list.
    lists.clearList(n);
    const int count = recordCountOf(n, generation);
    for (int i = 0; i < count; ++i) {
        CallRecord r;
        r.setField(CallRecord::Field::Callsign, callsignOf(n, generation, i));
        r.setField(CallRecord::Field::Nickname, QStringLiteral("Op%1").arg(i));
        r.setField(CallRecord::Field::FullName,
                   QStringLiteral("Operator %1 Gen %2").arg(i).arg(generation));
        r.setField(CallRecord::Field::Address, QStringLiteral("%1 Main St").arg(i));
        r.setField(CallRecord::Field::City, QStringLiteral("Caf\u00e9 Town, ST"));
        r.setField(CallRecord::Field::Country, QStringLiteral("USA"));
        r.setField(CallRecord::Field::Latitude, QString::number(10 + (i % 70)));
        r.setField(CallRecord::Field::Longitude, QString::number(-170 + (i % 340)));
        r.setField(CallRecord::Field::Stamp,
                   QStringLiteral("20240101%1").arg(i % 1000000, 6, 10, QLatin1Char('0')));
        r.setField(CallRecord::Field::MapMark, i % 3 == 0 ? QStringLiteral("1") : QString());
        lists.appendRecord(n, r);
    }
}

Settings settingsOf(qint64 generation)
{
    Settings s;
    s.ownLatitude = 41 + double(generation % 1000) / 1000;
    s.ownLongitude = -72.5;
    s.sortMode = int(generation % 2);
    s.ownCallsign = QStringLiteral("G%1").arg(generation);
    s.defaultSource = int(generation % 5);
    s.languageIndex = int(generation % 5);
    // The run of x changes with the generation: in generation 39 the first name has 39 and the
    // second none, which leaves its trailing blank at the end.
    for (int k = 0; k < kListCount; ++k)
        s.listNames[k] = QStringLiteral("List %1 ").arg(k + 1) +
                         QString(int((generation + k) % 40), QLatin1Char('x'));
    s.currentList = 1 + int(generation % 5);
    s.currentMap = 0;
    // 1 to 300 maps, so the file grows by a line each generation until 300 drops back to one map.
    const int maps = 1 + int(generation % 300);
    for (int m = 0; m < maps; ++m)
        s.maps.append({QStringLiteral("Map %1 Map.bmp").arg(m), QString::number(-m),
                       QString::number(-(generation % 100))});
    return s;
}

std::optional<qint64> listGeneration(const QByteArray &fileBytes)
{
    static const QRegularExpression first(QStringLiteral("^G(\\d{9})L"));
    // G, nine digits and L take 11 bytes, so 16 are enough. Latin-1 maps each byte to one
    // character, so damaged bytes cannot upset the decoding.
    const QRegularExpressionMatch m = first.match(QString::fromLatin1(fileBytes.left(16)));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

std::optional<qint64> settingsGeneration(const QByteArray &fileBytes)
{
    const QStringList lines = splitLines(decodeWindows1252(fileBytes));
    // Line 9 holds the own callsign.
    if (lines.size() < 9 || !lines[8].startsWith(u'G'))
        return std::nullopt;
    bool ok = false;
    // The rest of the line must be a number, so "G12x" claims nothing. A file cut inside "G12" can
    // still claim 1; only comparing all the bytes settles it.
    const qint64 g = lines[8].mid(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(g) : std::nullopt;
}

QByteArray expectedListBytes(int n, qint64 generation)
{
    QTemporaryDir dir;
    CallLists lists(dir.path());
    fillList(lists, n, generation);
    // An empty result means the save failed, since a list has at least 300 records.
    if (!lists.saveList(n))
        return {};
    return readAll(lists.listFilePath(n));
}

QByteArray expectedSettingsBytes(qint64 generation)
{
    QTemporaryDir dir;
    const QString path = settingsFilePath(dir.path());
    if (!writeSettingsFile(path, settingsOf(generation)))
        return {};
    return readAll(path);
}

} // namespace tarvik::stress
