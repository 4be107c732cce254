#pragma once
// Easing curves of the tween engine: progress 0..1 in, shaped progress out (0 at 0, 1 at 1).

namespace moo {

enum class EEase {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    InOutSine,
    OutBack,
    OutBounce,
    OutElastic,
};

class Ease {
public:
    /// t is clamped to [0, 1]; OutBack and OutElastic overshoot in between.
    static float Evaluate(EEase ease, float t);
};

}  // namespace moo
