/*
 * Builds a list of offsets with the progress at which each is reached, then blends between
 * neighbours. Punch and Shake fill targets and weights side by side and SetEnds turns the weights
 * into ends, so both lists have the same length, which Evaluate relies on.
 */
#include "platform/tween/detail/OffsetTrack.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace moo::detail {

// Duration 0.5 with vibrato 10 gives 5 segments; negative inputs count as 0 and give 2.
int OffsetTrack::SegmentsFor(float duration, int vibrato) {
    // Out and back at the least, so every track returns to its start.
    return std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.f)));
}

// Weights 1, 2, 3 become ends 1/6, 1/2 and 1. The list must not be empty and its total must be
// above zero.
void OffsetTrack::SetEnds(const std::vector<float>& weights) {
    float total = 0.f;
    for (float w : weights) total += w;
    ends.clear();
    float sum = 0.f;
    for (float w : weights) {
        sum += w;
        ends.push_back(sum / total);
    }
    // The running sum may round to just under 1, and a t above it would then find no segment in
    // Evaluate.
    ends.back() = 1.f;
}

OffsetTrack OffsetTrack::Punch(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int n = SegmentsFor(duration, vibrato);
    elasticity = Mathf::Clamp01(elasticity);
    OffsetTrack track;
    std::vector<float> weights;
    for (int i = 0; i < n; ++i) {
        // With n = 4 and elasticity 0.5 the offsets are 1, -0.375, 0.5 and 0 times the punch.
        const float fade = 1.f - static_cast<float>(i) / static_cast<float>(n);
        if (i == n - 1)
            track.targets.push_back(Vector3::Zero());
        else if (i % 2 == 0)
            track.targets.push_back(punch * fade);
        else
            track.targets.push_back(-punch * (fade * elasticity));
        weights.push_back(static_cast<float>(i + 1));
    }
    track.SetEnds(weights);
    return track;
}

OffsetTrack OffsetTrack::Shake(float strength, float duration, int vibrato, float randomness, bool fadeOut) {
    const int n = SegmentsFor(duration, vibrato);
    randomness = Mathf::Clamp(randomness, 0.f, 180.f);
    OffsetTrack track;
    std::vector<float> weights;
    float angle = Random::Range(0.f, 360.f);
    for (int i = 0; i < n; ++i) {
        if (i == n - 1) {
            track.targets.push_back(Vector3::Zero());
        } else {
            // Randomness 0 swings back and forth along one line; 180 allows any direction.
            if (i > 0) angle = angle - 180.f + Random::Range(-randomness, randomness);
            const float size = fadeOut ? strength * (1.f - static_cast<float>(i) / static_cast<float>(n)) : strength;
            const float rad = angle * Mathf::Deg2Rad;
            track.targets.emplace_back(std::cos(rad) * size, std::sin(rad) * size, 0.f);
        }
        // Fading shakes slow down as they shrink; steady ones keep an even beat.
        weights.push_back(fadeOut ? static_cast<float>(i + 1) : 1.f);
    }
    track.SetEnds(weights);
    return track;
}

Vector3 OffsetTrack::Evaluate(float t, EEase ease) const {
    if (t >= 1.f) return targets.back();
    t = std::max(t, 0.f);
    // Finds the first end above t, so a t right on a boundary opens the next segment. As t is
    // below 1 and the last end is 1, i stays in range.
    const auto it = std::upper_bound(ends.begin(), ends.end(), t);
    const auto i = static_cast<std::size_t>(it - ends.begin());
    const float begin = i == 0 ? 0.f : ends[i - 1];
    const Vector3 from = i == 0 ? Vector3::Zero() : targets[i - 1];
    const float span = ends[i] - begin;
    // A segment of no width counts as finished, which avoids dividing by zero.
    const float local = span > 0.f ? (t - begin) / span : 1.f;
    const float e = Ease::Evaluate(ease, local);
    return from * (1.f - e) + targets[i] * e;
}

}  // namespace moo::detail
