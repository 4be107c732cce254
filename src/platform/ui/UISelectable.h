#pragma once
// The base of controls: the interactable flag and the look that follows it. The target graphic
// (the graphic on the control's own object unless set) is tinted normal, pressed or greyed,
// and a pressed control shrinks a little.

#include "platform/core/Handle.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIPointerTarget.h"

namespace moo {

class UISelectable : public UIPointerTarget {
public:
    enum class ETransition { None, ColorTint };

    bool interactable = true;
    ETransition transition = ETransition::ColorTint;
    Handle<UIGraphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
    /// Drawing scale while pressed (1 for none).
    float pressedScale = 0.95f;
    /// The way back out of its screen: a controller's B (or Escape in a menu) clicks it.
    bool cancels = false;

    /// Interactable and no canvas group above forbids it.
    bool IsInteractable() const { return interactable && GroupsAllowInteraction(Object()); }
    bool IsPressed() const { return pressed; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerCancel() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    bool OwnInteractable() const override { return interactable; }
    /// Sets the target graphic's tint and the pressed scale from the current state.
    void ApplyLook();

private:
    bool pressed = false;
};

}  // namespace moo
