/*
 * Runs a clock over one clip and passes its normalised time to the pose driver, which Awake binds
 * to the clip's tracks; Stop restores the pose, while a clip that runs out keeps it.
 */
#include "platform/render/SimpleAnimation.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace moo {

void SimpleAnimation::Awake() { pose.Bind(Object(), {&clip.tracks}); }

void SimpleAnimation::OnEnable() {
    if (playAutomatically) Play();
}

void SimpleAnimation::Play() {
    elapsed = 0.f;
    playing = true;
    pose.Apply(0, 0.f);
}

void SimpleAnimation::Stop() {
    playing = false;
    pose.Restore();
}

float SimpleAnimation::NormalizedTime() const {
    if (clip.length <= 0.f) return 1.f;
    const float t = elapsed / clip.length;
    // With a length of 2 and 5 seconds elapsed, a looping clip stands at 0.5 and any other at 1.
    return clip.loop ? t - std::floor(t) : std::min(t, 1.f);
}

void SimpleAnimation::Update() {
    if (!playing) return;
    elapsed += useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    pose.Apply(0, NormalizedTime());
    // A finished clip keeps its last pose, as a played-out animation does.
    if (!clip.loop && elapsed >= clip.length) playing = false;
}

}  // namespace moo
