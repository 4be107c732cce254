/*
 * Turns pointer positions and assigned numbers into one clamped value and shows it through the
 * anchors of the fill and handle boxes. A press or drag goes through SetFromPointer to a 0..1
 * share, then to SetValue. Set is where value is written, the visuals refreshed and the event
 * raised.
 */
#include "platform/ui/UISlider.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace moo {

void UISlider::Awake() {
    UISelectable::Awake();
    UpdateVisuals();
}

float UISlider::NormalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0.f;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

float UISlider::Clamped(float v) const {
    // Sorting the ends lets a slider whose minimum is above its maximum still clamp to a valid
    // range.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    float c = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) c = std::round(c);
    return c;
}

void UISlider::Set(float v, bool notify) {
    const float next = Clamped(v);
    const bool changed = next != value;
    value = next;
    // Refreshed even when the value is unchanged, since a moved end shifts where that value sits.
    // It also precedes the event, so listeners find the new value and look in place.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

void UISlider::SetMinValue(float v) {
    minValue = wholeNumbers ? std::round(v) : v;
    Set(value, true);
}

void UISlider::SetMaxValue(float v) {
    maxValue = wholeNumbers ? std::round(v) : v;
    Set(value, true);
}

void UISlider::SetValue(float v) { Set(v, true); }

void UISlider::SetValueWithoutNotify(float v) { Set(v, false); }

void UISlider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }

void UISlider::UpdateVisuals() {
    float t = NormalizedValue();
    // A value at 0.3 running right to left gives 0.7, so the fill covers 0.7 to 1 and the handle
    // sits at 0.7.
    if (Reversed()) t = 1.f - t;
    const int axis = Horizontal() ? 0 : 1;
    auto along = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (fillRect) {
        // The fill spans from the start edge to the value along the slider's axis.
        Vector2 lo{0.f, 0.f};
        Vector2 hi{1.f, 1.f};
        if (Reversed())
            along(lo, t);
        else
            along(hi, t);
        fillRect->anchorMin = lo;
        fillRect->anchorMax = hi;
    }
    if (handleRect) {
        Vector2 lo{0.f, 0.f};
        Vector2 hi{1.f, 1.f};
        along(lo, t);
        along(hi, t);
        handleRect->anchorMin = lo;
        handleRect->anchorMax = hi;
    }
}

void UISlider::SetFromPointer(Vector2 screen) {
    // The handle's parent comes first, then the fill's, then the slider's own box.
    const RectTransform* track = nullptr;
    if (handleRect) track = handleRect->ParentRect();
    if (track == nullptr && fillRect) track = fillRect->ParentRect();
    if (track == nullptr) track = GetComponent<RectTransform>();
    if (track == nullptr) return;
    const UIRect r = track->ScreenRect();
    float t = Horizontal() ? (r.width > 0.f ? (screen.x - r.x) / r.width : 0.f)
                           : (r.height > 0.f ? (r.YMax() - screen.y) / r.height : 0.f);  // screen y points down
    t = Mathf::Clamp01(t);
    // Undoes the flip in UpdateVisuals, so the handle lands under the pointer in reversed
    // directions too.
    if (Reversed()) t = 1.f - t;
    SetNormalizedValue(t);
}

void UISlider::OnPointerDown(const PointerEventData& data) {
    UISelectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void UISlider::OnDrag(const PointerEventData& data) {
    // Uses the pointer's absolute position, so a drag past an end holds the value there until the
    // pointer comes back over the track.
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace moo
