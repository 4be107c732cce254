/*
 * Invokes onClick for a pointer click while the button is interactable.
 */
#include "platform/ui/UIButton.h"

#include "platform/core/SceneObject.h"

namespace moo {

void UIButton::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace moo
