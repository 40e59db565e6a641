#pragma once

// Writes list files on a thread of its own, one after another, so that
// saving a long list costs the thread that changed it nothing but handing
// over its records. Each write replaces the file atomically (the old file
// stays whole until the new one is complete, also when the program is
// killed), and a write not yet begun gives way to a newer one of the same
// list: the newest records win.

#include "records/CallList.h"
#include "records/CallRecord.h"
#include "records/ListFileIdentity.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tarvik
{

// One record as its line of a list file (Windows-1252, CR LF), appended to
// bytes: the one spelling of a line, for every writer of list files.
void appendListLine(QByteArray &bytes, const CallRecord &record);

// A whole list file: the line of recordOf(item) for every item, in one
// buffer reserved at its final size, so a long list never exists a second
// time as one big text.
template <typename Items, typename RecordOf>
QByteArray listFileBytes(const Items &items, RecordOf recordOf)
{
    qsizetype size = 0;
    for (const auto &item : items)
        size += recordOf(item).lineBytes().size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const auto &item : items)
        appendListLine(bytes, recordOf(item));
    return bytes;
}

class ListFileWriter
{
public:
    // The rows of list n as they stood (shared, read only), for the file
    // at path.
    struct Job {
        int list = 0;
        QString path;
        std::shared_ptr<const std::vector<CallRow>> rows;
    };
    // How a write ended; identity is the file it left (when ok).
    struct Outcome {
        int list = 0;
        bool ok = false;
        QString error;
        std::optional<ListFileIdentity> identity;
    };

    // finished is called on the writer's thread after every write, so its
    // owner can collect the outcome on a thread of its own (takeOutcomes).
    explicit ListFileWriter(std::function<void()> finished);
    // Writes what is queued, then ends the thread.
    ~ListFileWriter();
    ListFileWriter(const ListFileWriter &) = delete;
    ListFileWriter &operator=(const ListFileWriter &) = delete;

    // Queues job behind the others; a queued job of the same list that has
    // not begun is dropped.
    void put(Job job);
    // True while a write of list n (0: of any list) is queued or under way.
    bool isBusy(int n) const;
    // Returns once no write of list n (0: of any list) is queued or under way.
    void waitFor(int n);
    // The outcomes of the writes finished since the last call, in order.
    std::vector<Outcome> takeOutcomes();

private:
    void run();
    bool busyLocked(int n) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake; // a job came, or the end
    std::condition_variable m_done; // a write ended
    std::vector<Job> m_queue;
    int m_writing = 0; // the list under way, 0 when none
    std::vector<Outcome> m_outcomes;
    bool m_stop = false;
    std::function<void()> m_finished;
    std::thread m_thread; // last: starts when everything else is there
};

} // namespace tarvik
