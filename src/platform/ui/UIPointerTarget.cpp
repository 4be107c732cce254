/*
 * Answers whether a target may take a press; a group on the target's own object counts too.
 */
#include "platform/ui/UIPointerTarget.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace moo {

bool UIPointerTarget::GroupsAllowInteraction(const SceneObject& object) {
    // A disabled CanvasGroup is passed over, even when its interactable is false.
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent())
        if (const auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->interactable)
            return false;
    return true;
}

bool UIPointerTarget::AcceptsPointer() const {
    return IsActiveAndEnabled() && OwnInteractable() && GroupsAllowInteraction(Object());
}

}  // namespace moo
