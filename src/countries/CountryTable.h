#pragma once

// The prefix table of a country file: its entities (countries and regions
// with their zones, continent, position and time offset) and the prefixes
// and whole callsigns that name them, each with the changes its own line
// makes for it.

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace tarvik
{

// One entity, its numbers turned the usual way round: longitude east
// positive and the UTC offset in hours ahead of UTC (the file counts west
// and hours behind UTC positive).
struct CountryEntity {
    QString name;
    // As the file names it, without the "*" that marks an entity counted
    // only for the WAE award (Sicily, Shetland Islands, ...).
    QString primaryPrefix;
    bool waeOnly = false;
    QString continent; // AF, AN, AS, EU, NA, OC or SA
    int cqZone = 0;
    int ituZone = 0;
    double latitude = 0;
    double longitude = 0;
    double utcOffset = 0;
};

// What one prefix or whole callsign of an entity's line changes for its
// calls; 0, empty or nothing keeps the entity's value.
struct CountryAlias {
    int entity = -1;
    int cqZone = 0;
    int ituZone = 0;
    QString continent;
    std::optional<double> latitude;
    std::optional<double> longitude; // east positive
    std::optional<double> utcOffset; // hours ahead of UTC
};

// The entity a callsign gives, with its line's changes applied, and the
// prefix (or whole call) of the table that matched.
struct CallsignCountry {
    CountryEntity entity;
    QString matched;
    bool exactCall = false;
};

class CountryTable
{
public:
    // Returns the new entity's index.
    int addEntity(const CountryEntity &entity);
    // A prefix or whole call already held keeps its first entity.
    void addPrefix(const QString &prefix, const CountryAlias &alias);
    void addExactCall(const QString &call, const CountryAlias &alias);

    const std::vector<CountryEntity> &entities() const { return m_entities; }
    qsizetype prefixCount() const { return m_prefixes.size(); }
    qsizetype exactCallCount() const { return m_exactCalls.size(); }

    // A whole callsign the file lists with "=" (upper case, as typed,
    // slashes and all).
    std::optional<CallsignCountry> exactCall(QStringView call) const;
    // The longest prefix of text the table holds.
    std::optional<CallsignCountry> longestPrefix(QStringView text) const;

private:
    CallsignCountry answer(const QString &matched, const CountryAlias &alias, bool exact) const;

    std::vector<CountryEntity> m_entities;
    QHash<QString, CountryAlias> m_prefixes;
    QHash<QString, CountryAlias> m_exactCalls;
    qsizetype m_longestPrefix = 0;
};

} // namespace tarvik
