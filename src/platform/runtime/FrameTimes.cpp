/*
 * Gathers frame costs and sums them up on request. Add files each cost under a histogram step, or
 * unrounded in slow past the last step, and checks it against a ring of recent costs for spikes.
 * Stats reads the median and 99th percentile back through AtRank, which walks the steps first and
 * then slow.
 */
#include "platform/runtime/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace moo {

void FrameTimes::Add(double ms) {
    ms = std::max(ms, 0.0);
    ++frames;
    total += ms;
    worst = std::max(worst, ms);
    const auto step = static_cast<long>(ms / stepMs);
    if (step < steps)
        ++counts[static_cast<std::size_t>(step)];
    else
        slow.push_back(ms);
    // Tested before this cost enters the ring, so a frame is measured against earlier ones only,
    // and only once the ring is full.
    if (frames > recentFrames) {
        std::array<double, recentFrames> sorted = recent;
        const auto middle = sorted.begin() + recentFrames / 2;
        std::nth_element(sorted.begin(), middle, sorted.end());
        if (ms > 2.0 * *middle) ++spikes;
    }
    recent[static_cast<std::size_t>(recentNext)] = ms;
    recentNext = (recentNext + 1) % recentFrames;
}

double FrameTimes::AtRank(long rank) const {
    long seen = 0;
    for (int i = 0; i < steps; ++i) {
        seen += counts[static_cast<std::size_t>(i)];
        // A frame counts at the top of its step, so a figure never reads lower than what was measured.
        if (seen > rank) return (i + 1) * stepMs;
    }
    std::vector<double> sorted = slow;
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<std::size_t>(std::clamp(rank - seen, 0L, static_cast<long>(sorted.size()) - 1));
    return sorted.empty() ? 0.0 : sorted[index];
}

long FrameTimes::CountOver(double ms) const {
    long over = 0;
    for (int i = 0; i < steps; ++i)
        if ((i + 1) * stepMs > ms) over += counts[static_cast<std::size_t>(i)];
    return over + std::count_if(slow.begin(), slow.end(), [ms](double frame) { return frame > ms; });
}

FrameStats FrameTimes::Stats() const {
    FrameStats s;
    s.frames = frames;
    if (frames == 0) return s;
    s.msMean = total / static_cast<double>(frames);
    s.msWorst = worst;
    // Nearest rank: the cost that this share of the frames stays within.
    const auto rankOf = [this](double share) {
        // Ranks start at 0: half of 5 frames gives ceil(2.5) - 1 = 2, the third cheapest.
        return std::max(0L, static_cast<long>(std::ceil(share * static_cast<double>(frames))) - 1);
    };
    // A step's top can lie above the costliest frame in it, so worst caps the figure.
    s.msMedian = std::min(AtRank(rankOf(0.5)), worst);
    s.msP99 = std::min(AtRank(rankOf(0.99)), worst);
    s.overTwiceMedian = CountOver(2.0 * s.msMedian);
    s.spikes = spikes;
    return s;
}

}  // namespace moo
