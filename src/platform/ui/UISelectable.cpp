/*
 * Pointer events only set or clear the pressed flag; ApplyLook derives tint and scale from it and
 * from whether the control is usable.
 */
#include "platform/ui/UISelectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace moo {

void UISelectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<UIGraphic>();
    ApplyLook();
}

// Polled each frame because interactable and the groups above can change without any call to this
// control.
void UISelectable::Update() { ApplyLook(); }

void UISelectable::OnDisable() {
    pressed = false;
    ApplyLook();
}

void UISelectable::OnPointerDown(const PointerEventData&) {
    pressed = true;
    ApplyLook();
}

void UISelectable::OnPointerUp(const PointerEventData&) {
    pressed = false;
    ApplyLook();
}

void UISelectable::OnPointerCancel() {
    pressed = false;
    ApplyLook();
}

void UISelectable::ApplyLook() {
    const bool usable = IsInteractable();
    const bool down = pressed && usable;
    if (auto* rect = GetComponent<RectTransform>()) rect->SetFeedbackScale(down ? pressedScale : 1.f);
    if (!targetGraphic) return;
    // None switches off only the tint; the pressed scale above still applies.
    if (transition == ETransition::None) {
        targetGraphic->SetStateTint(Color::White());
        return;
    }
    targetGraphic->SetStateTint(!usable ? disabledColor : down ? pressedColor : normalColor);
}

}  // namespace moo
