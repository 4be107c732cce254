/*
 * Evaluates one animation track at a given time and looks up states by exact name.
 */
#include "platform/render/AnimatorController.h"

#include "platform/core/Math.h"

#include <cmath>

namespace moo {

float AnimationTrack::Evaluate(float t) const {
    float value = curve.Empty() ? (IsFactor() ? 1.f : 0.f) : curve.Evaluate(t);
    // With no curve, amplitude 2, cycles 1 and phase 0, t = 0.25 gives 2 for an offset and 3 for a
    // factor.
    if (amplitude != 0.f) value += amplitude * std::sin(2.f * Mathf::Pi * (cycles * t + phase));
    return value;
}

const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

}  // namespace moo
