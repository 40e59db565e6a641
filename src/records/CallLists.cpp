#include "CallLists.h"

#include "geo/Coordinates.h"
#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "platform/FreedMemory.h"
#include "platform/Numbers.h"
#include "platform/SlashedZero.h"
#include "platform/TextCodec.h"
#include "records/ListFileWriter.h"
#include "records/ListOrder.h"
#include "records/StationFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <thread>

namespace tarvik
{

using Field = CallRecord::Field;

CallLists::CallLists(QString folder)
    : dataFolder(std::move(folder)), m_events(std::make_unique<ListEvents>())
{
}

// What the background writer needs on the lists' thread: the lists due for
// a write, the delay that gathers changes, and a context for the writer's
// word that a write ended. Destroyed writer first, so no write is left
// under way.
struct CallLists::Background {
    Background(CallLists *lists, std::chrono::milliseconds delay)
        : owner(lists), writer([this] {
              QMetaObject::invokeMethod(
                  &context, [this] { owner->takeWriteOutcomes(); }, Qt::QueuedConnection);
          })
    {
        timer.setSingleShot(true);
        timer.setInterval(delay);
        QObject::connect(&timer, &QTimer::timeout, &context,
                         [this] { owner->startDueWrites(false); });
    }

    CallLists *owner;
    std::array<bool, kListCount> due{}; // changed since its records were handed over
    QObject context;
    QTimer timer;
    ListFileWriter writer;
};

// Lists sorted on workers: for each list under way the rows it was given,
// the mode and, once the worker is done, the rows in order. Workers and the
// threads freeing replaced rows are joined before the context goes, so no
// word of a finished sort arrives at a destroyed owner.
struct CallLists::Sorting {
    struct Job {
        int mode = 0;
        std::shared_ptr<const std::vector<CallRow>> source;
        std::vector<CallRow> sorted;
        bool inOrder = false; // the source was in order already
        std::thread worker;
    };

    explicit Sorting(CallLists *lists) : owner(lists) {}
    ~Sorting()
    {
        for (std::unique_ptr<Job> &job : jobs) {
            if (job && job->worker.joinable())
                job->worker.join();
        }
        for (std::thread &t : freeing)
            t.join();
    }

    // Frees rows on a thread of its own: a million of them take tens of
    // milliseconds.
    void free(std::shared_ptr<const std::vector<CallRow>> rows)
    {
        if (!rows)
            return;
        freeing.emplace_back([rows = std::move(rows)]() mutable { rows.reset(); });
    }

