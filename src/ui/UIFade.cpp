/*
 * Drives a canvas group's alpha through coroutines. Awake finds or adds the group and sets the
 * starting alpha, Activate picks the routine for the current type, and a double fade is two single
 * ones with a pause between.
 */
#include "ui/UIFade.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace moo::UIUtils {

void UIFade::Awake() {
    canvasGroup = GetComponent<CanvasGroup>();
    if (!canvasGroup) canvasGroup = Object().AddComponent<CanvasGroup>();
    const bool startsIn = fadeType == FadeType::FadeIn || fadeType == FadeType::FadeInOut;
    const Curve& first = startsIn ? fadeInCurve : fadeOutCurve;
    // Taken from the curve set in the scene, so it has to be read before the ramps below replace
    // that curve.
    canvasGroup->alpha = first.Empty() ? (startsIn ? 0.f : 1.f) : first.Keys().front().value;
    // The curves become ramps as long as the fade; a later change of type keeps them.
    if (fadeType != FadeType::FadeOut) fadeInCurve = Curve::Linear(0.f, 0.f, maxTime, 1.f);
    if (fadeType != FadeType::FadeIn) fadeOutCurve = Curve::Linear(0.f, 1.f, maxTime, 0.f);
}

void UIFade::Start() {
    if (onStart) Activate();
}

void UIFade::OnEnable() {
    if (onEnable) Activate();
}

float UIFade::Alpha() const { return canvasGroup ? canvasGroup->alpha : 1.f; }

void UIFade::Activate() {
    switch (fadeType) {
        case FadeType::FadeIn:
            StartCoroutine(CoFade(true));
            break;
        case FadeType::FadeOut:
            StartCoroutine(CoFade(false));
            break;
        case FadeType::FadeInOut:
            StartCoroutine(CoDoubleFade(true));
            break;
        case FadeType::FadeOutIn:
            StartCoroutine(CoDoubleFade(false));
            break;
    }
}

Routine UIFade::CoFade(bool isIn) {
    const Curve& curve = isIn ? fadeInCurve : fadeOutCurve;
    co_await WaitRealtime{delayTime};
    // Read as the fade starts: a flash over the whole screen is not seen with reduced motion.
    const float amplitude = screenFlash ? Tween::MotionAmplitude() : 1.f;
    const float finalAlpha = isIn ? amplitude : 0.f;
    const double start = Time::RealTime();
    while (Time::RealTime() < start + maxTime) {
        if (canvasGroup) canvasGroup->alpha = amplitude * curve.Evaluate(static_cast<float>(Time::RealTime() - start));
        co_await WaitFrames{1};
    }
    // Frames rarely land on the exact end: the last may come at 0.98 of 1 s, so the final value is
    // written separately. A maxTime of 0 skips the loop and jumps straight here.
    if (canvasGroup) canvasGroup->alpha = finalAlpha;
}

Routine UIFade::CoDoubleFade(bool isIn) {
    // delayTime applies to both halves: with a delay of 0.5, a fade of 1 and a wait of 2 the whole
    // takes 5 seconds. The wait between is in scaled time, so a paused game holds back the second
    // half.
    co_await CoFade(isIn);
    co_await WaitSeconds{waitTime};
    co_await CoFade(!isIn);
}

}  // namespace moo::UIUtils
