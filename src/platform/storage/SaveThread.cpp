/*
 * Runs jobs on one worker thread, started by the first Write, and hands their results back to the
 * thread that calls Update or Flush. A file goes from queue to writing while its job runs
 * unlocked; its completions then land in finished, bound to the result. One mutex guards this
 * state. The condition variable signals both new work and finished work, so a waiter rechecks its
 * own predicate on waking.
 */
#include "platform/storage/SaveThread.h"

#include <algorithm>
#include <exception>

namespace moo {
namespace fs = std::filesystem;

SaveThread& SaveThread::Instance() {
    static SaveThread saves;
    return saves;
}

void SaveThread::Write(const fs::path& file, Job job, Completion done) {
    std::lock_guard lock(mutex);
    const auto waiting = std::find_if(queue.begin(), queue.end(), [&](const Queued& q) { return q.file == file; });
    // The newer job keeps the older one's place: with A and B queued, a second A still runs before
    // B. A running job has already left the queue, so its file gets a new entry.
    if (waiting != queue.end()) {
        waiting->job = std::move(job);
        waiting->done.push_back(std::move(done));
    } else {
        queue.push_back({file, std::move(job), {}});
        queue.back().done.push_back(std::move(done));
    }
    if (!thread.joinable()) thread = std::thread(&SaveThread::Loop, this);
    changed.notify_all();
}

// Call with mutex held.
bool SaveThread::Busy(const fs::path& file) const {
    if (writing && *writing == file) return true;
    return std::any_of(queue.begin(), queue.end(), [&](const Queued& q) { return q.file == file; });
}

void SaveThread::Settle(const fs::path& file) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return !Busy(file); });
}

void SaveThread::Update() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex);
        ready.swap(finished);
    }
    // Run unlocked, so that a completion can call Write without deadlocking on the mutex.
    for (auto& completion : ready) completion();
}

void SaveThread::Flush() {
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return queue.empty() && !writing; });
    }
    Update();
}

void SaveThread::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) return;  // stopping, and every write done
        Queued next = std::move(queue.front());
        queue.pop_front();
        // Set before unlocking, or Settle and Flush would take the file for finished while its job
        // still runs.
        writing = next.file;
        lock.unlock();
        Result result;
        try {
            result = next.job();
        } catch (const std::exception& e) {
            // Out of memory or the like: reported as a failed write, and the next one tries again.
            result = {false, next.file.string() + " cannot be written: " + e.what()};
        }
        lock.lock();
        writing.reset();
        for (Completion& done : next.done) {
            if (done) finished.push_back([done = std::move(done), result] { done(result); });
        }
        changed.notify_all();
    }
}

SaveThread::~SaveThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        changed.notify_all();
    }
    // The writes asked for still reach the disk; their completions are not run, the game is gone.
    if (thread.joinable()) thread.join();
}

}  // namespace moo
