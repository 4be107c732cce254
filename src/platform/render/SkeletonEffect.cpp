/*
 * Play resets a clock that Update advances while playing, and CurrentPose turns its normalised
 * time into a picture, scale, turn and alpha. Bounds and Draw build the same quad from that pose,
 * so a change to one must be matched in the other.
 */
#include "platform/render/SkeletonEffect.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteQuad.h"

#include <algorithm>
#include <cmath>

namespace moo {

void SkeletonEffect::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void SkeletonEffect::Play() {
    elapsed = 0.f;
    playing = true;
}

void SkeletonEffect::Update() {
    if (!playing) return;
    elapsed += useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // A looping clock is left to grow; NormalizedTime wraps it.
    if (!loop && elapsed >= stateLength) playing = false;
}

float SkeletonEffect::NormalizedTime() const {
    // Avoids dividing by zero: a state without length counts as finished.
    if (stateLength <= 0.f) return 1.f;
    const float t = elapsed / stateLength;
    // With length 2 and elapsed 5, looping gives 0.5 and non-looping holds at 1.
    return loop ? t - std::floor(t) : std::min(t, 1.f);
}

SkeletonEffect::Pose SkeletonEffect::CurrentPose() const {
    const float t = NormalizedTime();
    Pose pose{&art, 1.f, 0.f, 1.f};
    if (!frames.empty()) {
        const auto count = static_cast<int>(frames.size());
        // At t = 1 four frames would give index 4, so the clamp keeps the last, 3.
        pose.picture = &frames[static_cast<std::size_t>(
            std::clamp(static_cast<int>(t * static_cast<float>(count)), 0, count - 1))];
    }
    if (!scaleOverTime.Empty()) pose.scale = scaleOverTime.Evaluate(t);
    if (!rotationOverTime.Empty()) pose.turn = rotationOverTime.Evaluate(t);
    if (!alphaOverTime.Empty()) pose.alpha = alphaOverTime.Evaluate(t);
    return pose;
}

Bounds2D SkeletonEffect::Bounds() const {
    const Pose pose = CurrentPose();
    return SpriteQuad::Of(GetTransform(), size, pivot, {pose.scale, pose.scale}, pose.turn).Bounds();
}

void SkeletonEffect::Draw(RenderContext& context) {
    if (!playing) return;
    const Pose pose = CurrentPose();
    if (pose.alpha <= 0.f || pose.scale <= 0.f) return;
    SpriteQuad::Of(GetTransform(), size, pivot, {pose.scale, pose.scale}, pose.turn)
        .Draw(context, *pose.picture, color * Color(1.f, 1.f, 1.f, pose.alpha), false, false, DrawMaterial());
}

}  // namespace moo
