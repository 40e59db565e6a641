#include "SettingsFile.h"

#include "geo/Coordinates.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvik
{

namespace
{

const QString kFirstLine = QStringLiteral("LatLon:");
const QString kSortHeading = QStringLiteral("Sort:");
const QString kStartupHeading = QStringLiteral("Startup:");
const QString kMapsHeading = QStringLiteral("Maps:");
// Files of older versions go on with nicknames after the maps.
const QString kNickNamesHeading = QStringLiteral("NickNames:");

// Integer settings are 16-bit values in the file; a fraction rounds to the
// nearest (halves to even) and a number beyond the range saturates instead
// of overflowing.
int integerOf(QStringView text)
{
    const double v = std::nearbyint(leadingNumber(text));
    return static_cast<int>(std::clamp(v, double(std::numeric_limits<qint16>::min()),
                                       double(std::numeric_limits<qint16>::max())));
}

// Numbers in the file: a leading space for 0 and above, a trailing space.
QString numberForm(int value)
{
    const QString digits = QString::number(value);
    return value >= 0 ? QLatin1Char(' ') + digits + QLatin1Char(' ') : digits + QLatin1Char(' ');
}

// A line break inside a value would shift every line after it.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// A lone CR counts as a blank too: the writer turns it into a space, so an
// item read with it would not read the same once written.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

QStringView trimBlanks(QStringView item)
{
    qsizetype a = 0;
    qsizetype b = item.size();
    while (a < b && isBlank(item[a]))
        ++a;
    while (b > a && isBlank(item[b - 1]))
        --b;
    return item.mid(a, b - a);
}

// The map section is read item by item: an item ends at a comma or at the
// end of a line, blanks around it dropped.
QStringList itemsOf(const QStringList &lines, qsizetype from)
{
    QStringList items;
    for (qsizetype i = from; i < lines.size(); ++i) {
        for (QStringView piece : QStringView(lines[i]).split(u','))
            items.append(trimBlanks(piece).toString());
    }
    return items;
}

void applyLimits(Settings &s)
{
    const Coordinates own = onEarth(s.ownLatitude, s.ownLongitude);
    s.ownLatitude = own.latitude;
    s.ownLongitude = own.longitude;
    s.sortMode = std::clamp(s.sortMode, 0, 1);
    s.spareFlag = std::min(s.spareFlag, 1);
    s.alwaysOnTop = std::clamp(s.alwaysOnTop, 0, 1);
    // 0 is what a file without the line gives; anything else outside the
    // five lists would make the program show a list that does not exist.
    if (s.currentList == 0)
        s.currentList = 1;
    s.currentList = std::clamp(s.currentList, 1, kListCount);
    // -1 is how older versions stored "none"; an unknown source falls back
    // to the default rather than to a source that looks nothing up. The
    // sources are 0 to 6 as they always were, and 7 (HamQTH).
    constexpr int kLastSource = 7;
    if (s.defaultSource < 0 || s.defaultSource > kLastSource)
        s.defaultSource = 0;
}

} // namespace

Settings settingsFromLines(const QStringList &lines, QList<MapRow> catalogue)
{
    Settings s;
    s.maps = std::move(catalogue);
    // The first line is a heading; the values follow it, counted by k.
    qsizetype next = 1;
    bool mapsReached = false;
    for (int k = 1; next < lines.size(); ++k) {
        const QString &line = lines[next++];
        if (line == kMapsHeading) {
            mapsReached = true;
            break;
        }
        switch (k) {
        case 1:
            s.ownLatitude = leadingNumber(line);
            break;
        case 2:
            s.ownLongitude = leadingNumber(line);
            break;
        case 4:
            s.sortMode = integerOf(line);
            break;
        case 5:
            s.spareFlag = integerOf(line);
            break;
        case 7:
            s.alwaysOnTop = integerOf(line);
            break;
        case 8:
            s.ownCallsign = line;
            break;
        case 11:
            s.defaultSource = integerOf(line);
            break;
        case 12:
            s.languageIndex = integerOf(line);
            break;
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
            s.listNames[k - 13] = line;
            break;
        case 18:
            s.currentList = integerOf(line);
            break;
        default:
            break;
        }
    }
    applyLimits(s);
    if (!mapsReached)
        return s;

    const QStringList items = itemsOf(lines, next);
    if (items.isEmpty())
        return s;
    s.currentMap = integerOf(items.front());

    // First catalogue row of each name, letter case ignored.
    QHash<QString, qsizetype> rowOfName;
    for (qsizetype r = 0; r < s.maps.size(); ++r) {
        const QString key = s.maps[r].fileName.toCaseFolded();
        if (!rowOfName.contains(key))
            rowOfName.insert(key, r);
    }

    for (qsizetype i = 1; i < items.size(); ++i) {
        const QString &item = items[i];
        if (item == kNickNamesHeading)
            break;
        const QList<QStringView> parts = QStringView(item).split(u'*');
        const auto row = rowOfName.constFind(parts[0].toString().toCaseFolded());
        if (row == rowOfName.constEnd())
            continue;
        MapRow &map = s.maps[*row];
        map.offsetX = parts.size() > 1 ? trimBlanks(parts[1]).toString() : QString();
        map.offsetY = parts.size() > 2 ? trimBlanks(parts[2]).toString() : QString();
    }
    return s;
}

QStringList settingsLines(const Settings &s)
{
    QStringList lines;
    lines.reserve(21 + s.maps.size());
    lines << kFirstLine << numberText(s.ownLatitude) << numberText(s.ownLongitude);
    lines << kSortHeading << numberForm(s.sortMode) << numberForm(s.spareFlag);
    lines << kStartupHeading << QString::number(s.alwaysOnTop) << oneLine(s.ownCallsign);
    lines << QString() << QString();
    lines << numberForm(s.defaultSource) << numberForm(s.languageIndex);
    for (const QString &name : s.listNames)
        lines << oneLine(name);
    lines << QString::number(s.currentList);
    lines << kMapsHeading << numberForm(s.currentMap);
    for (const MapRow &map : s.maps)
        lines << oneLine(map.fileName + QLatin1Char('*') + map.offsetX + QLatin1Char('*') +
                         map.offsetY);
    return lines;
}

QString settingsFilePath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/Tarvik.cfg");
}

Settings readSettingsFile(const QString &path, QList<MapRow> catalogue, QString *refusal)
{
    const std::optional<QStringList> lines = readTextLines(path, kSmallTextFileMaxBytes, refusal);
    return settingsFromLines(lines.value_or(QStringList()), std::move(catalogue));
}

bool writeSettingsFile(const QString &path, const Settings &settings, QString *error)
{
    return writeTextLines(path, settingsLines(settings), error);
}

} // namespace tarvik
