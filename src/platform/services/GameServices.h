#pragma once
// The game-services client: a local profile that signs in, and leaderboards kept in SQLite in the
// data folder. Completions are delivered later, on the game thread, from Update().

#include "platform/core/Event.h"

#include <functional>
#include <string>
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
    /// Keeps the best score per leaderboard; an empty id is refused (callback gets false).
    void ReportScore(int score, const std::string& leaderboardId, std::function<void(bool)> done);
    /// Asks the game to show its leaderboard screen.
    void ShowLeaderboardUI() { OnShowLeaderboardUI.Invoke(); }
    std::vector<Entry> Top(const std::string& leaderboardId, int count);
    int Best(const std::string& leaderboardId);

    /// Delivers pending completions; the app loop calls it once a frame.
    void Update();
    /// Closes the store and signs out (tests, shutdown).
    void Shutdown();

    Event<> OnShowLeaderboardUI;
    std::string playerName = "Player";

private:
    GameServices() = default;
    bool Open();

    sqlite3* db = nullptr;
    bool activated = false;
    bool authenticated = false;
    std::vector<std::function<void()>> pending;
};

}  // namespace moo
