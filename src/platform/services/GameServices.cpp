#include "platform/services/GameServices.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/storage/SqliteFile.h"

#include <sqlite3.h>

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
    pending.push_back([this, done = std::move(done)] {
        authenticated = activated && Open();
        if (done) done(authenticated);
    });
}

void GameServices::ReportScore(int score, const std::string& leaderboardId, std::function<void(bool)> done) {
    bool ok = false;
    if (!leaderboardId.empty() && authenticated && Open()) {
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        char date[32];
        std::strftime(date, sizeof date, "%Y-%m-%d", std::localtime(&now));
        sqlite3_stmt* stmt = nullptr;
        // Bound parameters: the board id comes from settings and never shapes the statement.
        const char* sql =
            "INSERT INTO scores (board, player, score, date) VALUES (?1, ?2, ?3, ?4)"
            " ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, date = excluded.date"
            " WHERE excluded.score > scores.score;";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, playerName.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(stmt, 3, score);
            sqlite3_bind_text(stmt, 4, date, -1, SQLITE_TRANSIENT);
            ok = sqlite3_step(stmt) == SQLITE_DONE;
        }
        if (!ok) Log::Error("score {} for {} not kept: {}", score, leaderboardId, sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
    }
    pending.push_back([ok, done = std::move(done)] {
        if (done) done(ok);
    });
}

std::vector<GameServices::Entry> GameServices::Top(const std::string& leaderboardId, int count) {
    std::vector<Entry> out;
    if (!Open()) return out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT player, score, date FROM scores WHERE board = ?1 ORDER BY score DESC LIMIT ?2;",
                           -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, count);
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

void GameServices::Update() {
    std::vector<std::function<void()>> ready;
    ready.swap(pending);
    for (auto& fn : ready) fn();
}

void GameServices::Shutdown() {
    pending.clear();
    if (db != nullptr) sqlite3_close(db);
    db = nullptr;
    activated = false;
    authenticated = false;
}

}  // namespace moo
