/*
 * Runs write jobs one at a time on a single worker thread, fed from a queue under one mutex. Write
 * puts a job in, merging it with waiting jobs it makes needless; Loop takes jobs from the front,
 * runs them unlocked and leaves their completions in finished. Those run on whichever thread calls
 * Update or Flush, so a caller that does neither gets no outcome. Settle waits for one file
 * without running completions.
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

namespace {

bool Among(const std::vector<fs::path>& files, const fs::path& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}

}  // namespace

void SaveThread::Write(const fs::path& file, Job job, Completion done) {
    Write(std::vector<fs::path>{file}, std::move(job), std::move(done));
}

// files must not be empty: Flush takes an empty writing list for an idle worker, and the failure
// message names the first file.
void SaveThread::Write(std::vector<fs::path> files, Job job, Completion done) {
    std::lock_guard lock(mutex);
    // A waiting job is covered when the new one writes all of its files: {a, b} covers {a}, but
    // not {a, c}, whose write of c would be lost.
    const auto covered = [&](const Queued& q) {
        return std::all_of(q.files.begin(), q.files.end(), [&](const fs::path& f) { return Among(files, f); });
    };
    const auto first = std::find_if(queue.begin(), queue.end(), covered);
    if (first != queue.end()) {
        // It takes the place of the first job it covers when nothing between there and the end of the queue
        // writes one of its files; else it goes last, after those.
        std::vector<Completion> joined;
        bool crossed = false;
        // With {a}, {a, c} waiting, a new {a} must go last, or {a, c} would put older contents
        // over it; with {a}, {c} it takes the first place.
        for (auto it = first; it != queue.end(); ++it) {
            if (covered(*it)) continue;
            crossed = crossed || std::any_of(it->files.begin(), it->files.end(),
                                             [&](const fs::path& f) { return Among(files, f); });
        }
        // Kept as an index because erasing invalidates iterators. It stays right, as no job before
        // the first covered one is removed.
        const std::size_t at = static_cast<std::size_t>(first - queue.begin());
        for (auto it = queue.begin(); it != queue.end();) {
            if (!covered(*it)) {
                ++it;
                continue;
            }
            // Handlers of replaced jobs move to the new job and get its outcome, in the order they
            // were asked for.
            for (Completion& c : it->done) joined.push_back(std::move(c));
            it = queue.erase(it);
        }
        joined.push_back(std::move(done));
        Queued next{std::move(files), std::move(job), std::move(joined)};
        if (crossed)
            queue.push_back(std::move(next));
        else
            queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(at), std::move(next));
    } else {
        queue.push_back({std::move(files), std::move(job), {}});
        queue.back().done.push_back(std::move(done));
    }
    if (!thread.joinable()) thread = std::thread(&SaveThread::Loop, this);
    // Loop, Settle and Flush share this condition variable, so waking just one could wake the
    // wrong waiter.
    changed.notify_all();
}

bool SaveThread::Busy(const fs::path& file) const {
    // The caller must hold the mutex. The running job has left the queue, so its files are looked
    // up separately.
    if (Among(writing, file)) return true;
    return std::any_of(queue.begin(), queue.end(), [&](const Queued& q) { return Among(q.files, file); });
}

void SaveThread::Settle(const fs::path& file) {
    std::unique_lock lock(mutex);
    // Must not be called from a job for one of its own files: these stay busy until the job
    // returns.
    changed.wait(lock, [&] { return !Busy(file); });
}

void SaveThread::Update() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex);
        // Taken out under the lock but run without it, so that a completion may itself call Write
        // or Update.
        ready.swap(finished);
    }
    for (auto& completion : ready) completion();
}

void SaveThread::Flush() {
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return queue.empty() && writing.empty(); });
    }
    // Writes that these completions ask for are not waited for.
    Update();
}

void SaveThread::Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) return;  // stopping, and every write done
        Queued next = std::move(queue.front());
        queue.pop_front();
        // Set before unlocking, so that Busy sees no gap between waiting and being written.
        writing = next.files;
        lock.unlock();
        Result result;
        try {
            result = next.job();
        } catch (const std::exception& e) {
            // Out of memory or the like: reported as a failed write, and the next one tries again.
            result = {false, next.files.front().string() + " cannot be written: " + e.what(),
                      ESaveProblem::WriteFailed};
        }
        lock.lock();
        // Cleared under the same lock that fills finished, so a Flush woken by this finds the
        // completions ready for its Update.
        writing.clear();
        for (Completion& done : next.done) {
            if (done) finished.push_back([done = std::move(done), result] { done(result); });
        }
        changed.notify_all();
    }
}

SaveThread::~SaveThread() {
    {
        std::lock_guard lock(mutex);
        // Loop leaves only once the queue is empty, so the join below waits for the remaining jobs
        // too.
        stopping = true;
        changed.notify_all();
    }
    // The writes asked for still reach the disk; their completions are not run, the game is gone.
    if (thread.joinable()) thread.join();
}

}  // namespace moo
