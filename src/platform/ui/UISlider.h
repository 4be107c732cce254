#pragma once
// A value between a minimum and a maximum, always kept inside them (and whole when asked),
// shown by a fill box and a handle box that the slider stretches and moves. Pressing or dragging
// on the track sets the value. A display-only bar: interactable false, transition None.

#include "platform/core/Event.h"
#include "platform/ui/UISelectable.h"

namespace moo {

class RectTransform;

class UISlider : public UISelectable {
public:
    enum class EDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    EDirection direction = EDirection::LeftToRight;
    bool wholeNumbers = false;
    /// Spans from the track's start to the value (its parent is the track).
    Handle<RectTransform> fillRect;
    /// Sits at the value (its parent is the track the pointer is measured on).
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    float Value() const { return value; }
    /// Where the value lies between the ends, 0..1 (0 when they meet).
    float NormalizedValue() const;

    /// Changing an end keeps the value inside (raising onValueChanged when that moves it).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    /// Clamped (and rounded when wholeNumbers); raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float t);

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

protected:
    void Awake() override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);
    bool Horizontal() const { return direction == EDirection::LeftToRight || direction == EDirection::RightToLeft; }
    bool Reversed() const { return direction == EDirection::RightToLeft || direction == EDirection::TopToBottom; }

    float minValue = 0.f;
    float maxValue = 1.f;
    float value = 0.f;
};

}  // namespace moo
