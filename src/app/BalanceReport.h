#pragma once
// --balance-report DIR --levels A-B: the built-in player plays levels 1 to B without drawing, one
// run per seed, each run in a process of its own (the engine keeps process-wide state) and as many
// at once as there are cores. Each run buys its upgrades with what it earns, so level L is played
// at the upgrade levels a player who won the levels before it would have. Written to DIR:
// balance.csv (per level: win rate, time to clear, coins and gems earned, upgrade levels) and
// balance.png (time to clear and win rate by level), with each run's rows under DIR/runs. A run that
// stops before the last level (one never ended within the run's frame budget) is told apart.

#include <filesystem>
#include <string>
#include <vector>

namespace moo {

class BalanceReport {
public:
    struct Row {
        int level = 0;
        unsigned long long seed = 0;
        bool won = false;
        double seconds = 0.0;
        int coins = 0;
        int gems = 0;
        int damageLevel = 0;
        int rateLevel = 0;
        double residentMb = 0.0;
    };
    struct Level {
        int level = 0;
        int runs = 0;
        double winRate = 0.0;
        /// Mean over the runs that won; 0 when none did.
        double secondsToClear = 0.0;
        double coins = 0.0;
        double gems = 0.0;
        double damageLevel = 0.0;
        double rateLevel = 0.0;
    };

    /// Runs the report; the exit code (0, or 1 when no run could be played or nothing written).
    static int Run(const std::filesystem::path& program, const std::filesystem::path& folder, int firstLevel,
                   int lastLevel, int seeds);

    /// The rows of a --level-log file; a line that cannot be read is skipped.
    static std::vector<Row> ReadRows(const std::filesystem::path& file);
    /// Levels first to last, in order; a level no run reached has no runs.
    static std::vector<Level> Summarise(const std::vector<Row>& rows, int firstLevel, int lastLevel);
    static bool WriteCsv(const std::filesystem::path& file, const std::vector<Level>& levels);
    /// The chart: bars of the win rate, a line of the time to clear.
    static bool WriteChart(const std::filesystem::path& file, const std::vector<Level>& levels);
};

}  // namespace moo
