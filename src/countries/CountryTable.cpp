/*
 * Keeps entities in a vector and finds them through two hashes, one of prefixes and one of whole
 * calls, whose entries carry an index into that vector. Both lookups end in answer, which builds
 * the result from the entity and the entry's changes.
 */
#include "CountryTable.h"

namespace tarvik
{

int CountryTable::addEntity(const CountryEntity &entity)
{
    m_entities.push_back(entity);
    return static_cast<int>(m_entities.size()) - 1;
}

void CountryTable::addPrefix(const QString &prefix, const CountryAlias &alias)
{
    if (m_prefixes.contains(prefix))
        return;
    m_prefixes.insert(prefix, alias);
    m_longestPrefix = std::max(m_longestPrefix, prefix.size());
}

void CountryTable::addExactCall(const QString &call, const CountryAlias &alias)
{
    if (!m_exactCalls.contains(call))
        m_exactCalls.insert(call, alias);
}

std::optional<CallsignCountry> CountryTable::exactCall(QStringView call) const
{
    const QString key = call.toString();
    const auto it = m_exactCalls.constFind(key);
    if (it == m_exactCalls.cend())
        return std::nullopt;
    return answer(key, *it, true);
}

std::optional<CallsignCountry> CountryTable::longestPrefix(QStringView text) const
{
    // Starts at the longest length held, so with 4 as the longest a six-character text is tried at
    // 4, 3, 2 and 1; the first hit is the longest.
    for (qsizetype n = std::min(text.size(), m_longestPrefix); n > 0; --n) {
        const QString key = text.left(n).toString();
        const auto it = m_prefixes.constFind(key);
        if (it != m_prefixes.cend())
            return answer(key, *it, false);
    }
    return std::nullopt;
}

CallsignCountry CountryTable::answer(const QString &matched, const CountryAlias &alias,
                                     bool exact) const
{
    // Changes go into a copy, so the table's entity stays as it was for other aliases. The index
    // must come from addEntity; the default -1 names no element.
    CallsignCountry c{m_entities[static_cast<size_t>(alias.entity)], matched, exact};
    CountryEntity &e = c.entity;
    if (alias.cqZone > 0)
        e.cqZone = alias.cqZone;
    if (alias.ituZone > 0)
        e.ituZone = alias.ituZone;
    if (!alias.continent.isEmpty())
        e.continent = alias.continent;
    // Replaced only as a pair, so an alias's latitude is never mixed with the entity's longitude.
    if (alias.latitude && alias.longitude) {
        e.latitude = *alias.latitude;
        e.longitude = *alias.longitude;
    }
    if (alias.utcOffset)
        e.utcOffset = *alias.utcOffset;
    return c;
}

} // namespace tarvik
