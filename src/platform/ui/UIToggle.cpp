/*
 * Flips a flag on a click and enables its graphic to match; SetIsOn notifies listeners last, so
 * they find both updated, and stays silent when nothing changes.
 */
#include "platform/ui/UIToggle.h"

#include "platform/core/SceneObject.h"

namespace moo {

void UIToggle::Awake() {
    UISelectable::Awake();
    ShowGraphic();
}

void UIToggle::SetIsOn(bool value) {
    if (isOn == value) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn);
}

void UIToggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowGraphic();
}

void UIToggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(isOn);
}

void UIToggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace moo
