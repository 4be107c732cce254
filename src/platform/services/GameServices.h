#pragma once
// The game-services client: a local profile that signs in, and leaderboards kept in SQLite in the
// data folder. Completions are delivered later, on the game thread, from Update(). Scores are
// written on the store's own thread, so that a level's end never waits for the disk.

#include "platform/core/Event.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

namespace moo {

class GameServices {
public:
    struct Entry {
        std::string player;
        int score = 0;
        std::string date;
    };

    static GameServices& Instance();

    /// Opens the local store; safe to call again.
    void Activate();
    /// Signs the local player in; the callback runs on a later frame with the result.
    void Authenticate(std::function<void(bool)> done);
    bool IsAuthenticated() const { return authenticated; }
    /// Keeps the best score per leaderboard; an empty id is refused (callback gets false). The write
    /// happens on the store's thread; the callback runs on the game thread once it is done.
    void ReportScore(int score, const std::string& leaderboardId, std::function<void(bool)> done);
    /// Asks the game to show its leaderboard screen.
    void ShowLeaderboardUI() { OnShowLeaderboardUI.Invoke(); }
    /// The best scores; waits for the writes asked for before it.
    std::vector<Entry> Top(const std::string& leaderboardId, int count);
    int Best(const std::string& leaderboardId);
    /// The signed-in player's own best on the leaderboard; 0 without one.
    int PlayerBest(const std::string& leaderboardId);

    /// Delivers pending completions; the app loop calls it once a frame.
    void Update();
    /// Waits until the store's thread has done every write asked for; their completions then wait
    /// for the next Update (tests).
    void Settle();
    /// Finishes the writes asked for, closes the store and signs out (tests, quitting).
    void Shutdown();

    Event<> OnShowLeaderboardUI;
    /// The local profile: the name of the computer's account, "Player" when it has none.
    std::string playerName = LocalProfileName();

private:
    GameServices() = default;
    static std::string LocalProfileName();
    ~GameServices();
    bool Open();
    /// Queues a completion for the game thread; any thread.
    void Deliver(std::function<void()> completion);
    /// Runs a job on the store's thread, started on first use; jobs run in the order given.
    void OnStoreThread(std::function<void()> job);
    void StoreLoop();
    void StopStoreThread();

    sqlite3* db = nullptr;
    bool activated = false;
    bool authenticated = false;

    std::mutex mutex;  // guards what follows
    std::condition_variable changed;
    std::vector<std::function<void()>> pending;
    std::deque<std::function<void()>> jobs;
    bool storeBusy = false;
    bool stopping = false;
    std::thread storeThread;
};

}  // namespace moo
