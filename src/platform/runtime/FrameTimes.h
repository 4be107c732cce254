#pragma once
// The cost of every frame, kept as a histogram of 10 µs steps (fixed memory however long the run),
// with the rare frames over 100 ms kept exactly: the mean, the worst, the median and the 99th
// percentile for the run's summary, and how many frames cost more than twice the median.

#include <array>
#include <cstdint>
#include <vector>

namespace moo {

struct FrameStats {
    long frames = 0;
    double msMean = 0.0;
    double msWorst = 0.0;
    double msMedian = 0.0;
    double msP99 = 0.0;
    /// Frames that cost more than twice the median: the spikes a player feels.
    long overTwiceMedian = 0;
};

class FrameTimes {
public:
    void Add(double ms);
    FrameStats Stats() const;

private:
    static constexpr double stepMs = 0.01;
    static constexpr int steps = 10000;

    /// The frame cost at this rank (0 for the cheapest), to the histogram's step.
    double AtRank(long rank) const;
    /// Frames over this cost, each counted at the top of its step as AtRank does.
    long CountOver(double ms) const;

    std::array<std::uint32_t, steps> counts{};
    std::vector<double> slow;  // frames of 100 ms and more, in the order they came
    long frames = 0;
    double total = 0.0;
    double worst = 0.0;
};

}  // namespace moo