    CallLists *owner;
    QObject context;
    std::array<std::unique_ptr<Job>, kListCount> jobs;
    std::vector<std::thread> freeing;
};

CallLists::CallLists(CallLists &&other) noexcept
    : listNames(std::move(other.listNames)), loading(other.loading), ownPosition(other.ownPosition),
      dataFolder(std::move(other.dataFolder)), m_lists(std::move(other.m_lists)),
      m_unsaved(other.m_unsaved), m_fileSeen(std::move(other.m_fileSeen)), m_order(other.m_order),
      m_callsigns(std::move(other.m_callsigns)), m_currentList(other.m_currentList),
      m_sortMode(other.m_sortMode), m_events(std::move(other.m_events)),
      m_background(std::move(other.m_background)), m_sorting(std::move(other.m_sorting))
{
    if (m_background)
        m_background->owner = this;
    if (m_sorting)
        m_sorting->owner = this;
}

CallLists::~CallLists()
{
    stopWritingInBackground();
    m_sorting.reset();
}

void CallLists::sortInBackground()
{
    if (!m_sorting)
        m_sorting = std::make_unique<Sorting>(this);
    const int mode = orderMode(m_sortMode);
    for (int n = 1; n <= kListCount; ++n) {
        if (n == m_currentList || m_sorting->jobs[n - 1] || othersInOrder(n, mode, -1))
            continue;
        auto job = std::make_unique<Sorting::Job>();
        job->mode = mode;
        job->source = m_lists[n - 1].shareRows();
        Sorting::Job *j = job.get();
        Sorting *sorting = m_sorting.get();
        job->worker = std::thread([j, sorting, n] {
            const std::vector<CallRow> &rows = *j->source;
            const std::vector<int> order = sortedOrder(rows, j->mode);
            j->inOrder = order.empty();
            if (!j->inOrder) {
                reserveRowRoom(j->sorted, rows.size());
                for (int i : order)
                    j->sorted.push_back(rows[static_cast<size_t>(i)]);
            }
            QMetaObject::invokeMethod(
                &sorting->context, [sorting, n] { sorting->owner->takeBackgroundSort(n); },
                Qt::QueuedConnection);
        });
        m_sorting->jobs[n - 1] = std::move(job);
    }
}

bool CallLists::isSortingInBackground(int n) const
{
    return m_sorting && isListNumber(n) && m_sorting->jobs[n - 1] != nullptr;
}

void CallLists::takeBackgroundSort(int n)
{
    if (!isSortingInBackground(n))
        return;
    std::unique_ptr<Sorting::Job> job = std::move(m_sorting->jobs[n - 1]);
    job->worker.join();
    CallList &list = m_lists[n - 1];
    // Any change since gave the list rows of its own: the sorted ones are
    // then out of date.
    if (list.m_rows == job->source) {
        if (!job->inOrder) {
            Q_EMIT m_events->listAboutToBeSorted(n);
            list.m_rows = std::make_shared<std::vector<CallRow>>(std::move(job->sorted));
        }
        m_order[n - 1] = Order{job->mode, -1};
        if (!job->inOrder)
            Q_EMIT m_events->listSorted(n);
    }
    // The rows replaced go on a worker; rows the list still holds (they were
    // in order) free nothing there.
    if (list.m_rows != job->source)
        m_sorting->free(std::move(job->source));
    std::vector<CallRow> unused = std::move(job->sorted);
    if (!unused.empty())
        m_sorting->free(std::make_shared<const std::vector<CallRow>>(std::move(unused)));
}

void CallLists::writeInBackground(std::chrono::milliseconds delay)
{
    if (!m_background)
        m_background = std::make_unique<Background>(this, delay);
}

void CallLists::stopWritingInBackground()
{
    if (!m_background)
        return;
    flushWrites(0);
    m_background.reset();
}

bool CallLists::isWritePending(int n) const
{
    return m_background && isListNumber(n) &&
           (m_background->due[n - 1] || m_background->writer.isBusy(n));
}

void CallLists::writeSoon(int n)
{
    m_background->due[n - 1] = true;
    if (!m_background->timer.isActive())
        m_background->timer.start();
}

void CallLists::startDueWrites(bool all, int n)
{
    Background &b = *m_background;
    for (int m = 1; m <= kListCount; ++m) {
        if (!b.due[m - 1] || (n != 0 && m != n))
            continue;
        // A list still being written waits for that write to end, so a
        // long list is not copied again and again while its file is written.
        if (!all && b.writer.isBusy(m))
            continue;
        b.due[m - 1] = false;
        // The rows as they stand, shared, not copied: a later change gives
        // the list rows of its own.
        ListFileWriter::Job job;
        job.list = m;
        job.path = listFilePath(m);
        job.rows = m_lists[m - 1].shareRows();
        b.writer.put(std::move(job));
    }
}

void CallLists::takeWriteOutcomes()
{
    if (!m_background)
        return;
    for (ListFileWriter::Outcome &o : m_background->writer.takeOutcomes()) {
        setUnsaved(o.list, !o.ok);
        if (o.ok)
            m_fileSeen[o.list - 1] = o.identity;
        else
            Q_EMIT m_events->saveFailed(o.list, o.error);
    }
    // Lists that waited for their write to end go now.
    if (std::find(m_background->due.begin(), m_background->due.end(), true) !=
            m_background->due.end() &&
        !m_background->timer.isActive())
        m_background->timer.start();
}

bool CallLists::flushWrites(int n)
{
    if (m_background) {
        startDueWrites(true, n);
        m_background->writer.waitFor(n);
        takeWriteOutcomes();
    }
    if (n != 0)
        return !isUnsaved(n);
    return std::find(m_unsaved.begin(), m_unsaved.end(), true) == m_unsaved.end();
}

void CallLists::setCurrentList(int n)
{
    if (!isListNumber(n) || n == m_currentList)
        return;
    m_currentList = n;
    Q_EMIT m_events->currentListChanged(n);
}

void CallLists::setSortMode(int mode)
{
    if (mode == m_sortMode)
        return;
    m_sortMode = mode;
    Q_EMIT m_events->sortModeChanged(mode);
}

bool CallLists::isRow(int n, int index) const
{
    return isListNumber(n) && m_lists[n - 1].isValidIndex(index);
}

const CallList &CallLists::list(int n) const
{
    Q_ASSERT(isListNumber(n));
    return m_lists[n - 1];
}

int CallLists::recordCount(int n) const
{
    return isListNumber(n) ? m_lists[n - 1].count() : 0;
}

const CallRecord &CallLists::getRecord(int n, int index) const
{
    Q_ASSERT(isListNumber(n) && m_lists[n - 1].isValidIndex(index));
    return m_lists[n - 1].record(index);
}

void CallLists::setField(int n, int index, Field f, QStringView text)
{
    if (!isRow(n, index) || static_cast<int>(f) >= CallRecord::kFieldCount)
        return;
    CallRecord &r = m_lists[n - 1].row(index).record;
    if (m_order[n - 1].mode >= 0 && f == keyFieldOf(m_order[n - 1].mode) && r.fieldView(f) != text)
        loosen(n, index);
    if (f == Field::Callsign)
        m_callsigns[n - 1].remove(FieldChars(r.fieldView(f)));
    r.setField(f, text);
    if (f == Field::Callsign)
        m_callsigns[n - 1].add(FieldChars(r.fieldView(f)));
    Q_EMIT m_events->rowChanged(n, index);
}

std::optional<int> CallLists::findCallsign(int n, QStringView callsign) const
{
    if (!isListNumber(n))
        return std::nullopt;
    // A new station, the usual case, is told by its hash alone.
    if (!m_callsigns[n - 1].mayContain(callsign))
        return std::nullopt;
    const auto &rows = m_lists[n - 1].rows();
    // In callsign order the first equal callsign is where a binary search
    // lands; a list in date order is searched through.
    if (othersInOrder(n, 0, -1)) {
        const auto at = std::partition_point(rows.begin(), rows.end(), [&](const CallRow &row) {
            return codePointLess(row.record.fieldView(Field::Callsign), callsign);
        });
        if (at != rows.end() && at->record.fieldView(Field::Callsign) == callsign)
            return static_cast<int>(at - rows.begin());
        return std::nullopt;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].record.fieldView(Field::Callsign) == callsign)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::vector<int> CallLists::rowsOfCallsign(int n, QStringView callsign) const
{
    std::vector<int> found;
    const std::optional<int> first = findCallsign(n, callsign);
    if (!first)
        return found;
    const size_t most = m_callsigns[n - 1].mostOf(callsign);
    const auto &rows = m_lists[n - 1].rows();
    for (size_t i = size_t(*first); i < rows.size() && found.size() < most; ++i) {
        if (rows[i].record.fieldView(Field::Callsign) == callsign)
            found.push_back(static_cast<int>(i));
    }
    return found;
}

int CallLists::appendRecord(int n, const CallRecord &record)
{
    if (!isListNumber(n))
        return -1;
    // A record's fields are clean whichever way it was built (setField,
    // fromFields, fromLine all clean), so it is stored as it is.
    CallRow row;
    row.record = record;
    auto &rows = m_lists[n - 1].changeRows();
    const int index = static_cast<int>(rows.size());
    Q_EMIT m_events->rowsAboutToBeInserted(n, index, index);
    rows.push_back(std::move(row));
    m_callsigns[n - 1].add(FieldChars(record.fieldView(Field::Callsign)));
    loosen(n, index);
    Q_EMIT m_events->rowsInserted(n, index, index);
    return index;
}

int CallLists::insertRecord(int n, const CallRecord &record)
{
    if (!isListNumber(n))
        return -1;
    const int mode = orderMode(m_sortMode);
    if (loading || !othersInOrder(n, mode, -1))
        return appendRecord(n, record);
    auto &rows = m_lists[n - 1].changeRows();
    const int index = sortedPlace(rows, mode, record.fieldView(keyFieldOf(mode)), -1);
    CallRow row;
    row.record = record;
    Q_EMIT m_events->rowsAboutToBeInserted(n, index, index);
    rows.insert(rows.begin() + index, std::move(row));
    m_callsigns[n - 1].add(FieldChars(record.fieldView(Field::Callsign)));
    m_order[n - 1] = Order{mode, -1};
    Q_EMIT m_events->rowsInserted(n, index, index);
    return index;
}

int CallLists::placeRecord(int n, int index)
{
    if (!isRow(n, index) || loading)
        return index;
    return placeRow(n, index, orderMode(m_sortMode));
}

int CallLists::placeRow(int n, int index, int mode)
{
    if (!othersInOrder(n, mode, index))
        return sortRows(n, mode, true, index);
    const auto &shown = m_lists[n - 1].rows();
    const int to = sortedPlace(shown, mode, shown[index].record.fieldView(keyFieldOf(mode)), index);
    m_order[n - 1] = Order{mode, -1};
    if (to == index)
        return index;
    auto &rows = m_lists[n - 1].changeRows();
    Q_EMIT m_events->rowAboutToBeMoved(n, index, to);
    if (to > index)
        std::rotate(rows.begin() + index, rows.begin() + index + 1, rows.begin() + to + 1);
    else
        std::rotate(rows.begin() + to, rows.begin() + index, rows.begin() + index + 1);
    Q_EMIT m_events->rowMoved(n, index, to);
    return to;
}

bool CallLists::othersInOrder(int n, int mode, int skip) const
{
    const Order &o = m_order[n - 1];
    const int others = m_lists[n - 1].count() - (skip >= 0 ? 1 : 0);
    return (o.loose < 0 || o.loose == skip) && (o.mode == mode || others <= 1);
}

void CallLists::loosen(int n, int index)
{
    Order &o = m_order[n - 1];
    if (o.loose < 0 || o.loose == index)
        o.loose = index;
    else
        o = Order{};
}

void CallLists::removeRecord(int n, int index)
{
    if (!isRow(n, index))
        return;
    auto &rows = m_lists[n - 1].changeRows();
    Q_EMIT m_events->rowsAboutToBeRemoved(n, index, index);
    m_callsigns[n - 1].remove(FieldChars(rows[index].record.fieldView(Field::Callsign)));
    rows.erase(rows.begin() + index);
    // The other rows keep their order.
    Order &o = m_order[n - 1];
    if (o.loose == index)
        o.loose = -1;
    else if (o.loose > index)
        --o.loose;
    Q_EMIT m_events->rowsRemoved(n, index, index);
}

void CallLists::clearList(int n)
{
    if (!isListNumber(n) || m_lists[n - 1].isEmpty())
        return;
    const int last = m_lists[n - 1].count() - 1;
    Q_EMIT m_events->rowsAboutToBeRemoved(n, 0, last);
    m_lists[n - 1].disposeRows();
    m_callsigns[n - 1].clear();
    m_order[n - 1] = Order{};
    Q_EMIT m_events->rowsRemoved(n, 0, last);
}

void CallLists::setCellColour(int n, int index, Field f, BgrColour colour)
{
    if (!isRow(n, index) || static_cast<int>(f) >= CallRecord::kFieldCount)
        return;
    m_lists[n - 1].setCellColour(index, f, colour);
    Q_EMIT m_events->rowChanged(n, index);
}

void CallLists::changeDisplay(int n, int index, const std::function<void(RowDisplay &)> &change)
{
    if (!isRow(n, index))
        return;
    CallRow &row = m_lists[n - 1].row(index);
    change(row.changeDisplay());
    row.settleDisplay();
    Q_EMIT m_events->rowChanged(n, index);
}

std::optional<QString> CallLists::thumbnailPath(QStringView callsign) const
{
    return tarvik::thumbnailPath(dataFolder, callsign);
}

void CallLists::deriveText(CallRow &row) const
{
    CallRecord &r = row.record;
    r.setField(Field::Azimuth, azimuthText(FieldChars(r.fieldView(Field::Latitude)),
                                           FieldChars(r.fieldView(Field::Longitude)), ownPosition));
    if (row.display().background[static_cast<int>(Field::Nickname)] != kNicknameColour &&
        hasNicknameHighlight(FieldChars(r.fieldView(Field::FullName)),
                             FieldChars(r.fieldView(Field::Nickname))))
        row.changeDisplay().background[static_cast<int>(Field::Nickname)] = kNicknameColour;
}

void CallLists::refreshDerived(int n, int index)
{
    if (!isRow(n, index))
        return;
    CallRow &row = m_lists[n - 1].row(index);
    const std::optional<QString> path =
        thumbnailPath(FieldChars(row.record.fieldView(Field::Callsign)));
    deriveText(row);
    QString thumbnail = path && QFileInfo(*path).isFile() ? *path : QString();
    if (thumbnail != row.display().thumbnailFile) {
        row.changeDisplay().thumbnailFile = std::move(thumbnail);
        row.settleDisplay();
    }
    Q_EMIT m_events->rowChanged(n, index);
}

void CallLists::markRow(CallRow &row)
{
    if (row.record.fieldView(Field::MapMark) != u"1")
        return;
    if (row.record.fieldView(Field::Azimuth).isEmpty()) {
        row.record.setField(Field::MapMark, QString());
        return;
    }
    for (BgrColour &c : row.changeDisplay().background) {
        if (c != kNicknameColour)
            c = kMarkColour;
    }
}

void CallLists::applyMapMark(int n, int index)
{
    if (!isRow(n, index))
        return;
    markRow(m_lists[n - 1].row(index));
    Q_EMIT m_events->rowChanged(n, index);
}

void CallLists::toggleMapMark(int n, int index)
{
    if (!isRow(n, index))
        return;
    CallRow &row = m_lists[n - 1].row(index);
    const bool hasAzimuth = !row.record.fieldView(Field::Azimuth).isEmpty();
    for (BgrColour &c : row.changeDisplay().background) {
        if (c == kMarkColour)
            c = kPlainCellColour;
        else if (hasAzimuth && c != kNicknameColour)
            c = kMarkColour;
    }
    row.settleDisplay();
    const bool marked = row.display().background[0] == kMarkColour &&
                        coordinatesOf(FieldChars(row.record.fieldView(Field::Latitude)),
                                      FieldChars(row.record.fieldView(Field::Longitude)))
                                .latitude != 0;
    row.record.setField(Field::MapMark, marked ? QStringLiteral("1") : QString());
    Q_EMIT m_events->rowChanged(n, index);
}

QString CallLists::selectorText(int n, QStringView listWord) const
{
    if (!isListNumber(n))
        return {};
    QString name = listNames[n - 1];
    if (name.isEmpty())
        name = listWord.toString() + u' ' + QString::number(n);
    return u' ' + name + QStringLiteral("  (") + QString::number(recordCount(n)) + u')';
}

QString CallLists::listFilePath(int n) const
{
    return dataFolder + QStringLiteral("/List") + QString::number(n) + QStringLiteral(".dat");
}

namespace
{

// Reads count bytes from offset of the open file into bytes, a long stretch
// in a few parts at once (most of the time goes into giving the fresh memory
// its pages, which threads do side by side). The bytes read, fewer when the
// file was cut meanwhile; -1 when it cannot be read.
qint64 readStretch(BoundedFile &file, char *bytes, qint64 count, qint64 offset)
{
    constexpr qint64 kBytesPerReader = 8 << 20;
    const size_t readers = threadsFor(count, kBytesPerReader);
    std::vector<qint64> got(readers, 0);
    runTogether(readers, [&](size_t t) {
        const qint64 from = count * qint64(t) / qint64(readers);
        const qint64 to = count * qint64(t + 1) / qint64(readers);
        got[t] = file.readAt(bytes + from, to - from, offset + from);
    });
    qint64 whole = count;
    for (size_t t = 0; t < readers; ++t) {
        if (got[t] < 0)
            return -1;
        const qint64 from = count * qint64(t) / qint64(readers);
        const qint64 to = count * qint64(t + 1) / qint64(readers);
        if (from + got[t] < to)
            whole = std::min(whole, from + got[t]);
    }
    return whole;
}

} // namespace

// The list file's bytes in blocks that end at a line end: each block is
// shared by the records of its lines, and none is larger than
// kListBlockBytes, so a long list is never one allocation.
struct CallLists::FileBlocks {
    using TextBlock = CallRecord::TextBlock;
    struct Block {
        TextBlock *block;
        qint64 size; // the bytes of whole lines at its start
    };
    std::vector<Block> blocks;
    qint64 size = 0; // all blocks' lines together

