#pragma once
// A panel of the UI that appears and disappears with an animation (fade, pop-in scale, or a
// slide in from a side), on real time so that it works while the game is paused. A hidden
// panel's object is inactive. With auto-hide on, a panel hides itself autoHideDelay seconds
// after it was last shown. The panel keeps a CanvasGroup on its object for the fade and to
// ignore presses while it is going away.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"

namespace moo {

class CanvasGroup;

class UIPanel : public Component {
public:
    enum class EAnimation { None, Fade, Scale, SlideFromLeft, SlideFromRight, SlideFromTop, SlideFromBottom };

    EAnimation animation = EAnimation::Fade;
    /// Seconds of real time for a full show or hide.
    float duration = 0.25f;
    EEase showEase = EEase::OutCubic;
    EEase hideEase = EEase::InQuad;
    bool autoHide = false;
    float autoHideDelay = 2.f;

    Action OnShown;
    Action OnHidden;

    /// Activates the object and plays the show animation; on a visible panel it only restarts
    /// the auto-hide wait.
    void Show();
    /// Plays the hide animation, then deactivates the object.
    void Hide();
    /// Shown, or on its way in.
    bool IsVisible() const;
    /// Turns auto-hide on with this delay and shows.
    void ShowAndAutoHide(float seconds);
    void SetAutoHide(bool on, float delaySeconds);
    /// Drops a pending auto-hide (the setting stays as it is).
    void CancelAutoHide();
    bool AutoHidePending() const { return autoHideWait.IsRunning(); }
    /// 0 hidden to 1 shown, as the animation stands.
    float Progress() const { return progress; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class EState { Hidden, Showing, Shown, Hiding };

    void AnimateTo(float target);
    void Apply(float value);
    /// The place and scale the animations start from and return to, read once.
    void CaptureRest();
    void Finish(float target);
    CanvasGroup& Group();
    Routine CoAutoHide(float seconds);
    void ArmAutoHide();

    EState state = EState::Hidden;
    bool initialised = false;
    bool restCaptured = false;
    float progress = 0.f;
    Vector3 restPosition;
    Vector3 restScale = Vector3::One();
    Tweener motion;
    RoutineHandle autoHideWait;
};

}  // namespace moo
