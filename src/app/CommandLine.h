#pragma once
// The program's command line: every flag parsed and checked up front.

#include <optional>
#include <string>
#include <vector>

namespace moo {

struct CommandLine {
    bool headless = false;
    long frames = -1;  // -1: until quit
    bool autoplay = false;
    /// With --autoplay: the built-in player starts Endless runs once Endless is open.
    bool autoplayEndless = false;
    int levels = -1;  // -1: no limit
    std::optional<unsigned long long> seed;
    std::optional<double> fixedDt;
    std::string dataDir;
    std::string lang;
    std::string screenshot;
    std::string recordAudio;
    long atFrame = -1;
    bool summary = false;
    bool version = false;
    /// Start at this Normal level, as if the ones before it were won; 0: where the save says.
    int level = 0;
    /// Headless only: frames are run without being drawn (a screenshot frame still is).
    bool noDraw = false;
    /// With --autoplay: one CSV row per level ended goes to this file.
    std::string levelLog;
    /// The folder a balance report is written to; with it, --levels gives the range first-last.
    std::string balanceReport;
    int firstLevel = 1;
    int lastLevel = 1;
    /// Runs of the balance report, each with its own seed.
    int seeds = 0;
    /// What a lost Normal level does: passed as won, or played again (the report may do both).
    enum class ELosses { Pass, Real, Both };
    ELosses losses = ELosses::Pass;
    bool lossesGiven = false;
    /// With --level-log: the run ends once this Normal level is won (ended, with losses passed); 0: no such end.
    int untilLevel = 0;
    /// With --level-log: the run ends after this many Endless runs. With --balance-report: Endless runs per
    /// seed, from the level Endless opens at (-1: the report's default).
    int endlessRuns = -1;
    /// With --balance-report: the report is written again from the runs already in DIR/runs.
    bool fromRuns = false;
    /// With --balance-report: each run is stopped after this many minutes of the clock; 0: no limit.
    double minutes = 0.0;

    /// Parses argv. On a bad or unknown flag: writes one line naming the flag and what it takes to
    /// stderr and returns exit code 2 in `exitCode`; on --help prints the usage (on --version the version) and returns
    /// 0.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, int& exitCode);
    static std::string Usage();
};

}  // namespace moo
