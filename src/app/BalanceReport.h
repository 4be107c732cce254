#pragma once
// --balance-report DIR --levels A-B: the built-in player plays the game without drawing, one run per
// seed and kind, each run in a process of its own (the engine keeps process-wide state), at most
// six at once (the machine is shared). Three kinds of run: Normal levels 1 to B with a lost level
// passed as won (every level is played at the upgrades of a player who won the levels before it),
// Normal levels 1 to B with real losses (a lost level is played again and every try counted, the
// career of a player), and Endless runs started from the level Endless opens at, reached with real losses. Every run
// spends what it earns by the built-in player's rule. Written to DIR: balance.csv (per Normal level), endless.csv (per
// Endless level), career.csv (per real-loss run: the clock at levels 10, 50, 100, 200), summary.txt (the bands, the
// bosses, the dips, Endless and the career) and balance.png (the chart), with each run's rows, save and log under
// DIR/runs. A run that stops before its end (a level that never ended within its frame budget, or its time ran out) is
// told apart.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace moo {

class BalanceReport {
public:
    enum class EKind { Pass, Real, Endless };
    struct Options {
        std::filesystem::path program;
        std::filesystem::path folder;
        int firstLevel = 1;
        int lastLevel = 1;
        int seeds = 24;
        bool pass = true;
        bool real = true;
        /// Endless runs per seed; 0 for none.
        int endlessRuns = 1;
        /// Each run is stopped after this many minutes of the clock; 0: only its frame budget stops it.
        double minutes = 0.0;
        /// Runs at once, at most.
        int parallel = 6;
        /// Plays nothing: the report is written from the rows the runs of an earlier report left in DIR/runs.
        bool fromRuns = false;
    };
    struct Row {
        bool endless = false;
        int level = 0;
        unsigned long long seed = 0;
        int attempt = 1;
        bool won = false;
        double seconds = 0.0;
        int coins = 0;
        int gems = 0;
        int coinsSpent = 0;
        int gemsSpent = 0;
        int damageLevel = 0;
        int rateLevel = 0;
        double dps = 0.0;
        long long waveHp = 0;
        /// Seconds to the try's first orb (-1: none came) and the most orbs on the field at once.
        double firstOrb = -1.0;
        int mostOrbs = 0;
        int revives = 0;
        /// The game's clock at the row, seconds since the run began.
        double clock = 0.0;
        double residentMb = 0.0;
    };
    /// A share with its 95% Wilson interval.
    struct Share {
        int of = 0;
        int hits = 0;
        double rate = 0.0;
        double low = 0.0;
        double high = 0.0;
    };
    struct Level {
        int level = 0;
        /// With losses passed: one try per run.
        int runs = 0;
        Share win;
        /// Won without a revive.
        Share cleanWin;
        /// Mean over the runs that won; 0 when none did.
        double secondsToClear = 0.0;
        double coins = 0.0;
        double gems = 0.0;
        double coinsSpent = 0.0;
        double gemsSpent = 0.0;
        double damageLevel = 0.0;
        double rateLevel = 0.0;
        double dps = 0.0;
        double waveHp = 0.0;
        double firstOrb = 0.0;
        double mostOrbs = 0.0;
        /// With real losses: the runs that played it, the first try's share, the mean tries of the runs
        /// that cleared it and the mean time they spent on it, every try together.
        int realRuns = 0;
        Share firstTry;
        /// Won at the first try without needing a revive.
        Share firstTryClean;
        double tries = 0.0;
        double realSeconds = 0.0;
        /// With real losses, of the runs that cleared it: the time of the winning try, and the coins
        /// gained over all its tries.
        double realClearSeconds = 0.0;
        double realCoins = 0.0;
        /// The win rate is more than 20 points below its neighbours'.
        bool dip = false;
    };
    struct EndlessLevel {
        int level = 0;
        int runs = 0;
        Share cleared;
        double secondsToClear = 0.0;
        double dps = 0.0;
        double waveHp = 0.0;
    };
    struct Endless {
        std::vector<EndlessLevel> levels;
        /// The level each run got to (the one it lost), and their mean.
        std::vector<int> reached;
        double meanReached = 0.0;
        double normalDamageLevel = 0.0;
        double normalRateLevel = 0.0;
    };

    /// Runs the report; the exit code (0, or 1 when no run could be played or nothing written).
    static int Run(const Options& options);

    /// The rows of a --level-log file; a line that cannot be read is skipped.
    static std::vector<Row> ReadRows(const std::filesystem::path& file);
    static Share Wilson(int hits, int of);
    /// Levels first to last, in order, from the rows with losses passed and those with real losses; a
    /// level no run reached has no runs. Dips are marked.
    static std::vector<Level> Summarise(const std::vector<Row>& passRows, const std::vector<Row>& realRows,
                                        int firstLevel, int lastLevel);
    static Endless SummariseEndless(const std::vector<Row>& endlessRows);
    static bool WriteCsv(const std::filesystem::path& file, const std::vector<Level>& levels);
    static bool WriteEndlessCsv(const std::filesystem::path& file, const Endless& endless);
    /// Per real-loss run: the clock when it first reached levels 10, 50, 100 and 200 (empty when it did not).
    static bool WriteCareer(const std::filesystem::path& file, const std::vector<Row>& realRows);
    /// The bands, the boss levels against their neighbours, the dips, Endless and the career, in words.
    static std::string SummaryText(const std::vector<Level>& levels, const Endless& endless,
                                   const std::vector<Row>& realRows);
    /// The chart: bars of the win rate with their intervals, the time to clear against its target band,
    /// the level bands and the dips marked; Endless below.
    static bool WriteChart(const std::filesystem::path& file, const std::vector<Level>& levels, const Endless& endless);
};

}  // namespace moo
