#pragma once
// Punch and shake as a track of offsets from the start value: a run of segments, each easing from
// the previous offset to its own, the last one back to exactly zero.

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

#include <vector>

namespace moo::detail {

class OffsetTrack {
public:
    /// Out by `punch`, then back and forth with shrinking swings; later swings take longer.
    static OffsetTrack Punch(Vector3 punch, float duration, int vibrato, float elasticity);
    /// Shakes in the x-y plane of `strength`, each direction turned from the reverse of the last by
    /// a random angle within ±randomness (engine Random, so a seeded run repeats).
    static OffsetTrack Shake(float strength, float duration, int vibrato, float randomness, bool fadeOut);

    /// The offset at progress t (0..1) of the whole track, each segment shaped by `ease`.
    Vector3 Evaluate(float t, EEase ease) const;
    std::size_t SegmentCount() const { return targets.size(); }

private:
    static int SegmentsFor(float duration, int vibrato);
    /// Segment i lasts in proportion to weight(i), normalised to the whole track.
    void SetEnds(const std::vector<float>& weights);

    std::vector<Vector3> targets;
    std::vector<float> ends;  // progress at which each segment ends; the last is 1
};

}  // namespace moo::detail
