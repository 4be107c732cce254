/*
 * Builds the two pointer actions and connects one receiver to both of them. The map owns the
 * actions, and the position and press pointers only refer into it, so they are valid just as long
 * as it is. The receiver is remembered so that its listeners can be removed when it is replaced or
 * the map is disposed of.
 */
#include "player/GameplayControls.h"

namespace moo {

GameplayControls::GameplayControls()
    : map(std::make_unique<InputActionSet>(AssetName,
                                           std::vector<InputActionDescription>{
                                               {PositionName, EInputActionType::Value, EInputControl::PointerPosition},
                                               {IsTriggeredName, EInputActionType::Button, EInputControl::PointerPress},
                                           })),
      position(map->FindAction(PositionName)),
      isTriggered(map->FindAction(IsTriggeredName)) {}

GameplayControls::~GameplayControls() { Dispose(); }

// After disposal begin() and end() must still come from one and the same set, which this shared
// empty one provides.
const InputActionSet& GameplayControls::Empty() {
    static const InputActionSet none(AssetName);
    return none;
}

void GameplayControls::Enable() {
    if (map) map->Enable();
}

void GameplayControls::Disable() {
    if (map) map->Disable();
}

void GameplayControls::Dispose() {
    if (!map) return;
    map->Disable();  // a press in progress ends with canceled, so no listener stays held
    // Must precede the reset, because it reaches through the action pointers that the reset leaves
    // dangling.
    Unsubscribe();
    map.reset();
    position = nullptr;
    isTriggered = nullptr;
}

void GameplayControls::Unsubscribe() {
    if (callbacks == nullptr) return;
    for (InputAction* action : {position, isTriggered}) {
        auto method = action == position ? &IInputActions::OnPosition : &IInputActions::OnIsTriggered;
        action->started.Remove(callbacks, method);
        action->performed.Remove(callbacks, method);
        action->canceled.Remove(callbacks, method);
    }
    callbacks = nullptr;
}

void GameplayControls::InputActions::SetCallbacks(IInputActions* instance) const {
    // Dropping the old receiver first means that setting the same one twice doesn't double its
    // notifications.
    wrapper->Unsubscribe();
    if (instance == nullptr || !wrapper->map) return;
    // Not owned: the receiver has to outlive its registration, which ends with the next
    // SetCallbacks or with Dispose.
    wrapper->callbacks = instance;
    for (InputAction* action : {wrapper->position, wrapper->isTriggered}) {
        auto method = action == wrapper->position ? &IInputActions::OnPosition : &IInputActions::OnIsTriggered;
        action->started.Add(instance, method);
        action->performed.Add(instance, method);
        action->canceled.Add(instance, method);
    }
}

}  // namespace moo
