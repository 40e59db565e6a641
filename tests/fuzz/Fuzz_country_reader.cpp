// The country file reader on any bytes: a table or a problem, never both;
// every entity of a table is in range, and callsigns made of the input's
// own words find an entity of the table or none.

#include "FuzzSupport.h"
#include "countries/CallsignCountry.h"
#include "countries/CountryFile.h"

#include <cmath>

using namespace tarvik;

namespace
{

void checkEntity(const CountryEntity &e)
{
    if (e.name.isEmpty() || e.primaryPrefix.isEmpty())
        fuzz::fail("entity without name or prefix");
    if (e.cqZone < 1 || e.cqZone > 40 || e.ituZone < 1 || e.ituZone > 90)
        fuzz::fail("zone out of range", e.name);
    if (!(std::abs(e.latitude) <= 90) || !(std::abs(e.longitude) <= 180) ||
        !(std::abs(e.utcOffset) <= 24))
        fuzz::fail("number out of range", e.name);
    if (e.continent.size() != 2)
        fuzz::fail("continent", e.name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUpOnce();
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const CountryFileRead read = readCountryFile(bytes);
    if (read.table.has_value() == !read.problem.isEmpty())
        fuzz::fail("a table and a problem, or neither", read.problem);
    if (!read.table)
        return 0;
    const CountryTable &table = *read.table;
    for (const CountryEntity &e : table.entities())
        checkEntity(e);
    // Words of the input as callsigns, alone and joined in the compound
    // forms.
    const QList<QByteArray> words = QByteArray(bytes.data(), bytes.size()).split(',');
    QString previous = QStringLiteral("K1ABC");
    for (const QByteArray &w : words.mid(0, 64)) {
        const QString word = QString::fromLatin1(w).trimmed();
        for (const QString &call : {word, word + QStringLiteral("/P"), previous + u'/' + word,
                                    word + QStringLiteral("/5"), word + QStringLiteral("/MM")}) {
            if (const std::optional<CallsignCountry> c = countryOfCallsign(table, call))
                checkEntity(c->entity);
        }
        previous = word;
    }
    return 0;
}
