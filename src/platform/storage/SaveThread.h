#pragma once
// The thread that writes save files and stored settings, so that no frame waits for the disk. The game
// thread hands over a write as a job holding its own snapshot of what to write; jobs run one at a time, in
// the order first asked for, and a job of a file that has not started yet gives way to a newer one of the
// same file (the latest wins: it holds everything the older one did). Completions come back to the game
// thread, from Update() once a frame or from Flush().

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
    };
    using Job = std::function<Result()>;
    using Completion = std::function<void(const Result&)>;

    static SaveThread& Instance();

    /// Queues job, which writes file; done runs on the game thread once it has. A job of the same file
    /// still waiting is dropped for this one, and its completion gets this one's result.
    void Write(const std::filesystem::path& file, Job job, Completion done);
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
        std::filesystem::path file;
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
    std::optional<std::filesystem::path> writing;
    std::vector<std::function<void()>> finished;
    bool stopping = false;
    std::thread thread;
};

}  // namespace moo
