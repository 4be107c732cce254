#pragma once
// A core scene with a tween manager, whose frames run the tweens in the frame runner's place.

#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "support/CoreFixture.h"

#include <cmath>

namespace moo::test {

class TweenFixture : public CoreFixture {
protected:
    TweenFixture() {
        Tween::SetDefaultEase(EEase::OutQuad);
        Tween::SetDefaultRealTime(true);
        object = scene->CreateObject("Target");
    }
    ~TweenFixture() override { Time::SetTimeScale(1.f); }

    /// A binary fraction, so frame times add up exactly and tween ends fall on frames.
    static constexpr double Step = 1.0 / 64.0;

    void Frame(double dt = Step) { StepFrame(dt); }
    void Frames(int n, double dt = Step) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    /// Frames of `Step` for `seconds` (a multiple of Step in every test).
    void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds / Step))); }

    TweenManager& Tweens() { return scene->Facility<TweenManager>(); }

    SceneObject* object = nullptr;
};

}  // namespace moo::test
