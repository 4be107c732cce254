#pragma once
// Shared settings of the game's particle effects, so that every one-off effect reads the same way.

#include "platform/render/ColorGradient.h"

namespace moo {

class ParticleSystem;

/// A burst of `count` particles that plays once, in world space, on the effects layer.
void Burst(ParticleSystem& p, int count, float duration);

/// White at birth, gone at death: particles fade out over their life.
inline ColorGradient FadeOut() { return ColorGradient::Between(Color::White(), Color::White().WithAlpha(0.f)); }

}  // namespace moo
