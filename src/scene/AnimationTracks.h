#pragma once
// Short ways to write animation tracks in scene code: a sine wave, or keys at (time, value).

#include "platform/core/Math.h"
#include "platform/render/AnimatorController.h"

#include <string>
#include <vector>

namespace moo {

/// A sine wave of that amplitude, cycles per clip length and phase (0..1).
AnimationTrack Wave(std::string target, EAnimatedProperty property, float amplitude, float cycles = 1.f,
                    float phase = 0.f);

/// A keyframed track from (time, value) points; flat keys hold their value and jump between them,
/// for blinks and steady poses.
AnimationTrack Keys(std::string target, EAnimatedProperty property, const std::vector<Vector2>& points,
                    bool flat = false);

}  // namespace moo
