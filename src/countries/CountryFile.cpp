/*
 * Turns the text of a country file into a CountryTable, or into one problem text with a line
 * number. loadCountryFile reads the bytes within a size bound and passes them to readCountryFile,
 * which runs a Reader once over them. The Reader goes forward through the bytes with one position:
 * a heading of eight fields, then aliases up to ";", then the next heading. The first error ends
 * the reading and drops the whole table, so a caller never gets half a file.
 */
#include "CountryFile.h"

#include "platform/BoundedFile.h"
#include "prefs/Preference.h"

namespace tarvik
{

namespace
{

// Far more than any country file; a bigger one is not one.
constexpr qint64 kLargestCountryFile = 16 * 1024 * 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isCallCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
}

// Compares exactly: "eu" or " EU" is refused, so a caller that allows spaces trims first.
bool isContinent(QByteArrayView c)
{
    for (const char *known : {"AF", "AN", "AS", "EU", "NA", "OC", "SA"}) {
        if (c == QByteArrayView(known))
            return true;
    }
    return false;
}

QByteArrayView trimmed(QByteArrayView s)
{
    while (!s.isEmpty() && isSpace(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && isSpace(s.back()))
        s.chop(1);
    return s;
}

// Both bounds are allowed values. An empty field gives nothing, as it does not convert to a
// number.
std::optional<int> wholeNumber(QByteArrayView s, int first, int last)
{
    bool ok = false;
    const int n = trimmed(s).toInt(&ok);
    if (!ok || n < first || n > last)
        return std::nullopt;
    return n;
}

std::optional<double> realNumber(QByteArrayView s, double limit)
{
    bool ok = false;
    const double x = trimmed(s).toDouble(&ok);
    // Written as "not inside" rather than "outside" so that a NaN is refused too: every comparison
    // with it is false.
    if (!ok || !(x >= -limit && x <= limit))
        return std::nullopt;
    return x;
}

// The file counts west and behind UTC positive; 0 stays 0, not -0.
double turned(double x)
{
    return x == 0 ? 0 : -x;
}

class Reader
{
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}

    CountryFileRead read()
    {
        CountryTable table;
        for (;;) {
            skipSpace();
            if (m_pos >= m_bytes.size())
                break;
            // m_problem was set by fail() on the way down; the table filled so far is dropped
            // here.
            if (!readEntity(table))
                return {std::nullopt, m_problem};
        }
        if (table.entities().empty())
            return {std::nullopt, QStringLiteral("no entities")};
        return {std::move(table), QString()};
    }

private:
    bool fail(int line, const QString &what)
    {
        m_problem = QStringLiteral("line %1: %2").arg(line).arg(what);
        return false;
    }

    void skipSpace()
    {
        // The one place that counts lines. That is enough, because a newline inside a heading or a
        // change is an error, so no other step passes over one.
        while (m_pos < m_bytes.size() && isSpace(m_bytes[m_pos])) {
            if (m_bytes[m_pos] == '\n')
                ++m_line;
            ++m_pos;
        }
    }

    // Reads for example "Denmark: 14: 18: EU: 56.00: -10.00: -1.0: OZ:" and then its aliases. With
    // the signs turned, this entity lies at longitude 10 and is 1 hour ahead of UTC.
    bool readEntity(CountryTable &table)
    {
        // Kept from the start of the heading, so a missing ";" is reported where the entity begins
        // and not at the end of the file.
        const int line = m_line;
        QByteArrayView fields[8];
        for (QByteArrayView &field : fields) {
            const qsizetype start = m_pos;
            while (m_pos < m_bytes.size() && m_bytes[m_pos] != ':' && m_bytes[m_pos] != '\n' &&
                   m_bytes[m_pos] != ';')
                ++m_pos;
            // The eighth field needs its ":" as well; a newline, a ";" or the end of the bytes
            // before it makes the heading invalid.
            if (m_pos >= m_bytes.size() || m_bytes[m_pos] != ':')
                return fail(line,
                            QStringLiteral("a heading needs eight fields, each ended by \":\""));
            field = m_bytes.sliced(start, m_pos - start);
            ++m_pos;
        }
        CountryEntity e;
        e.name = QString::fromLatin1(trimmed(fields[0]));
        const auto cq = wholeNumber(fields[1], 1, 40);
        const auto itu = wholeNumber(fields[2], 1, 90);
        const QByteArrayView continent = trimmed(fields[3]);
        const auto latitude = realNumber(fields[4], 90);
        const auto longitude = realNumber(fields[5], 180);
        const auto offset = realNumber(fields[6], 24);
        QByteArrayView prefix = trimmed(fields[7]);
        // The star is a mark and not part of the prefix: it has to go before the check for an
        // empty prefix, so that "*" alone is refused.
        if (prefix.startsWith('*')) {
            e.waeOnly = true;
            prefix = prefix.sliced(1);
        }
        if (e.name.isEmpty())
            return fail(line, QStringLiteral("an entity without a name"));
        if (!cq || !itu)
            return fail(line, QStringLiteral("%1: a zone out of range").arg(e.name));
        if (!isContinent(continent))
            return fail(line, QStringLiteral("%1: no such continent").arg(e.name));
        if (!latitude || !longitude)
            return fail(line, QStringLiteral("%1: a position out of range").arg(e.name));
        if (!offset)
            return fail(line, QStringLiteral("%1: a UTC offset out of range").arg(e.name));
        if (prefix.isEmpty())
            return fail(line, QStringLiteral("%1: no prefix").arg(e.name));
        e.cqZone = *cq;
        e.ituZone = *itu;
        e.continent = QString::fromLatin1(continent);
        e.latitude = *latitude;
        e.longitude = turned(*longitude);
        e.utcOffset = turned(*offset);
        e.primaryPrefix = QString::fromLatin1(prefix);
        // Aliases point to their entity by this index, so the entity has to be added before the
        // first alias is read.
        const int index = table.addEntity(e);

        for (;;) {
            skipSpace();
            if (m_pos >= m_bytes.size())
                return fail(line,
                            QStringLiteral("%1: the entity does not end with \";\"").arg(e.name));
            const char c = m_bytes[m_pos];
            if (c == ';') {
                ++m_pos;
                return true;
            }
            // A comma is simply passed over, so doubled commas or one before ";" do no harm to the
            // list.
            if (c == ',') {
                ++m_pos;
                continue;
            }
            if (!readAlias(table, index, e.name))
                return false;
        }
    }

    // One prefix or "=" call with its changes, up to the next "," or ";".
    bool readAlias(CountryTable &table, int entity, const QString &name)
    {
        const int line = m_line;
        // The "=" marks a whole call, which goes to the table's exact calls instead of its
        // prefixes; "=K1ABC(5)[8]" is the exact call K1ABC with CQ zone 5 and ITU zone 8.
        const bool exact = m_bytes[m_pos] == '=';
        if (exact)
            ++m_pos;
        const qsizetype start = m_pos;
        while (m_pos < m_bytes.size() && isCallCharacter(m_bytes[m_pos]))
            ++m_pos;
        const QString call = QString::fromLatin1(m_bytes.sliced(start, m_pos - start));
        if (call.isEmpty())
            return fail(line, QStringLiteral("%1: a prefix holds \"%2\"")
                                  .arg(name, QString::fromLatin1(m_bytes.sliced(m_pos, 1))));
        CountryAlias alias;
        alias.entity = entity;
        // Changes may follow in any order, and a repeated kind overwrites the earlier one:
        // "(4)(5)" leaves zone 5. The first character that opens no change ends the loop.
        while (m_pos < m_bytes.size()) {
            const char open = m_bytes[m_pos];
            const char close = open == '('   ? ')'
                               : open == '[' ? ']'
                               : open == '<' ? '>'
                               : open == '{' ? '}'
                               : open == '~' ? '~'
                                             : 0;
            if (!close)
                break;
            const qsizetype end = m_bytes.indexOf(close, m_pos + 1);
            const qsizetype lineEnd = m_bytes.indexOf('\n', m_pos + 1);
            // The closing sign has to stand on the same line; otherwise a forgotten one would
            // swallow the aliases up to the next such sign.
            if (end < 0 || (lineEnd >= 0 && lineEnd < end))
                return fail(line, QStringLiteral("%1: \"%2\" is not closed").arg(name).arg(open));
            const QByteArrayView inside = m_bytes.sliced(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
            if (!readChange(open, inside, alias))
                return fail(line,
                            QStringLiteral("%1: %2 has a change out of range").arg(name, call));
        }
        // A space also ends an alias, so a list may break across lines. The end of the bytes
        // passes here, and readEntity then reports the missing ";".
        if (m_pos < m_bytes.size() && !isSpace(m_bytes[m_pos]) && m_bytes[m_pos] != ',' &&
            m_bytes[m_pos] != ';')
            return fail(line, QStringLiteral("%1: a prefix holds \"%2\"")
                                  .arg(name, QString::fromLatin1(m_bytes.sliced(m_pos, 1))));
        if (exact)
            table.addExactCall(call, alias);
        else
            table.addPrefix(call, alias);
        return true;
    }

    // Sets just the field its bracket stands for. False means a bad value, which readAlias reports
    // with the line and the call.
    static bool readChange(char open, QByteArrayView inside, CountryAlias &alias)
    {
        switch (open) {
        case '(':
            if (const auto cq = wholeNumber(inside, 1, 40)) {
                alias.cqZone = *cq;
                return true;
            }
            return false;
        case '[':
            if (const auto itu = wholeNumber(inside, 1, 90)) {
                alias.ituZone = *itu;
                return true;
            }
            return false;
        case '<': {
            const qsizetype slash = inside.indexOf('/');
            if (slash < 0)
                return false;
            const auto latitude = realNumber(inside.first(slash), 90);
            const auto longitude = realNumber(inside.sliced(slash + 1), 180);
            if (!latitude || !longitude)
                return false;
            // Both numbers are checked before either is stored. "<41.70/72.73>" gives latitude
            // 41.7 and longitude -72.73, as the file counts west positive.
            alias.latitude = *latitude;
            alias.longitude = turned(*longitude);
            return true;
        }
        case '{':
            if (!isContinent(inside))
                return false;
            alias.continent = QString::fromLatin1(inside);
            return true;
        // This is "~", the one opening sign left of the five that readAlias lets through.
        default:
            if (const auto offset = realNumber(inside, 24)) {
                alias.utcOffset = turned(*offset);
                return true;
            }
            return false;
        }
    }

    // A view, not a copy: the caller's bytes have to live as long as the Reader. The texts taken
    // from it become QStrings of their own.
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    int m_line = 1;
    QString m_problem;
};

} // namespace

CountryFileRead readCountryFile(QByteArrayView bytes)
{
    return Reader(bytes).read();
}

namespace
{

// A newer country file the operator downloaded; empty: the shipped one.
const Preference<QString> kChosenCountryFile{QStringLiteral("Countries/File"), QString()};

} // namespace

// Does not look whether the file exists. A chosen file that has gone is reported as missing by
// loadCountryFile, which does not turn to the shipped one.
QString countryFilePath()
{
    const QString chosen = kChosenCountryFile.value();
    return chosen.isEmpty() ? kDefaultCountryFile : chosen;
}

// The table is set only on success; otherwise problem says why. A file that is not there also sets
// missing, which sets it apart from one that was refused or does not parse.
CountryFileLoad loadCountryFile(const QString &path)
{
    CountryFileLoad load;
    load.path = path;
    // Never waits on a FIFO, never reads a device or a huge file whole.
    BoundedFile file(path, kLargestCountryFile);
    if (file.isMissing()) {
        load.problem = QStringLiteral("missing");
        load.missing = true;
        return load;
    }
    const std::optional<QByteArray> bytes = file.readAll();
    if (!bytes) {
        load.problem = file.refusal();
        return load;
    }
    CountryFileRead read = readCountryFile(*bytes);
    if (!read.table) {
        load.problem = read.problem;
        return load;
    }
    // The table is moved, not copied, and is const from here on, so its holders can share it
    // without one changing it for the others.
    load.table = std::make_shared<const CountryTable>(std::move(*read.table));
    return load;
}

} // namespace tarvik
