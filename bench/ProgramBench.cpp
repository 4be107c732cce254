// The whole program, run as a player starts it: headless start-up to the end of the first frame (the
// splash; sound is made after it) against a start that stops before any game exists (--version),
// and resident memory over autoplayed levels, drawn and not drawn, against the memory at the first
// menu frame. Each figure prints its ratio
// to its floor; the memory runs take minutes (`--benchmark_filter=StartUp` skips them).

#include "app/BalanceReport.h"

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path program = MOO_PROGRAM;
const fs::path data = fs::temp_directory_path() / "moo-bench-program";

/// Runs the program to its end; whether it ended with code 0.
bool RunProgram(std::vector<std::string> args) {
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void TimeRuns(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        if (!RunProgram(args)) state.SkipWithError("the program failed");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    }
}

void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
    fs::remove_all(data / "start");
    TimeRuns(state, {"--headless", "--frames", "1", "--data-dir", (data / "start").string()});
}
void BM_StartUpFloor(benchmark::State& state) { TimeRuns(state, {"--version"}); }

std::map<std::string, double> residentMb;

/// Autoplays `levels` levels and reads the resident memory written with each level's row.
void PlayLevels(benchmark::State& state, int levels, bool draw) {
    const fs::path folder = data / ("levels-" + std::to_string(levels));
    for (auto _ : state) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::vector<std::string> args = {
            "--headless", "--autoplay", "--levels",      std::to_string(levels), "--seed",
            "3",          "--data-dir", folder.string(), "--level-log",          (folder / "levels.csv").string()};
        if (!draw) args.insert(args.begin() + 1, "--no-draw");
        if (!RunProgram(args)) state.SkipWithError("the autoplayed run failed");
    }
    const auto rows = moo::BalanceReport::ReadRows(folder / "levels.csv");
    if (rows.empty()) return;
    double fromTenth = 0.0;
    for (const auto& r : rows)
        if (r.level >= 10) fromTenth = std::max(fromTenth, r.residentMb);
    const auto tenth = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.level >= 10; });
    state.counters["levels"] = static_cast<double>(rows.size());
    state.counters["MB_at_10"] = tenth != rows.end() ? tenth->residentMb : 0.0;
    state.counters["MB_last"] = rows.back().residentMb;
    state.counters["MB_most_from_10"] = fromTenth;
    residentMb[draw ? "drawn" : "not drawn"] = rows.back().residentMb;
}

void BM_Memory100LevelsNotDrawn(benchmark::State& state) { PlayLevels(state, 100, false); }
void BM_Memory25LevelsDrawn(benchmark::State& state) { PlayLevels(state, 25, true); }

void BM_MemoryFloor(benchmark::State& state) {
    // One level played to its end shows the memory of the game with every template built.
    PlayLevels(state, 1, false);
    residentMb["floor"] = residentMb["not drawn"];
    residentMb.erase("not drawn");
}

}  // namespace

BENCHMARK(BM_StartUpToFirstMenuFrame)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpFloor)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryFloor)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Memory100LevelsNotDrawn)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Memory25LevelsDrawn)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    moo::bench::RatioReporter reporter;
    if (!moo::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    const auto start = reporter.medians.find("BM_StartUpToFirstMenuFrame");
    const auto floor = reporter.medians.find("BM_StartUpFloor");
    if (start != reporter.medians.end() && floor != reporter.medians.end() && floor->second > 0.0)
        std::printf(
            "| headless start-up to the end of the first frame | %.0f ms | %.0f ms (--version) | %.2f | under 100 ms "
            "|\n",
            start->second, floor->second, start->second / floor->second);
    const double base = residentMb.count("floor") ? residentMb["floor"] : 0.0;
    for (const char* run : {"not drawn", "drawn"})
        if (residentMb.count(run) && base > 0.0)
            std::printf("| resident memory, last level %s | %.0f MB | %.0f MB (one level) | %.2f | under 150 MB |\n",
                        run, residentMb[run], base, residentMb[run] / base);
    return 0;
}
