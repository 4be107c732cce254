#pragma once
// Turns a clip recipe into mono samples at the clip sample rate.

#include "platform/audio/detail/ClipRecipe.h"

#include <vector>

namespace moo::detail {

/// Deterministic: the same recipe always gives the same samples (noise included).
std::vector<float> Synthesize(const ClipRecipe& recipe);

}  // namespace moo::detail
