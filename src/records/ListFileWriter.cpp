/*
 * Writes lists on one background thread. put queues a job, run takes it from the front, builds the
 * bytes and writes the file with the mutex released, then stores an outcome for takeOutcomes.
 * m_mutex guards the queue, m_writing, m_outcomes and m_stop.
 */
#include "ListFileWriter.h"

#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace tarvik
{

void appendListLine(QByteArray &bytes, const CallRecord &record)
{
    bytes += record.lineBytes(); // held in the file's code page already
    bytes += "\r\n";
}

ListFileWriter::ListFileWriter(std::function<void()> finished)
    : m_finished(std::move(finished)), m_thread([this] { run(); })
{
}

// Jobs still queued are written before join returns, and m_finished runs after each, so whatever
// it uses must outlive this destructor.
ListFileWriter::~ListFileWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ListFileWriter::put(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        const int n = job.list;
        // At most one job per list waits: with lists 2 and 3 queued, a new job for 2 leaves 3, 2.
        // The write under way has left the queue and goes on.
        std::erase_if(m_queue, [n](const Job &queued) { return queued.list == n; });
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_all();
}

// Call with m_mutex held.
bool ListFileWriter::busyLocked(int n) const
{
    if (n == 0)
        return m_writing != 0 || !m_queue.empty();
    return m_writing == n ||
           std::any_of(m_queue.begin(), m_queue.end(), [n](const Job &j) { return j.list == n; });
}

bool ListFileWriter::isBusy(int n) const
{
    std::lock_guard lock(m_mutex);
    return busyLocked(n);
}

void ListFileWriter::waitFor(int n)
{
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return !busyLocked(n); });
}

std::vector<ListFileWriter::Outcome> ListFileWriter::takeOutcomes()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_outcomes, {});
}

void ListFileWriter::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty())
            return; // stopping, and everything queued is written
        Job job = std::move(m_queue.front());
        m_queue.erase(m_queue.begin());
        // Set before the lock is released, so a job taken from the queue never looks idle to
        // busyLocked.
        m_writing = job.list;
        lock.unlock();

        QByteArray bytes;
        if (job.rows)
            bytes = listFileBytes(*job.rows,
                                  [](const CallRow &r) -> const CallRecord & { return r.record; });
        // Rows the list has replaced since are freed here, on this thread,
        // not on the one waiting.
        job.rows.reset();
        Outcome outcome;
        outcome.list = job.list;
        outcome.ok = writeFileAtomically(job.path, bytes, &outcome.error);
        if (outcome.ok)
            outcome.identity = ListFileIdentity::of(job.path);
        bytes = QByteArray();

        lock.lock();
        m_outcomes.push_back(std::move(outcome));
        m_writing = 0;
        m_done.notify_all();
        // Unlocked, because the callback may call takeOutcomes or put, which lock m_mutex
        // themselves. waitFor can return before the callback has run.
        if (m_finished) {
            lock.unlock();
            m_finished();
            lock.lock();
        }
    }
}

} // namespace tarvik
