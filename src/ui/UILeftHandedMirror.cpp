/*
 * Flips a box about the vertical middle line while the left-handed setting is on. Awake takes a
 * snapshot of the built layout and slide animation, and Apply works from that snapshot, not from
 * the box's present values, so repeated calls give the same result instead of flipping it back.
 * The setting is followed from Awake until OnDestroy.
 */
#include "ui/UILeftHandedMirror.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPanel.h"

namespace moo {

void UILeftHandedMirror::Awake() {
    box = GetComponent<RectTransform>();
    if (const RectTransform* r = box.Get()) {
        anchorMin = r->anchorMin;
        anchorMax = r->anchorMax;
        pivot = r->pivot;
        anchoredPosition = r->anchoredPosition;
    } else {
        Log::Warning("UILeftHandedMirror on '{}': no box to mirror", Object().Name());
    }
    // Read before Apply below, which overwrites the panel's animation.
    if (const UIPanel* panel = slidingPanel.Get()) builtSlide = panel->animation;
    ComfortSettings::OnChanged().Add(this, &UILeftHandedMirror::OnComfortChanged);
    Apply();
}

void UILeftHandedMirror::OnDestroy() {
    ComfortSettings::OnChanged().Remove(this, &UILeftHandedMirror::OnComfortChanged);
}

void UILeftHandedMirror::OnComfortChanged(EComfortOption option) {
    if (option == EComfortOption::LeftHanded) Apply();
}

void UILeftHandedMirror::Apply() {
    mirrored = ComfortSettings::IsOn(EComfortOption::LeftHanded);
    if (RectTransform* r = box.Get()) {
        // x becomes 1 - x: the anchors swap ends, the pivot and the offset turn about the middle.
        r->anchorMin = mirrored ? Vector2{1.f - anchorMax.x, anchorMin.y} : anchorMin;
        // Anchors built from 0.8 to 1 become 0 to 0.2: each end comes from the opposite one, which
        // keeps the minimum left of the maximum.
        r->anchorMax = mirrored ? Vector2{1.f - anchorMin.x, anchorMax.y} : anchorMax;
        r->pivot = mirrored ? Vector2{1.f - pivot.x, pivot.y} : pivot;
        r->anchoredPosition = mirrored ? Vector2{-anchoredPosition.x, anchoredPosition.y} : anchoredPosition;
    }
    UIPanel* panel = slidingPanel.Get();
    if (panel == nullptr) return;
    using EAnimation = UIPanel::EAnimation;
    // An animation other than the two side slides maps to itself.
    const EAnimation other = builtSlide == EAnimation::SlideFromRight  ? EAnimation::SlideFromLeft
                             : builtSlide == EAnimation::SlideFromLeft ? EAnimation::SlideFromRight
                                                                       : builtSlide;
    panel->animation = mirrored ? other : builtSlide;
}

}  // namespace moo
