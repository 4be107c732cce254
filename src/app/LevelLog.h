#pragma once
// With --level-log: one CSV row for every try of a level the built-in player ends, Normal and Endless,
// for the balance report. With losses passed (the default) a lost Normal level is skipped past, as if
// won, so that a run goes on through the range the way a player who wins would, with the coins it
// earned; with real losses it is tried again, as a player would, and every try has its row. Coins and
// gems are what the wallet gained since the last row (the level's drops and rewards, and the chest
// taken in the menu before it) and what was spent since the last row (the purchases made before the
// level). The damage per second is the gun's at the try's end; the wave's hit points are those of
// every orb (and the boss) that came into play in the try; the first orb's time and the most orbs on the
// field at once tell whether a level is play or waiting, the revives how close it came to a loss. Follows the game
// manager across scene reloads.

#include "core/EGameState.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace moo {

class GameManager;
class OrbBehaviour;
class WalletManager;

class LevelLog {
public:
    struct Settings {
        std::string path;
        unsigned long long seed = 0;
        /// A lost Normal level is passed as won; otherwise it is played again.
        bool passLosses = true;
        /// Done once this Normal level is won (or, with losses passed, ended); 0 for no such end.
        int untilLevel = 0;
        /// Done once this many Endless runs have ended; 0 for no such end.
        int endlessRuns = 0;
    };

    /// The file is written as rows come; a file that cannot be opened is logged and no row is kept.
    explicit LevelLog(Settings settings);
    ~LevelLog();
    LevelLog(const LevelLog&) = delete;
    LevelLog& operator=(const LevelLog&) = delete;
    /// The columns; the clock is the game's scaled time at the row, the memory the resident size in MB.
    static const char* Header() {
        return "mode,level,seed,try,won,seconds,coins,gems,coins_spent,gems_spent,damage_level,rate_level,dps,"
               "wave_hp,first_orb,most_orbs,revives,clock,resident_mb";
    }
    /// The process's resident memory in MB (0 where it cannot be read).
    static double ResidentMegabytes();

    /// Called once a frame, before the frame runs.
    void Observe();
    /// Writes the row of a level that has ended but not yet been written (the run stops at its menu).
    void Finish();
    /// The run has played what it was asked to.
    bool Done() const;

private:
    void Begin(GameManager& manager);
    void End(GameManager& manager, bool wonTry);
    void Write(GameManager& manager);
    void Gained(std::string_view currency, int amount);
    void EndlessWon(int level);
    void OrbWoke(OrbBehaviour& orb);
    /// Adds the hit points of the orbs woken since the last frame.
    void CountWoken();

    Settings settings;
    std::ofstream out;
    Handle<GameManager> watched;
    Handle<WalletManager> wallet;
    ListenerId wokeListener = 0;
    EGameState phase = EGameState::Bootstrap;
    bool inLevel = false;
    bool ended = false;
    bool won = false;
    bool endless = false;
    int level = 0;
    int tries = 0;
    int damageLevel = 0;
    int rateLevel = 0;
    int coinsGained = 0;
    int gemsGained = 0;
    /// The balances at the last row, to tell what was spent since.
    int coinsAtRow = 0;
    int gemsAtRow = 0;
    double dps = 0.0;
    long long waveHp = 0;
    std::vector<Handle<OrbBehaviour>> woken;
    /// The orbs of the try still on the field.
    std::vector<Handle<OrbBehaviour>> onField;
    double firstOrb = -1.0;
    int mostOrbs = 0;
    /// Losses of the try that a revive took back.
    int revives = 0;
    double startedAt = 0.0;
    double seconds = 0.0;
    int lastLevelEnded = 0;
    bool lastLevelWon = false;
    int endlessRunsEnded = 0;
};

}  // namespace moo
