/*
 * Fills in animation tracks from short argument lists: Wave sets the sine fields, Keys turns each
 * point into a curve key.
 */
#include "scene/AnimationTracks.h"

#include <optional>

namespace moo {

AnimationTrack Wave(std::string target, EAnimatedProperty property, float amplitude, float cycles, float phase) {
    AnimationTrack track;
    track.target = std::move(target);
    track.property = property;
    track.amplitude = amplitude;
    track.cycles = cycles;
    track.phase = phase;
    return track;
}

AnimationTrack Keys(std::string target, EAnimatedProperty property, const std::vector<Vector2>& points, bool flat) {
    std::vector<CurveKey> keys;
    for (Vector2 p : points) {
        CurveKey key{p.x, p.y, std::nullopt, std::nullopt};
        // Flat keys get explicit zero slopes on both sides; the others leave both tangents unset.
        if (flat) key.inTangent = key.outTangent = 0.f;
        keys.push_back(key);
    }
    AnimationTrack track;
    track.target = std::move(target);
    track.property = property;
    track.curve = Curve(std::move(keys));
    return track;
}

}  // namespace moo
