#pragma once
// The cost of every frame, kept as a histogram of 10 µs steps (fixed memory however long the run),
// with the rare frames over 100 ms kept exactly: the mean, the worst, the median and the 99th
// percentile for the run's summary, how many frames cost more than twice the median, and how
// many more than twice the median of the second before them.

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
    /// Frames that cost more than twice the median.
    long overTwiceMedian = 0;
    /// Frames that cost more than twice the median of the `recentFrames` before them: the hitches
    /// a player feels, as against a heavier stretch of the run (a full field costs more than an
    /// empty one all along).
    long spikes = 0;
};

class FrameTimes {
public:
    void Add(double ms);
    FrameStats Stats() const;

    /// The frames a spike is measured against: a second at 60 frames a second.
    static constexpr int recentFrames = 60;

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
    std::array<double, recentFrames> recent{};  // a ring, the oldest at recentNext once full
    int recentNext = 0;
    long spikes = 0;
};

}  // namespace moo
