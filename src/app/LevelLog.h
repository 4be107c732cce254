#pragma once
// With --level-log: one CSV row for every Normal level the built-in player ends, for the balance
// report. A lost level is skipped past, as if won, so that a run goes on through the range the way
// a player who wins would, with the coins it earned. Coins and gems are what the wallet gained since
// the last row: the level's drops and rewards, and the chest taken in the menu before it. Follows
// the game manager across scene reloads.

#include "core/EGameState.h"
#include "platform/core/Handle.h"

#include <fstream>
#include <string>
#include <string_view>

namespace moo {

class GameManager;
class WalletManager;

class LevelLog {
public:
    /// The file is written as rows come; a file that cannot be opened is logged and no row is kept.
    LevelLog(const std::string& path, unsigned long long seed);
    ~LevelLog();
    LevelLog(const LevelLog&) = delete;
    LevelLog& operator=(const LevelLog&) = delete;
    /// The last column is the resident memory when the level's row is written, in MB.
    static const char* Header() { return "level,seed,won,seconds,coins,gems,damage_level,rate_level,resident_mb"; }
    /// The process's resident memory in MB (0 where it cannot be read).
    static double ResidentMegabytes();

    /// Called once a frame, before the frame runs.
    void Observe();
    /// Writes the row of a level that has ended but not yet been written (the run stops at its menu).
    void Finish();

private:
    void Begin(GameManager& manager);
    void Write(GameManager& manager);
    void Gained(std::string_view currency, int amount);

    std::ofstream out;
    unsigned long long seed = 0;
    Handle<GameManager> watched;
    Handle<WalletManager> wallet;
    EGameState phase = EGameState::Bootstrap;
    bool inLevel = false;
    bool ended = false;
    bool won = false;
    int level = 0;
    int damageLevel = 0;
    int rateLevel = 0;
    int coinsGained = 0;
    int gemsGained = 0;
    double startedAt = 0.0;
    double seconds = 0.0;
};

}  // namespace moo
