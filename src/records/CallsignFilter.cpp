#include "CallsignFilter.h"

#include <QHash>

#include <bit>

namespace tarvik
{

quint32 CallsignFilter::hashOf(QStringView callsign)
{
    const quint32 h = static_cast<quint32>(qHash(callsign, size_t(0x5bd1e995)));
    return h == 0 ? 1 : h;
}

void CallsignFilter::clear()
{
    std::vector<quint32>().swap(m_slots);
    m_count = 0;
}

void CallsignFilter::reserve(size_t count)
{
    if (count * 2 > m_slots.size())
        grow(std::bit_ceil(std::max<size_t>(count * 2, 16)));
}

void CallsignFilter::grow(size_t capacity)
{
    std::vector<quint32> old(capacity, 0);
    old.swap(m_slots);
    for (quint32 h : old) {
        if (h != 0)
            put(h);
    }
}

void CallsignFilter::put(quint32 h)
{
    const size_t mask = m_slots.size() - 1;
    size_t i = h & mask;
    while (m_slots[i] != 0)
        i = (i + 1) & mask;
    m_slots[i] = h;
}

void CallsignFilter::add(QStringView callsign)
{
    reserve(m_count + 1);
    put(hashOf(callsign));
    ++m_count;
}

void CallsignFilter::addHashes(const std::vector<quint32> &hashes)
{
    reserve(m_count + hashes.size());
    // The slots of a long list lie far apart: ask for the next ones early.
    constexpr size_t kAhead = 8;
    const size_t mask = m_slots.size() - 1;
    for (size_t k = 0; k < hashes.size(); ++k) {
        if (k + kAhead < hashes.size())
            __builtin_prefetch(&m_slots[hashes[k + kAhead] & mask]);
        put(hashes[k]);
    }
    m_count += hashes.size();
}

void CallsignFilter::remove(QStringView callsign)
{
    if (m_slots.empty())
        return;
    const quint32 h = hashOf(callsign);
    const size_t mask = m_slots.size() - 1;
    size_t i = h & mask;
    while (m_slots[i] != h) {
        if (m_slots[i] == 0)
            return; // never added
        i = (i + 1) & mask;
    }
    // Close the gap: every later hash of the same run whose home slot does
    // not lie between the gap and itself moves back into it, so no search
    // stops early at the freed slot.
    size_t j = i;
    while (true) {
        j = (j + 1) & mask;
        if (m_slots[j] == 0)
            break;
        const size_t home = m_slots[j] & mask;
        const bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (!between) {
            m_slots[i] = m_slots[j];
            i = j;
        }
    }
    m_slots[i] = 0;
    --m_count;
}

size_t CallsignFilter::mostOf(QStringView callsign) const
{
    if (m_count == 0)
        return 0;
    const quint32 h = hashOf(callsign);
    const size_t mask = m_slots.size() - 1;
    size_t found = 0;
    for (size_t i = h & mask; m_slots[i] != 0; i = (i + 1) & mask)
        found += m_slots[i] == h ? 1 : 0;
    return found;
}

bool CallsignFilter::mayContain(QStringView callsign) const
{
    if (m_count == 0)
        return false;
    const quint32 h = hashOf(callsign);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = h & mask; m_slots[i] != 0; i = (i + 1) & mask) {
        if (m_slots[i] == h)
            return true;
    }
    return false;
}

} // namespace tarvik
