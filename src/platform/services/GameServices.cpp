/*
 * Keeps each player's best score per board in SQLite and hands results back as queued callbacks.
 * ReportScore puts a write on `jobs`; StoreLoop runs it on the store's thread, and the job queues
 * its completion in `pending`, which Update empties on the game thread. One mutex guards both
 * queues and their flags, and one condition variable serves the store's thread and Settle alike.
 * The connection `db` is not under that mutex: the reading methods call Settle first, and Shutdown
 * joins the thread before closing it.
 */
#include "platform/services/GameServices.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/SqliteFile.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

namespace moo {

GameServices& GameServices::Instance() {
    static GameServices services;
    return services;
}

bool GameServices::Open() {
    if (db != nullptr) return true;
    // A damaged file is moved aside and started afresh, so it is reported once and not at every start.
    db = SqliteFile::Open(Paths::Data("leaderboards.db"),
                          "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL,"
                          " score INTEGER NOT NULL, date TEXT NOT NULL, PRIMARY KEY (board, player));",
                          "leaderboards");
    return db != nullptr;
}

void GameServices::Activate() { activated = true; }

void GameServices::Authenticate(std::function<void(bool)> done) {
    Deliver([this, done = std::move(done)] {
        // Decided when Update runs this and not at the call, so an Activate made in between still
        // counts.
        authenticated = activated && Open();
        if (done) done(authenticated);
    });
}

void GameServices::ReportScore(int score, const std::string& leaderboardId, std::function<void(bool)> done) {
    if (leaderboardId.empty() || !authenticated || !Open()) {
        // A refusal goes through the queue like any other result, so the callback does not run
        // inside ReportScore.
        Deliver([done = std::move(done)] {
            if (done) done(false);
        });
        return;
    }
    // The date is taken here: the C library's local time is not for other threads.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", std::localtime(&now));
    OnStoreThread([this, score, board = leaderboardId, player = playerName, day = std::string(date),
                   done = std::move(done)]() mutable {
        sqlite3_stmt* stmt = nullptr;
        // Bound parameters: the board id comes from settings and never shapes the statement.
        const char* sql =
            "INSERT INTO scores (board, player, score, date) VALUES (?1, ?2, ?3, ?4)"
            " ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, date = excluded.date"
            " WHERE excluded.score > scores.score;";
        bool ok = false;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, board.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, player.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(stmt, 3, score);
            sqlite3_bind_text(stmt, 4, day.c_str(), -1, SQLITE_TRANSIENT);
            // A score that is not higher changes no row and still ends in SQLITE_DONE. With 500
            // stored, 300 leaves the row alone and reports true, while 700 replaces both score and
            // date; another 500 keeps the earlier date.
            ok = sqlite3_step(stmt) == SQLITE_DONE;
        }
        // Copied before the finalize, because later SQLite calls may replace the connection's
        // message.
        std::string error = ok ? "" : sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        // The log is written from the game thread, with the completion.
        Deliver([ok, score, board = std::move(board), error = std::move(error), done = std::move(done)] {
            if (!ok) Log::Error("score {} for {} not kept: {}", score, board, error);
            if (done) done(ok);
        });
    });
}

std::vector<GameServices::Entry> GameServices::Top(const std::string& leaderboardId, int count) {
    std::vector<Entry> out;
    // Lets queued writes finish, so that they count in the result and the store's thread is not
    // using the connection meanwhile. A job must not call this: it would wait for itself.
    Settle();
    if (!Open()) return out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT player, score, date FROM scores WHERE board = ?1 ORDER BY score DESC LIMIT ?2;",
                           -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, count);
        // SQLite's text pointers hold only until the next step, so each row is copied into an
        // Entry's strings at once.
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_int(stmt, 1),
                           reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))});
        }
    }
    sqlite3_finalize(stmt);
    return out;
}

int GameServices::Best(const std::string& leaderboardId) {
    const auto top = Top(leaderboardId, 1);
    return top.empty() ? 0 : top.front().score;
}

int GameServices::PlayerBest(const std::string& leaderboardId) {
    Settle();
    if (!Open()) return 0;
    sqlite3_stmt* stmt = nullptr;
    int best = 0;
    if (sqlite3_prepare_v2(db, "SELECT score FROM scores WHERE board = ?1 AND player = ?2;", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, playerName.c_str(), -1, SQLITE_TRANSIENT);
        // Board and player form the primary key, so there is one row at most and a single step is
        // enough.
        if (sqlite3_step(stmt) == SQLITE_ROW) best = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return best;
}

std::string GameServices::LocalProfileName() {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // getpwuid_r also returns 0 when the account has no entry, hence the test of `found`. The name
    // lies in `buffer` and is copied into the returned string.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr && *found->pw_name != 0)
        return found->pw_name;
    return "Player";
}

void GameServices::Update() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex);
        // Taken out under the lock and run without it: a completion may call ReportScore, which
        // locks the same mutex. Whatever it queues waits for the next Update.
        ready.swap(pending);
    }
    for (auto& fn : ready) fn();
}

void GameServices::Deliver(std::function<void()> completion) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(completion));
}

void GameServices::OnStoreThread(std::function<void()> job) {
    std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
    // Once StopStoreThread has joined the thread it is no longer joinable, so a later job starts a
    // new one and has to clear `stopping` for it.
    if (!storeThread.joinable()) {
        stopping = false;
        storeThread = std::thread(&GameServices::StoreLoop, this);
    }
    changed.notify_all();
}

void GameServices::StoreLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;  // stopping, and every write done
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        // The running job has already left `jobs`; without this flag Settle would see an empty
        // queue and return in the middle of the last write.
        storeBusy = true;
        // The job runs unlocked because it calls Deliver, which takes this mutex.
        lock.unlock();
        job();
        lock.lock();
        storeBusy = false;
        changed.notify_all();
    }
}

void GameServices::Settle() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return jobs.empty() && !storeBusy; });
}

void GameServices::StopStoreThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        changed.notify_all();
    }
    // Joined outside the lock, which StoreLoop needs to finish the remaining jobs and return.
    if (storeThread.joinable()) storeThread.join();
}

GameServices::~GameServices() { StopStoreThread(); }

void GameServices::Shutdown() {
    // Comes before the close, since queued jobs still use `db`.
    StopStoreThread();
    {
        std::lock_guard lock(mutex);
        pending.clear();
    }
    if (db != nullptr) sqlite3_close(db);
    db = nullptr;
    activated = false;
    authenticated = false;
}

}  // namespace moo