    FileBlocks() = default;
    FileBlocks(const FileBlocks &) = delete;
    FileBlocks &operator=(const FileBlocks &) = delete;
    ~FileBlocks()
    {
        for (const Block &b : blocks)
            TextBlock::release(b.block);
    }

    // False when the file cannot be read, with why in refusal.
    bool read(BoundedFile &file, QString *refusal)
    {
        const auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
        const qint64 fileSize = file.size();
        qint64 offset = 0;
        // Never past the size the file had when it was opened: a file that
        // grows meanwhile is read as it was.
        const auto readInto = [&](char *to, qint64 count) {
            const qint64 got = readStretch(file, to, std::min(count, fileSize - offset), offset);
            if (got < 0 && refusal)
                *refusal = file.refusal();
            offset += std::max<qint64>(got, 0);
            return got;
        };
        const char *carry = nullptr; // the unended line at the end of the last block
        qint64 carried = 0;
        while (offset < fileSize) {
            const qint64 capacity =
                std::min(CallLists::kListBlockBytes, carried + (fileSize - offset));
            TextBlock *block = TextBlock::allocate(capacity);
            blocks.push_back({block, 0});
            char *const bytes = block->bytes();
            if (carried > 0)
                std::memcpy(bytes, carry, static_cast<size_t>(carried));
            qint64 fill = carried;
            carried = 0;
            bool atEnd = false;
            while (!atEnd && fill < capacity) {
                const qint64 want = capacity - fill;
                const qint64 got = readInto(bytes + fill, want);
                if (got < 0)
                    return false;
                fill += got;
                atEnd = got < want || offset >= fileSize;
                if (atEnd || fill < capacity)
                    break;
                // A full block: it keeps its whole lines, and the unended one
                // goes on into the next.
                const char *p = bytes + fill;
                while (p > bytes && !isLineEnd(p[-1]))
                    --p;
                if (p > bytes) {
                    carry = p;
                    carried = bytes + fill - p;
                    fill = p - bytes;
                    break;
                }
                // One line fills the block: only what a record reads of it
                // is kept, the rest read past up to its end.
                if (!condenseLongLine(bytes, fill, capacity, readInto, atEnd))
                    return false;
            }
            blocks.back().size = fill;
            size += fill;
            if (atEnd)
                break;
        }
        return true;
    }

