/*
 * Maps a tween's progress to shaped progress with one closed formula per curve and keeps no state
 * between calls. Evaluate clamps its input and answers both ends itself before it picks a curve,
 * so a formula need not hit 0 and 1 exactly.
 */
#include "platform/tween/Ease.h"

#include "platform/core/Math.h"

#include <cmath>

namespace moo {
namespace {

// Four parabolas that reach 1 where they meet. For t = 0.5 the second applies: 0.5 - 0.5455 =
// -0.0455, and 7.5625 * 0.00207 + 0.75 = 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Ease::Evaluate(EEase ease, float t) {
    t = Mathf::Clamp01(t);
    // The ends are exact for every curve, so a finished tween lands on its end value.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case EEase::Linear:
            return t;
        case EEase::InQuad:
            return t * t;
        case EEase::OutQuad:
            return t * (2.f - t);
        case EEase::InOutQuad:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case EEase::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case EEase::InOutSine:
            return 0.5f * (1.f - std::cos(Mathf::Pi * t));
        case EEase::OutBack: {
            constexpr float overshoot = 1.70158f;
            const float u = t - 1.f;
            return 1.f + u * u * ((overshoot + 1.f) * u + overshoot);
        }
        case EEase::OutBounce:
            return OutBounce(t);
        case EEase::OutElastic: {
            constexpr float period = 0.3f;
            // The decaying sine has not died out at t = 1, where this would give about 1.0005; the
            // early return makes the end exact.
            return std::pow(2.f, -10.f * t) * std::sin((t - period / 4.f) * (2.f * Mathf::Pi) / period) + 1.f;
        }
    }
    return t;
}

}  // namespace moo
