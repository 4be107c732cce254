#pragma once
// The thread that writes save files and stored settings, so that no frame waits for the disk. The game
// thread hands over a write as a job holding its own snapshot of what to write, naming the files it writes;
// jobs run one at a time, in the order asked for, and a job that has not started yet gives way to a newer
// one that writes all of its files (the latest wins: it holds everything the older one did). Completions
// come back to the game thread, from Update() once a frame or from Flush().

#include "platform/storage/SaveStatus.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace moo {

class SaveThread {
public:
    struct Result {
        bool ok = true;
        /// Why the write failed, naming the file; empty when there is nothing (more) to report.
        std::string error;
        /// What kept a failed write from the disk.
        ESaveProblem problem = ESaveProblem::None;
    };
    using Job = std::function<Result()>;
    using Completion = std::function<void(const Result&)>;

    static SaveThread& Instance();

    /// Queues job, which writes file; done runs on the game thread once it has. A job of the same file
    /// still waiting is dropped for this one, and its completion gets this one's result.
    void Write(const std::filesystem::path& file, Job job, Completion done);
    /// The same for a job that writes several files at once; it takes the place of every waiting job whose
    /// files are all among them, and runs after every other job asked for before it.
    void Write(std::vector<std::filesystem::path> files, Job job, Completion done);
    /// Waits until the writes of file asked for so far are on disk; their completions still wait for
    /// Update. Reads of a file go through here first, so that they see its last write.
    void Settle(const std::filesystem::path& file);
    /// Runs the completions of the writes done; the game thread calls it once a frame.
    void Update();
    /// Waits for every write asked for and runs their completions: before quitting, before a store is
    /// closed, and wherever the files are read behind the game's back.
    void Flush();

private:
    struct Queued {
        std::vector<std::filesystem::path> files;
        Job job;
        std::vector<Completion> done;
    };

    SaveThread() = default;
    ~SaveThread();
    void Loop();
    bool Busy(const std::filesystem::path& file) const;

    std::mutex mutex;  // guards what follows
    std::condition_variable changed;
    std::deque<Queued> queue;
    std::vector<std::filesystem::path> writing;
    std::vector<std::function<void()>> finished;
    bool stopping = false;
    std::thread thread;
};

}  // namespace moo
