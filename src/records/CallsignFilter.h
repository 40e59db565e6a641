#pragma once

// Which callsigns a list may hold, in a few bytes per record: a set of their
// hashes (with repeats, as a list read from another program's file may hold
// a callsign twice). A callsign whose hash is absent is certainly not in the
// list, so the usual question of a lookup (is the station new?) is answered
// without a pass over a long list; a hash present is checked against the
// records themselves.

#include <QStringView>

#include <vector>

namespace tarvik
{

class CallsignFilter
{
public:
    void clear();
    // Room for count callsigns without growing.
    void reserve(size_t count);
    void add(QStringView callsign);
    // Takes one occurrence of callsign out; callsign must have been added.
    void remove(QStringView callsign);
    // False when the list certainly holds no record with this callsign.
    bool mayContain(QStringView callsign) const;
    // The most records the list may hold with this callsign (those whose
    // callsign has the same hash): 0 when it holds none.
    size_t mostOf(QStringView callsign) const;
    size_t size() const { return m_count; }

    // The hash add and remove take of a callsign; hashes worked out at once
    // on several threads (a list being read) are added by addHashes.
    static quint32 hashOf(QStringView callsign);
    void addHashes(const std::vector<quint32> &hashes);

private:
    void grow(size_t capacity);
    void put(quint32 h);

    // Open addressing with linear probing; 0 marks a free slot (a hash of 0
    // is stored as 1), and the table is never more than half full.
    std::vector<quint32> m_slots;
    size_t m_count = 0;
};

} // namespace tarvik
