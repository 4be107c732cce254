#pragma once
// Fades a whole UI group in, out, or both ways, on real time so that it runs while the game is
// paused. The endless mode's stage boundaries use one over the whole screen; panels use them too.

#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Handle.h"

namespace moo {

class CanvasGroup;

namespace UIUtils {

class UIFade : public Component {
public:
    enum class FadeType { FadeIn = 0, FadeOut = 1, FadeInOut = 2, FadeOutIn = 3 };

    bool onStart = false;
    bool onEnable = true;
    FadeType fadeType = FadeType::FadeIn;
    /// Seconds of one fade.
    float maxTime = 1.f;
    /// Real seconds before each fade starts.
    float delayTime = 0.f;
    /// Scaled seconds between the halves of a double fade.
    float waitTime = 0.f;
    Curve fadeInCurve = Curve::Linear(0.f, 0.f, 1.f, 1.f);
    Curve fadeOutCurve = Curve::Linear(0.f, 1.f, 1.f, 0.f);
    /// A flash over the whole screen rather than a panel's fade: it runs at the motion amplitude
    /// (Tween::MotionAmplitude), unseen with reduced motion.
    bool screenFlash = false;

    /// Runs the fade chosen by fadeType; a run already going on is not stopped.
    void Activate();
    void ChangeType(FadeType type) { fadeType = type; }
    void ChangeTypeInt(int type) { fadeType = static_cast<FadeType>(type); }
    float Alpha() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    Routine CoFade(bool isIn);
    Routine CoDoubleFade(bool isIn);

    Handle<CanvasGroup> canvasGroup;
};

}  // namespace UIUtils
}  // namespace moo
