#include "ListOrder.h"

#include "platform/TextCodec.h"

#include <array>

namespace tarvik
{

using Field = CallRecord::Field;

bool codePointLess(FieldText a, FieldText b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char *pa = a.bytes().data();
    const char *pb = b.bytes().data();
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] != pb[i])
            return windows1252Char(pa[i]) < windows1252Char(pb[i]);
    }
    return a.size() < b.size();
}

bool keySortsBefore(int mode, FieldText a, FieldText b)
{
    return mode == 0 ? codePointLess(a, b) : codePointLess(b, a);
}

int sortedPlace(const std::vector<CallRow> &rows, int mode, FieldText key, int skip)
{
    const Field keyField = keyFieldOf(mode);
    const int others = static_cast<int>(rows.size()) - (skip >= 0 ? 1 : 0);
    auto keyAt = [&](int p) {
        return rows[static_cast<size_t>(p < skip || skip < 0 ? p : p + 1)].record.fieldView(
            keyField);
    };
    // First place whose row does not sort before key, then first whose row
    // sorts after it.
    int lo = 0;
    int hi = others;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (keySortsBefore(mode, keyAt(mid), key))
            lo = mid + 1;
        else
            hi = mid;
    }
    int end = lo;
    hi = others;
    while (end < hi) {
        const int mid = end + (hi - end) / 2;
        if (keySortsBefore(mode, key, keyAt(mid)))
            hi = mid;
        else
            end = mid + 1;
    }
    return std::clamp(skip < 0 ? others : skip, lo, end);
}

size_t threadsFor(qint64 count, qint64 perThread)
{
    return std::min<size_t>(
        {std::max(1u, std::thread::hardware_concurrency()), 8, size_t(count / perThread) + 1});
}

namespace
{

// The first twelve characters of a key in code-point rank, packed so that
// nearly every comparison is integer compares on contiguous memory (a Stamp
// differs within them, a callsign almost always); equal prefixes fall back
// to the whole text.
struct SortKey {
    std::array<quint64, 3> prefix{};
    int index = 0;
};

SortKey makeKey(FieldText text, int index)
{
    SortKey k;
    k.index = index;
    const qsizetype n = std::min<qsizetype>(text.size(), 12);
    const char *d = text.bytes().data();
    for (qsizetype i = 0; i < n; ++i)
        k.prefix[i / 4] |= quint64(windows1252Char(d[i])) << (48 - 16 * (i % 4));
    // Padding is 0, the lowest rank, as a shorter text sorts first.
    return k;
}

// Runs work(from, to) over 0 .. count - 1 in a few stretches at once when
// count is large; each index belongs to one stretch.
template <typename Work> void splitAmong(size_t count, Work work)
{
    constexpr qint64 kPerThread = 65536;
    const size_t parts = threadsFor(qint64(count), kPerThread);
    runTogether(parts, [&](size_t t) { work(count * t / parts, count * (t + 1) / parts); });
}

// Sorts keys by before (a strict total order): a long list in a few
// stretches at once, merged after.
template <typename Before> void sortTogether(std::vector<SortKey> &keys, Before before)
{
    constexpr qint64 kKeysPerThread = 65536;
    const size_t parts = threadsFor(qint64(keys.size()), kKeysPerThread);
    std::vector<size_t> bound(parts + 1);
    for (size_t t = 0; t <= parts; ++t)
        bound[t] = keys.size() * t / parts;
    const auto at = [&](size_t i) { return keys.begin() + static_cast<std::ptrdiff_t>(i); };
    runTogether(parts, [&](size_t t) { std::sort(at(bound[t]), at(bound[t + 1]), before); });
    for (size_t width = 1; width < parts; width *= 2) {
        std::vector<std::array<size_t, 3>> merges;
        for (size_t t = 0; t + width < parts; t += 2 * width)
            merges.push_back({bound[t], bound[t + width], bound[std::min(t + 2 * width, parts)]});
        runTogether(merges.size(), [&](size_t m) {
            std::inplace_merge(at(merges[m][0]), at(merges[m][1]), at(merges[m][2]), before);
        });
    }
}

// How far ahead the passes over the rows ask for memory they will read.
constexpr size_t kAhead = 8;

} // namespace

std::vector<int> sortedOrder(const std::vector<CallRow> &rows, int mode)
{
    const bool byCallsign = mode == 0;
    const Field keyField = keyFieldOf(mode);
    std::vector<SortKey> keys(rows.size());
    splitAmong(rows.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            // The key texts lie elsewhere in memory: ask for the next ones early.
            if (i + kAhead < to)
                __builtin_prefetch(rows[i + kAhead].record.fieldView(keyField).bytes().data());
            keys[i] = makeKey(rows[i].record.fieldView(keyField), static_cast<int>(i));
        }
    });
    // -1, 0, 1 as a's key sorts before, with or after b's.
    auto compare = [&](const SortKey &a, const SortKey &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        const FieldText ta = rows[a.index].record.fieldView(keyField);
        const FieldText tb = rows[b.index].record.fieldView(keyField);
        return codePointLess(ta, tb) ? -1 : codePointLess(tb, ta) ? 1 : 0;
    };
    // Callsigns ascending, stamps descending (newest first); equal keys keep
    // their order, by their place before the sort.
    auto before = [&](const SortKey &a, const SortKey &b) {
        const int c = compare(a, b);
        if (c != 0)
            return byCallsign ? c < 0 : c > 0;
        return a.index < b.index;
    };
    if (std::is_sorted(keys.begin(), keys.end(), before))
        return {};
    sortTogether(keys, before);
    std::vector<int> order(keys.size());
    splitAmong(keys.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            order[i] = keys[i].index;
    });
    return order;
}

void rearrange(std::vector<CallRow> &rows, const std::vector<int> &order)
{
    // The rows gathered in their new order: each is read once, and the reads
    // do not wait for one another as the moves along a cycle of places
    // would. The rows exist twice for a moment, their texts never.
    std::vector<CallRow> sorted;
    reserveRowRoom(sorted, rows.size());
    sorted.resize(rows.size());
    splitAmong(rows.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            if (i + kAhead < to)
                __builtin_prefetch(&rows[static_cast<size_t>(order[i + kAhead])]);
            sorted[i] = std::move(rows[static_cast<size_t>(order[i])]);
        }
    });
    rows.swap(sorted);
}

} // namespace tarvik
