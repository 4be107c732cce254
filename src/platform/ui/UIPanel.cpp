/*
 * Shows and hides a panel by moving one progress value between 0 (hidden) and 1 (shown). Show and
 * Hide set the state and call AnimateTo, whose tween feeds Apply, which poses the panel from its
 * captured rest position and scale; Finish settles the state, switches a hidden panel off and
 * fires the event. Awake and OnEnable treat an activation that finds the state Hidden as coming
 * from outside, so Show must set Showing before SetActive.
 */
#include "platform/ui/UIPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace moo {

void UIPanel::Awake() {
    initialised = true;
    CaptureRest();
    Group();
    // A panel that starts active starts shown; Show() on an inactive one has set Showing already.
    if (state == EState::Hidden) {
        state = EState::Shown;
        Apply(1.f);
    }
}

void UIPanel::OnEnable() {
    // Activated from outside (not by Show): it appears at once.
    if (state == EState::Hidden) {
        state = EState::Shown;
        Apply(1.f);
    }
}

void UIPanel::OnDisable() {
    if (Object().ActiveSelf()) return;  // a parent went inactive: the panel keeps its state
    // Switched off directly, the panel drops its tween and wait and settles as hidden, so the next
    // activation starts cleanly. OnHidden is not fired here, only in Finish.
    motion.Kill();
    autoHideWait.Stop();
    state = EState::Hidden;
    Apply(0.f);
}

void UIPanel::CaptureRest() {
    // Captured once only: a later capture could take a half-animated pose for the rest pose.
    if (restCaptured) return;
    restCaptured = true;
    restPosition = GetTransform().LocalPosition();
    restScale = GetTransform().LocalScale();
}

CanvasGroup& UIPanel::Group() {
    if (auto* group = GetComponent<CanvasGroup>()) return *group;
    return *Object().AddComponent<CanvasGroup>();
}

bool UIPanel::IsVisible() const {
    // Before Awake the state says nothing yet, so the active flag answers. Later, Hiding counts as
    // not visible: Show can turn a running hide around, and a second Hide does nothing.
    if (!initialised) return Object().ActiveSelf();
    return state == EState::Showing || state == EState::Shown;
}

void UIPanel::Show() {
    if (IsVisible() && initialised) {
        ArmAutoHide();
        return;
    }
    if (!initialised) {
        // Shown before it ever ran: start from hidden.
        state = EState::Showing;
        Object().SetActive(true);
        // Also resets progress, so AnimateTo runs the full way from 0.
        Apply(0.f);
    } else {
        state = EState::Showing;
        Object().SetActive(true);
    }
    ArmAutoHide();
    AnimateTo(1.f);
}

void UIPanel::Hide() {
    if (!IsVisible()) return;
    autoHideWait.Stop();
    state = EState::Hiding;
    AnimateTo(0.f);
}

void UIPanel::ShowAndAutoHide(float seconds) {
    // The setting stays on, so later plain Show calls hide themselves too; CancelAutoHide stops
    // only the current wait.
    SetAutoHide(true, seconds);
    Show();
}

void UIPanel::SetAutoHide(bool on, float delaySeconds) {
    autoHide = on;
    autoHideDelay = delaySeconds;
}

void UIPanel::CancelAutoHide() { autoHideWait.Stop(); }

void UIPanel::ArmAutoHide() {
    autoHideWait.Stop();
    if (autoHide && Object().ActiveInHierarchy()) autoHideWait = StartCoroutine(CoAutoHide(autoHideDelay));
}

Routine UIPanel::CoAutoHide(float seconds) {
    co_await WaitRealtime{seconds};
    Hide();
}

void UIPanel::AnimateTo(float target) {
    motion.Kill();
    // Time is scaled by the distance left: hiding a panel caught at progress 0.4 takes 0.4 of the
    // duration.
    const float remaining = duration * std::abs(target - progress);
    if (animation == EAnimation::None || remaining <= 0.f) {
        Finish(target);
        return;
    }
    // While it goes away it ignores presses.
    Group().interactable = target > 0.f;
    motion = Tween::To<float>([this](float v) { Apply(v); }, progress, target, remaining, this)
                 .SetEase(target > 0.f ? showEase : hideEase)
                 .SetUpdate(true)
                 .OnComplete([this, target] { Finish(target); });
}

void UIPanel::Finish(float target) {
    Apply(target);
    if (target > 0.f) {
        state = EState::Shown;
        Group().interactable = true;
        OnShown.Invoke();
        return;
    }
    state = EState::Hidden;
    // The state is already Hidden and the object inactive when OnHidden listeners run.
    Object().SetActive(false);
    OnHidden.Invoke();
}

void UIPanel::Apply(float value) {
    CaptureRest();
    progress = value;
    Transform& t = GetTransform();
    CanvasGroup& group = Group();
    // Each call starts from the full rest pose, so nothing builds up between frames.
    group.alpha = 1.f;
    t.SetLocalScale(restScale);
    t.SetLocalPosition(restPosition);
    switch (animation) {
        case EAnimation::None:
            break;
        case EAnimation::Fade:
            group.alpha = value;
            break;
        case EAnimation::Scale:
            // Fully opaque from half way: 0.3 gives alpha 0.6. An ease that overshoots 1 enlarges
            // the panel past its rest scale, while one dipping below 0 cannot mirror it.
            group.alpha = Mathf::Clamp01(value * 2.f);
            t.SetLocalScale(restScale * std::max(value, 0.f));
            break;
        case EAnimation::SlideFromLeft:
        case EAnimation::SlideFromRight:
        case EAnimation::SlideFromTop:
        case EAnimation::SlideFromBottom: {
            // Far enough to leave the canvas whatever the panel's place on it.
            const Canvas* canvas = GetComponentInParent<Canvas>();
            const Vector2 span = canvas ? canvas->Size() : Vector2{1080.f, 1920.f};
            Vector2 away;
            if (animation == EAnimation::SlideFromLeft) away = {-span.x, 0.f};
            if (animation == EAnimation::SlideFromRight) away = {span.x, 0.f};
            if (animation == EAnimation::SlideFromTop) away = {0.f, span.y};
            if (animation == EAnimation::SlideFromBottom) away = {0.f, -span.y};
            // Value 1 lands exactly on the rest position; at 0.25 on a 1080-wide canvas, a slide
            // from the left sits 810 units to its left.
            t.SetLocalPosition(restPosition + Vector3(away * (1.f - value)));
            break;
        }
    }
}

}  // namespace moo