    // The line that fills bytes[0, fill) as a record reads it: the first
    // bytes of each of its first eleven fields (as many as a field holds at
    // most, so the record is the one the whole line gives) and the
    // separators between them. Reads on until the line ends; then what
    // follows the line end is moved up behind the kept line and fill says
    // how far the block holds bytes.
    template <typename Read>
    static bool condenseLongLine(char *bytes, qint64 &fill, qint64 capacity, Read &readInto,
                                 bool &atEnd)
    {
        constexpr qint64 kKept = 256; // more than any field holds
        static_assert(CallRecord::kTextFieldLength < kKept &&
                      CallRecord::kShortFieldLength < kKept);
        int field = 0;
        qint64 inField = 0;
        char *out = bytes;
        // Keeps the kept bytes of [p, e), which holds no line end, at out
        // (never past p).
        const auto condense = [&](const char *p, const char *e) {
            for (; p < e; ++p) {
                if (*p == '*') {
                    ++field;
                    inField = 0;
                    if (field < CallRecord::kFieldCount)
                        *out++ = '*';
                } else if (field < CallRecord::kFieldCount && inField < kKept) {
                    *out++ = *p;
                    ++inField;
                }
            }
        };
        condense(bytes, bytes + fill);
        for (;;) {
            char *const from = out;
            const qint64 want = capacity - (from - bytes);
            const qint64 got = readInto(from, want);
            if (got < 0)
                return false;
            atEnd = got < want;
            char *const end = from + got;
            char *const lineEnd =
                std::find_if(from, end, [](char c) { return c == '\n' || c == '\r'; });
            condense(from, lineEnd);
            if (lineEnd < end || atEnd) {
                std::memmove(out, lineEnd, static_cast<size_t>(end - lineEnd));
                fill = (out - bytes) + (end - lineEnd);
                return true;
            }
        }
    }
};

bool CallLists::loadList(int n, QString *refusal)
{
    if (!isListNumber(n))
        return false;
    // The file gets what is on its way to it before it is read.
    flushWrites(n);
    BoundedFile file(listFilePath(n), kListFileMaxBytes);
    if (refusal)
        *refusal = file.refusal();
    if (!file.isOpen())
        return false;
    // Taken before the read: a change made while it reads is then seen as a
    // change at the next choice of the list.
    const std::optional<ListFileIdentity> identity = ListFileIdentity::ofDescriptor(file.handle());
    // The file whole, in blocks its records share: a line that needs no
    // change is its record's text. What another program adds while it is
    // read waits for the next read (the identity tells of it).
    FileBlocks held;
    try {
        if (!held.read(file, refusal))
            return false;
    } catch (const std::bad_alloc &) {
        if (refusal)
            *refusal =
                QCoreApplication::translate("tarvik::CallLists", "not enough memory to read it");
        return false;
    }
    m_fileSeen[n - 1] = identity;

    // The old records go before the new ones are built, so a reload never
    // holds two copies of a long list.
    Q_EMIT m_events->listAboutToBeReplaced(n);
    m_lists[n - 1].disposeRows();
    m_callsigns[n - 1].clear();
    m_order[n - 1] = Order{};

    // One listing of the thumbnail folder instead of one file test per
    // record: a long list loads in one pass over the disk.
    const QString thumbsFolder = thumbnailsFolder(dataFolder) + u'/';
    const QStringList thumbList = QDir(thumbsFolder).entryList(QDir::Files | QDir::Hidden);
    const QSet<QString> thumbs(thumbList.cbegin(), thumbList.cend());
    const QString now = stampNow();

    // Reading a line is independent of every other line, and most of the
    // time of loading a long list goes into the Azimuth: the blocks are read
    // in a few stretches at once, by threads that are all joined before
    // anything else sees the rows. Each stretch lies in one block and begins
    // after a line feed, so no line (no CR LF either) is cut in two; a block
    // without any keeps to one stretch.
    constexpr qint64 kBytesPerThread = 1 << 20;
    const size_t threads = threadsFor(held.size, kBytesPerThread);
    struct Stretch {
        CallRecord::TextBlock *block;
        const char *begin;
        const char *end;
    };
    std::vector<Stretch> stretches;
    // A few stretches per thread, so that the blocks' ends even out.
    const qint64 stretchBytes = std::max<qint64>(held.size / qint64(threads * 4), 1 << 16);
    for (const FileBlocks::Block &b : held.blocks) {
        const char *const begin = b.block->bytes();
        const char *const end = begin + b.size;
        const char *from = begin;
        while (from < end) {
            const char *to = end;
            if (end - from > stretchBytes + stretchBytes / 2) {
                const void *lf = std::memchr(from + stretchBytes, '\n',
                                             static_cast<size_t>(end - from - stretchBytes));
                to = lf ? static_cast<const char *>(lf) + 1 : end;
            }
            stretches.push_back({b.block, from, to});
            from = to;
        }
    }
    // Thread t reads the stretches [part[t], part[t + 1]).
    std::vector<size_t> part(threads + 1, stretches.size());
    for (size_t t = 0; t < threads; ++t)
        part[t] = stretches.size() * t / threads;

    // Each stretch is gone through twice: first its lines are counted, so
    // every row has its place before any is read, then they are read into
    // their rows. A line that is empty or holds only spaces and tabs is
    // skipped: this program never writes one (every record line holds ten
    // "*"), so it can only come from an editor, and reading it as a record
    // would put a nameless station in the list. (The helpers allocate
    // nothing that grows with the list: what they allocate stays with their
    // allocator's arenas, which keep it.)
    const auto isRecordLine = [](const char *a, const char *b) {
        return std::any_of(a, b, [](char c) { return c != ' ' && c != '\t'; });
    };
    std::vector<size_t> first(stretches.size() + 1, 0);
    runTogether(threads, [&](size_t t) {
        for (size_t k = part[t]; k < part[t + 1]; ++k) {
            size_t count = 0;
            forEachLine(stretches[k].begin, stretches[k].end,
                        [&](const char *a, const char *b) { count += isRecordLine(a, b) ? 1 : 0; });
            first[k + 1] = count;
        }
    });
    for (size_t k = 0; k < stretches.size(); ++k)
        first[k + 1] += first[k];

    auto &rows = m_lists[n - 1].changeRows();
    reserveRowRoom(rows, first.back());
    rows.resize(first.back());
    std::vector<quint32> callsignHashes(rows.size());
    runTogether(threads, [&](size_t t) {
        for (size_t s = part[t]; s < part[t + 1]; ++s) {
            const Stretch &stretch = stretches[s];
            qint64 sharing = 0;
            size_t k = first[s];
            forEachLine(stretch.begin, stretch.end, [&](const char *a, const char *b) {
                if (!isRecordLine(a, b))
                    return;
                CallRow &row = rows[k];
                CallRecord &r = row.record;
                r = CallRecord::sharingLine(QByteArrayView(a, b - a));
                // The thumbnail belongs to the callsign as stored, before "Ø"
                // is replaced. Its picture is read by the grid that shows it.
                if (!thumbs.isEmpty()) {
                    const std::optional<QString> name =
                        stationFileName(FieldChars(r.fieldView(Field::Callsign)));
                    if (name && thumbs.contains(*name))
                        row.changeDisplay().thumbnailFile = thumbsFolder + *name;
                }
                if (r.fieldView(Field::Callsign).contains(kSlashedZero))
                    r.setField(Field::Callsign, slashedZeroAsDigit(r.field(Field::Callsign)));
                if (r.fieldView(Field::Stamp).isEmpty())
                    r.setField(Field::Stamp, now);
                deriveText(row);
                markRow(row);
                sharing += r.attach(stretch.block, stretch.begin, stretch.end) ? 1 : 0;
                callsignHashes[k] =
                    CallsignFilter::hashOf(FieldChars(r.fieldView(Field::Callsign)));
                ++k;
            });
            CallRecord::TextBlock::retain(stretch.block, sharing);
        }
    });

    m_callsigns[n - 1].addHashes(callsignHashes);
    callsignHashes = {};
    if (!loading)
        sortRows(n, m_sortMode, false);
    // The old list and the reading's working memory are free now.
    if (threads > 1)
        returnFreedMemory();
    Q_EMIT m_events->listReplaced(n);
    return true;
}

bool CallLists::loadListIfChanged(int n, QString *refusal)
{
    if (!isListNumber(n))
        return false;
    flushWrites(n);
    const std::optional<ListFileIdentity> now = ListFileIdentity::of(listFilePath(n));
    // No regular file there: loadList tells a missing one (nothing to say)
    // from one that is refused, without waiting on a FIFO.
    if (!now)
        return loadList(n, refusal);
    if (now == m_fileSeen[n - 1]) {
        rescanThumbnails(n);
        sortList(n, m_sortMode);
        return false;
    }
    return loadList(n, refusal);
}

void CallLists::rescanThumbnails(int n)
{
    if (!isListNumber(n))
        return;
    const QString thumbsFolder = thumbnailsFolder(dataFolder) + u'/';
    const QStringList thumbList = QDir(thumbsFolder).entryList(QDir::Files | QDir::Hidden);
    const QSet<QString> thumbs(thumbList.cbegin(), thumbList.cend());
    CallList &list = m_lists[n - 1];
    const std::vector<CallRow> &rows = list.rows();
    // Each row's thumbnail is worked out on a few threads at once (a long
    // list costs the window's thread no pass of file names), the changes
    // applied here after.
    struct Change {
        int index;
        QString thumbnail;
    };
    constexpr qint64 kRowsPerThread = 1 << 15;
    const size_t threads = threadsFor(qint64(rows.size()), kRowsPerThread);
    std::vector<std::vector<Change>> changes(threads);
    runTogether(threads, [&](size_t t) {
        const size_t from = rows.size() * t / threads;
        const size_t to = rows.size() * (t + 1) / threads;
        for (size_t i = from; i < to; ++i) {
            const CallRow &row = rows[i];
            // A file found under the callsign as its file stored it (with
            // "Ø") stays while it is there; otherwise the callsign as it is
            // now. Without thumbnails a plain row has nothing to look up.
            const QString &shown = row.display().thumbnailFile;
            if (thumbs.isEmpty() && shown.isEmpty())
                continue;
            QString thumbnail = shown;
            if (!thumbnail.isEmpty() && !thumbs.contains(QFileInfo(thumbnail).fileName()))
                thumbnail.clear();
            if (thumbnail.isEmpty() && !thumbs.isEmpty()) {
                const std::optional<QString> name =
                    stationFileName(FieldChars(row.record.fieldView(Field::Callsign)));
                if (name && thumbs.contains(*name))
                    thumbnail = thumbsFolder + *name;
            }
            if (thumbnail != shown)
                changes[t].push_back({static_cast<int>(i), std::move(thumbnail)});
        }
    });
    for (std::vector<Change> &part : changes) {
        for (Change &c : part) {
            CallRow &changed = list.row(c.index);
            changed.changeDisplay().thumbnailFile = std::move(c.thumbnail);
            changed.settleDisplay();
        }
    }
    Q_EMIT m_events->thumbnailsRescanned(n);
}

std::optional<ListFileIdentity> CallLists::fileSeen(int n) const
{
    return isListNumber(n) ? m_fileSeen[n - 1] : std::nullopt;
}

void CallLists::noteFileWritten(int n)
{
    if (isListNumber(n))
        m_fileSeen[n - 1] = ListFileIdentity::of(listFilePath(n));
}

bool CallLists::saveList(int n, QString *error)
{
    if (!isListNumber(n)) {
        if (error)
            *error = QStringLiteral("no list %1").arg(n);
        return false;
    }
    const QByteArray bytes = listFileBytes(
        m_lists[n - 1].rows(), [](const CallRow &row) -> const CallRecord & { return row.record; });
    if (!writeFileAtomically(listFilePath(n), bytes, error))
        return false;
    noteFileWritten(n);
    return true;
}

void CallLists::sortList(int n, int mode)
{
    if (loading || !isListNumber(n))
        return;
    // A sort under way on a worker is waited for, not done again.
    takeBackgroundSort(n);
    const int m = orderMode(mode);
    const Order o = m_order[n - 1];
    if (othersInOrder(n, m, -1))
        m_order[n - 1] = Order{m, -1};
    else if (o.loose >= 0 && othersInOrder(n, m, o.loose))
        placeRow(n, o.loose, m);
    else
        sortRows(n, m, true);
}

void CallLists::setUnsaved(int n, bool unsaved)
{
    if (m_unsaved[n - 1] == unsaved)
        return;
    m_unsaved[n - 1] = unsaved;
    Q_EMIT m_events->unsavedChanged(n, unsaved);
}

CommitResult CallLists::commit(int n, CommitOrder order)
{
    if (order == CommitOrder::Sorted)
        sortList(n, m_sortMode);
    CommitResult result;
    if (m_background && isListNumber(n)) {
        writeSoon(n);
        for (int m = 1; m <= kListCount; ++m) {
            if (m_unsaved[m - 1])
                writeSoon(m);
        }
        result.ok = true;
        result.queued = true;
        return result;
    }
    result.ok = saveList(n, &result.error);
    if (result.ok)
        result.error.clear();
    if (isListNumber(n))
        setUnsaved(n, !result.ok);
    std::optional<std::pair<int, QString>> failed;
    if (!result.ok)
        failed.emplace(n, result.error);
    // The changes an earlier failure kept in memory reach their files at the
    // first chance, whichever list changed now.
    for (int m = 1; m <= kListCount; ++m) {
        if (m == n || !m_unsaved[m - 1])
            continue;
        QString error;
        setUnsaved(m, !saveList(m, &error));
        if (m_unsaved[m - 1] && !failed)
            failed.emplace(m, error);
    }
    if (failed)
        Q_EMIT m_events->saveFailed(failed->first, failed->second);
    return result;
}

int CallLists::sortRows(int n, int mode, bool announce, int follow)
{
    const auto &rows = m_lists[n - 1].rows();
    m_order[n - 1] = Order{orderMode(mode), -1};
    if (rows.empty())
        return follow;
    const std::vector<int> order = sortedOrder(rows, mode);
    if (order.empty())
        return follow;
    if (announce)
        Q_EMIT m_events->listAboutToBeSorted(n);
    rearrange(m_lists[n - 1].changeRows(), order);
    if (announce)
        Q_EMIT m_events->listSorted(n);
    if (follow < 0)
        return follow;
    return static_cast<int>(std::find(order.begin(), order.end(), follow) - order.begin());
}

} // namespace tarvik
