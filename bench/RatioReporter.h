#pragma once
// A console reporter that also keeps the median of each benchmark, so that a program can print the
// ratio of ours over its floor in the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace moo::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpuMedians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }

    /// Median real time of each benchmark by its function name.
    std::map<std::string, double> medians;
    /// Median CPU time likewise (on a loaded machine the real time is inflated by waiting).
    std::map<std::string, double> cpuMedians;
};

/// Runs the benchmarks the command line picks, reporting to `reporter`; false on an unknown flag.
inline bool RunBenchmarks(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

}  // namespace moo::bench
