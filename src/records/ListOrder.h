#pragma once

// The order of a list's rows: callsigns and stamps compared by their
// characters' code points, where one row belongs among rows in order, and
// the stable sort of a whole list. A long list is read and sorted by a few
// threads at once; the helpers that share the work out live here too.

#include "records/CallList.h"
#include "records/CallRecord.h"
#include "records/FieldText.h"

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace tarvik
{

// UTF-16 code units compare in code-point order except that surrogates
// (U+D800..U+DFFF) must rank above U+E000..U+FFFF.
constexpr char16_t codePointRank(char16_t c)
{
    if (c >= 0xE000)
        return static_cast<char16_t>(c - 0x800);
    if (c >= 0xD800)
        return static_cast<char16_t>(c + 0x2000);
    return c;
}

// Any two texts (a field's bytes, a QStringView) by their characters.
template <typename A, typename B> bool codePointLess(const A &a, const B &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        if (x != y)
            return codePointRank(x) < codePointRank(y);
    }
    return a.size() < b.size();
}

// Two fields' bytes: every character of the code page lies below U+D800, so
// its UTF-16 unit is its code point.
bool codePointLess(FieldText a, FieldText b);

// The modes as a sort reads them: 0 by callsign, anything else by date.
constexpr int orderMode(int mode)
{
    return mode == 0 ? 0 : 1;
}

// The field a mode sorts by: the callsign, or the date and time.
constexpr CallRecord::Field keyFieldOf(int mode)
{
    return mode == 0 ? CallRecord::Field::Callsign : CallRecord::Field::Stamp;
}

// True when a record keyed a sorts strictly before one keyed b under mode:
// callsigns ascending, stamps descending (newest first).
bool keySortsBefore(int mode, FieldText a, FieldText b);

// Where a record keyed key belongs among the rows other than skip (all in
// mode's order), counted without skip: after the rows that sort before it,
// before the rows that sort after it, and among equal keys where its place
// in the list puts it (the end for a row not in the list yet, skip -1), as
// a stable sort leaves it.
int sortedPlace(const std::vector<CallRow> &rows, int mode, FieldText key, int skip);

// The rows' stable order under mode: entry i is the index of the row that
// goes to place i (equal keys keep their order). Empty when the rows are in
// that order already.
std::vector<int> sortedOrder(const std::vector<CallRow> &rows, int mode);

// Puts the rows in order, as sortedOrder gave it.
void rearrange(std::vector<CallRow> &rows, const std::vector<int> &order);

// Runs work(0) .. work(count - 1) at once, work(0) on the calling thread,
// and returns when all have finished.
template <typename Work> void runTogether(size_t count, Work work)
{
    std::vector<std::thread> helpers;
    for (size_t k = 1; k < count; ++k)
        helpers.emplace_back(work, k);
    if (count > 0)
        work(size_t(0));
    for (std::thread &h : helpers)
        h.join();
}

// How many threads share count units of work, each taking at least
// perThread of them: at most one per core, and no more than eight.
size_t threadsFor(qint64 count, qint64 perThread);

} // namespace tarvik
